#include "games/viewrows.h"

namespace games {

using namespace cardtable;
using controller::THighscoreRules;
using controller::TViewRules;

namespace {

// Mau Mau's option that calls the last card, and the hint chapter telling of it.
constexpr int32_t LASTCARDCODE = 56, LASTCARDCHAPTER = 100;

// In the editions of Doppelkopf, Schafkopf and Hearts the game list's lists stand further right.
constexpr int32_t WIDELISTSHIFT = 20;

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
  V.table.lasttrickbutton = true;
  V.edition.listshift = WIDELISTSHIFT;
  return V;
}

} // namespace

TViewRules maumauviews() {
  TViewRules V;
  V.highscores = {2, {"f_highscore_maumau_unter", "f_highscore_maumau_über"}};
  V.cards.scale = 0.98f * 0.9f;
  // Where the last option calls the last card, the hint tells of it.
  V.texts.hintnote = [](const TPrompt& bl) {
    const bool lastcard = bl.optionsshown && bl.optioncount >= 1 && bl.optioncount <= 8 &&
                          bl.optioncodes[bl.optioncount] == LASTCARDCODE;
    return lastcard ? LASTCARDCHAPTER : 0;
  };
  V.table.sortpanel = true;
  return V;
}

TViewRules skatviews() {
  TViewRules V;
  V.highscores = {3, {"f_highscore_skat_isko", "f_highscore_skat_nichtisko", "f_highscore_skat_über"}};
  V.cards.scale = 0.96f;
  shortdecktricks(V);
  // The colour sort serves while the contract is bid, chosen and announced.
  V.table.colorsortpanel = [](const TTableRec& gs) { return gs.phase == 1 || gs.phase == 6 || gs.phase == 7; };
  V.voicepreview.word = "18";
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
  V.cards.scaledlayout = true;
  V.table.sortpanel = true;
  V.voicepreview.word = "Romme";
  // Dezod's network room offers its rules.
  V.edition.roomrules = {{{328, 298, "Um die Ecke legen"}, {520, 298, "Doppelte Farben"}, {328, 330, "Bei anderen anlegen"}}};
  return V;
}

TViewRules ginrummyviews() {
  TViewRules V;
  V.highscores = bylevel();
  V.cards.viewscale = gincards;
  V.cards.scaledlayout = true;
  return V;
}

TViewRules canastaviews() {
  TViewRules V;
  V.highscores = {3, {"f_highscore_canasta_zweier", "f_highscore_canasta_einzel", "f_highscore_canasta_über"}};
  V.cards.scale = 0.7f;
  V.cards.crowdedmelds = true;
  V.texts.cardwords = controller::cwFrench;
  V.texts.tutorialwidth = 87;
  return V;
}

TViewRules doppelkopfviews() {
  TViewRules V = partnership();
  V.voicepreview.word = "Gesund";
  return V;
}

TViewRules schafkopfviews() {
  TViewRules V = partnership();
  V.voicepreview = {"Weiter", true};
  return V;
}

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
  // Poker lifts no cards, and its game list opens before the first hand is booked.
  V.table.hover = false;
  V.table.listbeforefirstgame = true;
  V.voicepreview.word = "All in";
  return V;
}

TViewRules blackjackviews() {
  TViewRules V;
  V.highscores = bylevel();
  // 17 und 4 keeps its list beside Blackjack's.
  V.highscores.list = [](const TTableGame& game) { return game.is17und4() ? gt17und4 : gtBlackjack; };
  V.cards.scale = 0.93f;
  V.pace = {1.5, 1.5};
  V.texts.hintbreak = 80;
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
  V.edition.listshift = WIDELISTSHIFT;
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
