# The kernel levels, for the main build and the fuzz build alike. A level is
# one file, common/kernels/level_<name>.cpp, one row in
# common/kernels/kernel_levels.cpp and one kernel_level() call here:
#
#   kernel_level(<name> [PROCESSORS <regex>] [FLAGS <flag>...])
#
# PROCESSORS: the CMAKE_SYSTEM_PROCESSOR values it is built for (default:
# all); FLAGS: what its own file is compiled with. Built levels define
# KERNELS_<NAME> for the rows.
set(kernel_level_names "")
function(kernel_level name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PROCESSORS" "FLAGS")
  if(arg_PROCESSORS AND NOT CMAKE_SYSTEM_PROCESSOR MATCHES "${arg_PROCESSORS}")
    return()
  endif()
  set(kernel_level_names ${kernel_level_names} ${name} PARENT_SCOPE)
  set(kernel_level_flags_${name} "${arg_FLAGS}" PARENT_SCOPE)
endfunction()

set(x86_64 "^(x86_64|AMD64|amd64)$")
kernel_level(plain)
kernel_level(sse2 PROCESSORS ${x86_64} FLAGS -msse2)
kernel_level(avx2 PROCESSORS ${x86_64} FLAGS -mavx2 -mbmi -mpopcnt)
kernel_level(simd128 PROCESSORS "^wasm32$" FLAGS -msimd128)

# Adds the built levels' files to `target`, with their flags, and their
# KERNELS_<NAME> definitions; `kernels_dir` is common/kernels.
function(add_kernel_levels target kernels_dir)
  foreach(name IN LISTS kernel_level_names)
    set(file ${kernels_dir}/level_${name}.cpp)
    target_sources(${target} PRIVATE ${file})
    if(kernel_level_flags_${name})
      set_source_files_properties(${file} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS
        "${kernel_level_flags_${name}}")
    endif()
    string(TOUPPER ${name} upper)
    target_compile_definitions(${target} PRIVATE KERNELS_${upper})
  endforeach()
endfunction()
