// The building blocks every dialog of the shell is made of: the menu button layout, the shell's
// style-8 buttons, the look of the titled dialogs and text lookup while building.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace framework {
class TTSRApplication;
}

namespace shell {

// The menu layout: buttons passed at x 70 and rows 60, 110, ...; shown at x 30, 236 x 40.
constexpr int32_t MENUX = 70, MENUY = 60, MENUSTEP = 50, MENUW = 196, MENUH = 45, MENUBACKY = 360;
constexpr float MENUTEXTSCALE = 1.3f;
// Element kind of image buttons passed to addbutton.
constexpr uint8_t IMAGEBUTTON = 10;
constexpr uint8_t TEXTBUTTONSTYLE = 8; // addbutton turns it into a 40-high text button
constexpr uint8_t LEVELSTYLE = 9;      // an image button whose value is its first metric / 100

// A style-8 button of the shell's metrics (45, 40, 20, 5), text scale 1.3.
int32_t shellbutton(framework::TTSRApplication& form, int32_t x, int32_t y, int32_t w, int32_t h,
                    const std::string& caption);
// A menu button at the menu's x; y is its row.
int32_t menubutton(framework::TTSRApplication& form, int32_t y, const std::string& caption);
// The look of the titled option-style dialogs: background style 10, "menu2.jpg", title scale 1.8.
void menu2style(framework::TTSRApplication& form, int32_t d);
// A type-1 dialog in that look, made the build dialog.
int32_t makestyleddialog(framework::TTSRApplication& form, const std::string& name);
// A caption given as a key beginning with "f_" is that key's text; anything else stands as it is.
std::string captiontext(const framework::TTSRApplication& form, const std::string& caption);
// A plain label (kind 1) of the given size (-1: the kind's default).
int32_t addlabel(framework::TTSRApplication& form, int32_t x, int32_t y, const std::string& caption, int32_t w = -1,
                 int32_t h = -1, float textscale = 1.0f);
// A text button (kind 0).
int32_t addtextbutton(framework::TTSRApplication& form, int32_t x, int32_t y, int32_t w, int32_t h,
                      const std::string& caption, float textscale = 1.0f);
// Adds a selector's entries; it stands on the first until a state file says otherwise.
void addentries(framework::TTSRApplication& form, int32_t selector, std::initializer_list<std::string> entries);
// The one-character entries of the gender selectors (codes 7 and 6).
void addgenderentries(framework::TTSRApplication& form, int32_t selector);

} // namespace shell
