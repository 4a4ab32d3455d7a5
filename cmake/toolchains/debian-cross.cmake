# Shared by the cross toolchains: DFU_TARGET_TRIPLET names a Debian cross
# compiler (g++-TRIPLET) and its libraries under /usr/TRIPLET; the tests run
# under qemu-user, which finds the target's shared libraries there.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${DFU_TARGET_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${DFU_TARGET_TRIPLET}-g++)
set(CMAKE_STRIP /usr/bin/${DFU_TARGET_TRIPLET}-strip)
set(CMAKE_FIND_ROOT_PATH /usr/${DFU_TARGET_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The dynamic loader under /usr/TRIPLET would otherwise take the C library
# that the host's ld.so.cache names, where this machine has one for the
# target (libc6-i386 in /lib32): a loader and a C library of two builds,
# whose first thread hangs.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${DFU_QEMU_CPU} -L /usr/${DFU_TARGET_TRIPLET}
  -E LD_LIBRARY_PATH=/usr/${DFU_TARGET_TRIPLET}/lib)
# The host's GoogleTest is built for the host: build it for the target.
set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources to build with the tests")
