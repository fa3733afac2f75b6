# The installed package: libraries with versioned sonames, their headers
# under include/tastora/, the CMake package (find_package(Tastora)) with
# imported targets Tastora::NAME, and tastora.pc for Makefiles.
#
# A library joins the package with one line:
#
#   tastora_package_library(TastoraRun Run)     # -> Tastora::Run
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# Where the installed files lie relative to each other, computed from the
# install folders (CMAKE_INSTALL_LIBDIR may be lib, lib64 or Debian's
# lib/x86_64-linux-gnu): from the library folder to the layouts, from the
# programs to the libraries, from the pkg-config folder to the prefix.
set(TASTORA_INSTALL_LAYOUTDIR ${CMAKE_INSTALL_DATADIR}/tastora/layouts)
file(RELATIVE_PATH TASTORA_LIB_TO_LAYOUTS ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_PREFIX}/${TASTORA_INSTALL_LAYOUTDIR})
file(RELATIVE_PATH TASTORA_BIN_TO_LIB ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
file(RELATIVE_PATH TASTORA_PKGCONFIG_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
# The build tree's library folder, mirroring the install's.
if(IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR})
  set(TASTORA_BUILD_LIBDIR lib)
else()
  set(TASTORA_BUILD_LIBDIR ${CMAKE_INSTALL_LIBDIR})
endif()

# Programs and libraries look for Tastora's libraries only in absolute
# folders or beside themselves ($ORIGIN), never in the current folder. An
# install into a folder the system's loader searches anyway (/usr with its
# multiarch folder) gets no search path at all, as Debian wants it.
#
# Where the install keeps a search path, the build tree is built with it
# (it mirrors the install's folders): CMake would otherwise pad the build
# tree's path with empty entries, the current folder, to make room for the
# install's.
macro(tastora_set_runpath)
  set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
  if(CMAKE_INSTALL_FULL_LIBDIR IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
    set(CMAKE_INSTALL_RPATH "")
  else()
    set(CMAKE_INSTALL_RPATH "$ORIGIN;$ORIGIN/${TASTORA_BIN_TO_LIB}")
    set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
  endif()
endmacro()

# Its symbols are hidden except what its public headers declare
# (tastora/platform/core/Export.h).
function(tastora_package_library target export_name)
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name} CXX_VISIBILITY_PRESET hidden
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
  add_library(Tastora::${export_name} ALIAS ${target})
  install(TARGETS ${target} EXPORT TastoraTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# A program joins with one line too, as Tastora::NAME, so that an
# application's build can run it (to compile its layouts, say):
#
#   tastora_package_program(tastora)            # -> Tastora::tastora
function(tastora_package_program target)
  add_executable(Tastora::${target} ALIAS ${target})
  install(TARGETS ${target} EXPORT TastoraTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# Called once, after every library has joined.
function(tastora_install_package)
  foreach(layer ${TASTORA_PUBLIC_LAYERS})
    if(EXISTS ${PROJECT_SOURCE_DIR}/${layer})
      install(DIRECTORY ${PROJECT_SOURCE_DIR}/${layer}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tastora/${layer}
        FILES_MATCHING PATTERN "*.h")
    endif()
  endforeach()
  install(FILES ${TASTORA_INCLUDE_ROOT}/tastora/Version.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tastora)

  set(cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Tastora)
  install(EXPORT TastoraTargets NAMESPACE Tastora:: DESTINATION ${cmake_dir})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TastoraConfig.cmake.in
    ${PROJECT_BINARY_DIR}/TastoraConfig.cmake INSTALL_DESTINATION ${cmake_dir}
    PATH_VARS TASTORA_INSTALL_LAYOUTDIR)
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/TastoraConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/TastoraConfig.cmake ${PROJECT_BINARY_DIR}/TastoraConfigVersion.cmake
    DESTINATION ${cmake_dir})

  # pkg-config finds the prefix from where the .pc file lies, so that an
  # install into another prefix (cmake --install --prefix) works the same.
  if(IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR})
    set(TASTORA_PC_PREFIX ${CMAKE_INSTALL_PREFIX})
  else()
    set(TASTORA_PC_PREFIX "\${pcfiledir}/${TASTORA_PKGCONFIG_TO_PREFIX}")
  endif()
  set(pc_files tastora)
  if(TASTORA_PACKAGE_LIVE)
    list(APPEND pc_files tastora-live)
  endif()
  foreach(pc ${pc_files})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  endforeach()
endfunction()
