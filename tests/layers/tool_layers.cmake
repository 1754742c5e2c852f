# kavrel's folders (tools/kavrel/): output/ (safe output, files, messages) uses nothing of
# the tool, documents/ (JSON, CSV, text and value rules) output/, fleet/ both, commands/ all
# three, and main.cpp (the layer "main") only commands/ and output/. Every folder may use the
# library's side: its public header, the catalog and the library's own headers.
set(layers output documents fleet commands main)
set(library_side KavrelDLL.h catalog ale e2 engine)
set(allowed_output output ${library_side})
set(allowed_documents output documents ${library_side})
set(allowed_fleet output documents fleet ${library_side})
set(allowed_commands output documents fleet commands ${library_side})
set(allowed_main output commands)
