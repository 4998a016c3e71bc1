// The option dialogs on their own, under their program numbers (for the tools and tests that build
// them without the rest of the program), and the values a first start shows, which the installed
// state and preset files carry.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/dialogs.h"

namespace shell {

// The German display names of the games, for building without the text tables.
std::string standardgamename(uint8_t game);
// Builds the option dialogs in diagcreate's order with stand-in panels for the other dialogs.
void buildoptiondialogsalone(framework::TTSRDialogs& model, uint8_t edition);
// Sets every option dialog to the values of a first start.
void setoptiondefaults(framework::TTSRDialogs& model);

struct TStateFile {
  std::string name; // in data/settings
  std::string text;
};
// The state files of the option dialogs and the presets of their rules pages.
std::vector<TStateFile> optiondefaultfiles(framework::TTSRDialogs& model);

} // namespace shell
