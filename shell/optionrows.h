// Building blocks of the option dialogs: the dialog frame, rows of labels, check boxes and selectors
// with their entries, and the entry lists several games share. All add to the dialog being built.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/dialogs.h"

namespace shell::optrows {

using TEntries = std::vector<std::string>;

framework::TTSRDialogs& model();
int32_t building(); // the dialog that elements are added to

// Step 1 and 2 of every option dialog: the titled dialog in the option look with its start button
// (element 2); stores the dialog in di_gamesettings.
int32_t begin(uint8_t game, const char* startcaption);
// A text button (style 8, 40 high) of the option dialogs.
int32_t textbutton(int32_t x, int32_t y, int32_t width, const char* caption, float textscale = 1.3f);
// A presets button: page 2 (i_standardregeln) or page 3 (i_standardregeln2).
int32_t presets(uint8_t game, int32_t x, int32_t y, const char* caption, bool page3, float textscale = 0.95f);
int32_t label(int32_t x, int32_t y, const std::string& caption);
int32_t check(int32_t x, int32_t y, const std::string& caption);
int32_t group(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& caption);
int32_t value(const std::string& caption); // a hidden holder of a group of check boxes
// mode 1 takes digits only.
int32_t edit(int32_t x, int32_t y, int32_t width, const std::string& text, int32_t maxlength, int32_t mode = 0);
int32_t selector(int32_t x, int32_t y, int32_t width, int32_t height, const TEntries& entries,
                 const char* caption = "HorList2");
// A label and a selector beside it.
int32_t labelled(int32_t x, int32_t y, const std::string& caption, int32_t sx, int32_t width, const TEntries& entries);
// The rounds or points row: box (label or check box) and selector; the tab assembly places them.
int32_t lengthrow(bool checkbox, const std::string& caption, int32_t width, const TEntries& entries);
// Makes the element a child of parent (the dialog being built).
void child(int32_t parent, int32_t element);
void children(int32_t parent, std::initializer_list<int32_t> elements);
// Gives element a page of its own and appends it to the tab container of the dialog.
void onpage(uint8_t game, int32_t element, int16_t page);

// Shared entry lists: "1 Runde" .. "50 Runden", then last before "Keine Grenze".
TEntries rounds(const char* last);
TEntries numbered(std::initializer_list<int32_t> numbers, const char* unit, bool unlimited);
TEntries players26();
TEntries dealers(int32_t seats); // "Zufall", "Spieler 1" .. "Spieler n"
TEntries nextdealer();
TEntries levels();
TEntries currencies();
TEntries startmoney();

} // namespace shell::optrows
