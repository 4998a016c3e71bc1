/*
 * Creates the elements of the option dialogs for the per-game makers. begin opens a dialog and
 * stores its number; the helpers after it add to the dialog the model is currently building, and
 * most return the new element's number for the caller to nest or store. The list functions at the
 * end supply selector entries, which defaults pick by position from 1, so their order matters.
 */
#include "shell/optionrows.h"

#include <stdexcept>

#include "shell/gameoptions.h"

namespace shell::optrows {

using namespace framework;

TTSRDialogs& model() {
  TTSRDialogs* m = optionhost().model;
  if (!m) throw std::logic_error("option dialogs: no dialog model to build in");
  return *m;
}

int32_t building() { return model().createin; }

int32_t begin(uint8_t game, const char* startcaption) {
  TOptionHost& host = optionhost();
  // A host without a displayname function yields an empty name, which the check below turns into
  // an exception before a dialog is made.
  const std::string name = host.displayname ? host.displayname(game) : std::string();
  // Without a title the element numbers would all be one lower than the readers expect.
  if (name.empty() || name == "h" || name[0] == '#') throw std::logic_error("option dialogs: no display name");
  TTSRDialogs& m = model();
  const int32_t d = m.createdialog(1, name);
  m.setdialogstyle(d, 10, "menu2.jpg", 1.8f, 1);
  di_gamesettings[game] = d;
  // Made straight after the title, so it becomes element 2, the number optiondialogclick takes for
  // the start button.
  textbutton(365, 460, 160, startcaption, 1.1f);
  return d;
}

int32_t textbutton(int32_t x, int32_t y, int32_t width, const char* caption, float textscale) {
  return model().addbutton(ekImage, x, y, width, 40, stMenuImage, caption, "", 45, 0, 20, 5, textscale);
}

// The table chosen decides what a click loads: presetclick answers i_standardregeln2 with the
// preset for page 3 and i_standardregeln with that for page 2.
int32_t presets(uint8_t game, int32_t x, int32_t y, const char* caption, bool page3, float textscale) {
  const int32_t e = textbutton(x, y, 160, caption, textscale);
  (page3 ? i_standardregeln2 : i_standardregeln)[game] = e;
  return e;
}

int32_t label(int32_t x, int32_t y, const std::string& caption) { return model().addelement(ekLabel, x, y, caption); }

int32_t check(int32_t x, int32_t y, const std::string& caption) {
  return model().addelement(ekCheckbox, x, y, caption);
}

int32_t group(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& caption) {
  return model().addelementex(ekGroup, x, y, caption, width, height, 0, 1.0f);
}

int32_t value(const std::string& caption) {
  TTSRDialogs& m = model();
  const int32_t e = m.addelement(ekValue, 0, 0, caption);
  m.element(building(), e).visible = 0;
  return e;
}

int32_t edit(int32_t x, int32_t y, int32_t width, const std::string& text, int32_t maxlength, int32_t mode) {
  return model().addelementex(ekEdit, x, y, text, width, mode, static_cast<float>(maxlength), 1.0f);
}

int32_t selector(int32_t x, int32_t y, int32_t width, int32_t height, const TEntries& entries, const char* caption) {
  TTSRDialogs& m = model();
  const int32_t e = m.addelementex(ekSelector, x, y, caption, width, height, 0, 1.0f);
  for (const std::string& t : entries) m.addstring(e, t, 0);
  return e;
}

int32_t labelled(int32_t x, int32_t y, const std::string& caption, int32_t sx, int32_t width, const TEntries& entries) {
  label(x, y, caption);
  return selector(sx, y + 5, width, 20, entries);
}

// Returns the selector, not the box or label made before it; both are created at 0,0, so the row
// has no position yet.
int32_t lengthrow(bool checkbox, const std::string& caption, int32_t width, const TEntries& entries) {
  if (checkbox) check(0, 0, caption);
  else label(0, 0, caption);
  return selector(0, 0, width, 20, entries);
}

void child(int32_t parent, int32_t element) { model().addchild(parent, element); }

void children(int32_t parent, std::initializer_list<int32_t> elements) {
  for (int32_t e : elements) child(parent, e);
}

// i_reiter[game] must already hold the tab element, and game must be the one whose dialog is being
// built. refreshfor compares an element's parent with that tab element to decide which of them
// reports a change.
void onpage(uint8_t game, int32_t element, int16_t page) {
  model().element(building(), element).page = page;
  child(i_reiter[game], element);
}

// last becomes entry 15, ahead of "Keine Grenze" at 16; a start value of 4 selects "6 Runden".
TEntries rounds(const char* last) {
  return {"1 Runde",   "2 Runden",  "3 Runden",  "6 Runden",  "9 Runden",  "10 Runden", "12 Runden", "15 Runden",
          "18 Runden", "20 Runden", "25 Runden", "30 Runden", "36 Runden", "50 Runden", last,        "Keine Grenze"};
}

TEntries numbered(std::initializer_list<int32_t> numbers, const char* unit, bool unlimited) {
  TEntries out;
  for (int32_t n : numbers) out.push_back(std::to_string(n) + " " + unit);
  if (unlimited) out.emplace_back("Keine Grenze");
  return out;
}

TEntries players26() { return {"2 Spieler", "3 Spieler", "4 Spieler", "5 Spieler", "6 Spieler"}; }

// Seat s stands at entry s + 1 because "Zufall" comes first: dealers(4) gives five entries, the
// fifth being "Spieler 4".
TEntries dealers(int32_t seats) {
  TEntries out{"Zufall"};
  for (int32_t s = 1; s <= seats; ++s) out.push_back("Spieler " + std::to_string(s));
  return out;
}

TEntries nextdealer() {
  return {"Zufall", "Letzter Spieler", "Gewinner", "Verlierer", "Uhrzeigersinn", "gegen Uhrzeiger", "wie 1. Geber"};
}

// setoptiondefaults puts the strength selectors on entry 2, so "Normal" has to stay second.
TEntries levels() { return {"Anfänger", "Normal", "Profi"}; }
TEntries currencies() { return {"Euromünzen", "Chips (Euro)", "Chips (Dollar)"}; }
TEntries startmoney() { return {"1000 €", "2000 €", "5000 €"}; }

} // namespace shell::optrows
