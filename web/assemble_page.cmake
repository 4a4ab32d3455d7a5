# Lays out the page ready to serve: cmake -DOUT=DIR -DSHIM=DIR
#   -DFILES=NAME;... -DPROGRAMS=NAME=FILE;... -P assemble_page.cmake
# The shim's ES modules go under vendor/, each program beside the page as
# NAME.wasm, whatever its build called it.
foreach(var OUT SHIM FILES PROGRAMS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "assemble_page.cmake: -D${var}=... is missing")
  endif()
endforeach()

set(page_dir "${CMAKE_CURRENT_LIST_DIR}")
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/vendor/browser_wasi_shim")
foreach(name IN LISTS FILES)
  file(COPY "${page_dir}/${name}" DESTINATION "${OUT}")
endforeach()
file(GLOB shim_modules "${SHIM}/*.js")
file(COPY ${shim_modules} DESTINATION "${OUT}/vendor/browser_wasi_shim")
file(COPY "${SHIM}/../LICENSE-MIT" "${SHIM}/../LICENSE-APACHE" DESTINATION "${OUT}/vendor/browser_wasi_shim")
foreach(pair IN LISTS PROGRAMS)
  string(REGEX MATCH "^([^=]+)=(.+)$" matched "${pair}")
  if(NOT matched)
    message(FATAL_ERROR "assemble_page.cmake: ${pair} is not NAME=FILE")
  endif()
  file(COPY_FILE "${CMAKE_MATCH_2}" "${OUT}/${CMAKE_MATCH_1}.wasm")
endforeach()
