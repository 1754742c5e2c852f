# What the optional parts need besides a C++20 compiler and CMake (the library needs nothing
# more), looked for before each part is configured: a missing one stops the configure with
# one message that names its Debian package and the option that leaves the part out
# (docs/building.md lists them), in place of CMake's own message about a package
# configuration file.

# kavrel_require(PART OPTION DEBIAN_PACKAGES FOUND_VARIABLE): fails the configure when
# FOUND_VARIABLE is false.
function(kavrel_require part option packages found)
  if(NOT ${found})
    message(FATAL_ERROR "${part} needs the Debian package(s) ${packages}, which this machine lacks: "
      "install them (apt install ${packages}), or configure with -D${option}=OFF to leave ${part} out.")
  endif()
endfunction()

if((KAVREL_BUILD_TOOLS OR KAVREL_FUZZ) AND UNIX)
  set(part "kavrel (the command-line tool)")
  find_package(nlohmann_json 3.10 QUIET)
  kavrel_require("${part}" KAVREL_BUILD_TOOLS nlohmann-json3-dev nlohmann_json_FOUND)
  find_package(CLI11 2.1 QUIET)
  kavrel_require("${part}" KAVREL_BUILD_TOOLS libcli11-dev CLI11_FOUND)
  find_library(KAVREL_XLSXWRITER_LIBRARY xlsxwriter)
  find_path(KAVREL_XLSXWRITER_INCLUDE xlsxwriter.h)
  kavrel_require("${part}" KAVREL_BUILD_TOOLS libxlsxwriter-dev KAVREL_XLSXWRITER_INCLUDE)
  kavrel_require("${part}" KAVREL_BUILD_TOOLS libxlsxwriter-dev KAVREL_XLSXWRITER_LIBRARY)
  find_library(KAVREL_ZIP_LIBRARY zip)
  find_path(KAVREL_ZIP_INCLUDE zip.h)
  kavrel_require("${part}" KAVREL_BUILD_TOOLS libzip-dev KAVREL_ZIP_INCLUDE)
  kavrel_require("${part}" KAVREL_BUILD_TOOLS libzip-dev KAVREL_ZIP_LIBRARY)
  find_package(pugixml 1.11 QUIET)
  kavrel_require("${part}" KAVREL_BUILD_TOOLS libpugixml-dev pugixml_FOUND)
  find_package(EXPAT 2.2 QUIET)
  kavrel_require("${part}" KAVREL_BUILD_TOOLS libexpat1-dev EXPAT_FOUND)
  foreach(library IN ITEMS "utf8proc;utf8proc.h;libutf8proc-dev" "acl;acl/libacl.h;libacl1-dev"
                           "attr;attr/libattr.h;libattr1-dev")
    list(GET library 0 name)
    list(GET library 1 header)
    list(GET library 2 package)
    string(TOUPPER "${name}" upper)
    find_library(KAVREL_${upper}_LIBRARY ${name})
    find_path(KAVREL_${upper}_INCLUDE ${header})
    kavrel_require("${part}" KAVREL_BUILD_TOOLS ${package} KAVREL_${upper}_INCLUDE)
    kavrel_require("${part}" KAVREL_BUILD_TOOLS ${package} KAVREL_${upper}_LIBRARY)
  endforeach()
endif()

# (The WebAssembly build compiles GoogleTest itself, from the sources that libgtest-dev holds.)
if(KAVREL_BUILD_TESTS AND NOT EMSCRIPTEN)
  find_package(GTest QUIET)
  kavrel_require("the test suite" KAVREL_BUILD_TESTS "libgtest-dev libgmock-dev" GTest_FOUND)
  find_program(KAVREL_PKG_CONFIG NAMES pkg-config pkgconf)
  kavrel_require("the test suite" KAVREL_BUILD_TESTS pkg-config KAVREL_PKG_CONFIG)
  if(KAVREL_BUILD_TOOLS AND UNIX)
    # The check of kavrel's JSON catalog against its schema.
    find_package(valijson QUIET)
    kavrel_require("the test suite" KAVREL_BUILD_TESTS libvalijson-dev valijson_FOUND)
  endif()
endif()
