# Writes the element catalog that TOOL (a native kavrel) prints with `elements --json` into
# OUTPUT, replacing it only whole: a failed run leaves no catalog behind.
execute_process(COMMAND "${TOOL}" elements --json
  OUTPUT_FILE "${OUTPUT}.part" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}.part")
  message(FATAL_ERROR "${TOOL} elements --json failed (${status}): ${errors}")
endif()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
