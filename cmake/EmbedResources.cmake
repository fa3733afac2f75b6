# Data files that a library carries inside itself: form descriptions
# (*.form, the text form of a form file), bitmaps (*.bmp) and keyboard
# themes (*.theme). Every such file below a layer's folder is built into
# the library and found by its file name through one lookup function per
# library:
#
#   tastora_embed_resources(TastoraRun FUNCTION tastora::RunResource
#                           HEADER tastora/runtime/resources/RunResources.h
#                           DIR ${CMAKE_CURRENT_SOURCE_DIR})
#
# defines std::string_view tastora::RunResource(std::string_view name),
# which answers the bytes of the file of that name, or an empty view.
# The library declares the function in HEADER, which the generated source
# includes, so that the definition has the declaration's visibility.

set(TASTORA_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedResourcesWrite.cmake)
set(TASTORA_RESOURCE_PATTERNS *.form *.bmp *.theme)

function(tastora_embed_resources target)
  cmake_parse_arguments(EMBED "" "FUNCTION;HEADER;DIR" "" ${ARGN})
  if(NOT EMBED_FUNCTION OR NOT EMBED_HEADER OR NOT EMBED_DIR)
    message(FATAL_ERROR "tastora_embed_resources(${target}): FUNCTION, HEADER and DIR are required")
  endif()
  set(globs)
  foreach(pattern ${TASTORA_RESOURCE_PATTERNS})
    list(APPEND globs ${EMBED_DIR}/${pattern})
  endforeach()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${globs})
  list(SORT files)
  string(REGEX REPLACE "^.*::" "" function_name "${EMBED_FUNCTION}")
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${function_name}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} "-DOUT=${out}" "-DFUNCTION=${EMBED_FUNCTION}" "-DHEADER=${EMBED_HEADER}" "-DFILES=${files}"
            -P ${TASTORA_EMBED_SCRIPT}
    DEPENDS ${files} ${TASTORA_EMBED_SCRIPT}
    COMMENT "Embedding the resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
