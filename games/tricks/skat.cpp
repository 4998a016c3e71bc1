#include "games/tricks/skat.h"

#include <algorithm>

#include "cardtable/layout.h"
#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"
#include "cardtable/gtool.h"
#include "controller/host.h"
#include "controller/central.h"
#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/tricks/skatend.h"
#include "games/tricks/skatflow.h"
#include "games/tricks/skatki.h"
#include "games/tricks/skatrules.h"
#include "games/viewrows.h"

namespace games {

using namespace controller;

TSkatGame skatgame;

bool isTrumpCard(const cardtable::TCard& c) { return cardtable::tablerules().istrump(c); }

bool skatContractTrump(const cardtable::TCard& c) { return skatIsTrump(c, skatgame.contract); }

namespace {
bool isskat() { return cg && cg->gametype == cardtable::gtSkat; }
} // namespace

// The declarer's hand lies open in an Ouvert game.
bool skatIsOpenHand(int32_t player, bool includeself) {
  if (!isskat()) return false;
  const uint8_t phase = cg->gs.phase;
  if (phase != skPlay && phase != 5 && phase != skKontra) return false;
  if (player == 1 && !includeself) return false;
  const TSkatState s = skatState();
  return player == s.declarer && s.announce == alOuvert && s.contract != stRamsch;
}

// The Ouvert declarer's hand lies open beside its opponents, turned to face the table. The
// layout places hands closed; the hand is turned here whenever it is placed.
void skatPlaceHand(cardtable::TSpieler& stack, bool, float) {
  const int32_t seat = stack.nr;
  if (seat < 2 || seat > SKATSEATS || !skatIsOpenHand(seat, false)) return;
  cardtable::TPlacement& p = stack.base;
  const bool top = cardtable::isvonoben();
  if (seat == 2) p.x -= 160, p.z += 100;
  else if (top) p.x -= 120; // its plate clear of the tool buttons
  else p.x -= 100, p.z -= 100;
  p.b -= 180;
  if (top) p.a = -p.a; // it leans towards the viewer as before the turn
}

bool skatAnyCardSelectable() {
  const uint8_t phase = cg ? cg->gs.phase : 0;
  return phase == 6 || phase == 7 || tutorialrunning(); // putting the skat away, or the tutorial
}

bool skatCanPlayOn(const cardtable::TCard&, const cardtable::TCard&) { return true; }

// In the play only the cards that follow the trick; in a Schieberamsch a Jack only when it may be pushed.
bool skatCanPlayCard(const cardtable::TTableCard& card) {
  if (!isskat()) return true;
  const uint8_t phase = cg->gs.phase;
  const TSkatState s = skatState();
  if (phase == skRamsch) return card.code.t != rkJack || s.o.pushjacks;
  if (phase == skDeal || phase == skBid || phase == skDeclare) return true;
  int32_t holder = 1;
  for (int32_t p = 1; p <= SKATSEATS; ++p) {
    const cardtable::THand h = skatHandOf(p);
    for (int32_t i = 1; i <= h.anz; ++i)
      if (samecard(h.k[i], card.code)) holder = p;
  }
  const cardtable::THand legal = skatPlayable(skatHandOf(holder), skatLedCard(s), s.contract);
  for (int32_t i = 1; i <= legal.anz; ++i)
    if (samecard(legal.k[i], card.code)) return true;
  return false;
}

namespace {

int32_t promptfact(controller::TPromptFact fact, int32_t arg) {
  using controller::TPromptFact;
  if (!cg) return 0;
  const int32_t seat = cg->gs.akspieler;
  switch (fact) {
  case TPromptFact::seat: return seat;
  case TPromptFact::stackcards: return arg >= 1 && arg <= cardtable::STACKCOUNT ? cardtable::spieler[arg].anz : 0;
  case TPromptFact::handcards: return seat >= 1 && seat <= SKATSEATS ? cardtable::spieler[seat].anz : 0;
  case TPromptFact::playercount: return SKATSEATS;
  case TPromptFact::skatbid: return skatState().currentbid;
  case TPromptFact::skatnextbid: {
    const TSkatState s = skatState();
    return s.bidtable[std::clamp(s.bidindex, 1, 100)];
  }
  default: return 0;
  }
}

// The trick's cards lie where their seats played them, also when the table is laid out anew (a
// load, another window shape); the landing spots draw nothing from the game's random numbers.
void skatTrickLayout() {
  if (!isskat()) return;
  constexpr float TRICKSTEP = 0.5f, TRICKBASE = -97.5f;
  const TSkatState s = skatState();
  const cardtable::TRndState kept = cardtable::rndget();
  cardtable::TSpieler& middle = cardtable::spieler[SKATMIDDLE];
  if (cg->gs.phase == skDeclare) { // the skat shown at "Rum"
    for (int32_t i = 1; i <= std::min(middle.anz, 2); ++i) skatRumSpot(middle.k[i].place, i);
    return;
  }
  for (int32_t i = 1; i <= std::min(middle.anz, SKATSEATS); ++i) {
    cardtable::TTableCard& c = middle.k[i];
    for (int32_t p = 1; p <= SKATSEATS; ++p)
      if (s.trick.k[p].t != 0 && samecard(s.trick.k[p], c.code)) cardtable::tricklanding(p, p, c.place);
    c.place.at.z = TRICKSTEP * float(i) + TRICKBASE;
  }
  cardtable::rndset(kept);
}

} // namespace

controller::TGameUnit skatunit() {
  controller::TGameUnit u;
  u.start = skatStart;
  u.restore = skatRestore;
  u.step = skatStep;
  u.aistep = skatki_step;
  u.refreshplates = skatRefreshPlates;
  u.listover = skatListOver;
  u.listhead = skatListHead;
  u.listrow = skatListRow;
  u.highscore = skatHighscore;
  u.prompts.value = promptfact;
  u.prompts.text = controller::commonprompttext;
  u.table.layout = skatlayout();
  u.table.flights = skatflights();
  u.table.draws = skatdraws();
  u.optionpage = skatoptions();
  u.table.moves = skatmoves();
  u.views = skatviews();
  u.table.isopenhand = [](int32_t seat) { return skatIsOpenHand(seat, false); };
  u.table.placehand = skatPlaceHand;
  u.table.anycardselectable = skatAnyCardSelectable;
  u.table.canplayon = [](const cardtable::TCard& c, const cardtable::TCard& t, bool) { return skatCanPlayOn(c, t); };
  u.table.canplaycard = skatCanPlayCard;
  u.table.istrump = skatContractTrump;
  u.table.tablelayout = skatTrickLayout;
  u.look.skiplasttrickstate = true;
  u.look.suitcaptions = true;
  u.look.listlift = 8;
  u.look.listcolumns = framework::lcSkat;
  u.steps.aikeepsstacks = true;
  u.steps.sendscardnotplace = true; // the machines sort the hands they do not see their own way
  u.results.settlementrow = true;
  u.results.settlementcaption = skatSettlementCaption;
  u.results.settlementcell = skatSettlementCell;
  return u;
}

} // namespace games
