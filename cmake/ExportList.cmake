# The list of exported names (src/abi/exports.txt) is the single source of truth for
# what the library exports. From it the build derives the ELF linker version script and the
# Windows module-definition file; the export test compares the built library against it.

set(KAVREL_EXPORT_LIST "${PROJECT_SOURCE_DIR}/src/abi/exports.txt")
set(KAVREL_VERSION_SCRIPT "${PROJECT_BINARY_DIR}/generated/KavrelDLL.map")
set(KAVREL_DEF_FILE "${PROJECT_BINARY_DIR}/generated/KavrelDLL.def")

include("${CMAKE_CURRENT_LIST_DIR}/ExportListReader.cmake")

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${KAVREL_EXPORT_LIST}")
kavrel_parse_export_list("${KAVREL_EXPORT_LIST}" KAVREL_EXPORTED_NAMES)
list(LENGTH KAVREL_EXPORTED_NAMES KAVREL_EXPORT_COUNT)

# Every export is bound to one version node named after the library and its ABI version.
string(TOUPPER "${PROJECT_NAME}_${KAVREL_ABI_VERSION}" KAVREL_VERSION_NODE)
set(map_text "${KAVREL_VERSION_NODE} {\n  global:\n")
set(def_text "LIBRARY KavrelDLL.dll\nEXPORTS\n")
foreach(name IN LISTS KAVREL_EXPORTED_NAMES)
  string(APPEND map_text "    ${name};\n")
  string(APPEND def_text "    ${name}\n")
endforeach()
string(APPEND map_text "  local:\n    *;\n};\n")
file(CONFIGURE OUTPUT "${KAVREL_VERSION_SCRIPT}" CONTENT "${map_text}")
file(CONFIGURE OUTPUT "${KAVREL_DEF_FILE}" CONTENT "${def_text}")
