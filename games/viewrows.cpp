#include "games/viewrows.h"

namespace games {

using namespace cardtable;
using controller::THighscoreRules;
using controller::TViewRules;

namespace {

// The lists of the games played against the computer's three strengths.
THighscoreRules bylevel() {
  return {3, {"f_highscore_blackjack_anfänger", "f_highscore_blackjack_standard", "f_highscore_blackjack_profi"}};
}

// Doppelkopf and Schafkopf: the partners' table.
TViewRules partnership() {
  TViewRules V;
  V.highscores = {3, {"Unter 12 Spiele", "12 bis 25 Spiele", "Über 25 Spiele"}, true};
  return V;
}

} // namespace

TViewRules maumauviews() {
  TViewRules V;
  V.highscores = {2, {"f_highscore_maumau_unter", "f_highscore_maumau_über"}};
  return V;
}

TViewRules skatviews() {
  TViewRules V;
  V.highscores = {3, {"f_highscore_skat_isko", "f_highscore_skat_nichtisko", "f_highscore_skat_über"}};
  return V;
}

TViewRules schwimmenviews() {
  TViewRules V;
  V.highscores = {2, {"Unter 10 Runden", "Über 10 Runden"}, true};
  return V;
}

TViewRules rommeviews() {
  TViewRules V;
  V.highscores = {2, {"f_highscore_romme_unter", "f_highscore_romme_über"}};
  // Gin Rummy keeps its list beside Dezod's.
  V.highscores.list = [](const TTableGame& game) { return game.isgin() ? gtGinRummy : gtRomme; };
  return V;
}

TViewRules ginrummyviews() {
  TViewRules V = rommeviews();
  V.highscores = bylevel();
  return V;
}

TViewRules canastaviews() {
  TViewRules V;
  V.highscores = {3, {"f_highscore_canasta_zweier", "f_highscore_canasta_einzel", "f_highscore_canasta_über"}};
  return V;
}

TViewRules doppelkopfviews() { return partnership(); }
TViewRules schafkopfviews() { return partnership(); }

TViewRules schnapsenviews() {
  TViewRules V;
  V.highscores = bylevel();
  return V;
}

TViewRules pokerviews() { return TViewRules{}; }

TViewRules blackjackviews() {
  TViewRules V;
  V.highscores = bylevel();
  // 17 und 4 keeps its list beside Blackjack's.
  V.highscores.list = [](const TTableGame& game) { return game.is17und4() ? gt17und4 : gtBlackjack; };
  return V;
}

TViewRules jassviews() {
  TViewRules V;
  V.highscores = bylevel();
  return V;
}

TViewRules heartsviews() { return TViewRules{}; }
TViewRules warviews() { return TViewRules{}; }

TViewRules gofishviews() {
  TViewRules V;
  V.highscores = bylevel();
  return V;
}

TViewRules oldmaidviews() {
  TViewRules V;
  V.highscores = bylevel();
  return V;
}

} // namespace games
