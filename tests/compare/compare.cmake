# With programs built for this machine to compare with (a cross build's
# REFERENCE_PROGRAM_DIR), the same output, errors and status as theirs.
set(REFERENCE_PROGRAM_DIR "" CACHE PATH "Programs of a build for this machine that the built programs must match")
if(REFERENCE_PROGRAM_DIR)
  add_test(NAME compare.same_as_reference
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/compare/same_as_reference.sh
      ${REFERENCE_PROGRAM_DIR} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} ${PROJECT_SOURCE_DIR}/samples
      "${CMAKE_EXECUTABLE_SUFFIX}")
  set_tests_properties(compare.same_as_reference PROPERTIES LABELS "core;compare" TIMEOUT 600)
  if(dfu_emulator_line)
    set_tests_properties(compare.same_as_reference PROPERTIES ENVIRONMENT "DFU_EMULATOR=${dfu_emulator_line}")
  endif()
endif()
