# With clang, CMake strips with llvm-strip, and llvm-strip 14 refuses
# statically linked programs ("Link field value ... in section .rela.plt is
# not a symbol table"), which `cmake --install --strip` does not report: so
# strip static programs with binutils' strip for the target where there is one.
if(STATIC_PROGRAMS AND CMAKE_STRIP MATCHES "llvm-strip[^/]*$")
  set(dfu_strip_names)
  if(CMAKE_LIBRARY_ARCHITECTURE)
    list(APPEND dfu_strip_names ${CMAKE_LIBRARY_ARCHITECTURE}-strip)
  endif()
  if(NOT CMAKE_CROSSCOMPILING)
    list(APPEND dfu_strip_names strip)
  endif()
  find_program(DFU_BINUTILS_STRIP NAMES ${dfu_strip_names})
  if(DFU_BINUTILS_STRIP)
    set(CMAKE_STRIP ${DFU_BINUTILS_STRIP})
  else()
    message(WARNING "${CMAKE_STRIP} cannot strip static programs and binutils' strip is not "
      "installed: cmake --install --strip will leave the programs unstripped")
  endif()
endif()
