cmake_minimum_required(VERSION 3.25)
# Compares the exports of the WebAssembly module MODULE (read by NODE) with the names of
# EXPORT_LIST. Besides the list, the module exports malloc and free for the page's buffers
# and the few names of Emscripten's runtime that its glue needs; any other name fails.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ExportListReader.cmake")

execute_process(
  COMMAND "${NODE}" -e "const fs = require('fs');
for (const e of WebAssembly.Module.exports(new WebAssembly.Module(fs.readFileSync(process.argv[1])))) {
  console.log(e.name);
}" "${MODULE}"
  OUTPUT_VARIABLE exports RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "node could not read the exports of ${MODULE}")
endif()

set(runtime memory __indirect_function_table __wasm_call_ctors __errno_location
  stackSave stackRestore stackAlloc emscripten_stack_init emscripten_stack_get_free
  emscripten_stack_get_base emscripten_stack_get_end malloc free)
string(REPLACE "\n" ";" names "${exports}")
set(actual "")
set(seen_runtime "")
foreach(name IN LISTS names)
  if(name STREQUAL "")
    continue()
  endif()
  if(name IN_LIST runtime)
    list(APPEND seen_runtime "${name}")
  else()
    list(APPEND actual "${name}")
  endif()
endforeach()
foreach(name IN ITEMS malloc free memory)
  if(NOT name IN_LIST seen_runtime)
    message(FATAL_ERROR "${MODULE} does not export ${name}, which the page needs")
  endif()
endforeach()

kavrel_expect_export_list("${EXPORT_LIST}" "${actual}" "export section of ${MODULE}")
