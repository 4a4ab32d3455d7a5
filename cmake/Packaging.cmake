# Install rules, the Debian package and the tests that check both; for
# Windows, the zip instead; for WASI, neither.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/PackagingWindows.cmake)
  return()
elseif(WASI)
  include(${CMAKE_CURRENT_LIST_DIR}/PackagingWasi.cmake)
  return()
endif()
include(GNUInstallDirs)

install(TARGETS spral worve worve-shortname niblo
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The pages as Linux reads them: man/*.1 without the blocks on Windows
# (cmake/HostPage.cmake), made at configure time and again when one changes.
set(dfu_linux_pages_dir ${CMAKE_CURRENT_BINARY_DIR}/man-linux)
file(MAKE_DIRECTORY ${dfu_linux_pages_dir})
set(dfu_man_pages)
foreach(page spral worve niblo)
  set(source ${PROJECT_SOURCE_DIR}/man/${page}.1)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  execute_process(COMMAND ${CMAKE_COMMAND} -DFROM=${source} -DTO=${dfu_linux_pages_dir}/${page}.1 -DHOST=linux
      -P ${PROJECT_SOURCE_DIR}/cmake/HostPage.cmake
    COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND dfu_man_pages ${dfu_linux_pages_dir}/${page}.1)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/HostPage.cmake)

# Pages and changelog are installed gzipped; -n keeps the output the same
# from one build to the next.
set(dfu_man_dir ${CMAKE_CURRENT_BINARY_DIR}/man)
set(dfu_doc_dir ${CMAKE_CURRENT_BINARY_DIR}/doc)
file(MAKE_DIRECTORY ${dfu_man_dir} ${dfu_doc_dir})
set(dfu_gzipped)
foreach(page IN LISTS dfu_man_pages)
  get_filename_component(name ${page} NAME)
  add_custom_command(OUTPUT ${dfu_man_dir}/${name}.gz
    COMMAND gzip -9n -c ${page} > ${dfu_man_dir}/${name}.gz
    DEPENDS ${page} VERBATIM)
  list(APPEND dfu_gzipped ${dfu_man_dir}/${name}.gz)
endforeach()
# The changelog is signed by the package's maintainer.
set(DOSFILEUTILS_MAINTAINER "dosfileutils maintainers <maintainers@dosfileutils.org>"
  CACHE STRING "Maintainer field of the Debian package and its changelog")
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${dfu_doc_dir}/changelog @ONLY)
add_custom_command(OUTPUT ${dfu_doc_dir}/changelog.gz
  COMMAND gzip -9n -c ${dfu_doc_dir}/changelog > ${dfu_doc_dir}/changelog.gz
  DEPENDS ${dfu_doc_dir}/changelog VERBATIM)
add_custom_target(compressed_docs ALL DEPENDS ${dfu_gzipped} ${dfu_doc_dir}/changelog.gz)

# worve-shortname shares worve's page through a link beside it.
set(dfu_man_link ${dfu_man_dir}/worve-shortname.1.gz)
file(CREATE_LINK worve.1.gz ${dfu_man_link} SYMBOLIC)

install(FILES ${dfu_gzipped} ${dfu_man_link}
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# bash-completion looks a completion up by the command's name: one script
# serves all four, under spral and through links beside it.
set(dfu_completion_dir ${CMAKE_CURRENT_BINARY_DIR}/completion)
file(MAKE_DIRECTORY ${dfu_completion_dir})
set(dfu_completion_links)
foreach(name worve worve-shortname niblo)
  file(CREATE_LINK spral ${dfu_completion_dir}/${name} SYMBOLIC)
  list(APPEND dfu_completion_links ${dfu_completion_dir}/${name})
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/completion/dosfileutils.bash
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME spral)
install(FILES ${dfu_completion_links}
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions)

install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${dfu_doc_dir}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Only the package carries the lintian overrides.
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
  RENAME dosfileutils COMPONENT deb_only EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dosfileutils)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${DOSFILEUTILS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DOSFILEUTILS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "tab expander and integer and byte dumps following MS-DOS conventions")
# CPack puts the summary in front of this as the first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"spral copies a text file to standard output with its tabs expanded;
worve and worve-shortname dump any file as 16-bit signed integers;
niblo dumps any file byte by byte in base 10 and base 16.
They follow MS-DOS conventions: a slash starts a switch, names follow
the 8.3 rules, CON is standard input, output lines end in CR LF, and
failures are reported with MS-DOS error codes.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The architecture the compiler builds for, which a cross build does not
# share with the machine that runs cpack.
find_program(DFU_DPKG_ARCHITECTURE dpkg-architecture)
if(DFU_DPKG_ARCHITECTURE AND CMAKE_LIBRARY_ARCHITECTURE)
  execute_process(COMMAND ${DFU_DPKG_ARCHITECTURE} -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
    OUTPUT_VARIABLE dfu_deb_arch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE dfu_arch_status)
  if(dfu_arch_status EQUAL 0 AND dfu_deb_arch)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${dfu_deb_arch})
  endif()
endif()
if(CMAKE_CROSSCOMPILING AND NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
  message(WARNING "cannot tell the Debian architecture of ${CMAKE_LIBRARY_ARCHITECTURE}: "
    "the .deb will be named for this machine's (install dpkg-dev)")
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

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

# The overrides go only into the package: all components in one .deb, the
# one left out of a plain install included.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified deb_only)

include(CPack)

if(BUILD_TESTING)
  set(dfu_packaging_tests ${PROJECT_SOURCE_DIR}/tests/packaging)
  add_test(NAME packaging.man_pages_lint
    COMMAND bash ${dfu_packaging_tests}/lint_man_pages.sh ${dfu_man_pages})
  add_test(NAME packaging.man_page_examples
    COMMAND bash ${dfu_packaging_tests}/man_examples.sh
      ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} ${PROJECT_SOURCE_DIR}/samples ${dfu_man_pages})
  add_test(NAME packaging.host_pages
    COMMAND bash ${dfu_packaging_tests}/host_pages.sh ${PROJECT_SOURCE_DIR})
  add_test(NAME packaging.readme_shared
    COMMAND bash ${dfu_packaging_tests}/readme_shared.sh ${PROJECT_SOURCE_DIR})
  add_test(NAME packaging.bash_completion
    COMMAND bash ${dfu_packaging_tests}/bash_completion.sh
      ${PROJECT_SOURCE_DIR}/completion/dosfileutils.bash ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  add_test(NAME packaging.changelog_maintainer
    COMMAND bash ${dfu_packaging_tests}/changelog_maintainer.sh ${PROJECT_SOURCE_DIR})
  add_test(NAME packaging.install_prefix
    COMMAND bash ${dfu_packaging_tests}/install_prefix.sh
      ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR}/samples ${dfu_linux_pages_dir})
  add_test(NAME packaging.debian_package
    COMMAND bash ${dfu_packaging_tests}/debian_package.sh
      ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR}/samples ${PROJECT_VERSION}
      ${DOSFILEUTILS_MAINTAINER} ${dfu_linux_pages_dir})
  set_tests_properties(packaging.install_prefix packaging.debian_package
    PROPERTIES TIMEOUT 120)
  # The examples run the built programs, so every build runs them (`core`);
  # the rest checks the pages' text and a release build's install and package.
  set_tests_properties(packaging.man_page_examples PROPERTIES LABELS "core;pages")
  set_tests_properties(packaging.man_pages_lint packaging.host_pages PROPERTIES LABELS "packaging;pages")
  set_tests_properties(packaging.readme_shared PROPERTIES LABELS packaging)
  set_tests_properties(packaging.bash_completion packaging.changelog_maintainer
    packaging.install_prefix packaging.debian_package PROPERTIES LABELS packaging)
  # Built for another machine, the programs run under the toolchain's emulator.
  if(dfu_emulator_line)
    set_tests_properties(packaging.man_page_examples packaging.bash_completion
      packaging.install_prefix packaging.debian_package
      PROPERTIES ENVIRONMENT "DFU_EMULATOR=${dfu_emulator_line}")
  endif()
endif()
