# What `cmake --install` puts where: the four layer libraries with their headers under one nuv/
# prefix, the CMake package (find_package(Nuv)) and nuv.pc, the programs, the manual page and
# the demonstration program's data.
include(CMakePackageConfigHelpers)

set(nuv_layers platform graphics themes controls)
set(nuv_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Nuv)

install(TARGETS nuv_platform nuv_graphics nuv_themes nuv_controls
  EXPORT NuvTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)

# include/nuv/<layer>/...: an application writes <nuv/controls/buttons/NuvSpeedButton.h>, while
# the headers keep finding each other as "platform/core/Types.h" through include/nuv, which the
# exported targets and nuv.pc put on the include path beside include/.
foreach(layer ${nuv_layers})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/${layer}/
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/nuv/${layer}
    COMPONENT Development
    FILES_MATCHING PATTERN "*.h")
endforeach()

install(EXPORT NuvTargets
  NAMESPACE Nuv::
  FILE NuvTargets.cmake
  DESTINATION ${nuv_config_dir}
  COMPONENT Development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/NuvConfig.cmake.in
  ${PROJECT_BINARY_DIR}/cmake/NuvConfig.cmake
  INSTALL_DESTINATION ${nuv_config_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/cmake/NuvConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/cmake/NuvConfig.cmake ${PROJECT_BINARY_DIR}/cmake/NuvConfigVersion.cmake
  DESTINATION ${nuv_config_dir}
  COMPONENT Development)

# nuv.pc finds its prefix from its own place, so a staged or moved install still works. With
# static libraries the dependencies are needed at link time, so they are required outright.
file(RELATIVE_PATH NUV_PC_PREFIX_FROM_PCFILEDIR ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" NUV_PC_PREFIX_FROM_PCFILEDIR "${NUV_PC_PREFIX_FROM_PCFILEDIR}")
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(NUV_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(NUV_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
set(NUV_PC_DEPENDENCIES "freetype2 harfbuzz fontconfig libpng sdl2 x11 libsystemd pugixml")
if(BUILD_SHARED_LIBS)
  set(NUV_PC_REQUIRES "")
  set(NUV_PC_REQUIRES_PRIVATE "${NUV_PC_DEPENDENCIES}")
else()
  set(NUV_PC_REQUIRES "${NUV_PC_DEPENDENCIES}")
  set(NUV_PC_REQUIRES_PRIVATE "")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/nuv.pc.in ${PROJECT_BINARY_DIR}/cmake/nuv.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/cmake/nuv.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT Development)

if(NUV_BUILD_TOOLS)
  install(TARGETS nuv-theme RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
  install(FILES ${PROJECT_BINARY_DIR}/src/tools/nuv-theme.1
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    COMPONENT Runtime)
endif()
if(NUV_BUILD_DEMO)
  install(TARGETS nuv-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
  # The demonstration program's theme files; a tree without them installs the rest.
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/demo/data/
    DESTINATION ${CMAKE_INSTALL_DATADIR}/nuv
    COMPONENT Runtime
    OPTIONAL)
endif()
