/*
 * Turns the state of a deal into the info panel and into voice comments. For both, one function
 * works out the result from its arguments and another passes it on, to the controller host or to
 * the sound container. The trick and solo functions choose who speaks and which comment type
 * applies, then go through the common gate that checks the seat and the kind of player. They save
 * the random state first and put it back last, so the game's own sequence continues as if nothing
 * had been drawn.
 */
#include "games/partnership/dokopanel.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/soundcontainer.h"
#include "games/partnership/dokoflow.h"

namespace games {

using namespace cardtable;

namespace {

constexpr int32_t N = DKSEATS;
constexpr int32_t MARKSLOTS = 8; // the shedding games' column of marks, never shown here
constexpr int32_t KONTRAMARKS = 10; // level k's Kontra mark is element 10 + k
// Indexed directly by level, with entry 0 as filler. The Re elements lie on both sides of the
// Kontra block 11 to 15, so a fixed offset can't replace the table.
constexpr int32_t REMARKS[6] = {0, 9, 10, 16, 17, 18};
enum : int32_t { EMOTION = 0, KONTRARE = 2 };
enum : int32_t { KONTRAREDU = 1, KONTRAREIHR = 2 };

// In a solo only the Re seat gets a picture, and a suit solo's picture doesn't depend on the deck
// style. A seat that is neither Re nor Kontra falls through to the party pictures, where the range
// check protects the index.
int32_t seatpicture(const TDokoState& s, int32_t seat, const TIconPictures& p, int32_t deck) {
  const int32_t party = s.parteitab[1][seat];
  if (dokoIsSolo(s.spielart)) {
    if (party == dpKontra) return 0;
    if (party == dpRe && s.spielart >= dkClubs && s.spielart <= dkDiamonds) return p.suitsolo[size_t(s.spielart)];
    if (party == dpRe) return p.solo[size_t(std::clamp(deck, 1, 3))][size_t(s.spielart)];
  }
  if (party < dpOpen || party > dpKontra) return 0;
  return p.party[size_t(party - dpOpen)];
}

// Reads view 0, the public one, unlike the panel pictures, which use view 1. An open party counts
// as unknown and gives 0.
int32_t knownparty(const TDokoState& s, int32_t seat) {
  const int32_t p = s.parteitab[0][seat];
  return p == dpRe || p == dpKontra ? p : 0;
}

} // namespace

TDokoPanel dokoPanelOf(const TDokoState& s, const TIconPictures& p, int32_t deck) {
  TDokoPanel panel;
  for (int32_t seat = 1; seat <= N; ++seat) panel.picture[size_t(seat)] = seatpicture(s, seat, p, deck);
  for (int32_t l = 1; l <= 5; ++l) {
    // Seat entry 0 holds the announcements of the whole party. The comparison lights every mark up
    // to the level reached: level 3 shows marks 1, 2 and 3.
    panel.kontra[size_t(l)] = s.seat[0].ansagekontra >= l;
    panel.re[size_t(l)] = s.seat[0].ansagere >= l;
  }
  return panel;
}

// Level 3 gives element 13 for Kontra and 16 for Re. A level outside 1..5 gives 0.
int32_t dokoMarkElement(bool kontra, int32_t level) {
  if (level < 1 || level > 5) return 0;
  return kontra ? KONTRAMARKS + level : REMARKS[level];
}

void dokoIpanel() {
  if (!cg || cg->gametype != gtDoppelkopf) return;
  controller::TControllerHost& h = controller::host();
  const TDokoPanel panel = dokoPanelOf(dokoState(), iconpictures, envparam.deckpicture);
  for (int32_t seat = 1; seat <= N; ++seat) h.platepicture(seat, panel.picture[size_t(seat)]);
  h.panelelements(1, MARKSLOTS, false);
  for (int32_t l = 1; l <= 5; ++l) {
    const int32_t k = dokoMarkElement(true, l), r = dokoMarkElement(false, l);
    // Each mark is set whether it is on or off, so marks left from an earlier deal disappear.
    h.panelelements(k, k, panel.kontra[size_t(l)]);
    h.panelelements(r, r, panel.re[size_t(l)]);
  }
}

TDokoCommentCall dokoCommentOf(int32_t type, int32_t seat, int32_t value) {
  // Below 30 points nobody speaks. From 30 the chance rises in steps: 60 up to 32 points, 80 up to
  // 35, then 90. For 34 points an opponent gets the range -3 to -2 with chance 80.
  const auto bypoints = [value](bool opponent) -> TDokoCommentCall {
    if (value < 30) return {};
    if (value <= 32) return opponent ? TDokoCommentCall{EMOTION, -2, -1, 60} : TDokoCommentCall{EMOTION, 1, 2, 60};
    const int32_t chance = value <= 35 ? 80 : 90;
    return opponent ? TDokoCommentCall{EMOTION, -3, -2, chance} : TDokoCommentCall{EMOTION, 2, 3, chance};
  };
  // Seat 1 stays silent here, as does a seat whose party has announced nothing. Level 2 gives a
  // chance of 85.
  const auto byannouncement = [value, seat](int32_t which) -> TDokoCommentCall {
    if (seat == 1 || value < 1) return {};
    const int32_t chance = value == 1 ? 75 : value == 2 ? 85 : value == 3 ? 90 : 95;
    return {KONTRARE, which, 0, chance};
  };
  switch (type) {
  case 1: return {EMOTION, 2, 3, 90};
  case 2: return {EMOTION, -3, -2, 90};
  case 3: return bypoints(false);
  case 4: return bypoints(true);
  case 5: return byannouncement(KONTRAREDU);
  case 6: return byannouncement(KONTRAREIHR);
  default: return {};
  }
}

void dokoComment(int32_t type, int32_t seat, int32_t value) {
  // The game object must be checked first, since the seat kind is read from it below.
  if (!cg || !::soundcontainer || seat < 1 || seat > N) return;
  if (controller::host().isnetgame() && cg->seatkind(seat) != skComputer) return;
  const TDokoCommentCall c = dokoCommentOf(type, seat, value);
  if (c.chance > 0) ::soundcontainer->comment(seat, c.kind, c.from, c.to, c.chance);
}

int32_t dokoOpponentOf(const TDokoState& s, int32_t winner, int32_t reach) {
  const int32_t own = knownparty(s, winner);
  // If the winner's party isn't public, no seat can be called an opponent.
  if (own == 0) return 0;
  // From winner 2 with reach 2 the order is 3, 1, 4, 4. Repeated seats do no harm, and the
  // winner's own seat can't match because its party equals own.
  for (int32_t j = 1; j <= reach; ++j)
    for (int32_t seat : {dokoSeatPlus(winner, j), dokoSeatPlus(winner, -j)}) {
      const int32_t other = knownparty(s, seat);
      if (other != 0 && other != own) return seat;
    }
  return 0;
}

void dokoTrickComments(const TDokoState& s, int32_t winner, int32_t points, bool messages) {
  // Must precede the first draw, and every path has to reach the matching rndset; an early return
  // in between would shift the game's random sequence.
  const TRndState kept = rndget();
  const bool half = rnd() < 0.5;
  if (!messages || dokoIsSolo(s.spielart)) {
    if (half) dokoComment(3, winner, points);
    else if (const int32_t o = dokoOpponentOf(s, winner, 2)) dokoComment(4, o, points);
  } else if (half) {
    if (const int32_t o = dokoOpponentOf(s, winner, N)) dokoComment(2, o, points);
  } else {
    dokoComment(1, winner, points);
  }
  rndset(kept);
}

void dokoSoloAnnounceComment(const TDokoState& s, int32_t seat) {
  if (!dokoIsSolo(s.spielart) || seat < 1 || seat > N) return;
  const bool soloist = seat == s.soloist;
  // The value passed on is the level of the seat's own party, while the other party's level only
  // decides whether there is anything to answer.
  const int32_t own = soloist ? s.seat[0].ansagere : s.seat[0].ansagekontra;
  const int32_t other = soloist ? s.seat[0].ansagekontra : s.seat[0].ansagere;
  if (other < 1) return;
  const TRndState kept = rndget();
  dokoComment(soloist ? 6 : 5, seat, own);
  rndset(kept);
}

} // namespace games
