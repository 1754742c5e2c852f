# kavrel's folders (tools/kavrel/), from the bottom: messages/ (the failure types and how
# messages show input) uses nothing of the tool; input/ (reading input files) and output/
# (safe output) messages/; formats/ (tables, CSV, workbooks, JSON, texts: no catalog) input/
# and messages/; values/ (values on the catalog) formats/ too; documents/ (images, sheets,
# ALE maps, comparisons, the reference) values/ too; fleet/ and actions/ (the commands'
# bodies) everything below them and output/; commands/ (the command line, and nothing but
# it) the bodies in actions/ and fleet/, output/ for --force, and for the help the list of
# families (values/) and the ALE document's description (documents/); main.cpp (the layer "main") only commands/ and messages/. Every folder
# below commands/ may use the library's side: its public header, the catalog and the
# library's own headers.
set(layers messages input output formats values documents fleet actions commands main)
set(library_side KavrelDLL.h catalog ale e2 engine)
set(allowed_messages messages ${library_side})
set(allowed_input messages input ${library_side})
set(allowed_output messages output ${library_side})
set(allowed_formats messages input formats ${library_side})
set(allowed_values messages input formats values ${library_side})
set(allowed_documents messages input formats values documents ${library_side})
set(allowed_fleet messages input output formats values documents fleet ${library_side})
set(allowed_actions messages input output formats values documents actions ${library_side})
set(allowed_commands output values documents fleet actions commands KavrelDLL.h)
set(allowed_main messages commands)
