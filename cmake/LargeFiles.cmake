# 64-bit file offsets, inode numbers and times on every POSIX target, 32-bit
# ones too. Without them a 32-bit build cannot open a file of 2 GiB or more,
# and stat and readdir refuse (EOVERFLOW) an entry whose size, inode number
# or time does not fit, which the short-name lookup meets in any folder that
# holds one. The host layer refuses to compile without them.
if(NOT WIN32)
  add_compile_definitions(_FILE_OFFSET_BITS=64 _TIME_BITS=64)
endif()
