# 32-bit Arm, hard float (armhf), with Debian's g++-arm-linux-gnueabihf;
# tests under qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(DFU_TARGET_TRIPLET arm-linux-gnueabihf)
set(DFU_QEMU_CPU arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
