/*
 * Plays Go Fish as a state machine that gofishStep moves on by one small step per call. A call
 * loads the game's state from cg, runs the current phase and stores the state again, so the
 * helpers work on a shared local copy. In the play phase, subphase selects turn, ask, answer,
 * moves or end, and phasestate selects the move within gbMoves. An ask makes the asked seat the
 * one to move until it hands over cards or says "go fish"; then the asker is restored, books are
 * laid, and the turn is kept or passed on.
 */
#include "games/casino/gofishflow.h"

#include <algorithm>

#include "cardtable/amove.h"
#include "cardtable/animation.h"
#include "cardtable/gtool.h"
#include "cardtable/moves.h"
#include "cardtable/skat_1.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/ICardAI.h"
#include "controller/savegame.h"
#include "games/casino/gofish.h"
#include "games/casino/gofishend.h"
#include "games/casino/gofishki.h"
#include "games/casino/gofishrules.h"

namespace games {

using namespace cardtable;
using controller::akChoice;
using controller::akHandCard;

TGoFishPage (*gofishpage)() = nullptr;
void (*gofishpagewrite)(const TGoFishPage& page) = nullptr;

namespace {

constexpr uint8_t PHSTART = 0, PHDEAL = 1, PHPLAY = 4;
constexpr int32_t DRAWN = 1, RECEIVED = 2; // the turn-keeping marker
constexpr int32_t SPEAKFILE = 1, SPEAKASK = 23, SPEAKEXCUSE = 24, SPEAKFISH = 25, SPEAKFISHAFTER = 26;
constexpr double EXCUSECHANCE = 0.08;
constexpr int32_t RAISE = 0, LOWER = 1;
constexpr int32_t PILESTACKS = 20;

// Kept in the table record because one step sets it and a later one, gsTurnEnd, reads it to decide
// whether the turn passes.
int32_t& marker(TTableRec& gs) { return gs.stepvalues[1]; }
int32_t seats() { return std::clamp(cg->playercount, 1, GFMAXSEATS); }

// The hand is refreshed from the displayed cards before it is copied, so indices taken from the
// copy fit the cards on the table.
THand handof(int32_t stack) {
  TSpieler& h = spieler[stack];
  hand_fromdisplay(h);
  return h.hand;
}

controller::TAbstractCardAIImpl* cardai() { return controller::getCardAIByType(controller::gtGoFish); }

void notify(int32_t a, int32_t b, int32_t rank, uint8_t suit) {
  if (auto* ai = cardai()) ai->karte_bewegt(a, b, TCard{uint8_t(rank), suit, 0});
}

void say(int32_t seat, const std::string& text, int32_t code) {
  if (::soundcontainer) ::soundcontainer->speak(text, seat, code, false);
}

std::string plural(int32_t rank) { return rank >= 1 && rank <= 14 ? ranknames[4][rank] : std::string(); }

void advance(TTableRec& gs, const TGoFishState& s) {
  gs.akspieler = gofishSeatFrom(gs.akspieler, 1, true, s.seatorder, seats());
}

bool handsempty() {
  for (int32_t p = 1; p <= seats(); ++p)
    if (spieler[p].anz > 0) return false;
  return true;
}

bool othersempty(int32_t seat) {
  for (int32_t p = 1; p <= seats(); ++p)
    if (p != seat && spieler[p].anz > 0) return false;
  return true;
}

// When the seat to move is seat 1: its cards of rank go down.
void unliftrank(int32_t seat, int32_t rank) {
  if (seat != 1) return;
  TSpieler& own = spieler[1];
  for (int32_t i = 1; i <= own.anz; ++i)
    if (own.k[i].code.t == rank) liftcard(own.k[i].flight, LOWER, 1, i);
}

// ---- The deal ----

void dealstep(TTableRec& gs, const TGoFishState& s) {
  const int32_t n = seats(), k = s.dealt;
  const bool reversed = gs.dealdirection == 2;
  // phasestate counts the seats already served; once it reaches the number of seats, it is reset
  // for the play phase.
  if (gs.phasestate >= n) {
    gs.phasestate = 0;
    gs.subphase = gbTurn;
    gs.phase = PHPLAY;
    return;
  }
  // Style 1 serves all seats in one step. With 4 seats and 7 cards the third arguments are 0, 7,
  // 14 and 21, and a reversed deal begins at seat 4.
  if (gs.dealstyle == 1) {
    for (int32_t i = 1; i <= n; ++i)
      gethand(reversed ? n + 1 - i : i, k, (i - 1) * k, float(i - 1) * 0.25f, GFSTOCK, 0);
    gs.phasestate = n;
    return;
  }
  // The seat moves on before it is served, so the starting seat gets its cards last and is the one
  // to move when play begins.
  gs.akspieler = gofishSeatFrom(gs.akspieler, 1, !reversed, s.seatorder, n);
  ++gs.phasestate;
  gethand(gs.akspieler, k, 0, 0, GFSTOCK, 0);
}

// ---- The turn ----

void turnstart(TTableRec& gs, TGoFishState& s) {
  const int32_t seat = gs.akspieler;
  TSpieler& stock = spieler[GFSTOCK];
  if (spieler[seat].anz > 0) {
    gs.phasestate = 0;
    s.askedrank = s.askedseat = 0;
    s.selection.anz = 0;
    gs.subphase = gbAsk;
  } else if (s.endsempty || (s.emptydraw == 0 && handsempty())) {
    // Under endsempty one empty hand ends the game; otherwise, when empty hands may not draw, it
    // ends only once no seat holds a card.
    gs.phasestate = gsOver;
    gs.subphase = gbEnd;
  } else if (s.emptydraw == 0 || stock.anz == 0) {
    advance(gs, s);
  } else if (s.emptydraw == 1) {
    // The seat draws one card but may not ask with it until its next turn.
    gethand(seat, 1, 0, 0, GFSTOCK, 0);
    advance(gs, s);
  } else {
    // The subphase stays gbTurn, so the same seat asks once it has cards. With 3 cards in the
    // stock and 5 dealt per seat, it draws 3.
    gethand(seat, std::min(stock.anz, s.dealt), 0, 0, GFSTOCK, 0);
  }
}

void ask(TTableRec& gs, TGoFishState& s) {
  // With nobody left to ask, the seat goes straight to the draw prompt.
  if (othersempty(gs.akspieler)) {
    gs.subphase = gbAnswered;
    cg->ask(gpDraw);
    return;
  }
  ++gs.phasestate;
  // akspieler becomes the asked seat while it answers, so the way back is stored here.
  s.asker = gs.akspieler;
  gs.subphase = gbAnswered;
  cg->ask(gpAsk);
}

int32_t rankat(int32_t seat, int32_t index) {
  const THand h = handof(seat);
  return index >= 1 && index <= h.anz ? h.k[index].t : 0;
}

void gofishanswered(TTableRec& gs, TGoFishState& s) {
  // The same seat as source and target, with suit GFNOCARD, is how karte_bewegt tells this notice
  // from a card move and learns that the seat lacks the rank.
  if (auto* ai = cardai()) ai->karte_bewegt(s.askedseat, s.askedseat, TCard{uint8_t(s.askedrank), GFNOCARD, 0});
  const std::string text = controller::host().fragment("f_say_gofish");
  if (rnd() < EXCUSECHANCE) {
    say(gs.akspieler, "Excuse", SPEAKEXCUSE);
    say(gs.akspieler, text, SPEAKFISHAFTER);
  } else {
    say(gs.akspieler, text, SPEAKFISH);
  }
  // The draw belongs to the asker, so the seat must change back before the prompt is put.
  gs.akspieler = s.asker;
  gs.subphase = gbAnswered;
  cg->ask(gpDraw);
}

// The ask prompt's answer: a hand card names the rank, a seat button the seat (with the lifted card
// naming the rank for the local player).
void askanswered(TTableRec& gs, TGoFishState& s) {
  const int32_t seat = gs.akspieler;
  if (gs.res_kind == akHandCard) s.askedrank = rankat(seat, gs.res_ii);
  if (gs.res_kind == akChoice) {
    s.selection = gofishSelection();
    gs.bl.selhand = s.selection;
    if (s.selection.anz > 0 && seat == 1) {
      const int32_t i = s.selection.k[1].pos;
      s.askedrank = rankat(seat, i);
      if (i >= 1 && i <= spieler[seat].anz) liftcard(spieler[seat].k[i].flight, RAISE, seat, i);
    }
    if (gs.res_ii >= 1 && gs.res_ii <= seats() && gs.res_ii != seat) s.askedseat = gs.res_ii;
  }
  // Half an answer is kept and the prompt is put again. turnstart cleared both values, so 0 means
  // still open. The computer player relies on this: it names the seat first and the card at the
  // next prompt.
  if (s.askedrank == 0 || s.askedseat == 0) {
    gs.subphase = gbAsk;
    return;
  }
  say(s.asker, plural(s.askedrank), SPEAKASK);
  // The added 100 marks an ask instead of a card move: an ask by seat 2 is sent as 102.
  notify(s.asker + 100, s.askedseat, s.askedrank, 0);
  gs.akspieler = s.askedseat;
  gs.subphase = gbMoves;
  gs.phasestate = gsAsked;
}

void answered(TTableRec& gs, TGoFishState& s) {
  const int32_t code = gs.bl.promptcode;
  // A draw prompt accepts any kind of answer, so it is handled before the test for akChoice below.
  if (code == gpDraw || code == gpDrawLocal) {
    gs.phasestate = gsFish;
    gs.subphase = gbMoves;
    return;
  }
  if (code == gpAsk) {
    askanswered(gs, s);
    return;
  }
  if (gs.res_kind != akChoice) return;
  if (code == gpGoFish) gofishanswered(gs, s);
  else if (code == gpGive || code == gpGiveLocal) {
    gs.phasestate = gsGive;
    gs.subphase = gbMoves;
  }
}

// The asked seat lays its cards of the rank in the middle; a computer's hand puts them last first.
void give(TTableRec& gs, const TGoFishState& s) {
  const int32_t seat = gs.akspieler;
  TSpieler& h = spieler[seat];
  if (seat != 1) {
    // Reordering changes the hand indices, so the new order goes to the table first and the
    // selection below is taken from it.
    h.hand = gofishRankLast(handof(seat), s.askedrank);
    hand_todisplay(h);
  }
  gs.bl.selhand = gofishRankCards(handof(seat), s.askedrank);
  amove(seat, 0, GFMIDDLE, 0, gs.bl.selhand.anz, amtMeld);
  gs.phasestate = gsTake;
}

void take(TTableRec& gs, const TGoFishState& s) {
  // The asker takes as many cards as lie in the middle, which is what give laid there.
  gethand(s.asker, spieler[GFMIDDLE].anz, 0, 0, GFMIDDLE, 0);
  gs.phasestate = gsBooks;
  marker(gs) = RECEIVED;
  gs.akspieler = s.asker;
}

void fish(TTableRec& gs) {
  // An empty stock yields no card, but the search for books and the end of the turn follow all the
  // same.
  if (spieler[GFSTOCK].anz > 0) gethand(gs.akspieler, 1, 0, 0, GFSTOCK, 0);
  gs.phasestate = gsBooks;
  marker(gs) = DRAWN;
}

void findbook(TTableRec& gs, TGoFishState& s) {
  s.booksize = s.pairs ? GFPAIR : GFBOOK;
  s.bookrank = gofishFindBook(handof(gs.akspieler), s.booksize, s.book);
  if (s.bookrank == 0) {
    gs.phasestate = gsTurnEnd;
    return;
  }
  // A book found after fishing replaces DRAWN, so the seat keeps its turn. gsLayBook leads back to
  // gsBooks, and the search repeats until no book is left.
  marker(gs) = RECEIVED;
  unliftrank(gs.akspieler, s.bookrank);
  gs.phasestate = gsSayBook;
}

void movesstep(TTableRec& gs, TGoFishState& s) {
  switch (gs.phasestate) {
  // akspieler is the asked seat here, so the prompt to hand over or to say "go fish" goes to that
  // seat.
  case gsAsked:
    gs.subphase = gbAnswered;
    if (gofishRankCards(handof(gs.akspieler), s.askedrank).anz > 0) {
      unliftrank(gs.akspieler, s.askedrank);
      cg->ask(gpGive);
    } else {
      cg->ask(gpGoFish);
    }
    break;
  case gsGive: give(gs, s); break;
  case gsTake: take(gs, s); break;
  case gsFish: fish(gs); break;
  case gsBooks: findbook(gs, s); break;
  case gsSayBook:
    say(gs.akspieler, plural(s.bookrank), SPEAKFILE);
    gs.phasestate = gsLayBook;
    break;
  case gsLayBook:
    gs.bl.selhand = s.book;
    amove(gs.akspieler, 0, gofishPile(gs.akspieler), 0, s.book.anz, amtMeld);
    gs.phasestate = gsBooks;
    break;
  case gsTurnEnd:
    gs.subphase = gbTurn;
    if (marker(gs) == DRAWN) advance(gs, s);
    break;
  default: break;
  }
}

void playphase(TTableRec& gs, TGoFishState& s) {
  for (int32_t st : {1, 2, 3, 4, 5, 6, GFSTOCK, GFMIDDLE}) hand_fromdisplay(spieler[st]);
  // Tested ahead of the subphases, so the last book ends the game whatever was due next. The
  // exception lets the gbEnd step run; without it this branch would return on every call.
  if (gofishGameOver() && !(gs.phasestate == gsOver && gs.subphase == gbEnd)) {
    gs.phasestate = gsOver;
    gs.subphase = gbEnd;
    return;
  }
  if (gs.phasestate == gsOver && gs.subphase != gbEnd) {
    gs.subphase = gbEnd;
    return;
  }
  switch (gs.subphase) {
  case gbTurn: turnstart(gs, s); break;
  case gbAsk: ask(gs, s); break;
  case gbAnswered: answered(gs, s); break;
  case gbMoves: movesstep(gs, s); break;
  case gbEnd:
    if (gs.phasestate == gsOver) {
      // The copy is stored before the round end, which works through cg, and loaded again
      // afterwards. Otherwise gofishStep would finish by writing the old copy over anything
      // changed in between.
      gofishSaveState(s);
      gofishRoundEnd();
      s = gofishState();
    }
    break;
  case 0: ++gs.phasestate; break;
  default: break;
  }
}

} // namespace

TGoFishState gofishState() { return gofishLoadState(cg->gs.gofish); }
void gofishSaveState(const TGoFishState& s) { gofishStoreState(cg->gs.gofish, s); }

TGoFishPage gofishDefaultPage() {
  TGoFishPage page;
  // The entry is one less than the player count: 4 players give entry 3, and it never drops below
  // 1.
  if (cg) page.playersentry = std::max(1, cg->playercount - 1);
  return page;
}

void gofishReadOptions(TGoFishState& s) {
  int32_t players = 0;
  gofishReadPage(gofishpage ? gofishpage() : gofishDefaultPage(), s, players);
  // Both counts must agree: the seat logic here uses cg->playercount, the scoring and the computer
  // players use anzspieler.
  cg->playercount = anzspieler = players;
}

void gofishOptionsRefresh(int32_t, int32_t) {
  if (!gofishpage || !gofishpagewrite) return;
  gofishpagewrite(gofishRefreshPage(gofishpage()));
}

int32_t gofishNextSeat(int32_t a) {
  return gofishSeatFrom(cg->gs.akspieler, a, true, gofishState().seatorder, seats());
}
int32_t gofishPrevSeat(int32_t a) {
  return gofishSeatFrom(cg->gs.akspieler, a, false, gofishState().seatorder, seats());
}

THand gofishSelection() {
  THand sel;
  const TSpieler& own = spieler[1];
  for (int32_t i = 1; i <= own.anz; ++i) {
    const TFlight& f = own.k[i].flight;
    // Lift states 0 and 2 count as raised. The hand index i goes into pos, from which askanswered
    // finds the card again.
    if (f.moving && f.mode == fmLift && (f.liftstate == 0 || f.liftstate == 2))
      handaddk(sel, TCard{own.k[i].code.t, own.k[i].code.f, int16_t(i)});
  }
  return sel;
}

int32_t gofishRaisedCount() {
  if (!cg) return 0;
  // Counts for the seat to move, whereas gofishSelection looks only at seat 1.
  const TSpieler& h = spieler[std::clamp(cg->gs.akspieler, 1, GFMAXSEATS)];
  int32_t n = 0;
  for (int32_t i = 1; i <= h.anz; ++i) {
    const TFlight& f = h.k[i].flight;
    n += f.moving && f.mode == fmLift && (f.liftstate == 0 || f.liftstate == 2);
  }
  return n;
}

int32_t gofishHandCount(int32_t seat) { return seat >= 1 && seat <= GFMAXSEATS ? spieler[seat].anz : 0; }

bool gofishGameOver() { return spieler[GFSTOCK].anz == 0 && handsempty(); }

void gofishStart(bool newmatch) {
  TGoFishState s = gofishState();
  // Only a new match resets the state and reads the options; a further game keeps the limits, the
  // rule choices and the seat order.
  if (newmatch) {
    s = TGoFishState{};
    gofishReadOptions(s);
    s.seatorder = 1;
  }
  gofishFillSortKeys(prltab, prltab0);
  cg->initgame();
  controller::host().setksize();
  // Stacks 1 to 20 take in hands, stock, middle and book piles, and are emptied before the deck is
  // built so that no card of the last game remains.
  for (int32_t st = 1; st <= PILESTACKS; ++st) {
    spieler[st].anz = shadowstack[st].anz = 0;
    hand_fromdisplay(spieler[st]);
  }
  TTableRec& gs = cg->gs;
  s.bookrank = 0;
  s.book.anz = s.selection.anz = 0;
  s.askedseat = s.askedrank = s.asker = 0;
  s.booksize = s.pairs ? GFPAIR : GFBOOK;
  marker(gs) = 0;
  cg->build52deck();
  gs.phasestate = 0;
  gs.bl.tableinput = 0;
  const int32_t n = seats();
  // A match opens with a random seat; each further game starts one seat after the previous
  // starter.
  gs.startspieler = newmatch ? 1 + rndint(n) : gofishSeatFrom(gs.startspieler, 1, true, s.seatorder, n);
  gs.akspieler = gs.startspieler;
  gofishSaveState(s);
  notify(-1, -1, 0, 0);
}

void gofishRestore() {
  controller::restoretable(*cg);
  // makeplayers reads anzspieler, so the loaded count has to be in place before it runs.
  anzspieler = cg->playercount;
  gofishFillSortKeys(prltab, prltab0);
  // The players follow the loaded game's seat levels.
  if (auto* ai = dynamic_cast<TGoFishAI*>(cardai())) ai->makeplayers();
}

void gofishStep(TTableRec& gs) {
  TGoFishState s = gofishState();
  switch (gs.phase) {
  case PHSTART:
    gs.phase = PHDEAL;
    gs.phasestate = 0;
    break;
  case PHDEAL: dealstep(gs, s); break;
  case PHPLAY: playphase(gs, s); break;
  default: break;
  }
  gofishSaveState(s);
}

} // namespace games
