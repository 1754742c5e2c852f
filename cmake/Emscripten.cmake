# The WebAssembly build (preset wasm, Emscripten's toolchain). There are no shared libraries
# in WebAssembly, so instead of libKavrelDLL.so this build makes
#   - KavrelDLL, a static library of the library's objects, which the unit suites link and
#     run under node (tests/, as in the native build, one case per node process);
#   - web/KavrelDLL.js and web/KavrelDLL.wasm, an ES module for the browser editor that
#     exports exactly the names of the export list, plus malloc and free so that the page can
#     pass buffers;
#   - web/, the editor's whole site (cmake/WebEditor.cmake).
#   - npm/, the npm package of the module (cmake/NpmPackage.cmake).
# Included by the top-level CMakeLists right after src/.

if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "cmake/Emscripten.cmake is for a build with Emscripten's toolchain (preset wasm)")
endif()

add_library(KavrelDLL STATIC)
target_link_libraries(KavrelDLL PRIVATE kavrel_objects)
target_include_directories(KavrelDLL PUBLIC "${KAVREL_PUBLIC_HEADER_DIR}")

# Each test case and the discovery of the cases run under node. Node 18 and later try fetch()
# on the module's file path before reading the file, which fails; without it the glue reads
# the file.
find_program(KAVREL_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${KAVREL_NODE};--no-experimental-fetch")

# Every program is linked without Binaryen's whole-program optimisation, which takes seconds
# a test executable; the code itself stays as the compiler optimised it. The module asks for
# its own level below.
add_link_options(-O1)

# GoogleTest from Debian's source package, compiled for WebAssembly like the suites.
if(KAVREL_BUILD_TESTS)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${PROJECT_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
  # Page protection does not exist in WebAssembly: the guard-page suites would pass without
  # checking anything, so they are left out.
  set(KAVREL_GTEST_DISCOVERY TEST_FILTER "-*GuardPages.*")
endif()

# The module's export list, made from the same list as the version script: C names take a
# leading underscore in Emscripten's settings.
set(wasm_exports "")
foreach(name IN LISTS KAVREL_EXPORTED_NAMES ITEMS malloc free)
  list(APPEND wasm_exports "\"_${name}\"")
endforeach()
list(JOIN wasm_exports ",\n" wasm_exports)
set(KAVREL_WASM_EXPORTS_FILE "${PROJECT_BINARY_DIR}/generated/wasm_exports.json")
file(CONFIGURE OUTPUT "${KAVREL_WASM_EXPORTS_FILE}" CONTENT "[\n${wasm_exports}\n]\n")

set(KAVREL_WEB_DIR "${PROJECT_BINARY_DIR}/web")
add_executable(kavrel_wasm $<TARGET_OBJECTS:kavrel_objects>)
set_target_properties(kavrel_wasm PROPERTIES
  OUTPUT_NAME KavrelDLL
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${KAVREL_WEB_DIR}"
  LINK_DEPENDS "${KAVREL_WASM_EXPORTS_FILE}")
# A module without main whose factory (the default export) resolves to the instance. The
# library allocates nothing, so the heap holds only the page's buffers: it never grows. -O2
# optimises the whole module but keeps the export names (-O3 would shorten them).
target_link_options(kavrel_wasm PRIVATE
  --no-entry -O2
  "-sEXPORTED_FUNCTIONS=@${KAVREL_WASM_EXPORTS_FILE}"
  "-sEXPORTED_RUNTIME_METHODS=['HEAPU8']"
  -sMODULARIZE=1 -sEXPORT_ES6=1 -sENVIRONMENT=web -sEXPORT_NAME=loadKavrelDLL
  -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH=0 -sINITIAL_MEMORY=1048576 -sTOTAL_STACK=65536)
include("${CMAKE_CURRENT_LIST_DIR}/WebEditor.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/NpmPackage.cmake")
