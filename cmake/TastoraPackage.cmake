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
# folders or beside themselves ($ORIGIN), never in the current folder. The
# build tree is built with the install's search path (it mirrors the
# install's folders), so that nothing is rewritten at install: CMake gives
# a path that it rewrites later an empty entry (the current folder) to
# make room. An install into a folder that the system's loader searches
# anyway (/usr with its multiarch folder) gets no search path at all, as
# Debian wants it: tastora_install_runpath takes it out after the install.
macro(tastora_set_runpath)
  set(CMAKE_INSTALL_RPATH "$ORIGIN;$ORIGIN/${TASTORA_BIN_TO_LIB}")
  set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
  if(CMAKE_INSTALL_FULL_LIBDIR IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
    set(TASTORA_INSTALL_WITHOUT_RUNPATH TRUE)
  else()
    set(TASTORA_INSTALL_WITHOUT_RUNPATH FALSE)
  endif()
endmacro()

# Called after install(TARGETS target ... DESTINATION destination).
function(tastora_install_runpath target destination component)
  if(TASTORA_INSTALL_WITHOUT_RUNPATH)
    install(CODE "file(RPATH_REMOVE FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\")"
      COMPONENT ${component})
  endif()
endfunction()

# Its symbols are hidden except what its public headers declare
# (tastora/platform/core/Export.h).
function(tastora_package_library target export_name)
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name} CXX_VISIBILITY_PRESET hidden
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
  add_library(Tastora::${export_name} ALIAS ${target})
  install(TARGETS ${target} EXPORT TastoraTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
  tastora_install_runpath(${target} ${CMAKE_INSTALL_LIBDIR} runtime)
endfunction()

# A program joins with one line too, as Tastora::NAME, so that an
# application's build can run it (to compile its layouts, say):
#
#   tastora_package_program(tastora)            # -> Tastora::tastora
function(tastora_package_program target)
  add_executable(Tastora::${target} ALIAS ${target})
  install(TARGETS ${target} EXPORT TastoraTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tool)
  tastora_install_runpath(${target} ${CMAKE_INSTALL_BINDIR} tool)
endfunction()

# Called once, after every library has joined.
function(tastora_install_package)
  foreach(layer ${TASTORA_PUBLIC_LAYERS})
    if(EXISTS ${PROJECT_SOURCE_DIR}/${layer})
      install(DIRECTORY ${PROJECT_SOURCE_DIR}/${layer}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tastora/${layer}
        COMPONENT dev FILES_MATCHING PATTERN "*.h")
    endif()
  endforeach()
  install(FILES ${TASTORA_INCLUDE_ROOT}/tastora/Version.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tastora COMPONENT dev)

  set(cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Tastora)
  install(EXPORT TastoraTargets NAMESPACE Tastora:: DESTINATION ${cmake_dir} COMPONENT dev)
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TastoraConfig.cmake.in
    ${PROJECT_BINARY_DIR}/TastoraConfig.cmake INSTALL_DESTINATION ${cmake_dir}
    PATH_VARS TASTORA_INSTALL_LAYOUTDIR)
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/TastoraConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/TastoraConfig.cmake ${PROJECT_BINARY_DIR}/TastoraConfigVersion.cmake
    DESTINATION ${cmake_dir} COMPONENT dev)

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
    install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
  endforeach()
endfunction()
