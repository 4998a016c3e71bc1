// The framework's two option dialogs: "TesseraKit - Einstellungen" and "Grafik/Sound".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/dialogs.h"
#include "framework/options.h"

namespace framework {

struct TModeEntry {
  int32_t width = 0, height = 0, bits = 0;
};

// Builds both dialogs into the model and records their dialog and element numbers in its options.
// Needs no window: the installed option files are made from the same builder.
void buildtsrdialogs(TTSRDialogs& model, const std::vector<TModeEntry>& modes);
// The states a first start shows: the rows of the selectors and the switched-on effects.
void settsrdefaults(TTSRDialogs& model);
// Fills the display-mode selector of the graphics dialog.
void filldisplaymodes(TTSRDialogs& model, const std::vector<TModeEntry>& modes);
// Gives the graphics dialog's level selectors the slider look: picture id -picture (their bars),
// with the picture's size for their width.
void setsliderlook(TTSRDialogs& model, int32_t picture);
// The display choice of the options as one number: texture detail, window row, full-screen mode
// and whether full screen, each recoverable from it.
int32_t displaykeyof(const TTSROptions& options);
// Text of one row of the window-size list.
std::string windowrowtext(int32_t width, int32_t height);

} // namespace framework
