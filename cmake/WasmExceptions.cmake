# C++ exceptions for the WASI build. Debian's libc++abi for wasm32 has none
# (no __cxa_throw): every throw would trap and no failure report would
# print. This builds one with WebAssembly exception handling from the
# libc++abi and libunwind sources of Debian's emscripten package, at build
# time (18 small files; thread_local destructors, which need threads, left out); the programs link it in place of Debian's.
set(WASM_EH_SOURCE_DIR /usr/share/emscripten/system/lib CACHE PATH
  "libcxxabi and libunwind sources (package emscripten)")
set(abi_dir ${WASM_EH_SOURCE_DIR}/libcxxabi)
set(unwind_dir ${WASM_EH_SOURCE_DIR}/libunwind)
if(NOT EXISTS ${abi_dir}/src/cxa_exception.cpp OR NOT EXISTS ${unwind_dir}/src/Unwind-wasm.c)
  message(FATAL_ERROR "No libc++abi and libunwind sources in ${WASM_EH_SOURCE_DIR}: "
    "apt-get install emscripten, or set WASM_EH_SOURCE_DIR")
endif()

enable_language(C)
set(abi_names abort_message cxa_aux_runtime cxa_default_handlers cxa_demangle cxa_exception
  cxa_exception_storage cxa_guard cxa_handlers cxa_personality cxa_vector cxa_virtual
  fallback_malloc private_typeinfo stdlib_exception stdlib_new_delete stdlib_stdexcept
  stdlib_typeinfo)
list(TRANSFORM abi_names PREPEND ${abi_dir}/src/ OUTPUT_VARIABLE abi_files)
list(TRANSFORM abi_files APPEND .cpp)
add_library(wasm_cxxabi STATIC ${abi_files} ${unwind_dir}/src/Unwind-wasm.c)
target_include_directories(wasm_cxxabi PRIVATE ${abi_dir}/include ${abi_dir}/src ${unwind_dir}/include
  ${WASM_EH_SOURCE_DIR}/libcxx)  # its src/include/refstring.h
target_compile_definitions(wasm_cxxabi PRIVATE NDEBUG __USING_WASM_EXCEPTIONS__
  _LIBCXXABI_BUILDING_LIBRARY _LIBCXXABI_HAS_NO_THREADS LIBCXXABI_NON_DEMANGLING_TERMINATE
  _LIBUNWIND_HAS_NO_THREADS _LIBUNWIND_DISABLE_VISIBILITY_ANNOTATIONS
  # libc++ 14's headers keep std::unexpected, which this libc++abi defines,
  # only when asked.
  _LIBCPP_ENABLE_CXX17_REMOVED_UNEXPECTED_FUNCTIONS)
# libunwind's config.h knows wasm only as emscripten's; the wasm unwinder
# itself uses nothing of emscripten's.
set_source_files_properties(${unwind_dir}/src/Unwind-wasm.c TARGET_DIRECTORY wasm_cxxabi
  PROPERTIES COMPILE_DEFINITIONS __EMSCRIPTEN__)
# Not our code: its warnings are not ours to fix.
set_target_properties(wasm_cxxabi PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
target_compile_options(wasm_cxxabi PRIVATE -w)

# Debian's libc++.a holds its libc++abi too: a copy without it, so that
# no link can take a __cxa_ function from there instead of from ours.
find_file(DFU_WASM_LIBCXX libc++.a PATHS /usr/lib/wasm32-wasi NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
execute_process(COMMAND ${CMAKE_AR} t ${DFU_WASM_LIBCXX} OUTPUT_VARIABLE libcxx_members COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" libcxx_members "${libcxx_members}")
set(abi_members "")
foreach(member IN LISTS libcxx_members)
  string(REGEX REPLACE "\\.cpp\\.o$" "" name "${member}")
  if(name IN_LIST abi_names OR name STREQUAL cxa_noexception)
    list(APPEND abi_members ${member})
  endif()
endforeach()
set(libcxx_alone ${CMAKE_BINARY_DIR}/wasm-libcxx/libc++.a)
add_custom_command(OUTPUT ${libcxx_alone}
  COMMAND ${CMAKE_COMMAND} -E copy ${DFU_WASM_LIBCXX} ${libcxx_alone}
  COMMAND ${CMAKE_AR} d ${libcxx_alone} ${abi_members}
  DEPENDS ${DFU_WASM_LIBCXX}
  COMMENT "libc++ without its libc++abi"
  VERBATIM)
add_custom_target(wasm_libcxx_alone DEPENDS ${libcxx_alone})

# The programs link libc++ and this in place of Debian's libc++abi. They
# are what a page serves: stripped (the names and debug sections are three
# quarters of a module), as an installed native program is. Stripped
# after the link: clang runs binaryen's wasm-opt on the linked module
# (emscripten brings it), and that needs the features section that
# lld's --strip-all drops.
function(wasm_exception_link_options target)
  target_link_options(${target} PRIVATE -nostdlib++)
  target_link_libraries(${target} PRIVATE ${libcxx_alone} wasm_cxxabi)
  add_dependencies(${target} wasm_libcxx_alone)
  if(NOT CMAKE_BUILD_TYPE STREQUAL Debug)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_STRIP} $<TARGET_FILE:${target}> VERBATIM)
  endif()
endfunction()
