#include "shell/optiondefaults.h"

#include "controller/central.h"
#include "framework/dco.h"
#include "shell/gameoptions.h"
#include "shell/optiondialogs.h"

namespace shell {

using namespace framework;

std::string standardgamename(uint8_t game) {
  static const char* const names[] = {
      "Mau Mau",  "Skat",     "Schwimmen", "Dezod",  "Canasta",   "Doppelkopf", "Schafkopf",
      "Schnapsen", "Texas Hold`em Poker", "Blackjack", "Sechsundsechzig", "17 und 4", "Jass", "Hearts",
      "Gin Rummy", "War",      "Go Fish",   "Old Maid", ""};
  return game < GAMETABLE ? names[game] : "";
}

namespace {
void standins(TTSRDialogs& m, int32_t last) {
  while (m.diags.count < last) m.newdialog(0, 0, 100, 100, 0, "#standin", 0, 0, "", 1.0f);
}

// The framework's window-button dialog, whose label the option build adds.
constexpr int32_t windowbuttondialog = 5;
} // namespace

void buildoptiondialogsalone(TTSRDialogs& m, uint8_t edition) {
  TOptionHost& host = optionhost();
  host.model = &m;
  host.edition = edition;
  if (!host.displayname) host.displayname = standardgamename;
  standins(m, 7);
  if (m.options().di_tsrfps == 0) m.options().di_tsrfps = windowbuttondialog;
  standins(m, 15);
  makeskatmaumaudialogs();
  standins(m, 32);
  makeoptiondialogs1();
  standins(m, 52);
  makeoptiondialogs2();
  standins(m, 66);
  ziehrunter();
  makedokoregeln();
}

namespace {

// Every selector on its first entry and every difficulty on "Normal" first; the games then differ.
void common(TTSRDialogs& m, uint8_t g) {
  const int32_t d = di_gamesettings[g];
  const TTSRDialog& dl = m.dialog(d);
  for (int32_t e = 1; e <= dl.count; ++e)
    if (dl.el(e).kind == ekSelector) m.settopindex(d, e, 1);
  m.settopindex(d, i_schwierigkeit[g], 2);
  if (i_spielerzahl[g] > 0) m.settopindex(d, i_spielerzahl[g], optionpage(g).playersentry);
}

// Rounds and points rows: the entry of each selector and which box is ticked (none for a label box).
void length(TTSRDialogs& m, uint8_t g) {
  const controller::TLengthStart& l = optionpage(g).lengthstart;
  const int32_t d = di_gamesettings[g];
  if (l.rounds > 0 && i_rundenzahl[g] > 0) m.settopindex(d, i_rundenzahl[g], l.rounds);
  if (l.points > 0 && i_punktzahl[g] > 0) m.settopindex(d, i_punktzahl[g], l.points);
  if (i_rundenzahlbox[g] > 0 && l.roundson) m.setchecked(d, i_rundenzahlbox[g], 1);
  if (i_punktzahlbox[g] > 0 && l.pointson) m.setchecked(d, i_punktzahlbox[g], 1);
}

void values(TTSRDialogs& m, int32_t d, const std::vector<controller::TElementFix>& fixes) {
  for (const controller::TElementFix& f : fixes) {
    if (f.topindex > 0) m.settopindex(d, f.element, f.topindex);
    if (f.checked) m.setchecked(d, f.element, 1);
  }
}

// The opponents' rows of the edition's page: each picked at random, its name field shut, "Normal".
void opponentsdefaults(TTSRDialogs& m) {
  const uint8_t edition = optionhost().edition;
  const int32_t d = edition < GAMETABLE ? di_gamesettings[edition] : 0;
  for (size_t r = 2; r <= 6; ++r) {
    if (oppboxes[r] == 0) continue;
    m.setchecked(d, oppboxes[r], 1);
    m.setenabled(d, oppnamefields[r], 0);
    m.settopindex(d, oppstrengthselectors[r], 2);
  }
}

} // namespace

void setoptiondefaults(TTSRDialogs& m) {
  for (uint8_t g = 0; g < controller::gtNone; ++g) {
    const controller::TOptionPage& page = optionpage(g);
    common(m, g);
    length(m, g);
    values(m, di_gamesettings[g], page.startvalues);
    for (size_t k = 0; k < page.subdialogstartvalues.size() && k < subdialogbuttons[g].size(); ++k)
      values(m, subdialogbuttons[g][k].dialog, page.subdialogstartvalues[k]);
  }
  opponentsdefaults(m);
  // The rules dialog of network Doppelkopf starts from the same rules; only its rule pages: its own
  // hidden start and tab buttons stay hidden.
  for (uint8_t g = 0; g < controller::gtNone; ++g)
    if (const int32_t d = di_gamesettings[g]; di_dokoregeln > 0 && d > 0 && optionpage(g).rulesdialog)
      for (int32_t page : {2, 3}) readdco(m, di_dokoregeln, dcotext(m, d), page);
}

std::vector<TStateFile> optiondefaultfiles(TTSRDialogs& m) {
  std::vector<TStateFile> files;
  auto add = [&](int32_t d, const char* suffix) {
    files.push_back({"di_" + std::to_string(d) + suffix + ".dco", dcotext(m, d)});
  };
  for (int32_t d : {di_kontra, di_bockramsch, di_umgeld, di_dokoregeln}) add(d, "");
  for (uint8_t g = 0; g < controller::gtNone; ++g) {
    add(di_gamesettings[g], "");
    add(di_gamesettings[g], "_def");
    if (i_standardregeln2[g] > 0) add(di_gamesettings[g], "_def2");
  }
  return files;
}

} // namespace shell
