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

struct TValues {
  TTSRDialogs& m;
  int32_t d;
  void top(int32_t e, int16_t v) const { m.settopindex(d, e, v); }
  void on(std::initializer_list<int32_t> es) const {
    for (int32_t e : es) m.setchecked(d, e, 1);
  }
};

// Every selector on its first entry and every difficulty on "Normal" first; the games then differ.
void common(TTSRDialogs& m, uint8_t g) {
  const int32_t d = di_gamesettings[g];
  const TTSRDialog& dl = m.dialog(d);
  for (int32_t e = 1; e <= dl.count; ++e)
    if (dl.el(e).kind == ekSelector) m.settopindex(d, e, 1);
  m.settopindex(d, i_schwierigkeit[g], 2);
}

// Rounds and points rows: the entry of each selector and which box is ticked (0 for a label box).
void length(TTSRDialogs& m, uint8_t g, int16_t rounds, bool roundson, int16_t points, bool pointson) {
  const int32_t d = di_gamesettings[g];
  if (i_rundenzahl[g] > 0) m.settopindex(d, i_rundenzahl[g], rounds);
  if (i_punktzahl[g] > 0) m.settopindex(d, i_punktzahl[g], points);
  if (i_rundenzahlbox[g] > 0 && roundson) m.setchecked(d, i_rundenzahlbox[g], 1);
  if (i_punktzahlbox[g] > 0 && pointson) m.setchecked(d, i_punktzahlbox[g], 1);
}

void players(TTSRDialogs& m, uint8_t g, int16_t entry) {
  if (i_spielerzahl[g] > 0) m.settopindex(di_gamesettings[g], i_spielerzahl[g], entry);
}

void skatdefaults(TTSRDialogs& m) {
  const TValues skat{m, di_gamesettings[controller::gtSkat]};
  skat.on({9, 17, 24, 31, 37}); // 36 games, a random first dealer, Kontra/Re, standard scoring, ISkO
  TValues{m, di_kontra}.on({5, 9});
  const TValues bock{m, di_bockramsch};
  bock.top(15, 1);
  bock.top(19, 1);
  bock.on({28});
  TValues{m, di_umgeld}.on({4});
}

void rummydefaults(TTSRDialogs& m) {
  const TValues maumau{m, di_gamesettings[controller::gtMaumau]};
  maumau.top(15, 3); // 5 cards
  for (auto [e, v] : {std::pair{35, 1}, {40, 2}, {45, 3}, {60, 2}}) maumau.top(e, static_cast<int16_t>(v));
  maumau.on({75, 76});
  const TValues dezod{m, di_gamesettings[controller::gtRomme]};
  for (auto [e, v] : {std::pair{10, 5}, {15, 2}, {20, 2}, {35, 2}, {40, 6}}) dezod.top(e, static_cast<int16_t>(v));
  dezod.on({46});
  for (size_t r = 2; r <= 6; ++r) {
    if (oppboxes[r] == 0) continue;
    dezod.on({oppboxes[r]});
    m.setenabled(dezod.d, oppnamefields[r], 0);
    dezod.top(oppstrengthselectors[r], 2);
  }
  const TValues canasta{m, di_gamesettings[controller::gtCanasta]};
  canasta.top(11, 5);
  canasta.top(16, 2);
  canasta.on({40, 41});
  const TValues gin{m, di_gamesettings[controller::gtGinRummy]};
  gin.on({20});
  TValues{m, di_gamesettings[controller::gtSchwimmen]}.on({24});
}

void partnershipdefaults(TTSRDialogs& m) {
  const TValues doko{m, di_gamesettings[controller::gtDoppelkopf]};
  doko.on({20, 22, 23, 24, 27, 28, 35, 36, 37, 38, 39, 45, 46, 47, 48, 49});
  const TValues schafkopf{m, di_gamesettings[controller::gtSchafkopf]};
  schafkopf.on({19, 23, 24, 25, 38});
}

void casinodefaults(TTSRDialogs& m) {
  const TValues poker{m, di_gamesettings[controller::gtPoker]};
  poker.top(15, 3);
  poker.top(20, 2);
  const TValues bj{m, di_gamesettings[controller::gtBlackjack]};
  for (auto [e, v] : {std::pair{5, 2}, {15, 2}, {20, 2}, {25, 4}, {30, 2}}) bj.top(e, static_cast<int16_t>(v));
  bj.on({34, 36});
  const TValues sz{m, di_gamesettings[controller::gt17und4]};
  for (auto [e, v] : {std::pair{15, 2}, {25, 3}, {30, 3}}) sz.top(e, static_cast<int16_t>(v));
  sz.on({34, 35});
  TValues{m, di_gamesettings[controller::gtGoFish]}.top(15, 3);
  TValues{m, di_gamesettings[controller::gtGoFish]}.top(22, 2);
  TValues{m, di_gamesettings[controller::gtWar]}.on({14, 31});
}

void trickdefaults(TTSRDialogs& m) {
  for (uint8_t g : {controller::gtSchnapsen, controller::gtSechsundsechzig})
    TValues{m, di_gamesettings[g]}.on({14, 15});
  TValues{m, di_gamesettings[controller::gtJass]}.on({15, 16, 23, 24});
  TValues{m, di_gamesettings[controller::gtHearts]}.on({14});
}

} // namespace

void setoptiondefaults(TTSRDialogs& m) {
  for (uint8_t g = 0; g < controller::gtNone; ++g) {
    common(m, g);
    players(m, g, optionpage(g).playersentry);
  }
  struct TLength {
    uint8_t game;
    int16_t rounds;
    bool roundson;
    int16_t points;
    bool pointson;
  };
  static const TLength lengths[] = {
      {controller::gtMaumau, 6, false, 7, true},     {controller::gtSchwimmen, 6, true, 3, false},
      {controller::gtRomme, 6, false, 7, true},      {controller::gtCanasta, 6, false, 7, true},
      {controller::gtDoppelkopf, 11, false, 16, false}, {controller::gtSchafkopf, 11, false, 16, false},
      {controller::gtSchnapsen, 3, false, 1, false}, {controller::gtSechsundsechzig, 3, false, 1, false},
      {controller::gtBlackjack, 10, false, 1, false}, {controller::gt17und4, 10, false, 1, false},
      {controller::gtJass, 16, false, 3, false},     {controller::gtHearts, 16, false, 3, true},
      {controller::gtGinRummy, 6, false, 5, true},   {controller::gtWar, 3, true, 7, false},
      {controller::gtGoFish, 3, true, 7, false},     {controller::gtOldMaid, 3, true, 7, false},
  };
  for (const TLength& l : lengths) length(m, l.game, l.rounds, l.roundson, l.points, l.pointson);
  skatdefaults(m);
  rummydefaults(m);
  partnershipdefaults(m);
  casinodefaults(m);
  trickdefaults(m);
  // The rules dialog of network Doppelkopf starts from the same rules.
  const int32_t doko = di_gamesettings[controller::gtDoppelkopf];
  // Only its rule pages: its own hidden start and tab buttons stay hidden.
  if (di_dokoregeln > 0 && doko > 0)
    for (int32_t page : {2, 3}) readdco(m, di_dokoregeln, dcotext(m, doko), page);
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
