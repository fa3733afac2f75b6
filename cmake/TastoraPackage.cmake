# The installed package: libraries with versioned sonames, their headers
# under include/tastora/, the CMake package (find_package(Tastora)) with
# imported targets Tastora::NAME, and tastora.pc for Makefiles.
#
# A library joins the package with one line:
#
#   tastora_package_library(TastoraRun Run)     # -> Tastora::Run
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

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
    PATH_VARS CMAKE_INSTALL_DATADIR)
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/TastoraConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/TastoraConfig.cmake ${PROJECT_BINARY_DIR}/TastoraConfigVersion.cmake
    DESTINATION ${cmake_dir})

  configure_file(${PROJECT_SOURCE_DIR}/cmake/tastora.pc.in ${PROJECT_BINARY_DIR}/tastora.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/tastora.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()
