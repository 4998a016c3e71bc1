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

// Gin Rummy's cards keep their full size but in the side and the top view.
float gincards(bool, bool topview, bool sideview) { return sideview ? 0.83f : topview ? 0.86f : 1.0f; }

// The trick games with the short deck: their cards larger in the top view, the cards not allowed
// always dimmed.
void shortdecktricks(TViewRules& V) {
  V.cards.shortdeck = true;
  V.cards.topview = 1.08f;
  V.cards.dimming = 4;
}

// Doppelkopf and Schafkopf: the partners' table, laid out again for a new card size.
TViewRules partnership() {
  TViewRules V;
  V.highscores = {3, {"Unter 12 Spiele", "12 bis 25 Spiele", "Über 25 Spiele"}, true};
  V.cards.scale = 0.92f * 0.95f;
  shortdecktricks(V);
  V.cards.relayout = true;
  return V;
}

} // namespace

TViewRules maumauviews() {
  TViewRules V;
  V.highscores = {2, {"f_highscore_maumau_unter", "f_highscore_maumau_über"}};
  V.cards.scale = 0.98f * 0.9f;
  return V;
}

TViewRules skatviews() {
  TViewRules V;
  V.highscores = {3, {"f_highscore_skat_isko", "f_highscore_skat_nichtisko", "f_highscore_skat_über"}};
  V.cards.scale = 0.96f;
  shortdecktricks(V);
  return V;
}

TViewRules schwimmenviews() {
  TViewRules V;
  V.highscores = {2, {"Unter 10 Runden", "Über 10 Runden"}, true};
  V.cards.scale = 0.99f;
  V.pace.showtime = 0.5;
  return V;
}

TViewRules rommeviews() {
  TViewRules V;
  V.highscores = {2, {"f_highscore_romme_unter", "f_highscore_romme_über"}};
  // Gin Rummy keeps its list beside Dezod's.
  V.highscores.list = [](const TTableGame& game) { return game.isgin() ? gtGinRummy : gtRomme; };
  V.cards.viewscale = [](bool gin, bool topview, bool sideview) { return gin ? gincards(gin, topview, sideview) : 0.77f; };
  V.cards.crowdedmelds = true;
  return V;
}

TViewRules ginrummyviews() {
  TViewRules V = rommeviews();
  V.highscores = bylevel();
  V.cards.viewscale = gincards;
  V.cards.crowdedmelds = false;
  return V;
}

TViewRules canastaviews() {
  TViewRules V;
  V.highscores = {3, {"f_highscore_canasta_zweier", "f_highscore_canasta_einzel", "f_highscore_canasta_über"}};
  V.cards.scale = 0.7f;
  V.cards.crowdedmelds = true;
  V.texts.cardwords = controller::cwFrench;
  return V;
}

TViewRules doppelkopfviews() { return partnership(); }
TViewRules schafkopfviews() { return partnership(); }

TViewRules schnapsenviews() {
  TViewRules V;
  V.highscores = bylevel();
  return V;
}

TViewRules pokerviews() {
  TViewRules V;
  V.cards.scale = 0.95f;
  V.pace = {1.45, 1.45, 1.65};
  V.texts.cardwords = controller::cwPoker;
  return V;
}

TViewRules blackjackviews() {
  TViewRules V;
  V.highscores = bylevel();
  // 17 und 4 keeps its list beside Blackjack's.
  V.highscores.list = [](const TTableGame& game) { return game.is17und4() ? gt17und4 : gtBlackjack; };
  V.cards.scale = 0.93f;
  V.pace = {1.5, 1.5};
  return V;
}

TViewRules siebzehnundvierviews() {
  TViewRules V;
  V.highscores = bylevel();
  return V;
}

TViewRules jassviews() {
  TViewRules V;
  V.highscores = bylevel();
  V.cards.scale = 0.92f * 0.95f;
  V.pace = {1.5, 2};
  return V;
}

TViewRules heartsviews() {
  TViewRules V;
  V.cards.scale = 0.95f;
  return V;
}

TViewRules warviews() {
  TViewRules V;
  V.cards.scale = 1.06f;
  V.pace = {1.5, 2};
  return V;
}

TViewRules gofishviews() {
  TViewRules V;
  V.highscores = bylevel();
  V.cards.scale = 0.92f;
  return V;
}

TViewRules oldmaidviews() {
  TViewRules V;
  V.highscores = bylevel();
  V.cards.scale = 0.9f;
  return V;
}

} // namespace games
