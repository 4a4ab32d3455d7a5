# 64-bit Windows, with Debian's g++-mingw-w64-x86-64-posix (the POSIX thread
# model, for std::thread); tests under wine64 (package wine64), headless.
set(CMAKE_SYSTEM_NAME Windows)
# x86-64, so that the AVX2 kernels are built beside the baseline.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_STRIP /usr/bin/x86_64-w64-mingw32-strip)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Every program, the tests too, linked statically: nothing to find beside
# the .exe (libstdc++, libgcc, winpthread) on Windows or under wine.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# wine64 is installed outside PATH. Its prefix is the build folder's own
# (made on the first run), and its debugging channels stay quiet.
set(DFU_WINE /usr/lib/wine/wine64 CACHE FILEPATH "wine64, which runs the Windows programs here")
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix ${DFU_WINE})
# The host's GoogleTest is built for the host: build it for the target.
set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources to build with the tests")
