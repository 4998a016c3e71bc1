/*
 * Runs a round of Jass as a state machine that jassStep advances one small step per call, from the
 * deal through the trump choice to play. A step loads the state from the region, lets the phase's
 * function change that copy and stores it again. ask puts a prompt and sets spAsked; the answer is
 * read from gs.res_kind and gs.res_ii on a later step. A trick goes from turn through askedinplay,
 * playcard and played to evaluate and collect. If a Weis was announced, its resolution runs
 * between the first trick's fourth card and its evaluation.
 */
#include "games/tricks/jassflow.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/moves.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/savegame.h"
#include "games/tricks/jassend.h"

namespace games {

using namespace cardtable;
using controller::akChoice;
using controller::akHandCard;
using controller::akNone;

namespace {

constexpr uint8_t PHSTART = 0, PHDEAL = 1, PHOVER = 5; // 5: the round is over
// The sub-states of the trump choice and of play.
enum : uint8_t { spAsked = 3, spAsk = 4, spCollect = 5, spEvaluate = 6, spPlayed = 8 };
// Four seats get three packets of three cards each, so 12 packets make hands of nine.
constexpr int32_t DEALT = 12;         // the step counter once every packet is dealt
constexpr int32_t PACKET = 3;
constexpr int32_t WEISMARKER = 1;     // the Weis marker's place among the step values
constexpr int32_t SPEAKVOICE = 1;
constexpr float TRICKZ = -97, TRICKLAYER = 3;
// The Weis resolution's steps once one seat's Weis counts.
enum : int32_t { wxShow = 10, wxCredit = 20, wxMore = 30, wxNext = 98, wxDone = 99 };

// While this holds JASSWEISMARK, playphase sends each step to the Weis resolution; 0 is normal
// play.
int32_t& weismarker(TTableRec& gs) { return gs.stepvalues[WEISMARKER]; }

void say(int32_t seat, const std::string& text) {
  if (::soundcontainer && !text.empty()) ::soundcontainer->speak(text, seat, SPEAKVOICE, false);
}

void ask(TTableRec& gs, TJassState& s, int32_t code) {
  jassSaveState(s); // the prompt's builder reads the state
  cg->ask(code);
  // The copy is taken again in case the prompt changed the region; otherwise jassStep would store
  // the old one over it.
  s = jassState();
  gs.subphase = spAsked;
}

// ---- The deal ----

void builddeck() {
  constexpr int32_t STACKSUSED = 13;
  for (int32_t st = 1; st <= STACKSUSED; ++st) {
    spieler[st].anz = shadowstack[st].anz = 0;
    spieler[st].hand.anz = 0;
  }
  TSpieler& stock = spieler[JASSSTOCK];
  for (const TCard& c : jassDeck()) stock.hand.k[++stock.hand.anz] = c;
  hand_todisplay(stock);
  shufflestack(stock);
}

void dealatonce(TTableRec& gs) {
  const int32_t dealer = gs.startspieler;
  for (int32_t i = 1; i <= JASSSEATS; ++i) {
    const int32_t seat = gs.dealdirection == 1 ? jassNextSeat(dealer, -i) : jassNextSeat(dealer, i);
    gethand(seat, JASSHAND, (i - 1) * JASSHAND, 0.25f * float(i - 1), JASSSTOCK, 0);
  }
  gs.phasestate = DEALT;
}

void dealstep(TTableRec& gs, TJassState& s) {
  if (gs.phasestate == 0 && gs.dealstyle == 1) dealatonce(gs);
  if (gs.phasestate < DEALT) {
    // The seat moves on before it is served: jassStart sets akspieler to the dealer, so the
    // neighbour gets the first packet and the dealer the fourth.
    gs.akspieler = gs.dealdirection == 2 ? jassNextSeat(gs.akspieler) : jassNextSeat(gs.akspieler, -1);
    ++gs.phasestate;
    gethand(gs.akspieler, PACKET, 0, 0, JASSSTOCK, 0);
    return;
  }
  gs.phasestate = 0;
  weismarker(gs) = 0;
  gs.subphase = spAsk;
  gs.akspieler = jassNextSeat(gs.startspieler);
  // Kept apart from akspieler, since pushing the choice moves that to the partner while the opener
  // still leads the first trick.
  s.opener = gs.akspieler;
  gs.phase = JPHTRUMP;
}

// ---- The trump choice ----

void resorthand(int32_t seat) {
  TSpieler& h = spieler[seat];
  hand_fromdisplay(h);
  handsort(h.hand, 1, h.hand.anz, false);
  hand_todisplay(h);
  for (int32_t i = 1; i <= h.anz; ++i) h.k[i].code.pos = int16_t(i);
}

void settrumpmode(TTableRec& gs, TJassState& s, int32_t code) {
  s.mode = code == jmSlalom ? jmSlalomObenabe : code;
  jassApplyOrder(s.mode, 0);
  resorthand(1);
  say(gs.akspieler, jassModeName(s.mode));
  gs.phasestate = 1;
  gs.subphase = spAsk;
  s.cardnumber = 1;
  s.trick.anz = s.played.anz = 0;
  gs.akspieler = s.opener;
  gs.phase = JPHPLAY;
}

bool offered(const TTableRec& gs, int32_t code) {
  for (int32_t i = 1; i <= gs.bl.optioncount && i <= 8; ++i)
    if (gs.bl.optioncodes[i] == code) return true;
  return false;
}

void trumpanswer(TTableRec& gs, TJassState& s) {
  const int32_t code = gs.res_ii;
  // Codes are accepted only if the prompt listed them, so a stray result cannot become a mode.
  if (gs.res_kind != akChoice || !offered(gs, code)) {
    gs.subphase = spAsk; // not an answer this prompt takes: asked again
    return;
  }
  if (code == jmSlalom) return ask(gs, s, JPSLALOM);
  if (code == JASSPUSH) {
    say(gs.akspieler, jassText("f_jass_schiebt"));
    gs.akspieler = jassPartner(gs.akspieler);
    // phasestate above 0 marks a pushed choice: trumpphase then shows the partner JPTRUMPPLAIN.
    ++gs.phasestate;
    gs.subphase = spAsk;
    return;
  }
  settrumpmode(gs, s, code);
}

void trumpphase(TTableRec& gs, TJassState& s) {
  if (gs.subphase == spAsked) return trumpanswer(gs, s);
  if (gs.phasestate == 0) {
    // The full hands are kept for the Weis before a card is played; the search works on these
    // copies, and shown cards are later taken out of them.
    for (int32_t p = 1; p <= JASSSEATS; ++p) s.weishand[p] = jassStackCards(p);
    return ask(gs, s, JPTRUMP);
  }
  ask(gs, s, JPTRUMPPLAIN);
}

// ---- Weis and Stöck in play ----

void announceweis(TTableRec& gs, TJassState& s) {
  const int32_t seat = gs.akspieler, value = gs.res_ii;
  // A Weis counts in the first trick alone, once a seat, if its cards are really held and its
  // value is not below the highest so far. Announcing 50, 50 and 100 takes tiedseats to 1, 2 and
  // back to 1; the 50s stay in announced but no longer equal highestweis, so later loops pass over
  // them. Accepted or not, the card prompt follows.
  if (s.tricks == 0 && s.weis && value >= s.highestweis && jassFindWeis(s.weishand[seat], value, s.mode).anz > 0 &&
      s.announced[seat] == 0) {
    s.announced[seat] = value;
    if (value > s.highestweis) s.tiedseats = 1;
    else s.tiedseats += 1;
    s.highestweis = value;
    say(seat, std::to_string(value));
    s.weiscards[seat] = jassFindWeis(s.weishand[seat], value, s.mode);
  }
  ask(gs, s, JPCARD);
}

bool holds(const THand& h, int32_t rank, int32_t suit) {
  for (int32_t i = 1; i <= h.anz; ++i)
    if (h.k[i].t == rank && h.k[i].f == suit) return true;
  return false;
}

// The card is played from hand (which still holds it).
void stoecktest(TJassState& s, int32_t seat, const TCard& c, const THand& hand) {
  if (!s.stoeck || (c.t != jrQueen && c.t != jrKing)) return;
  const int32_t other = c.t == jrQueen ? jrKing : jrQueen;
  // The mark goes from 0 to 1 when the first of the pair is played with the other still in hand,
  // and to 2 when the second follows; that one brings 20 points, pending until the trick is
  // counted.
  int32_t& mark = s.stoecktrack[seat][c.f];
  if (holds(hand, other, c.f)) mark = 1;
  else if (mark == 1) {
    s.stoeckpending[seat] = 20;
    mark = 2;
    say(seat, jassText("f_jass_stoeck"));
  }
}

// ---- Playing a card ----

void turn(TTableRec& gs, TJassState& s) {
  jassApplyOrder(s.mode, s.tricks);
  const int32_t seat = gs.akspieler;
  s.handcopy = jassStackCards(seat);
  s.legal.anz = 0;
  for (int32_t i : jassLegalCardsOf(s, seat)) s.legal.k[++s.legal.anz] = s.handcopy.k[i];
  if (s.tricks > 0 || !s.weis) {
    ask(gs, s, JPCARD);
  } else {
    // The options must be in s before ask stores it, because the prompt reads them from the
    // region.
    jassCollectWeisOptions(s, seat, false);
    ask(gs, s, JPWEIS);
  }
  gs.phasestate = 2;
}

void playcard(TTableRec& gs, TJassState& s) {
  const int32_t seat = gs.akspieler;
  const THand hand = jassStackCards(seat);
  const int32_t pos = gs.res_ii;
  const std::vector<int32_t> legal = jassLegalCards(hand, s.trick, s.mode, s.tricks);
  if (std::find(legal.begin(), legal.end(), pos) == legal.end()) {
    ask(gs, s, JPCARD); // not a card this trick takes: asked again
    return;
  }
  TCard c = hand.k[pos];
  stoecktest(s, seat, c, hand);
  jassApplyOrder(s.mode, s.tricks);
  // From here pos is the seat; evaluate reads the trick's winner from it.
  c.pos = int16_t(seat);
  s.trickcard = TCard{c.t, c.f, 0};
  // Uses the count before this card is added: -97 for the first, -88 for the fourth.
  s.trickheight = int32_t(TRICKZ + TRICKLAYER * float(s.trick.anz));
  jassSaveState(s); // the table reads the card field while the card flies
  const int32_t at = playtotrick(seat, pos, JASSTRICK, 0);
  gs.res_ii = int16_t(at);
  gs.lastmovestack = int16_t(seat);
  gs.lastmoveindex = int16_t(at);
  gs.pendingmove = 3;
  gs.res_kind = akNone;
  gs.phasestate = 3;
  gs.subphase = spPlayed;
  s.trick.k[++s.trick.anz] = c;
  s.played.k[++s.played.anz] = c;
}

void played(TTableRec& gs, TJassState& s) {
  if (s.cardnumber >= JASSSEATS) {
    if (::soundcontainer) ::soundcontainer->closebubbles(0);
    gs.subphase = spEvaluate;
    return;
  }
  gs.akspieler = jassNextSeat(gs.akspieler);
  ++s.cardnumber;
  gs.subphase = spAsk;
  gs.phasestate = 1;
}

void askedinplay(TTableRec& gs, TJassState& s) {
  const bool weisprompt = gs.bl.promptcode == JPWEIS || gs.bl.promptcode == JPNOWEIS;
  if (gs.res_kind == akChoice && weisprompt) return announceweis(gs, s);
  // A hand card is taken at a Weis prompt too, which passes over the announcement; other results
  // bring the card prompt again.
  if (gs.res_kind == akHandCard) return playcard(gs, s);
  ask(gs, s, JPCARD);
}

// ---- The trick's evaluation ----

void addkind(TJassState& s, int32_t side, const char* key) {
  if (s.kindcount[side] >= JASSKINDS) return;
  s.kinds[side][++s.kindcount[side]] = jassText(key);
}

void countstoeck(TJassState& s) {
  for (int32_t p = 1; p <= JASSSEATS; ++p) {
    if (s.stoeckpending[p] == 0) continue;
    say(p, jassFill("f_jass_pluspunkte", {std::to_string(s.stoeckpending[p])}));
    // Credited points count towards the limit in jassMatchOver, pending ones do not, so the moment
    // of this move can decide the match.
    s.stoeckcredited[p] += s.stoeckpending[p];
    s.stoeckpending[p] = 0;
    addkind(s, jassSide(p), "f_jass_artstoeck");
  }
}

void countweis(TJassState& s) {
  bool side[3] = {};
  for (int32_t p = 1; p <= JASSSEATS; ++p) {
    if (s.weispending[p] == 0) continue;
    s.weiscredited[p] += s.weispending[p];
    s.weispending[p] = 0;
    side[jassSide(p)] = true;
  }
  for (int32_t k = 1; k <= 2; ++k)
    if (side[k]) addkind(s, k, "f_jass_artweis");
}

void counttrick(TJassState& s) {
  const int32_t points = jassHandPoints(s.trick, s.mode);
  s.trickpoints[s.winner] += points;
  if (points > 0) addkind(s, jassSide(s.winner), "f_jass_artstich");
}

void evaluate(TTableRec& gs, TJassState& s) {
  s.winner = s.trick.k[jassTrickWinner(s.trick, s.mode, s.tricks)].pos;
  gs.akspieler = s.winner;
  // Cleared for each trick, so the closing sentence names what the deciding trick brought.
  s.kindcount = {};
  // The limit is tested after each kind. With limit 1000, side 1 at 985 with 20 for Stöck pending
  // and side 2 at 990 taking a trick of 15, counting Stöck first gives side 1 the match at 1005,
  // and the trick is not counted.
  for (TJassCount c : jassCountingOrder(s.countorder)) {
    if (c == TJassCount::stoeck) countstoeck(s);
    else if (c == TJassCount::weis) countweis(s);
    else counttrick(s);
    if (jassMatchOver(s)) {
      gs.phasestate = JASSROUNDOVER;
      return;
    }
  }
  gs.subphase = spCollect;
}

void collect(TTableRec& gs, TJassState& s) {
  const int32_t pile = jassPile(s.winner);
  const int32_t n = spieler[JASSTRICK].anz;
  const int32_t base = spieler[pile].anz;
  // The last played first; a transfer keeps each card's own code on the way.
  for (int32_t i = n; i >= 1; --i) {
    const float delay = float(n - i) / 10;
    // With 4 cards going onto a pile of 8, card 4 lands at 9 without delay and card 1 at 12 after
    // a delay of 0.3.
    const int32_t to = base + n - i + 1;
    if (i == 1) movecardsetlast(JASSTRICK, i, pile, to, true, fmNormal, mkTransfer, delay, 0);
    else movecard(JASSTRICK, i, pile, to, true, fmNormal, mkTransfer, delay, 0, 0);
  }
  ++s.tricks;
  s.trick.anz = 0;
  s.cardnumber = 1;
  gs.subphase = spAsk;
  gs.phasestate = 1;
  // A trick takes one card from each hand, so seat 1's empty hand means the deal is played out.
  // This must follow the line that sets phasestate to 1, or the end of the round would be
  // overwritten.
  if (spieler[1].anz == 0) {
    s.lasttrickseat = s.winner;
    s.lastbonus[s.winner] += JASSLASTTRICK;
    gs.phasestate = JASSROUNDOVER;
  }
}

// ---- The Weis resolution ----

int32_t nexttaking(const TJassState& s, int32_t from) {
  int32_t p = from;
  for (int32_t i = 0; i < JASSSEATS; ++i) {
    p = jassNextSeat(p);
    if (s.announced[p] == s.highestweis && s.announced[p] > 0) return p;
  }
  return from;
}

void compare(TTableRec& gs, TJassState& s) {
  const int32_t n = s.weisstep + 1;
  // One tied seat is heard per call, with phasestate counting them; when all have spoken, the
  // seats below the best value drop out. Values 9, 9 and 7 leave two seats, which go on to the
  // next criterion with phasestate back at 0.
  if (gs.phasestate < s.tiedseats) {
    gs.akspieler = nexttaking(s, gs.akspieler);
    const int32_t seat = gs.akspieler;
    say(seat, jassWeisText(s.weiscards[seat], n, seat));
    s.criterion[seat] = jassWeisRankOf(s, seat, n);
    ++gs.phasestate;
    return;
  }
  int32_t best = -1;
  for (int32_t p = 1; p <= JASSSEATS; ++p)
    if (s.announced[p] == s.highestweis && s.announced[p] > 0) best = std::max(best, s.criterion[p]);
  for (int32_t p = 1; p <= JASSSEATS; ++p)
    if (s.announced[p] == s.highestweis && s.announced[p] > 0 && s.criterion[p] < best) {
      s.announced[p] = s.criterion[p] = 0;
      --s.tiedseats;
    }
  if (s.tiedseats < 2) {
    for (int32_t p = 1; p <= JASSSEATS; ++p)
      if (s.announced[p] == s.highestweis && s.announced[p] > 0) gs.akspieler = p;
    say(gs.akspieler, jassText("f_jass_vorrang"));
  } else {
    ++s.weisstep;
    gs.phasestate = 0;
  }
}

void removecards(THand& hand, const THand& cards) {
  for (int32_t i = 1; i <= cards.anz; ++i)
    for (int32_t j = 1; j <= hand.anz; ++j)
      if (hand.k[j].t == cards.k[i].t && hand.k[j].f == cards.k[i].f) {
        for (int32_t m = j; m < hand.anz; ++m) hand.k[m] = hand.k[m + 1];
        --hand.anz;
        break;
      }
}

void moreweis(TTableRec& gs, TJassState& s) {
  const int32_t seat = gs.akspieler;
  if (gs.subphase == spAsked) {
    const int32_t value = gs.res_kind == akChoice ? gs.res_ii : 0;
    const THand cards = value > 0 ? jassFindWeis(s.weishand[seat], value, s.mode) : THand{};
    if (cards.anz > 0) {
      s.weiscards[seat] = cards;
      s.announced[seat] = value;
      s.weisstep = wxShow;
    } else {
      s.weisstep = wxNext;
    }
    // Clears spAsked, so a later call collects options instead of reading an answer. Once the
    // resolution is over, spPlayed leads back to evaluate, as cardnumber still stands at the
    // fourth card.
    gs.subphase = spPlayed;
    return;
  }
  // The contest is decided, so lower values may be offered now; jassCollectWeisOptions skips those
  // below highestweis.
  s.highestweis = 0;
  jassCollectWeisOptions(s, seat, true);
  if (s.weiscount == 0) s.weisstep = wxNext;
  else ask(gs, s, JPWEISMORE);
}

void showweis(TTableRec& gs, TJassState& s) {
  const int32_t seat = gs.akspieler;
  switch (s.weisstep) {
  case wxShow:
    say(seat, jassWeisText(s.weiscards[seat], 5, seat));
    removecards(s.weishand[seat], s.weiscards[seat]);
    s.weisstep = wxCredit;
    break;
  case wxCredit:
    say(seat, jassFill("f_jass_pluspunkte", {std::to_string(s.announced[seat])}));
    s.weispending[seat] += s.announced[seat];
    s.weisstep = wxMore;
    break;
  case wxMore: moreweis(gs, s); break;
  case wxNext:
    // The winner goes first, then the partner, who starts at wxMore because no Weis of that seat
    // has been chosen yet; after the partner the resolution ends.
    if (seat == s.weisseat) {
      gs.akspieler = jassPartner(s.weisseat);
      s.weisstep = wxMore;
    } else {
      s.weisstep = wxDone;
    }
    break;
  default:
    // With no tied seats left, playphase does not start the resolution again.
    s.tiedseats = 0;
    weismarker(gs) = 0;
    break;
  }
}

void resolveweis(TTableRec& gs, TJassState& s) {
  if (s.tiedseats >= 2) return compare(gs, s);
  if (s.weisseat == 0) {
    for (int32_t p = 1; p <= JASSSEATS; ++p)
      if (s.announced[p] == s.highestweis && s.announced[p] > 0) s.weisseat = p;
    if (s.weisseat == 0) s.weisseat = gs.akspieler; // cannot happen: one seat is left
    gs.akspieler = s.weisseat;
    s.weisstep = wxShow;
    return;
  }
  showweis(gs, s);
}

// ---- The play phase ----

void playphase(TTableRec& gs, TJassState& s) {
  // Tested before the end of the round, because the resolution uses phasestate as its own counter.
  if (weismarker(gs) == JASSWEISMARK) return resolveweis(gs, s);
  if (gs.phasestate == JASSROUNDOVER) {
    // jassRoundResult loads the state itself, so it must be stored first.
    jassSaveState(s);
    if (!controller::host().isnetgame()) cg->setgamemode(2);
    jassRoundResult();
    s = jassState(); // the next round may have started in there
    return;
  }
  switch (gs.subphase) {
  case spAsk: turn(gs, s); break;
  case spAsked: askedinplay(gs, s); break;
  case spPlayed: played(gs, s); break;
  case spEvaluate:
    // Runs once, after the first trick's fourth card: weisseat is 0 until a seat has won the
    // contest.
    if (s.tricks == 0 && s.tiedseats > 0 && s.highestweis > 0 && s.weisseat == 0) {
      s.weisstep = 0;
      gs.phasestate = 0;
      weismarker(gs) = JASSWEISMARK;
      return;
    }
    evaluate(gs, s);
    break;
  case spCollect: collect(gs, s); break;
  default: gs.subphase = spAsk; break;
  }
}

} // namespace

TJassState jassState() { return jassLoadState(cg->gs.jass); }
void jassSaveState(const TJassState& s) { jassStoreState(cg->gs.jass, s); }

THand jassStackCards(int32_t stack) {
  TSpieler& h = spieler[stack];
  hand_fromdisplay(h);
  return h.hand;
}

void jassApplyOrder(int32_t mode, int32_t tricksdone) {
  for (int32_t f = 1; f <= 4; ++f)
    for (int32_t t = 1; t <= 14; ++t) {
      const TCard c{uint8_t(t), uint8_t(f), 0};
      prltab[f][t] = jassTrickKey(c, mode, tricksdone);
      // prltab0 holds the order of the following trick, which differs in Slalom.
      prltab0[f][t] = jassTrickKey(c, mode, tricksdone + 1);
    }
}

std::vector<int32_t> jassLegalCardsOf(const TJassState& s, int32_t seat) {
  return jassLegalCards(jassStackCards(seat), s.trick, s.mode, s.tricks);
}

bool jassMayPlayNow(const TCard& c) {
  if (!cg || cg->gs.phase != JPHPLAY) return false;
  const TJassState s = jassState();
  const THand h = jassStackCards(cg->gs.akspieler);
  for (int32_t i : jassLegalCards(h, s.trick, s.mode, s.tricks))
    if (h.k[i].t == c.t && h.k[i].f == c.f) return true;
  return false;
}

int32_t jassTeamPoints(const TJassState& s, int32_t side, int32_t flag) {
  int32_t sum = 0;
  for (int32_t p = side; p <= JASSSEATS; p += 2) {
    sum += s.trickpoints[p] + s.weiscredited[p] + s.stoeckcredited[p] + s.lastbonus[p];
    // Flag 1 leaves out what is announced but not yet counted.
    if (flag != 1) sum += s.weispending[p] + s.stoeckpending[p];
  }
  return sum;
}

int32_t jassTeamTotal(const TJassState& s, int32_t side) {
  return jassTeamPoints(s, side, 1) + cg->gs.sheet.totals[side];
}

bool jassMatchOver(const TJassState& s) {
  return s.pointslimit > 0 && (jassTeamTotal(s, 1) >= s.pointslimit || jassTeamTotal(s, 2) >= s.pointslimit);
}

void jassCollectWeisOptions(TJassState& s, int32_t seat, bool showing) {
  s.weiscount = 0;
  if (!s.weis) return;
  for (int32_t value : {jw200, jw150, jw100, jw50, jw20}) {
    // With 100 as the highest so far, 100 is still offered but 50 and 20 are not.
    if (s.highestweis > value) continue;
    const THand cards = jassFindWeis(s.weishand[seat], value, s.mode);
    if (cards.anz == 0) continue;
    ++s.weiscount;
    s.weistexts[s.weiscount] = "!" + (showing ? jassWeisText(cards, 55, seat) : std::to_string(value));
    s.weiscodes[s.weiscount] = value;
  }
}

void jassStart(bool newmatch) {
  TJassState s = jassState();
  if (newmatch) {
    s = TJassState{};
    jassReadOptions(s);
  }
  cg->initgame();
  controller::host().setksize();
  cg->gs.bl.tableinput = 0;
  const TJassState options = s;
  // The reset clears the marks of the last deal; options survive only by being copied back here,
  // so a new option needs a line too.
  s = TJassState{};
  s.roundslimit = options.roundslimit, s.pointslimit = options.pointslimit, s.firstdealer = 0;
  s.weis = options.weis, s.stoeck = options.stoeck;
  s.obenabe = options.obenabe, s.undenufe = options.undenufe, s.slalom = options.slalom;
  s.countorder = options.countorder;
  jassApplyOrder(jmNone, 0);
  builddeck();
  TTableRec& gs = cg->gs;
  // A new match draws its first dealer at random; after that the deal passes on by one seat a
  // round.
  if (newmatch) gs.startspieler = 1 + rndint(JASSSEATS);
  else gs.startspieler = jassNextSeat(gs.startspieler);
  gs.akspieler = gs.startspieler;
  weismarker(gs) = 0;
  jassSaveState(s);
}

void jassRestore() {
  controller::restoretable(*cg);
  anzspieler = cg->playercount = JASSSEATS;
  const TJassState s = jassState();
  jassApplyOrder(s.mode, s.tricks);
  jassInfoPanel();
}

void jassStep(TTableRec& gs) {
  TJassState s = jassState();
  gs.countstepcall();
  switch (gs.phase) {
  case PHSTART:
    gs.phase = PHDEAL;
    gs.phasestate = 0;
    weismarker(gs) = 0;
    break;
  case PHDEAL: dealstep(gs, s); break;
  case JPHTRUMP: trumpphase(gs, s); break;
  case JPHPLAY: playphase(gs, s); break;
  default: break;
  }
  // The handlers worked on the copy; this store makes their changes last, and the panel, which
  // reads the region, has to come after it.
  jassSaveState(s);
  jassInfoPanel();
}

namespace {

// The picture the info panel shows in place of a trump suit in the mode.
controller::TNoTrumpMark notrumpmark(int32_t mode) {
  switch (mode) {
  case jmObenabe: return controller::nmObenabe;
  case jmUndenufe: return controller::nmUndenufe;
  case jmSlalom:
  case jmSlalomObenabe:
  case jmSlalomUndenufe: return controller::nmSlalom;
  default: return controller::nmNone;
  }
}

} // namespace

void jassInfoPanel() {
  if (!cg) return;
  const TJassState s = jassState();
  controller::TInfoMarks marks;
  if (cg->gs.phase == JPHPLAY) {
    marks.suit = jassTrumpSuit(s.mode);
    marks.notrump = notrumpmark(s.mode);
  }
  if (cg->gs.phase != PHOVER) marks.text = jassTeamsText(s);
  controller::host().showinfomarks(marks);
}

} // namespace games
