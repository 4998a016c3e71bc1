/*
 * Plays a one-trick card game as a phase machine: the registered unit's start builds the deck, and
 * each call of step does one thing, such as sending a card off, opening the input or scoring. A
 * sent card sets pendingmove, which TCG::movedone clears on arrival. Scoring starts the next game
 * until the match is over.
 */
#include "cardduel.h"

#include "cardtable/moves.h"
#include "controller/ICardAI.h"
#include "cardtable/tablestate.h"

using namespace controller;

namespace cardduel {

namespace {

enum : uint8_t { phDeal = 0, phAsk = 1, phPlay = 2, phScore = 3, phOver = 5 };
constexpr int32_t STOCK = 11, TRICK = 12;

int32_t live = 0, made = 0;

// Ace high, then Ten, King, Queen, Jack, Nine .. Two.
int32_t strength(const cardtable::TCard& c) {
  // Indexed by rank; times ten plus the suit, so the suit only breaks ties: rank 8 suit 1 gives
  // 141, rank 7 suit 4 gives 134.
  static constexpr int32_t order[15] = {0, 6, 7, 8, 10, 11, 12, 13, 14, 1, 2, 3, 4, 5, 0};
  return c.t <= 14 ? order[c.t] * 10 + c.f : 0;
}

void start(bool) {
  cg->initgame();
  cardtable::spieler[TRICK].anz = cardtable::shadowstack[TRICK].anz = 0;
  cg->build52deck();
  cg->gs.startspieler = 1 + cg->gs.sheet.sheetrows % cardtable::anzspieler;
}

void deal(TGs& gs) {
  // phasestate counts the seats served and names the next target, so with four seats the fifth
  // call moves on to asking.
  if (gs.phasestate < cardtable::anzspieler) {
    ++gs.phasestate;
    cardtable::movecardsetlast(STOCK, cardtable::spieler[STOCK].anz, gs.phasestate, 1, true, cardtable::fmFromStock,
                               cardtable::mkTransfer, 0, 0);
    gs.pendingmove = 1;
    return;
  }
  gs.phase = phAsk;
  gs.akspieler = gs.startspieler;
}

void score(TGs& gs) {
  const cardtable::TSpieler& trick = cardtable::spieler[TRICK];
  int32_t best = 0, winner = 0;
  for (int32_t i = 1; i <= trick.anz; ++i) {
    // Turns the card's place in the trick into its seat: with four seats and startspieler 3, cards
    // 1, 2, 3 come from seats 3, 4, 1.
    const int32_t seat = (gs.startspieler + i - 2) % cardtable::anzspieler + 1;
    if (strength(trick.k[i].code) > best) best = strength(trick.k[i].code), winner = seat;
  }
  ++gs.sheet.sheetrows;
  ++gs.sheet.totals[winner];
  gs.matchover = gs.sheet.sheetrows % GAMESPERMATCH == 0;
  gs.phase = phOver;
  if (!gs.matchover) cg->startgame(TYPE, true);
}

void step(TGs& gs) {
  switch (gs.phase) {
  case phDeal: deal(gs); break;
  case phAsk:
    gs.bl.handinput = 1;
    gs.inputstate = isAwaiting;
    gs.phase = phPlay;
    break;
  case phPlay:
    gs.bl.handinput = 0;
    cardtable::movecardsetlast(gs.akspieler, 1, TRICK, cardtable::spieler[TRICK].anz + 1, true, cardtable::fmNormal,
                               cardtable::mkTransfer, 0, 0);
    gs.pendingmove = 1;
    gs.akspieler = gs.akspieler % cardtable::anzspieler + 1;
    // anz + 1 counts the card just sent: with three cards lying and four seats this was the last.
    gs.phase = cardtable::spieler[TRICK].anz + 1 >= cardtable::anzspieler ? phScore : phAsk;
    break;
  case phScore: score(gs); break;
  default: break;
  }
}

void playcard() { cg->input(akHandCard, cg->gs.akspieler, 1); }

class TDuelAI : public TAbstractCardAIImpl {
public:
  TDuelAI() : TAbstractCardAIImpl("Duell KI", TYPE) { ++live, ++made; }
  ~TDuelAI() override { --live; }
  void cleanup() override {}
  void play() override { playcard(); }
};

std::unique_ptr<TAbstractCardAIImpl> createai() { return std::make_unique<TDuelAI>(); }

} // namespace

TRegistration::TRegistration(bool withcardai) {
  TGameUnit u;
  u.start = start;
  u.step = step;
  u.aistep = playcard;
  if (withcardai) u.createcardai = createai;
  registergameunit(TYPE, u);
}

TRegistration::~TRegistration() { registergameunit(TYPE, {}); }

int32_t liveais() { return live; }
int32_t madeais() { return made; }

} // namespace cardduel
