#include "games/layoutrows.h"

#include "cardtable/layout.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablestate.h"
#include "games/tricks/skatflow.h"

namespace games {

using namespace cardtable;

namespace {

constexpr int32_t STOCK = 11, PILE = 12, HEAP = 13;
constexpr float TOPVIEWLIFT = 85;
// Skat's own hand stands this much further up the table from above, clear of the prompt's row.
constexpr float SKATTOPLIFT = 70;
// Canasta's own hand from above: clear of the prompt's row, below the own melds.
constexpr float CANASTATOPLIFT = 25;
// From above the discard pile stands back by this many times the own melds' step back, and a
// little to the left.
constexpr float HEAPBACKBYNEAR = 3.7f, HEAPLEFTBYNEAR = 0.5f;

bool gin() { return tablegame && tablegame->isgin(); }

// The same shift of a stack in every view.
void shiftstack(TLayoutRules& L, int32_t stack, const TPlacement& by) {
  for (auto& view : L.stackshift) view[stack] = by;
}

// The opponents turn less towards the middle the further round they sit.
void turnopponents(TLayoutRules& L, double scale, double shift) {
  L.oppturnscale = scale;
  L.oppturnshift = shift;
}
void commonturn(TLayoutRules& L) { turnopponents(L, 0.91, 16.65); }
void partnerturn(TLayoutRules& L) { turnopponents(L, 0.82, 33.3); }

// Tricks stacked square in the middle, each seat's card pushed towards its seat.
void stackedtricks(TLayoutRules& L, const TSeatShifts& seats) {
  L.stackedtricks = true;
  for (auto& view : L.trickseat) view = seats;
}
TSeatShifts fourseats() {
  TSeatShifts s{};
  s[1].y = -10;
  s[2].y = -90, s[2].x = -140;
  s[3].y = -160;
  s[4].y = -90, s[4].x = 140;
  return s;
}

// The hands of seats 2 and 4 at the four-seat tables move aside in the top and the side view.
void foursidehands(TLayoutRules& L) {
  L.handshift[tvTop][2].x = 60;
  L.handshift[tvTop][4].x = -110;
  L.handshift[tvSide][2].x = 20, L.handshift[tvSide][2].z = 320;
  L.handshift[tvSide][4].x = -80, L.handshift[tvSide][4].z = 430;
}

// The human's hand, the discard pile and the heap sit a little higher or further back.
void liftownhand(TLayoutRules& L, float y) { shiftstack(L, 1, {0, y, 0, 0, 0, 0}); }

// The camera steps back as the cards grow: the whole own hand stays above the prompt's buttons and
// info line at the window's lower edge, and the table keeps its arrangement.
void stepbackcamera(TLayoutRules& L) {
  L.topcameraback = 0.2f, L.topcamerabyscale = 0.45f;
  L.topnearfrom = 0.64f, L.topnearbyscale = 90;
  L.sidecameralower = 0.53f, L.sidecamerabyscale = 0.5f, L.sidecameraup = 3.4f;
}

// The meld games' table.
TLayoutRules meldtable() {
  TLayoutRules L;
  L.melds = true;
  L.widearc = true;
  commonturn(L);
  L.topfan = ofFlat;
  return L;
}

// Skat's open hand is laid out by the game's hand placement, wherever the hand is placed: a
// restored game finds it in place.
void skatopenhand(int32_t, TPlacement&) {}

void skattutorial() {
  spieler[2].base.z += 305, spieler[3].base.z += 305;
  if (!tablegame || tablegs->phase != 9) {
    placehand(spieler[1], true, float(spieler[1].anz));
    spieler[1].base.y -= 50, spieler[1].base.a += 5;
  }
}

} // namespace

TLayoutRules maumaulayout() {
  TLayoutRules L;
  commonturn(L);
  liftownhand(L, 35);
  shiftstack(L, PILE, {0, 0, -95, 0, 0, 0});
  shiftstack(L, HEAP, {-330, 0, -400, 0, 0, 0});
  stepbackcamera(L);
  return L;
}

TLayoutRules skatlayout() {
  TLayoutRules L;
  L.threeseatarc = 0.8;
  L.handshift[0][2] = {0, 0, 0, -2, -6, 0};
  L.handshift[0][3] = {0, 0, 0, -2, 20, 0};
  L.handshift[tvTop][2] = {60, -25, -5, 0, 9, -10};
  L.handshift[tvTop][3] = {-70, 0, 110, 0, -14, 10};
  L.handshift[tvSide][2] = {-110, 0, 0, 0, 10, 0};
  L.handshift[tvSide][3] = {40, 0, 0, 0, -15, 0};
  L.ownfanspread = 1.1, L.otherfanspread = 1.4;
  L.topfanshift = -0.1;
  L.topfanskew = true;
  L.topfan = L.sidefan = ofNarrow;
  liftownhand(L, 35);
  shiftstack(L, PILE, {0, 0, -95, 0, 0, 0});
  L.openhand = skatopenhand;
  TSeatShifts seats{};
  seats[1].y = -10;
  seats[2].y = -100, seats[2].x = -120;
  seats[3].y = -100, seats[3].x = 120;
  stackedtricks(L, seats);
  L.trickstep = 0.5;
  L.tricksquared = true;
  L.trickrise = 150;
  L.flatstack15 = true;
  L.stack15x = 360, L.stack15z = -360;
  L.sidepile = plRow;
  L.tutorial = skattutorial;
  L.adjuststack = [](TSpieler& s) {
    if (s.nr == STOCK) skatLaySkat(s);
  };
  stepbackcamera(L);
  L.stackshift[tvTop][1].z -= SKATTOPLIFT;
  return L;
}

TLayoutRules schwimmenlayout() {
  TLayoutRules L;
  commonturn(L);
  L.stockshift.z = 80;
  L.flatstack15 = true;
  L.stack15z = -550;
  L.pile = plMiddle;
  stepbackcamera(L);
  return L;
}

TLayoutRules rommelayout() {
  TLayoutRules L = meldtable();
  L.arcscale = 0.85, L.arcshift = -0.06, L.arcopenshift = 0.1;
  L.taperfans = true;
  L.sidefan = ofNarrow;
  liftownhand(L, 13);
  L.stackshift[tvSide][1].y = 28;
  shiftstack(L, STOCK, {0, 0, -95, 0, 0, 0});
  shiftstack(L, HEAP, {0, 0, -95, 0, 0, 0});
  // In the top view the own hand and the talon stand farther up the table, so that the whole hand
  // shows above the window's lower edge and leaves the discard pile's top card free.
  for (int32_t s : {1, STOCK, HEAP}) L.stackshift[tvTop][size_t(s)].z -= TOPVIEWLIFT;
  stepbackcamera(L);
  L.topsidefanclose = 0.01f;
  L.topfarrowfan = 0.45f;
  // Gin Rummy's stock and heap lie further back still. From above larger cards reach further up
  // from the own hand: the discard pile stands back with them, as the own melds beside it do, and
  // Gin Rummy's stock beside its wider hand too.
  L.adjuststack = [](TSpieler& s) {
    if (s.nr != STOCK && s.nr != HEAP) return;
    if (gin()) s.base.z -= 40;
    if (isvonoben() && (s.nr == HEAP || gin())) s.base.z -= HEAPBACKBYNEAR * topnearback();
    if (isvonoben() && s.nr == HEAP) s.base.x -= HEAPLEFTBYNEAR * topnearback();
  };
  L.topopenshift[2] = {-180, 0, -35, 0, 0, 0};
  L.topopenshift[3] = {-50, 0, 85, 0, 0, 0};
  L.topopenshift[4] = {-30, 0, 85, 0, 0, 0};
  L.layopenhands = true;
  // Five and six seats' open hands in one row along the far edge, each with its plate below it.
  L.toprowmiddle = {520, 155, -865, -1, 2, 0};
  L.toprowpitch = {330, 270};
  L.toprowfan = {0.85f, 0.7f};
  L.farseat = [](TPlacement& p) {
    if (gin()) p.z += 70, p.x += 10;
    else p.z += 20;
  };
  // With two opponents they move out to either side; Gin Rummy's single one moves back.
  L.tutorial = [] {
    if (!gin()) {
      spieler[2].base.z += 220, spieler[2].base.x += 140;
      spieler[3].base.z += 220, spieler[3].base.x -= 140;
    } else {
      spieler[2].base.z += 550;
    }
  };
  L.markslaying = true;
  return L;
}

TLayoutRules canastalayout() {
  TLayoutRules L = meldtable();
  L.arcscale = 0.9, L.arcshift = -0.08, L.arcopenshift = 0.06, L.arcwidescale = 1.15;
  L.sidefan = ofFlat;
  L.sidefaneveryview = true;
  liftownhand(L, 48);
  L.meldspacing = 4;
  L.meldstockshift = {-8, 0, 10, 0, 0, 0};
  L.meldstockturn = 28;
  L.meldstockstep3 = 1.45;
  L.crosswisewild = true;
  L.tutorial = [] { spieler[2].base.z += 550; };
  L.sharedmelds = true;
  stepbackcamera(L);
  L.stackshift[tvTop][1].z -= CANASTATOPLIFT;
  return L;
}

TLayoutRules partnershiplayout() {
  TLayoutRules L;
  L.partnership = true;
  partnerturn(L);
  foursidehands(L);
  L.ownfanspread = 1.1, L.otherfanspread = 1.4;
  L.sidefan = ofNarrow;
  L.layopenhands = true;
  L.stackedtricks = true;
  TSeatShifts& side = L.trickseat[tvSide];
  side[1].y = -42;
  side[2].y = -105, side[2].x = -135;
  side[3].y = -170;
  side[4].y = -105, side[4].x = 135;
  L.trickview[tvSide] = {-35, 85, 60, 0, 0, 0};
  TSeatShifts& top = L.trickseat[tvTop];
  top[1].y = 41;
  top[2].y = -85, top[2].x = -200;
  top[3].y = -230;
  top[4].y = -85, top[4].x = 200;
  L.trickview[tvTop] = {-10, -25, 0, 0, 0, 0};
  L.tricksquared = true;
  L.trickrise = 140;
  L.tricksbycardsize = true;
  L.takenpiles = tpSeats7;
  L.sidepile = plRow;
  L.facedowntaken = true;
  return L;
}

TLayoutRules schnapsenlayout() {
  TLayoutRules L;
  L.ownfannarrow = 0.7;
  stackedtricks(L, fourseats());
  L.takenpiles = tpSeats7;
  liftownhand(L, 35);
  stepbackcamera(L);
  return L;
}

TLayoutRules pokerlayout() {
  TLayoutRules L;
  L.widearc = true;
  L.arcscale = 0.895, L.arcshift = -0.025;
  commonturn(L);
  L.fanwidth = 80, L.fanroll = -15, L.fanturn = -17.4;
  L.leveltricks = true;
  L.boardstock = true;
  L.pile = plBoard;
  return L;
}

TLayoutRules blackjacklayout() {
  TLayoutRules L;
  L.arcturn = -0.12;
  L.handbygame = true;
  L.shoe = true;
  // The shoe's cards lie closer with more packs, 17 und 4's less so.
  L.stockstep = [] {
    const int32_t packs = tablegame ? tablegame->packcount : 0;
    const bool is17und4 = tablegame && tablegame->is17und4();
    if (packs == 3) return is17und4 ? 1.8 : 1.4;
    if (packs == 2) return is17und4 ? 2.0 : 1.8;
    return 2.0;
  };
  L.takenpiles = tpSeats7;
  return L;
}

TLayoutRules jasslayout() {
  TLayoutRules L;
  partnerturn(L);
  L.arcnarrow = 0.9;
  stackedtricks(L, fourseats());
  L.trickspread = 1.3f, L.trickturn = 0.3f;
  L.takenpiles = tpSeats7;
  L.facedowntaken = true;
  return L;
}

TLayoutRules heartslayout() {
  TLayoutRules L;
  commonturn(L);
  L.arcnarrow = 0.9;
  foursidehands(L);
  L.topfan = L.sidefan = ofFlat;
  liftownhand(L, 35);
  shiftstack(L, PILE, {0, 0, -95, 0, 0, 0});
  stackedtricks(L, fourseats());
  L.trickspread = 1.15f, L.trickturn = 0.6f;
  L.tricksquared = true;
  L.trickrise = 140;
  L.tricksbycardsize = true;
  L.takenpiles = tpSeats7;
  L.toppilesback = 220;
  L.sidepile = plRow;
  L.facedowntaken = true;
  return L;
}

TLayoutRules warlayout() {
  TLayoutRules L;
  L.slotfaces = true;
  L.takenpiles = tpSeats15;
  L.pile = plRow;
  return L;
}

TLayoutRules gofishlayout() {
  TLayoutRules L;
  liftownhand(L, 30);
  shiftstack(L, STOCK, {0, 0, -15, 0, 0, 0});
  L.takenpiles = tpSeats15;
  L.pile = plRow;
  return L;
}

TLayoutRules oldmaidlayout() {
  TLayoutRules L;
  liftownhand(L, 30);
  L.widefewfans = true;
  L.takenpiles = tpSeats15;
  L.pile = plRow;
  return L;
}

} // namespace games
