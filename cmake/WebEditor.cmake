# The browser editor's page in <build>/web beside the module: web/'s page and scripts, the
# element catalog that a native kavrel prints (`kavrel elements --json`; KAVREL_HOST_KAVREL
# names it, a native build's build/bin/kavrel by default) and the sample image. The folder is
# the whole site: any static file host serves it as it is.

set(KAVREL_HOST_KAVREL "${PROJECT_SOURCE_DIR}/build/bin/kavrel" CACHE FILEPATH
  "A native kavrel that prints the element catalog for the browser editor")

set(web_source "${PROJECT_SOURCE_DIR}/web")
# The site's own files by name, and its scripts under src/: nothing else of web/ (the tests,
# the test tool that npm puts in web/node_modules) reaches the folder that is deployed.
file(GLOB_RECURSE web_scripts CONFIGURE_DEPENDS RELATIVE "${web_source}" "${web_source}/src/*.js")
set(web_files index.html style.css favicon.svg ${web_scripts})
set(web_outputs "")
set(web_inputs "")
set(copy_commands "")
foreach(file IN LISTS web_files)
  list(APPEND web_outputs "${KAVREL_WEB_DIR}/${file}")
  list(APPEND web_inputs "${web_source}/${file}")
  list(APPEND copy_commands COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${web_source}/${file}" "${KAVREL_WEB_DIR}/${file}")
endforeach()
set(sample "${PROJECT_SOURCE_DIR}/examples/sample_image.bin")
# The scripts are copied into an emptied src/, so that a script removed from web/src/ leaves
# the site too.
add_custom_command(OUTPUT ${web_outputs} "${KAVREL_WEB_DIR}/sample_image.bin"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${KAVREL_WEB_DIR}/src"
  ${copy_commands}
  COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${sample}" "${KAVREL_WEB_DIR}/sample_image.bin"
  DEPENDS ${web_inputs} "${sample}"
  COMMENT "Copying the editor's page into ${KAVREL_WEB_DIR}")
add_custom_command(OUTPUT "${KAVREL_WEB_DIR}/catalog.json"
  COMMAND "${CMAKE_COMMAND}" -DTOOL=${KAVREL_HOST_KAVREL} -DOUTPUT=${KAVREL_WEB_DIR}/catalog.json
          -P "${CMAKE_CURRENT_LIST_DIR}/WriteElementCatalog.cmake"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/WriteElementCatalog.cmake" "${KAVREL_HOST_KAVREL}"
  COMMENT "Writing the element catalog from ${KAVREL_HOST_KAVREL}")

# The default build makes the page when the native kavrel is there; scripts/test-web and
# scripts/web build that first.
if(EXISTS "${KAVREL_HOST_KAVREL}")
  set(web_in_all ALL)
else()
  set(web_in_all "")
  message(STATUS "The editor's page (target kavrel_web) needs a native kavrel at ${KAVREL_HOST_KAVREL}")
endif()
add_custom_target(kavrel_web ${web_in_all} DEPENDS ${web_outputs} "${KAVREL_WEB_DIR}/sample_image.bin"
  "${KAVREL_WEB_DIR}/catalog.json" kavrel_wasm)
