// "#ingamedialog": the open prompt's button row and info line, and the click that answers it.
#pragma once
#include <cstdint>

#include "cardtable/gamerecord.h"

namespace framework {
class TTSRApplication;
}

namespace shell {

// Shows bl's row with its captions, lays it out and makes the dialog the shown one (unless
// nodialog); refresh only lays a row of three out again.
void showingamedialog(framework::TTSRApplication& form, const cardtable::TPrompt& bl, bool nodialog, bool refresh);
// A click on element of "#ingamedialog": the option it shows answers the prompt.
void ingamedialogclick(framework::TTSRApplication& form, int32_t element);
// Registers the click handler and points the controller's dialog hooks at this form.
void connectingamedialog(framework::TTSRApplication& form);

} // namespace shell
