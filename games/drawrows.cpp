#include "games/drawrows.h"

#include <algorithm>

#include "cardtable/tablegame.h"
#include "cardtable/tablestate.h"

namespace games {

using namespace cardtable;

namespace {

constexpr int32_t STOCK = 11, PILE = 12;

// The plate stands this high and deep above seat 1's cards and the others'.
void plateoffset(TPlateRules& P, float lift1, float lift, float depth1, float depth) {
  P.lift1 = lift1, P.lift = lift, P.depth1 = depth1, P.depth = depth;
}

// The tags of the games whose opponents sit far round the table stand lower.
constexpr float FARTAGDROP = 180;

// Only seat 1 shows its pictures, from this start.
template <int X, int Y>
bool ownpicture(int32_t seat, float& x, float& y) {
  x = X, y = Y;
  return seat == 1;
}

// The four-seat trick games' pictures: seat 1's a little higher.
bool trickpictures(int32_t seat, float&, float& y) {
  y = seat == 1 ? 6 : 4;
  return true;
}

// The meld games' face pictures show a little less of their edge.
void meldcrop(int32_t, float& s0, float& s1) { s0 = 0.06f, s1 = 0.93f; }

// The plates of the four-seat trick games: by the side seats, with their tags lower.
void sideseatplates(TPlateRules& P) {
  P.sideseats = true;
  P.tagdrop = FARTAGDROP;
  P.picturestart = trickpictures;
}

// The trick games with four seats: the plates by the side seats, the tricks' piles drawn beyond
// the hands and turned in the mirror, a darker trick.
TDrawRules fourseattricks() {
  TDrawRules D;
  sideseatplates(D.plates);
  D.mirrorpiles = true;
  D.handorder = hoTurning;
  D.seatstackreach = 6;
  D.darktrick = true;
  return D;
}

// Doppelkopf and Schafkopf: the partners' table.
TDrawRules partnership() {
  TDrawRules D = fourseattricks();
  D.plates.largesideplates = true;
  D.stockhiddeninmirror = true;
  D.hidestack14 = true;
  D.translucentmarks = true;
  return D;
}

} // namespace

TDrawRules maumaudraws() {
  TDrawRules D;
  D.plates.picturestart = ownpicture<12, 10>;
  D.handorder = hoTurning;
  // The stock is marked to draw from once a card lies on the pile.
  D.tablecardmarked = [](int32_t stack) { return stack == STOCK && spieler[14].anz == 1; };
  D.mirrorcap = [](const TFlight*, int32_t stack) { return stack == PILE ? 0.3f : 1.0f; };
  return D;
}

TDrawRules skatdraws() {
  TDrawRules D;
  plateoffset(D.plates, 0.75f, 0.72f, -0.1f, -0.1f);
  D.plates.largesideplates = true;
  D.plates.tagdrop = FARTAGDROP;
  D.plates.picturestart = ownpicture<0, 8>;
  D.plates.toppictureslean = true;
  D.plates.bubbles = bpThreeSeats;
  D.handorder = hoTurning;
  D.topopenkeeps = true;
  D.stockhiddeninmirror = true;
  D.fullhandshadows = true;
  D.darktrick = true;
  D.translucentmarks = true;
  D.finemesh = [](int32_t) { return true; };
  return D;
}

TDrawRules rommedraws() {
  TDrawRules D;
  plateoffset(D.plates, 0.65f, 0.55f, 0.1f, 0.1f);
  D.plates.toplower1 = 0.06f;
  D.plates.turnedforward = 0.4f;
  D.plates.topfarforward = 0.5f; // below the far seat's open cards, above the others' melds
  D.plates.topsideback = 0.9f;   // behind the side seats' open cards, clear of the melds in front
  D.plates.bubbles = bpMeldTable;
  D.plates.topplatesflat = true;
  // The opponents' pictures step down the further round they sit.
  D.plates.picturestart = [](int32_t seat, float&, float& y) {
    y = seat == 1 ? 32 : 30.0f * float(seat) / float(std::max(anzspieler, 1)) + 10;
    return true;
  };
  // Seat 1's place would lie below the window: every seat's picture stands by its plate.
  D.plates.picturesbyplate = true;
  D.handorder = hoOpponentsReversed;
  D.softsidelight = true;
  D.facecrop = meldcrop;
  return D;
}

TDrawRules canastadraws() {
  TDrawRules D;
  plateoffset(D.plates, 0.65f, 0.55f, 0.1f, 0.1f);
  D.plates.turnedforward = 0.4f;
  D.plates.largesideplates = true;
  D.plates.tagsstepback = true;
  D.plates.sidetagscale = 1.1f;
  D.plates.picturestart = [](int32_t, float&, float& y) {
    y = 58;
    return true;
  };
  D.plates.smallpictures = true;
  // Below the own hand stand the meld prompt's buttons and info line: the turn picture goes by the plate.
  D.plates.picturesbyplate = true;
  D.plates.bubbles = bpMeldTable;
  D.plates.topplatesflat = true;
  D.handorder = hoTurning;
  D.mirrormeldsbackwards = true;
  D.softsidelight = true;
  D.ownmarksbright = true;
  D.facecrop = meldcrop;
  return D;
}

TDrawRules doppelkopfdraws() {
  TDrawRules D = partnership();
  // While the reservations are settled (phase 7, when the Armut cards change hands) only the
  // human's own cards show their faces.
  D.passcardhidden = [](int32_t fromstack, int32_t tostack) {
    return tablegs->phase == 7 && !(fromstack == 1 || tostack == 1 || tostack == -1);
  };
  D.handfaceshidden = [] { return tablegs->phase == 7 && tablegs->phasestate != 99; };
  D.facecrop = [](int32_t deck, float& s0, float& s1) {
    if (deck == 2) s0 = 0.04f, s1 = 0.95f;
  };
  return D;
}

TDrawRules schafkopfdraws() {
  TDrawRules D = partnership();
  D.facecrop = [](int32_t deck, float& s0, float& s1) {
    if (deck == 2) s0 = 0.07f, s1 = 0.92f;
    else if (deck == 3) s0 = 0.04f, s1 = 0.95f;
  };
  return D;
}

TDrawRules schnapsendraws() {
  TDrawRules D;
  plateoffset(D.plates, 0.73f, 0.7f, 0.3f, -0.1f);
  D.seatstackreach = 6;
  return D;
}

TDrawRules pokerdraws() {
  TDrawRules D;
  plateoffset(D.plates, 0.65f, 0.55f, 0.15f, 0.12f);
  D.plates.turnedforward = 0.4f;
  D.plates.seattags = false;
  D.plates.steeplabels = true;
  D.plates.picturestart = [](int32_t seat, float&, float& y) {
    y = seat == 1 ? 32 : 33;
    return true;
  };
  return D;
}

TDrawRules blackjackdraws() {
  TDrawRules D;
  plateoffset(D.plates, 0.65f, 0.55f, 0.15f, 0.12f);
  D.plates.unturned = true;
  D.plates.seattags = false;
  D.clothshift = true;
  D.handsbottomfirst = true;
  D.seatstackreach = 6;
  D.opendeals = true;
  // The human's hand mirrors faintly, the others' and the shoe's cards a little more.
  D.mirrorcap = [](const TFlight*, int32_t stack) { return stack == 1 ? 0.08f : 0.4f; };
  D.finemesh = [](int32_t stack) { return stack < 10; };
  return D;
}

TDrawRules jassdraws() {
  TDrawRules D;
  sideseatplates(D.plates);
  D.seatstackreach = 6;
  return D;
}

TDrawRules heartsdraws() {
  TDrawRules D = fourseattricks();
  D.plates.picturestart = ownpicture<12, 10>;
  // Cards passed between the other seats, their piles and the stock fly face down.
  D.passcardhidden = [](int32_t from, int32_t to) {
    const int32_t n = anzspieler;
    const auto seat = [&](int32_t k) { return k >= 2 && k <= n; };
    const auto pile = [&](int32_t k) { return k >= 8 && k <= n + 6; };
    return ((from == STOCK || pile(from)) && seat(to)) || (seat(from) && (pile(to) || to == STOCK)) ||
           (pile(from) && to < 0 && seat(-to));
  };
  return D;
}

TDrawRules wardraws() {
  TDrawRules D;
  D.plates.seat2tagshift = 190;
  D.handsbottomfirst = D.pilesbottomfirst = true;
  D.seatstackreach = 14;
  D.lastseatstack = 3;
  // The draw piles lie face down, the human's too.
  D.cardhidden = [](int32_t stack, int32_t) { return stack >= 1 && stack <= 2; };
  return D;
}

TDrawRules askingdraws() {
  TDrawRules D;
  D.handorder = hoTurning;
  D.seatstackreach = 14;
  D.seatpilesdown = true;
  // The pile mirrors faintly, also the cards on their way to it.
  D.mirrorcap = [](const TFlight* flight, int32_t stack) {
    return stack == PILE || (flight && flight->tostack == PILE) ? 0.08f : 1.0f;
  };
  return D;
}

} // namespace games
