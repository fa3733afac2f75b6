# The API reference, written by Doxygen from the installed headers
# (docs/Doxyfile.in): the target docs writes <build>/docs/html, and
# cmake --install puts it under share/doc/tastora/html. Without Doxygen the
# build goes on without the reference; the test suite's check
# (scripts/check-docs.py) reads the same Doxyfile.
option(TASTORA_DOCS "Build the API reference with Doxygen" ${PROJECT_IS_TOP_LEVEL})
find_package(Doxygen QUIET)

set(TASTORA_DOCS_OUTPUT ${PROJECT_BINARY_DIR}/docs)
set(TASTORA_DOXYFILE ${TASTORA_DOCS_OUTPUT}/Doxyfile)
configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${TASTORA_DOXYFILE} @ONLY)

if(TASTORA_DOCS AND DOXYGEN_FOUND)
  list(TRANSFORM TASTORA_PUBLIC_LAYERS PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE header_globs)
  list(TRANSFORM header_globs APPEND /*.h)
  file(GLOB_RECURSE TASTORA_PUBLIC_HEADERS CONFIGURE_DEPENDS ${header_globs})
  file(GLOB TASTORA_DOC_IMAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.png)
  file(GLOB_RECURSE TASTORA_EXAMPLE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*)
  # Written afresh, so that no page of a header that is gone stays behind.
  add_custom_command(OUTPUT ${TASTORA_DOCS_OUTPUT}/html/index.html
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${TASTORA_DOCS_OUTPUT}/html
    COMMAND Doxygen::doxygen ${TASTORA_DOXYFILE}
    DEPENDS ${TASTORA_PUBLIC_HEADERS} ${TASTORA_DOC_IMAGES} ${TASTORA_EXAMPLE_FILES} ${PROJECT_SOURCE_DIR}/README.md
            ${PROJECT_SOURCE_DIR}/docs/examples.dox ${TASTORA_DOXYFILE}
            ${PROJECT_SOURCE_DIR}/scripts/doxygen-markdown.py
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Writing the API reference to ${TASTORA_DOCS_OUTPUT}/html"
    VERBATIM)
  add_custom_target(docs ALL DEPENDS ${TASTORA_DOCS_OUTPUT}/html/index.html)
  install(DIRECTORY ${TASTORA_DOCS_OUTPUT}/html/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tastora/html
    COMPONENT docs)
elseif(TASTORA_DOCS)
  message(STATUS "Doxygen not found: no API reference (scripts/install-deps.sh installs it)")
endif()
