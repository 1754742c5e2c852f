# CPack's post-build step for the Debian packages (cmake/DebianPackages.cmake): CPack's DEB
# generator gives a package with a library in the loader's directories a postinst and a
# postrm that only run ldconfig. The package's ldconfig trigger does that already, and a
# postrm keeps a removed package known to dpkg (state config-files) until it is purged, so
# `dpkg -r` would leave something behind. Each package made (CPACK_PACKAGE_FILES) is
# rebuilt without those two scripts; a script that does anything besides ldconfig is kept,
# and stops the release instead.

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  set(tree "${package}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb -R "${package}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  set(dropped FALSE)
  foreach(script IN ITEMS postinst postrm)
    set(path "${tree}/DEBIAN/${script}")
    if(NOT EXISTS "${path}")
      continue()
    endif()
    file(STRINGS "${path}" lines)
    list(FILTER lines EXCLUDE REGEX "^(#!/bin/sh|set -e|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then|[ \t]*ldconfig|fi|[ \t]*)$")
    if(lines)
      message(FATAL_ERROR "${package}: the ${script} does more than run ldconfig: ${lines}")
    endif()
    file(REMOVE "${path}")
    set(dropped TRUE)
  endforeach()
  if(dropped)
    execute_process(COMMAND dpkg-deb --root-owner-group --build "${tree}" "${package}"
      OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(REMOVE_RECURSE "${tree}")
endforeach()
