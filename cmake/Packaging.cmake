# Install rules: the header, the shared library (with its soname links on ELF, the DLL and
# its import library on Windows), a CMake package that exports KavrelDLL::KavrelDLL, a
# pkg-config file, and the licence and documentation. Both package files locate everything
# relative to where they are installed, so an install tree can be moved or staged under any
# prefix. Each rule names the component that it belongs to: runtime (the library a host
# loads), development (what a host is built with, and the documentation) and kavrel (the
# tool, tools/kavrel); the Debian packages split the tree the same way (debian/*.install).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KAVREL_CMAKE_PACKAGE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/KavrelDLL")
set(KAVREL_PKGCONFIG_DIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
set(generated "${PROJECT_BINARY_DIR}/generated")

install(TARGETS KavrelDLL EXPORT KavrelDLLTargets
  RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT runtime
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT runtime NAMELINK_COMPONENT development
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT development
  FILE_SET HEADERS DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}" COMPONENT development
  # The include directory for consumers older than CMake 3.23, which ignore file sets.
  INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")

install(EXPORT KavrelDLLTargets
  NAMESPACE KavrelDLL::
  DESTINATION "${KAVREL_CMAKE_PACKAGE_DIR}"
  COMPONENT development)

configure_package_config_file("${CMAKE_CURRENT_LIST_DIR}/templates/KavrelDLLConfig.cmake.in"
  "${generated}/KavrelDLLConfig.cmake"
  INSTALL_DESTINATION "${KAVREL_CMAKE_PACKAGE_DIR}")
# A host asking for version 1.x gets any 1.y: the major version is the ABI version.
write_basic_package_version_file("${generated}/KavrelDLLConfigVersion.cmake"
  VERSION "${PROJECT_VERSION}"
  COMPATIBILITY SameMajorVersion)
install(FILES "${generated}/KavrelDLLConfig.cmake" "${generated}/KavrelDLLConfigVersion.cmake"
  DESTINATION "${KAVREL_CMAKE_PACKAGE_DIR}" COMPONENT development)

# pkg-config: the prefix is the file's own directory climbed back to the install root, so
# the paths hold wherever the tree is installed. A directory given as an absolute path
# stays absolute.
file(RELATIVE_PATH pc_prefix_from_pcfiledir "/${KAVREL_PKGCONFIG_DIR}" "/")
string(REGEX REPLACE "/$" "" pc_prefix_from_pcfiledir "${pc_prefix_from_pcfiledir}")
foreach(dir IN ITEMS LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(pc_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(pc_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
if(IS_ABSOLUTE "${KAVREL_PKGCONFIG_DIR}")
  set(pc_prefix "${CMAKE_INSTALL_PREFIX}")
else()
  set(pc_prefix "\${pcfiledir}/${pc_prefix_from_pcfiledir}")
endif()
configure_file("${CMAKE_CURRENT_LIST_DIR}/templates/KavrelDLL.pc.in" "${generated}/KavrelDLL.pc" @ONLY)
install(FILES "${generated}/KavrelDLL.pc" DESTINATION "${KAVREL_PKGCONFIG_DIR}" COMPONENT development)

# The licence, the README, the changelog and the pages under docs/ (the element reference
# among them), in the same places relative to each other as in the source tree, so that
# their links hold. A Windows tree has them at its top instead, beside a README of its own
# (cmake/WindowsRelease.cmake).
if(WIN32)
  include("${CMAKE_CURRENT_LIST_DIR}/WindowsRelease.cmake")
else()
  install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/CHANGELOG.md"
    DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT development)
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/docs/" DESTINATION "${CMAKE_INSTALL_DOCDIR}/docs" COMPONENT development
    FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
endif()
