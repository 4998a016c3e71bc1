#include "games/casino/blackjack.h"

#include <algorithm>
#include <cmath>

#include "cardtable/layout.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "games/casino/blackjackflow.h"
#include "games/casino/blackjackki.h"
#include "games/casino/chipanim.h"
#include "games/casino/pokerchips.h"
#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/tricks/skat.h"
#include "games/viewrows.h"

namespace games {

using namespace cardtable;

namespace {

constexpr float PI = 3.14159265358979f;
constexpr int32_t SHOE = 11;
// The shoe stands nearer than the cloth's far edge, which the camera shows closer than the shoe
// would lie: it and the bank beside it show whole on every window shape.
constexpr float SHOEX = 930, SHOEZ = -920;

int32_t seats() { return cg ? cg->playercount : 0; }
float rad(float deg) { return deg * PI / 180; }
bool wide() { return iswidescreen(); }

// The distance of a seat from seat 1 around the table.
int32_t around(int32_t seat) {
  const int32_t n = seats();
  return std::min(std::abs(seat - 1), std::abs(seat - (n + 1)));
}

// The human sees his own cards: a card dealt face down lies face down to the others only.
bool shownatseat1(int32_t stack, int32_t index) {
  return std::abs(stack) == 1 ? index >= 1 && index <= 15 : bjCardOpen(stack, index);
}

bool humanasked() { return cg && cg->gs.inputstate == isAwaiting && cg->gs.akspieler == 1; }

} // namespace

bool bjCardOpen(int32_t stack, int32_t index) {
  if (!cg) return false;
  const int32_t seat = std::abs(stack);
  if (seat < 1 || seat > std::min(seats(), BJSEATS) || index < 1 || index > 15) return false;
  if (index != 2) return true;
  const TBjState b = bjState();
  const bool open = seat == b.dealer ? b.dealeropen : b.seatsopen;
  return open || b.reveal[size_t(seat)][2] != 0;
}

float bjSeatAngle(int32_t seat) {
  if (!cg || seat == SHOE || seat == bjDealer()) return 95;
  const int32_t n = seats();
  const int32_t h = around(seat);
  const float hh = h == 1 ? (wide() ? 1.1f : 1.25f) : float(h);
  const int32_t d = n == 3 ? 4 : n == 5 ? 6 : n;
  const float step = 115 * hh / float(std::max(d - 1, 1));
  return seat >= n / 2 + 1 ? 95 + step : 95 - step;
}

int32_t bjSeatOffset(int32_t seat) {
  if (!cg || seat == SHOE || seat == bjDealer()) return 0;
  const int32_t h = around(seat);
  return seat >= seats() / 2 + 1 ? h : -h;
}

void bjPlaceStack(TSpieler& stack) {
  if (!cg) return;
  TPlacement& p = stack.base;
  if (stack.nr == SHOE) {
    p.x = SHOEX, p.z = SHOEZ, p.c = -80;
    return;
  }
  if (stack.nr < 1 || stack.nr > seats()) return;
  p.a = -80, p.b = -6, p.y = 273;
  if (stack.nr == bjDealer()) {
    p.c = 0;
    p.x = std::cos(rad(97)) * 950 + 620 - 60;
    p.z = -std::sin(rad(97)) * 1000 - 60;
    return;
  }
  const float a = bjSeatAngle(stack.nr), r = wide() ? 1100.0f : 880.0f;
  p.c = stack.nr == 1 ? 95 - a : 95 - a - 180;
  p.x = std::cos(rad(a)) * r * 1.07f + 580 - 40 - (stack.nr == 1 ? 30 : 0);
  p.z = std::sin(rad(a)) * 1450 * 1.08f - 1780 - 100;
}

int32_t bjHandValue(int32_t seat, int32_t) { return cg ? bjTotal(seat) : 0; }
bool bjIsBlackjack(int32_t seat) { return cg && bjIsBlackjack(bjCards(seat), bjIs17und4()); }

controller::TGameUnit blackjackunit() {
  controller::TGameUnit u;
  u.table.layout = blackjacklayout();
  u.table.flights = blackjackflights();
  u.table.draws = blackjackdraws();
  u.optionpage = blackjackoptions();
  u.table.moves = blackjackmoves();
  u.views = blackjackviews();
  u.start = blackjackStart;
  u.restore = blackjackRestore;
  u.step = blackjackStep;
  u.aistep = blackjackki_step;
  u.listover = blackjackListOver;
  u.listhead = blackjackListHead;
  u.listrow = blackjackListRow;
  u.highscore = blackjackHighscore;
  u.results.matchtext = blackjackMatchText;
  u.optionsrefresh = [](int32_t, int32_t) { bjOptionsRefresh(false); };
  // The seat to act is marked while the round is played, also when nobody is asked.
  u.ownplatepictures = true;
  u.prompts.value = blackjackPromptFact;
  u.prompts.text = blackjackPromptText;
  u.prompts.arrow = blackjackBetArrow;
  u.table.cardfaceup = shownatseat1;
  // The hands lie open on the table; a card dealt face down shows its back.
  u.table.isopenhand = [](int32_t seat) { return seat >= 1 && seat <= seats(); };
  u.table.draws.cardhidden = [](int32_t stack, int32_t index) { return !shownatseat1(stack, index); };
  u.table.seatoffset = bjSeatOffset;
  u.table.placestack = bjPlaceStack;
  u.table.cardseen = bjKICardSeen;
  u.table.chipgame = true;
  u.table.chipframe = pkChipFrame;
  u.table.drawchips = pkDrawChips;
  u.table.chipsmoving = [] { return chipanimation.busy(); };
  u.table.chipstamp = pkChipStamp;
  u.table.chiphover = [](int32_t name) { chipanimation.sethover(name); };
  // Only the human's open prompt takes a click: the dealer's own draw must not be overwritten.
  u.table.chipclick = [] { if (humanasked()) chipanimation.clickchip(); };
  u.table.istrump = skatContractTrump;
  u.look.listshift = 30;
  u.look.listcolumns = framework::lcBlackjack;
  u.look.blackjacklist = true;
  u.dialog.arrows = controller::daBet;
  // The house deals from its own seat.
  u.starts.dealerseat = [](const cardtable::TTableRec& gs) { return gs.blackjack.dealer(); };
  u.starts.dealername = "f_blackjack_dealer";
  u.panels.buttonrow.offset = -23;
  u.results.applause = false;
  return u;
}

} // namespace games
