# The WASI build makes no package; its programs run under node, through
# the runner, which is put beside them. With the tests, the pages' examples
# run through it.
configure_file(${PROJECT_SOURCE_DIR}/wasi/run.mjs ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/run.mjs COPYONLY)
if(BUILD_TESTING)
  add_test(NAME packaging.man_page_examples
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/man_examples.sh
      ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} ${PROJECT_SOURCE_DIR}/samples
      ${PROJECT_SOURCE_DIR}/man/spral.1 ${PROJECT_SOURCE_DIR}/man/worve.1 ${PROJECT_SOURCE_DIR}/man/niblo.1)
  set_tests_properties(packaging.man_page_examples PROPERTIES LABELS "core;pages"
    ENVIRONMENT "DFU_EMULATOR=${dfu_emulator_line};DFU_SUFFIX=${CMAKE_EXECUTABLE_SUFFIX}")
endif()
