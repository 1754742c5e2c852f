# What a Windows install tree holds beside the DLL, its MinGW import library, the header and
# the package files: the module-definition file; KavrelDLL.lib, an import library for
# Microsoft's linker, made from that file by llvm-dlltool (the short import format that
# Microsoft's own librarian writes); a README for Windows hosts; the element reference; the
# licence and the changelog. `cmake --install BUILD --strip --prefix DIR` lays out the tree that
# scripts/package-windows zips.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(KAVREL_WINDOWS_ARCH x64)
  set(KAVREL_WINDOWS_BITS 64)
  set(dlltool_machine i386:x86-64)
else()
  set(KAVREL_WINDOWS_ARCH x86)
  set(KAVREL_WINDOWS_BITS 32)
  set(dlltool_machine i386)
endif()

install(FILES "${KAVREL_DEF_FILE}" DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT development)

find_program(KAVREL_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14)
if(KAVREL_LLVM_DLLTOOL)
  set(KAVREL_MSVC_IMPORT_LIBRARY "${PROJECT_BINARY_DIR}/lib/KavrelDLL.lib")
  add_custom_command(OUTPUT "${KAVREL_MSVC_IMPORT_LIBRARY}"
    COMMAND "${KAVREL_LLVM_DLLTOOL}" -m ${dlltool_machine} -d "${KAVREL_DEF_FILE}"
            -l "${KAVREL_MSVC_IMPORT_LIBRARY}"
    DEPENDS "${KAVREL_DEF_FILE}"
    COMMENT "Making KavrelDLL.lib, the import library for Microsoft's linker"
    VERBATIM)
  add_custom_target(KavrelDLL_msvc_import_library ALL DEPENDS "${KAVREL_MSVC_IMPORT_LIBRARY}")
  install(FILES "${KAVREL_MSVC_IMPORT_LIBRARY}" DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT development)
else()
  message(STATUS "No KavrelDLL.lib for Microsoft's linker (needs llvm-dlltool, Debian's llvm)")
endif()

# Windows' Notepad and its kin read the README best with CRLF line ends.
configure_file("${CMAKE_CURRENT_LIST_DIR}/templates/WindowsREADME.txt.in"
               "${PROJECT_BINARY_DIR}/generated/README.txt" @ONLY NEWLINE_STYLE CRLF)
install(FILES "${PROJECT_BINARY_DIR}/generated/README.txt" "${PROJECT_SOURCE_DIR}/LICENSE"
              "${PROJECT_SOURCE_DIR}/CHANGELOG.md"
        DESTINATION . COMPONENT development)
install(FILES "${PROJECT_SOURCE_DIR}/docs/elements.md" DESTINATION docs COMPONENT development)

# A host author's kit: the function pointer types for hosts that resolve the functions by
# name, the pages for host authors (the C interface with the ALE record format and the
# thread rule; Windows), the sample image and ALE map, and the example hosts in C and C#,
# each with the files that build it. The C host's CMake project and the C# project find
# the header, the DLL and the samples relative to their place in this tree.
install(FILES "${KAVREL_PUBLIC_HEADER_DIR}/KavrelDLL_functions.h" DESTINATION include COMPONENT development)
install(FILES "${PROJECT_SOURCE_DIR}/docs/c-interface.md" "${PROJECT_SOURCE_DIR}/docs/windows.md"
        DESTINATION docs COMPONENT development)
install(FILES "${PROJECT_SOURCE_DIR}/examples/sample_image.bin" "${PROJECT_SOURCE_DIR}/examples/sample_ale.bin"
              "${PROJECT_SOURCE_DIR}/examples/sample_ale.json"
        DESTINATION examples COMPONENT development)
install(FILES "${PROJECT_SOURCE_DIR}/examples/windows/windows_host.c"
              "${PROJECT_SOURCE_DIR}/examples/windows/CMakeLists.txt"
        DESTINATION examples/windows COMPONENT development)
install(FILES "${PROJECT_SOURCE_DIR}/examples/dotnet/ChannelEdit.cs" "${PROJECT_SOURCE_DIR}/examples/dotnet/ChannelEdit.csproj"
        DESTINATION examples/dotnet COMPONENT development)
