# The Windows zip, dosfileutils-VERSION-win64.zip: one folder of that name
# holding the four programs, README.txt and LICENSE.txt as CR LF text, the
# pages as HTML, which any Windows machine can show, in their Windows
# reading, and the samples the examples use. `cpack` in the build folder
# makes it.
install(TARGETS spral worve worve-shortname niblo RUNTIME DESTINATION .)

find_program(DFU_MANDOC mandoc)
if(NOT DFU_MANDOC)
  message(FATAL_ERROR "mandoc renders the pages for the Windows zip: apt-get install mandoc")
endif()
set(dfu_windows_dir ${CMAKE_CURRENT_BINARY_DIR}/windows)
file(MAKE_DIRECTORY ${dfu_windows_dir})
set(dfu_windows_docs)
foreach(page spral worve niblo)
  set(source ${PROJECT_SOURCE_DIR}/man/${page}.1)
  set(reading ${dfu_windows_dir}/${page}.1)
  add_custom_command(OUTPUT ${dfu_windows_dir}/${page}.html
    COMMAND ${CMAKE_COMMAND} -DFROM=${source} -DTO=${reading} -DHOST=windows
      -P ${PROJECT_SOURCE_DIR}/cmake/HostPage.cmake
    COMMAND ${DFU_MANDOC} -Thtml ${reading} > ${dfu_windows_dir}/${page}.html
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/HostPage.cmake VERBATIM)
  list(APPEND dfu_windows_docs ${dfu_windows_dir}/${page}.html)
endforeach()
foreach(text docs/windows/README.txt:README.txt LICENSE:LICENSE.txt)
  string(REPLACE ":" ";" names ${text})
  list(GET names 0 from)
  list(GET names 1 to)
  add_custom_command(OUTPUT ${dfu_windows_dir}/${to}
    COMMAND ${CMAKE_COMMAND} -DFROM=${PROJECT_SOURCE_DIR}/${from} -DTO=${dfu_windows_dir}/${to}
      -P ${PROJECT_SOURCE_DIR}/cmake/CrLfText.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/${from} ${PROJECT_SOURCE_DIR}/cmake/CrLfText.cmake VERBATIM)
  list(APPEND dfu_windows_docs ${dfu_windows_dir}/${to})
endforeach()
add_custom_target(windows_docs ALL DEPENDS ${dfu_windows_docs})
install(FILES ${dfu_windows_docs} DESTINATION .)
# As they are: NOTES.TXT shows what text with line feeds alone does.
install(FILES ${PROJECT_SOURCE_DIR}/samples/NINE.BIN ${PROJECT_SOURCE_DIR}/samples/TABS.TXT
  ${PROJECT_SOURCE_DIR}/samples/NOTES.TXT DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME dosfileutils)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME dosfileutils-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

if(BUILD_TESTING)
  set(dfu_packaging_tests ${PROJECT_SOURCE_DIR}/tests/packaging)
  add_test(NAME packaging.windows_zip
    COMMAND bash ${dfu_packaging_tests}/windows_zip.sh ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR}
      ${PROJECT_VERSION})
  set_tests_properties(packaging.windows_zip PROPERTIES LABELS packaging TIMEOUT 120
    ENVIRONMENT "DFU_EMULATOR=${dfu_emulator_line}")
endif()
