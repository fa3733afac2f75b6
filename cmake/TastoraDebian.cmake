# Debian packages through CPack's DEB generator, one per component group:
#
#   libtastora0     the shared libraries and the shipped layouts
#   libtastora-dev  headers, the CMake package, the .pc files, the API reference
#   tastora         the tastora tool, the designer host and its design-time package
#
# Configured for /usr (GNUInstallDirs then picks the multiarch library
# folder) and packed with cpack -G DEB in the build folder; their
# dependencies on other packages come from dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME tastora)
set(CPACK_PACKAGE_VENDOR "The Tastora authors")
set(CPACK_PACKAGE_CONTACT "The Tastora authors <tastora@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "on-screen keyboard component library for touch-screen applications")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(CPACK_COMPONENTS_ALL runtime dev docs tool)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The packages' own libraries are found in the build, not among the
# system's packages; each package names the one that has them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
set(full_version "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")

set(groups runtime dev tool)
set(CPACK_COMPONENT_RUNTIME_GROUP runtime)
set(CPACK_COMPONENT_DEV_GROUP dev)
set(CPACK_COMPONENT_DOCS_GROUP dev)
set(CPACK_COMPONENT_TOOL_GROUP tool)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libtastora0)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "on-screen keyboard component library: shared libraries
 Tastora is an on-screen keyboard component for touch-screen applications:
 a keyboard that applications put on their forms, which shows a freely
 arranged set of keys, fits them to its size and types into a linked edit
 box or memo. This package holds its shared libraries and the shipped
 layouts.")
# Its shlibs file and the ldconfig trigger, so that packages built against
# it depend on it and the loader's cache knows its libraries.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/debian/triggers)

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libtastora-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
  "libtastora0 (= ${full_version}), libpango1.0-dev, libfontconfig-dev, libsdl2-dev")
set(CPACK_COMPONENT_DEV_DESCRIPTION "on-screen keyboard component library: development files
 Tastora is an on-screen keyboard component for touch-screen applications.
 This package holds the C++20 headers, the CMake package
 (find_package(Tastora)), the pkg-config files tastora and tastora-live and
 the API reference.")

set(CPACK_DEBIAN_TOOL_PACKAGE_NAME tastora)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_TOOL_PACKAGE_DEPENDS "libtastora0 (= ${full_version})")
set(CPACK_COMPONENT_TOOL_DESCRIPTION "on-screen keyboard component library: tool and designer
 Tastora is an on-screen keyboard component for touch-screen applications.
 This package holds the tastora tool (draws keyboards, types on them,
 compiles, imports and checks layouts, edits layouts in a window) and the
 designer host tastora-designer with its design-time package.")

# What Debian asks of every package: its copyright and changelog under
# /usr/share/doc/PACKAGE.
set(debian_doc ${PROJECT_BINARY_DIR}/debian-doc)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${debian_doc}/copyright @ONLY)
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${debian_doc}/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${debian_doc}/changelog.Debian.gz
  COMMAND gzip -9nkf ${debian_doc}/changelog.Debian
  DEPENDS ${debian_doc}/changelog.Debian VERBATIM)
add_custom_target(debian-doc ALL DEPENDS ${debian_doc}/changelog.Debian.gz)
foreach(group ${groups})
  string(TOUPPER ${group} GROUP)
  install(FILES ${debian_doc}/copyright ${debian_doc}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${GROUP}_PACKAGE_NAME}
    COMPONENT ${group} EXCLUDE_FROM_ALL)
endforeach()

include(CPack)
