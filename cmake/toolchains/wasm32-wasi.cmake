# WebAssembly for WASI (preview 1), with Debian's clang-14, lld-14,
# wasi-libc and libc++ for wasm32. Debian's libc++abi for wasm32 is built
# without exceptions, so the build makes its own from the sources Debian's
# emscripten package ships (cmake/WasmExceptions.cmake). The programs run
# under node through wasi/run.mjs, which is also the tests' emulator.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_VERSION 1)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/wasi)

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_AR llvm-ar-14 CACHE FILEPATH "")
set(CMAKE_RANLIB llvm-ranlib-14 CACHE FILEPATH "")
set(CMAKE_STRIP llvm-strip-14 CACHE FILEPATH "")
# Nothing is run while configuring: a test program could not be run here.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# A throw must reach its catch: every failure report goes that way.
set(CMAKE_C_FLAGS_INIT -fwasm-exceptions)
set(CMAKE_CXX_FLAGS_INIT -fwasm-exceptions)

set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH dfu_source_dir)
cmake_path(GET dfu_source_dir PARENT_PATH dfu_source_dir)
find_program(DFU_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${DFU_NODE} --experimental-wasi-unstable-preview1
  ${dfu_source_dir}/wasi/run.mjs)
