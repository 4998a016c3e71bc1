#include "games/moverows.h"

#include "cardtable/tablegame.h"

namespace games {

using namespace cardtable;

namespace {

// The trick games play to pile 12; those with a trick of their own arc the cards over it.
TMoveRules trickmoves() {
  TMoveRules M;
  M.trickpile = true;
  return M;
}
TMoveRules partnermoves() {
  TMoveRules M = trickmoves();
  M.trickarcs = M.toptrickarcs = true;
  return M;
}

// The meld games play out of the hand in a long low arc.
constexpr int32_t MELDFROMHAND = 0x3091;

} // namespace

TMoveRules skatmoves() {
  TMoveRules M = trickmoves();
  M.trickarcs = true;
  M.highestrank = 8;
  M.trickaway = 0x2120;
  M.topstock2 = 0x8889;
  return M;
}

TMoveRules schwimmenmoves() {
  TMoveRules M;
  M.middlepile = true;
  M.highestrank = 8;
  M.swapmiddle = true;
  M.middleinsert = [](int32_t pos) { tablegs->schwimmen.setinsertpos(pos); };
  return M;
}

TMoveRules rommemoves() {
  TMoveRules M;
  M.drawbyinsertpos = true;
  // Gin Rummy keeps the drawn cards where they land.
  M.sortdrawn = [] { return !(tablegame && tablegame->isgin()) && currentgame() != gtGinRummy; };
  M.sortpace = true;
  M.fromhand = MELDFROMHAND;
  M.selectseveral = true;
  M.jokerlayoff = true;
  return M;
}

TMoveRules canastamoves() {
  TMoveRules M;
  M.stepdrawspeed = 0.7f;
  M.fromhand = MELDFROMHAND;
  M.selectseveral = M.wildsfirst = true;
  M.rankmelds = true;
  return M;
}

TMoveRules doppelkopfmoves() {
  TMoveRules M = partnermoves();
  M.stockaside = [] { return tablegame && tablegs->phase == 7 && tablegs->doppelkopf.stockaside() > 0; };
  return M;
}

TMoveRules schafkopfmoves() { return partnermoves(); }

TMoveRules schnapsenmoves() {
  TMoveRules M;
  M.understock = 0x12141;
  return M;
}

TMoveRules blackjackmoves() {
  TMoveRules M;
  M.facebyslot = true;
  M.appendtohand = M.dealrow = true;
  M.tohand = 0x2021;
  return M;
}

TMoveRules jassmoves() {
  TMoveRules M = trickmoves();
  M.trickheight = [] { return tablegs->jass.trickheight(); };
  M.resortafterplay = true;
  return M;
}

TMoveRules heartsmoves() {
  TMoveRules M = trickmoves();
  M.trickheight = [] { return tablegs->hearts.trickheight(); };
  M.suitsort = true;
  M.passfrompiles = M.flattopiles = true;
  M.selectseveral = M.passselection = true;
  return M;
}

// Go Fish and Old Maid ask for or lay down several cards at once.
TMoveRules askingmoves() {
  TMoveRules M;
  M.selectseveral = true;
  return M;
}

TMoveRules warmoves() {
  TMoveRules M;
  M.facebyslot = true;
  M.appendtohand = true;
  M.sortstock = false;
  M.sortdrawn = [] { return false; };
  M.flattohand = true;
  return M;
}

} // namespace games
