# The Debian packages of a release, made by CPack's DEB generator (scripts/release runs
# `cpack -G DEB`), one package for each install component:
#   libkavreldll1     runtime: the library with its soname link
#   libkavreldll-dev  development: the header, the unversioned link, the CMake package, the
#                     pkg-config file and the documentation
#   kavrel            the command-line tool
# dpkg-shlibdeps finds what each package's binaries need from other packages; the library
# package states what it provides (a shlibs file), and the other two depend on exactly the
# library package of their own build. Each package carries the licence as its Debian
# copyright file and a Debian changelog in /usr/share/doc/PACKAGE; those files belong to the
# packages alone, not to a plain install (EXCLUDE_FROM_ALL). kavrel gets a manual page.
# Included by cmake/Packaging.cmake when KAVREL_DEBIAN_PACKAGES is on.

set(debian_revision 1)
set(debian_version "${PROJECT_VERSION}-${debian_revision}")
set(debian_maintainer "The KavrelDLL developers <kavreldll-developers@users.noreply.invalid>")
set(debian_dir "${PROJECT_BINARY_DIR}/debian")

set(packages runtime development kavrel)
set(runtime_name "libkavreldll1")
set(runtime_section libs)
set(runtime_summary "HF transceiver memory image editing library")
set(runtime_text "KavrelDLL edits the E2 memory image of an HF radio record by record and\nfield by field, and builds and reads its ALE map of hexadecimal-text records.\nThis package holds the shared library that a programming host loads.")
set(development_name "libkavreldll-dev")
set(development_section libdevel)
set(development_summary "HF transceiver memory image editing library (development files)")
set(development_text "KavrelDLL edits the E2 memory image of an HF radio record by record and\nfield by field, and builds and reads its ALE map of hexadecimal-text records.\nThis package holds the C header, the CMake package, the pkg-config file\nand the documentation, the element reference among it.")
set(kavrel_name "kavrel")
set(kavrel_section utils)
set(kavrel_summary "dump, edit and restore HF transceiver memory images")
set(kavrel_text "kavrel dumps the E2 memory image and the ALE map of an HF radio as JSON\nand CSV, edits their elements by name, compares images and builds a fleet\nof radio images from a template and a roster, through the KavrelDLL library.")

# The changelog's date: the release's commit when scripts/release gives it, so that two
# runs on one commit make the same packages.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(changelog_epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  string(TIMESTAMP changelog_epoch "%s" UTC)
endif()
execute_process(COMMAND date -u -R -d "@${changelog_epoch}" OUTPUT_VARIABLE changelog_date
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
find_program(KAVREL_GZIP gzip REQUIRED)

file(READ "${PROJECT_SOURCE_DIR}/LICENSE" licence)
string(REGEX REPLACE "^MIT License\n\n" "" licence "${licence}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" ignored "${licence}")
set(copyright_line "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^Copyright[^\n]*\n\n" "" licence_terms "${licence}")
# A copyright file's licence text: each line indented by one space, an empty line as " .".
string(REGEX REPLACE "\n$" "" licence_terms "${licence_terms}")
string(REPLACE "\n\n" "\n.\n" licence_terms "${licence_terms}")
string(REPLACE "\n" "\n" licence_terms " ${licence_terms}")

set(debian_files "")  # every file this adds to the build
foreach(package IN LISTS packages)
  set(name "${${package}_name}")
  file(CONFIGURE OUTPUT "${debian_dir}/${name}/copyright" CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: ${copyright_line}
License: MIT

License: MIT
${licence_terms}
" @ONLY)
  file(CONFIGURE OUTPUT "${debian_dir}/${name}/changelog.Debian" CONTENT
"${name} (${debian_version}) unstable; urgency=medium

  * Release ${PROJECT_VERSION}; CHANGELOG.md in the libkavreldll-dev package
    (/usr/share/doc/${PROJECT_NAME}) says what it holds.

 -- ${debian_maintainer}  ${changelog_date}
" @ONLY)
  # Compressed as Debian wants it: the best compression, no name or time in the header.
  add_custom_command(OUTPUT "${debian_dir}/${name}/changelog.Debian.gz"
    COMMAND "${KAVREL_GZIP}" -9nf --keep "${debian_dir}/${name}/changelog.Debian"
    DEPENDS "${debian_dir}/${name}/changelog.Debian" VERBATIM)
  list(APPEND debian_files "${debian_dir}/${name}/changelog.Debian.gz")
  install(FILES "${debian_dir}/${name}/copyright" "${debian_dir}/${name}/changelog.Debian.gz"
    DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${name}" COMPONENT ${package} EXCLUDE_FROM_ALL)

  string(TOUPPER "${package}" component)
  set(CPACK_DEBIAN_${component}_PACKAGE_NAME "${name}")
  set(CPACK_DEBIAN_${component}_PACKAGE_SECTION "${${package}_section}")
  set(CPACK_DEBIAN_${component}_DESCRIPTION "${${package}_summary}\n${${package}_text}")
endforeach()

# kavrel's manual page, made from its --help by help2man.
if(NOT KAVREL_BUILD_TOOLS)
  message(FATAL_ERROR "KAVREL_DEBIAN_PACKAGES needs kavrel (KAVREL_BUILD_TOOLS)")
endif()
find_program(KAVREL_HELP2MAN help2man REQUIRED)
set(manual "${debian_dir}/kavrel.1")
add_custom_command(OUTPUT "${manual}.gz"
  COMMAND "${CMAKE_COMMAND}" -E env SOURCE_DATE_EPOCH=${changelog_epoch} "${KAVREL_HELP2MAN}" --no-info
          "--name=${kavrel_summary}" --output "${manual}" $<TARGET_FILE:kavrel>
  COMMAND "${KAVREL_GZIP}" -9nf "${manual}"
  DEPENDS kavrel VERBATIM)
list(APPEND debian_files "${manual}.gz")
install(FILES "${manual}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT kavrel)
add_custom_target(kavrel_debian_files ALL DEPENDS ${debian_files})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kavreldll)
set(CPACK_PACKAGE_VENDOR "The KavrelDLL developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# CPack puts a summary other than its default in front of every package's description; each
# package's description starts with its own synopsis instead.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_PACKAGE_CONTACT "${debian_maintainer}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${packages})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE "${debian_revision}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${debian_maintainer}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# The library goes into a directory of the loader's, whose cache libc's trigger refreshes.
file(CONFIGURE OUTPUT "${debian_dir}/${runtime_name}/triggers" CONTENT "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA "${debian_dir}/${runtime_name}/triggers")
# kavrel needs the library of its own build, which is in no installed package yet.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${PROJECT_BINARY_DIR}/lib")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
set(CPACK_COMPONENT_KAVREL_DEPENDS runtime)
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/DebianDropLdconfigScripts.cmake")
include(CPack)
