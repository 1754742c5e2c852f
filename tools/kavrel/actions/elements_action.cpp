/*
 * Picks one rendering of the element reference from the options, after checking the output, and
 * sends it through Emit.
 */
#include "actions/elements_action.h"

#include "actions/command_output.h"
#include "documents/element_reference.h"
#include "messages/failure.h"
#include "output/safe_output.h"
#include "values/families.h"

namespace kavrel::tool {

void RunElements(const ElementsOptions& options) {
  CheckOutput(options.output.empty() ? "-" : options.output, {});
  if (options.json || options.markdown) {
    if (!options.family.empty()) {
      throw Failure("family \"" + options.family + "\": --json and --markdown write every family; leave it out");
    }
    // With both flags set, JSON wins.
    Emit(options.json ? JsonText(ElementCatalog()) : ElementReferencePage(), options.output);
    return;
  }
  // The ALE key is handled here and never reaches FamilyNamed.
  if (options.family == kAleReferenceKey) {
    Emit(AleItemTable(), options.output);
    return;
  }
  // A null family asks for the table of every family.
  Emit(ElementTable(options.family.empty() ? nullptr : &FamilyNamed(options.family)), options.output);
}

}  // namespace kavrel::tool
