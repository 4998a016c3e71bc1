// The one-time builder of the user interface: the edition, the name tables and every dialog and
// panel of the program in a fixed order (the dialog numbers name the state files).
#pragma once
#include <string>

namespace framework {
class TTSRApplication;
}

namespace shell {

// The product name after the edition's game in the window title.
extern const char* const PRODUCTSUFFIX;

// Runs once, at the initialise event, after the text tables are loaded and before the dialog
// states are read. firstargument: the program's first command-line argument.
void diagcreate(framework::TTSRApplication& form, const std::string& firstargument);

} // namespace shell
