# Reads an export list (one name a line, '#' starts a comment) into OUT_VAR, refusing
# anything that is not a C identifier and any name listed twice. Used at configure time and
# by the export tests in script mode.
function(kavrel_parse_export_list LIST_FILE OUT_VAR)
  file(STRINGS "${LIST_FILE}" lines)
  set(names "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*$" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    if(NOT line MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
      message(FATAL_ERROR "${LIST_FILE}: '${line}' is not a C identifier")
    endif()
    if(line IN_LIST names)
      message(FATAL_ERROR "${LIST_FILE}: '${line}' is listed twice")
    endif()
    list(APPEND names "${line}")
  endforeach()
  set(${OUT_VAR} "${names}" PARENT_SCOPE)
endfunction()

# Fails unless ACTUAL (the names that a built library exports, as read from its symbol or
# export table; WHAT says which) holds exactly the names of LIST_FILE, each once.
function(kavrel_expect_export_list LIST_FILE ACTUAL WHAT)
  kavrel_parse_export_list("${LIST_FILE}" expected)
  set(missing "${expected}")
  list(REMOVE_ITEM missing ${ACTUAL})
  set(extra "${ACTUAL}")
  list(REMOVE_ITEM extra ${expected})
  set(unique "${ACTUAL}")
  list(REMOVE_DUPLICATES unique)
  list(LENGTH expected expected_count)
  list(LENGTH ACTUAL actual_count)
  list(LENGTH unique unique_count)
  if(missing OR extra OR NOT unique_count EQUAL actual_count)
    message(FATAL_ERROR "${WHAT} differs from the export list\n"
      "  missing: ${missing}\n  extra: ${extra}\n"
      "  ${actual_count} exported names, ${unique_count} of them different")
  endif()
  message(STATUS "${WHAT}: ${actual_count} exports, exactly the ${expected_count} names of the export list")
endfunction()
