# The kernel levels, for the main build and the fuzz build alike. A level is
# one file, common/kernels/level_<name>.cpp, and one row here:
#
#   kernel_level(<name> [PROCESSORS <regex>] [FEATURES <feature>...] [FLAGS <flag>...])
#
# PROCESSORS: the CMAKE_SYSTEM_PROCESSOR values it is built for (default:
# all); FEATURES: what the processor must report for a run to use it, in
# the names of __builtin_cpu_supports; FLAGS: what its own file is compiled
# with. The processor check (common/kernels/kernel_levels.cpp) and the
# tests read the rows from a header made of them, kernel_level_rows.h.
set(kernel_level_names "")
function(kernel_level name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PROCESSORS" "FEATURES;FLAGS")
  if(arg_PROCESSORS AND NOT CMAKE_SYSTEM_PROCESSOR MATCHES "${arg_PROCESSORS}")
    return()
  endif()
  set(kernel_level_names ${kernel_level_names} ${name} PARENT_SCOPE)
  set(kernel_level_features_${name} "${arg_FEATURES}" PARENT_SCOPE)
  set(kernel_level_flags_${name} "${arg_FLAGS}" PARENT_SCOPE)
endfunction()

set(x86_64 "^(x86_64|AMD64|amd64)$")
kernel_level(plain)
kernel_level(sse2 PROCESSORS ${x86_64} FEATURES sse2 FLAGS -msse2)
kernel_level(avx2 PROCESSORS ${x86_64} FEATURES avx2 bmi popcnt FLAGS -mavx2 -mbmi -mpopcnt)
# An engine without SIMD128 does not load the module at all: nothing to ask.
kernel_level(simd128 PROCESSORS "^wasm32$" FLAGS -msimd128)

# Adds the built levels' files to `target`, each with its flags and its name
# (KERNEL_LEVEL_NAME), and makes kernel_level_rows.h for it: one
# KERNEL_LEVEL_ROW(table, features, flags, check) a level, narrowest first;
# `kernels_dir` is common/kernels.
function(add_kernel_levels target kernels_dir)
  set(rows "")
  foreach(name IN LISTS kernel_level_names)
    set(file ${kernels_dir}/level_${name}.cpp)
    target_sources(${target} PRIVATE ${file})
    set_source_files_properties(${file} TARGET_DIRECTORY ${target} PROPERTIES
      COMPILE_OPTIONS "${kernel_level_flags_${name}}" COMPILE_DEFINITIONS "KERNEL_LEVEL_NAME=\"${name}\"")
    string(SUBSTRING ${name} 0 1 first)
    string(SUBSTRING ${name} 1 -1 rest)
    string(TOUPPER ${first} first)
    set(checks "")
    foreach(feature IN LISTS kernel_level_features_${name})
      list(APPEND checks "PROCESSOR_HAS(\"${feature}\")")
    endforeach()
    if(checks)
      list(JOIN checks " && " check)
    else()
      set(check true)
    endif()
    list(JOIN kernel_level_features_${name} " " features)
    list(JOIN kernel_level_flags_${name} " " flags)
    string(APPEND rows " \\\n  KERNEL_LEVEL_ROW(k${first}${rest}Kernels, \"${features}\", \"${flags}\", ${check})")
  endforeach()
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}_generated)
  file(CONFIGURE OUTPUT ${generated}/kernel_level_rows.h CONTENT [[
#pragma once
// Made by CMake from the kernel_level() rows of cmake/KernelLevels.cmake.
#define KERNEL_LEVEL_ROWS@rows@
]] @ONLY)
  target_include_directories(${target} PRIVATE ${generated})
endfunction()
