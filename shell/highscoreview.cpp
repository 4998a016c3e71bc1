/*
 * Fills the highscore dialog and answers its buttons. The running game picks the list, that list's
 * rules give the category captions, and buildhighscore writes title, buttons and rows into the
 * elements whose numbers the dialog's builder stored, so that builder must run first. A category
 * button or a reset goes through buildhighscore again. The scores sit in one shared table, which
 * is written back only after it has been loaded.
 */
#include "shell/highscoreview.h"

#include <algorithm>
#include <array>

#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/highscores.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/entry.h"
#include "shell/gamenames.h"
#include "shell/unit1.h"

namespace shell {

using namespace framework;
using namespace controller;

namespace {

constexpr int32_t HSCOLUMNS = 5;
constexpr int32_t BACKBUTTON = 2, TITLEELEMENT = 1;
// The category buttons' captions start at this size and shrink in steps until they fit.
constexpr float CAPTIONSTART = 1.3f, CAPTIONMIN = 0.7f, CAPTIONSTEP = 0.03f;
constexpr float CAPTIONPAD = 8; // overlay units a caption keeps from its button's sides
bool loaded = false;

// List numbers double as game numbers: whatever a game's own list function returns must also name
// a game whose unit describes the categories.
const THighscoreRules& listrules(int32_t list) { return gameunit(TGameType(list)).views.highscores; }

// Captions of the list's categories, read from the texts unless the game names them itself.
std::array<std::string, 3> categorycaptions(TTSRApplication& form, int32_t list) {
  const THighscoreRules& rules = listrules(list);
  std::array<std::string, 3> captions;
  // A null caption leaves its string empty, and buildhighscore then keeps that button's text as it
  // is.
  for (size_t i = 0; i < captions.size(); ++i)
    if (const char* c = rules.captions[i]) captions[i] = rules.plaincaptions ? c : form.getfragment(c);
  return captions;
}

std::array<int32_t, 3> categorybuttons() { return {i_hsliste1, i_hsliste2, i_hsliste3}; }

// The largest size at which the caption, measured as the button draws it, keeps clear of its sides.
void fitcaption(TTSRApplication& form, int32_t e) {
  TTSRElement& el = form.element(di_highscore, e);
  const std::string caption = form.gettext(di_highscore, e);
  float s = CAPTIONSTART;
  while (s > CAPTIONMIN && form.buttonroom(caption, s, CAPTIONPAD) > static_cast<float>(el.width)) s -= CAPTIONSTEP;
  // From 1.3 to 0.7 takes about twenty steps of 0.03, and the last may land slightly below the
  // minimum, so it is lifted back. A caption too wide even at 0.7 keeps that size.
  el.textscale = std::max(s, CAPTIONMIN);
}

// Cells are appended singly and form rows by the list's column count, so a row without exactly
// five cells would shift those after it. The caller must have chosen the dialog with setcreatein.
void addrow(TTSRApplication& form, std::initializer_list<std::string> cells) {
  for (const std::string& c : cells) form.addstring(i_hsliste, c, 0);
}

void fillplaces(TTSRApplication& form, int32_t list, int32_t category) {
  const std::string empty = form.getfragment("f_highscore_leer");
  for (int32_t p = 1; p <= HSRANKED; ++p) {
    const THighscoreEntry& e = highscores.at(list, category, p);
    const std::string name = e.namelen > 0 ? e.text() : empty;
    addrow(form, {"!", std::to_string(p) + ".", std::to_string(e.score), "!", name});
  }
}

void highscoreclick(Tglapp& form, int32_t element) {
  if (element == BACKBUTTON) form.closedialog(di_highscore);
  if (element == i_hsliste1) buildhighscore(form, 1);
  if (element == i_hsliste2) buildhighscore(form, 2);
  if (element == i_hsliste3) buildhighscore(form, 3);
  // The reset clears every category up to HSCATEGORIES, also those the current game does not show,
  // and saves before the view is rebuilt.
  if (element == i_hsreset && form.msgboxid(1) == 6) {
    const int32_t list = highscorelistofgame();
    for (int32_t c = 1; c <= HSCATEGORIES; ++c)
      resethighscorelist(highscores, list, c, form.getfragment("f_highscore_leer"));
    savehighscorefile();
    form.msgboxid(6);
    buildhighscore(form, 1);
  }
}

} // namespace

// A game's own list function needs the game object, so without one the plain game number is used;
// with no game chosen the list is gtRomme's.
int32_t highscorelistofgame() {
  const TGameType g = currentgame();
  if (const auto list = gameunit(g).views.highscores.list; list && cg) return list(*cg);
  return g == gtNone ? int32_t(gtRomme) : int32_t(g);
}

int32_t highscorecategories() {
  return listrules(highscorelistofgame()).categories;
}

void buildhighscore(TTSRApplication& form, int32_t category) {
  const int32_t d = di_highscore, list = highscorelistofgame();
  const int32_t count = highscorecategories();
  // With two categories a request for 3 shows 2. The count must be at least 1, or the clamp has no
  // valid range.
  category = std::clamp(category, 1, count);
  form.settext(d, TITLEELEMENT, 0, gamenames[static_cast<size_t>(list)] + form.getfragment("f_highscore_name"));
  const auto captions = categorycaptions(form, list);
  form.settext(d, i_hstitel, 0, "!" + (count > 1 ? captions[size_t(category - 1)] : std::string()));
  form.setvisible(d, i_hsliste1, count >= 2);
  form.setvisible(d, i_hsliste2, count >= 2);
  form.setvisible(d, i_hsliste3, count == 3);
  const auto buttons = categorybuttons();
  for (size_t i = 0; i < 3; ++i)
    if (!captions[i].empty()) form.settext(d, buttons[i], 0, captions[i]);

  form.clearlist(d, i_hsliste, 1);
  form.element(d, i_hsliste).columns = HSCOLUMNS;
  form.setcreatein(d);
  addrow(form, {"!", form.getfragment("f_highscore_platz"), form.getfragment("f_highscore_punkte"), "!",
                form.getfragment("f_highscore_player")});
  fillplaces(form, list, category);
  addrow(form, {"!", "!", "!", "!", "!"});
  // Comes last because the sizes depend on the captions just written.
  fithighscorecaptions(form);
}

void fithighscorecaptions(TTSRApplication& form) {
  if (di_highscore < 1) return;
  for (int32_t e : categorybuttons()) fitcaption(form, e);
}

void openhighscores(TTSRApplication& form) {
  buildhighscore(form, 1);
  form.opendialog(di_highscore);
}

void loadhighscorefile(TTSRApplication& form) {
  std::string keptas;
  if (loadhighscores(highscores, appdatadir(), form.getfragment("f_highscore_leer"), &keptas) ==
      THighscoreLoad::damaged)
    form.msgboxid(45, keptas);
  // Set after a damaged file too, so later results can still be saved.
  loaded = true;
}

// Never before the table was read: an unread table would overwrite the player's file.
void savehighscorefile() {
  if (loaded) savehighscores(highscores, appdatadir());
}

void registerhighscorehandlers() {
  // "Bestenliste" of "Extras" opens the view through the menus' own handler.
  registerdialoghandler(di_highscore, highscoreclick);
}

} // namespace shell
