# Install rules, the Debian package and the tests that check both.
include(GNUInstallDirs)

install(TARGETS spral worve worve-shortname niblo
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(dfu_man_pages
  ${PROJECT_SOURCE_DIR}/man/spral.1
  ${PROJECT_SOURCE_DIR}/man/worve.1
  ${PROJECT_SOURCE_DIR}/man/niblo.1)

# worve-shortname shares worve's page through a link beside it.
set(dfu_man_link ${CMAKE_CURRENT_BINARY_DIR}/man/worve-shortname.1)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/man)
file(CREATE_LINK worve.1 ${dfu_man_link} SYMBOLIC)

install(FILES ${dfu_man_pages} ${dfu_man_link}
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dosfileutils)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "dosfileutils maintainers <dosfileutils@example.org>"
  CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "tab expander and integer and byte dumps in the style of old MS-DOS tools")
# CPack puts the summary in front of this as the first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"spral copies a text file to standard output with its tabs expanded;
worve and worve-shortname dump any file as 16-bit signed integers;
niblo dumps any file byte by byte in base 10 and base 16.
They keep the command-line syntax, the file name rules and the CR LF
output of the MS-DOS originals byte for byte.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# The dependencies follow how the programs are linked when the package is
# made, so a switch to static linking needs no change here.
find_program(DFU_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DFU_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  message(WARNING "dpkg-shlibdeps (package dpkg-dev) not found: the .deb "
    "will name libc6, libstdc++6 and libgcc-s1 as its dependencies")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()

include(CPack)

if(BUILD_TESTING)
  set(dfu_packaging_tests ${PROJECT_SOURCE_DIR}/tests/packaging)
  add_test(NAME packaging.man_pages_lint
    COMMAND bash ${dfu_packaging_tests}/lint_man_pages.sh ${dfu_man_pages})
  add_test(NAME packaging.man_page_examples
    COMMAND bash ${dfu_packaging_tests}/man_examples.sh
      ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} ${PROJECT_SOURCE_DIR}/samples ${dfu_man_pages})
  add_test(NAME packaging.install_prefix
    COMMAND bash ${dfu_packaging_tests}/install_prefix.sh
      ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR}/samples)
  add_test(NAME packaging.debian_package
    COMMAND bash ${dfu_packaging_tests}/debian_package.sh
      ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR}/samples ${PROJECT_VERSION})
  set_tests_properties(packaging.install_prefix packaging.debian_package
    PROPERTIES TIMEOUT 120)
endif()
