# Writes KavrelDLL_functions.h from the public header: for every function the header
# declares, a pointer type of the same signature and convention (Kavrel_ReadChannelFn for
# _ReadChannel), and KAVREL_FOR_EACH_FUNCTION(X), which calls X(name) once for every
# function, so that a host which resolves the functions by name at run time (GetProcAddress,
# dlsym) declares and loads all of them in a few lines instead of typing every signature.
#
#   kavrel_write_function_typedefs(HEADER OUTPUT)
#
# Every declaration of the header is one line, `KAVREL_API RESULT KAVREL_CALL NAME(PARAMETERS);`;
# a line that starts with KAVREL_API and is not of that form stops the configure, so the
# generated header never lacks a function.
function(kavrel_write_function_typedefs header output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${header}")
  file(STRINGS "${header}" declarations REGEX "^KAVREL_API ")
  set(pattern "^KAVREL_API ([a-z0-9_]+) KAVREL_CALL ([A-Za-z_][A-Za-z0-9_]*)\\(([^()]*)\\);")
  set(typedefs "")
  set(each "")
  set(count 0)
  foreach(line IN LISTS declarations)
    if(NOT line MATCHES "${pattern}")
      message(FATAL_ERROR "${header}: a declaration the function types cannot be made from:\n  ${line}")
    endif()
    string(APPEND typedefs "typedef ${CMAKE_MATCH_1} (KAVREL_CALL *Kavrel${CMAKE_MATCH_2}Fn)(${CMAKE_MATCH_3});\n")
    string(APPEND each " \\\n  X(${CMAKE_MATCH_2})")
    math(EXPR count "${count} + 1")
  endforeach()
  file(CONFIGURE OUTPUT "${output}" @ONLY CONTENT
"/*
 * KavrelDLL_functions.h: a pointer type for every function of KavrelDLL.h, for a host that
 * loads the library at run time and resolves each function by name. Made by the build from
 * KavrelDLL.h; do not edit.
 *
 * Kavrel<name>Fn is the type of the function <name>, convention included:
 * Kavrel_ReadChannelFn for _ReadChannel, KavrelAppendScanListElementFn for
 * AppendScanListElement. KAVREL_FOR_EACH_FUNCTION(X) expands X(name) for each of the
 * @count@ functions, in the header's order. A Windows host, for example:
 *
 *   struct Kavrel {
 *   #define KAVREL_FIELD(name) Kavrel##name##Fn name;
 *     KAVREL_FOR_EACH_FUNCTION(KAVREL_FIELD)
 *   #undef KAVREL_FIELD
 *   } kavrel;
 *   HMODULE dll = LoadLibraryExW(L\"KavrelDLL.dll\", NULL, LOAD_LIBRARY_SEARCH_APPLICATION_DIR);
 *   #define KAVREL_LOAD(name) kavrel.name = (Kavrel##name##Fn)(void (*)(void))GetProcAddress(dll, #name);
 *   KAVREL_FOR_EACH_FUNCTION(KAVREL_LOAD)
 *   #undef KAVREL_LOAD
 *
 * then checks that no member is NULL and calls kavrel._ReadChannel(7).
 */
#ifndef KAVRELDLL_FUNCTIONS_H
#define KAVRELDLL_FUNCTIONS_H

#include \"KavrelDLL.h\"

#ifdef __cplusplus
extern \"C\" {
#endif

#define KAVREL_FUNCTION_COUNT @count@

@typedefs@
#define KAVREL_FOR_EACH_FUNCTION(X)@each@

#ifdef __cplusplus
}
#endif

#endif /* KAVRELDLL_FUNCTIONS_H */
")
endfunction()
