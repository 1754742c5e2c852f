# The npm package of the WebAssembly module, assembled in <build>/npm for `npm pack`
# (scripts/release): the module that the browser editor loads (KavrelDLL.js, an ES module,
# and KavrelDLL.wasm), an entry for node that hands the glue its .wasm bytes, TypeScript
# declarations written from the public header, package.json with the project's version,
# the licence and the package's README (all but the module from npm/).
# Included by cmake/Emscripten.cmake after the module's target.

set(npm_source "${PROJECT_SOURCE_DIR}/npm")
set(npm_dir "${PROJECT_BINARY_DIR}/npm")
configure_file("${npm_source}/package.json.in" "${npm_dir}/package.json" @ONLY)

set(header "${PROJECT_SOURCE_DIR}/include/KavrelDLL.h")
add_custom_command(OUTPUT "${npm_dir}/KavrelDLL.d.ts"
  COMMAND /usr/bin/python3 "${npm_source}/write_declarations.py" "${header}" "${npm_dir}/KavrelDLL.d.ts"
  DEPENDS "${header}" "${npm_source}/write_declarations.py"
          "${PROJECT_SOURCE_DIR}/python/build_support/header_signatures.py"
  COMMENT "Writing the npm package's TypeScript declarations from KavrelDLL.h")

set(npm_copies "")
foreach(file IN ITEMS "${KAVREL_WEB_DIR}/KavrelDLL.js" "${KAVREL_WEB_DIR}/KavrelDLL.wasm" "${npm_source}/node.js"
                      "${npm_source}/README.md" "${PROJECT_SOURCE_DIR}/LICENSE")
  get_filename_component(name "${file}" NAME)
  add_custom_command(OUTPUT "${npm_dir}/${name}"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${file}" "${npm_dir}/${name}"
    DEPENDS "${file}" kavrel_wasm)
  list(APPEND npm_copies "${npm_dir}/${name}")
endforeach()
add_custom_target(kavrel_npm_package ALL DEPENDS ${npm_copies} "${npm_dir}/KavrelDLL.d.ts")
