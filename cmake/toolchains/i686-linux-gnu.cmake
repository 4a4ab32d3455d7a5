# 32-bit x86 (Debian's i386), with Debian's g++-i686-linux-gnu; tests under
# qemu-i386.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(DFU_TARGET_TRIPLET i686-linux-gnu)
set(DFU_QEMU_CPU i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
