# kavrel's manual page, kavrel.1, made at build time from the help that the built tool
# prints (cmake/help_to_manual.py), and installed with the tool. A build without a Python
# interpreter, or one whose tool cannot run here (a cross build), makes no page.
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND OR CMAKE_CROSSCOMPILING)
  message(STATUS "kavrel's manual page is not made: it needs python3 and a kavrel that runs here")
  return()
endif()
include(GNUInstallDirs)
set(manual "${PROJECT_BINARY_DIR}/man/kavrel.1")
add_custom_command(OUTPUT "${manual}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/man"
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_LIST_DIR}/help_to_manual.py" $<TARGET_FILE:kavrel> "${manual}"
  DEPENDS kavrel "${CMAKE_CURRENT_LIST_DIR}/help_to_manual.py"
  COMMENT "Writing kavrel's manual page from its help" VERBATIM)
add_custom_target(kavrel_manual ALL DEPENDS "${manual}")
install(FILES "${manual}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT kavrel)
