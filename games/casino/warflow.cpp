/*
 * Runs a two-seat game of War as a state machine: each warStep call loads the state from the table
 * record, does one small piece of the deal or play, and stores it again. Within play, subphase
 * names the step and phasestate counts inside it. Seats turn cards, the battle is judged, a tie
 * leads to face-down cards and new turns, and the winner collects. Pile refills and shuffles
 * spread over several calls, so a step that is not ready leaves its state alone and is repeated.
 * The remaining functions start and restore games and supply list and highscore texts.
 */
#include "games/casino/warflow.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/moves.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/highscores.h"
#include "controller/host.h"
#include "controller/matchresult.h"
#include "controller/savegame.h"
#include "controller/soundcontainer.h"
#include "framework/host.h"

namespace games {

using namespace cardtable;

// While this is null, a new match takes the defaults of TWarPage.
TWarPage (*warpage)() = nullptr;

namespace {

// ---- The region's layout ----
enum TWarOffset : int {
  // Byte offsets into the record's war region. Per-seat values are indexed from seat 1, so woWars
  // and woFaces are bases whose seat 0 part is not a slot: seat 1's wars lie at 24 + 4 = 28.
  woSeatOrder = 0, woRounds = 4, woPoints = 8, woJokers = 12, woWarsNeeded = 16, woWinner = 20, woWars = 24,
  woFaces = 52, woCollected = 108,
  // The program keeps the seat whose pile is shuffled and the shuffle's steps here.
  woSavedSeat = 240, woShuffleSteps = 244
};
constexpr int32_t FACEPOSITIONS = 60;
// Seat 1's face flags start at 52 + 60 = 112, right behind the collected count, and the last
// seat's flags must end before the saved seat at 240.
static_assert(woFaces + FACEPOSITIONS * 1 == 112 && woFaces + FACEPOSITIONS * (WARSEATS + 1) <= woSavedSeat);
static_assert(woShuffleSteps + 4 <= decltype(cardtable::TTableRec::war)::size);

enum : uint8_t { PHNEW = 0, PHDEAL = 1, PHPLAY = 4 };
enum : uint8_t { SPTURN = 1, SPASKED = 3, SPASK = 4, SPWAR = 5, SPCOLLECTED = 6, SPSHOW = 7, SPBATTLE = 8 };
// A phasestate value far above the seat counts and show stages, so SPCOLLECTED can tell the end of
// the game from an ordinary collection.
constexpr int32_t STOVER = 99;
constexpr int32_t TURNPROMPT = '|', LOOKPROMPT = '%';
// Indexes into stepvalues. Slots 1 and 2 are cleared when the deal ends, so lasting counters must
// stay out of them.
constexpr int32_t BATTLES = 0, LASTWARCOMMENT = 3; // step values
constexpr int32_t SHUFFLESTEPS = 3;
constexpr int32_t STOCK = 11;
constexpr int32_t WARSOUND = 32, COMMENTWAR = 41, COMMENTWON = 39, COMMENTLOST = 40, COMMENTKIND = 4;
constexpr int32_t NOLIMIT = 99999;

int32_t players() { return cg->playercount; }
int32_t drawpile(int32_t seat) { return seat; }
int32_t wonpile(int32_t seat) { return seat + WARWON; }
int32_t tablestack(int32_t seat) { return seat + WARTABLE; }

int32_t regioni(int at) { return cg->gs.war.get<int32_t>(at); }
void setregioni(int at, int32_t v) { cg->gs.war.set(at, v); }

// Steps call this after scheduling moves, with the stack and index of a card that moves.
void announce(int32_t stack, int32_t index) {
  cg->gs.lastmovestack = int16_t(stack);
  cg->gs.lastmoveindex = int16_t(index);
  cg->gs.pendingmove = 3;
}

int32_t nextseat(int32_t seat) { return seat % players() + 1; }

// The cards are copied from the bottom up, so table.back() is the card turned last, the one the
// battle rules compare.
TWarSeat seatof(int32_t seat) {
  TWarSeat s;
  const TSpieler& t = spieler[tablestack(seat)];
  for (int32_t i = 1; i <= t.anz; ++i) s.table.push_back(t.k[i].code);
  s.drawcards = spieler[drawpile(seat)].anz;
  s.woncards = spieler[wonpile(seat)].anz;
  return s;
}

std::vector<TWarSeat> seats() {
  std::vector<TWarSeat> v;
  for (int32_t p = 1; p <= players(); ++p) v.push_back(seatof(p));
  return v;
}

} // namespace

// Only the order of the results matters. Known cards give 9 to 22 with the joker on top; an
// unknown code gives 0 and loses to all of them.
int32_t warCardRank(const TCard& c) {
  if (c.t >= 9 && c.t <= 13) return c.t;            // 2..6
  if (c.t >= 1 && c.t <= 3) return c.t + 13;        // 7, 8, 9
  switch (c.t) {
  case 7: return 17;                                 // 10
  case 4: return 18;                                 // Jack
  case 5: return 19;                                 // Queen
  case 6: return 20;                                 // King
  case 8: return 21;                                 // Ace
  case WARJOKER: return 22;
  default: return 0;
  }
}

// Seats without table cards are passed over. A later seat takes the lead with a higher rank, or
// with an equal card and a larger draw pile: two Kings with 10 and 12 cards left give seat 2,
// while 10 and 10 leave seat 1 ahead.
int32_t warBattleWinner(const std::vector<TWarSeat>& s) {
  int32_t winner = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i].table.empty()) continue;
    if (winner == 0) {
      winner = int32_t(i) + 1;
      continue;
    }
    const TWarSeat& w = s[size_t(winner - 1)];
    const int32_t mine = warCardRank(s[i].table.back()), best = warCardRank(w.table.back());
    if (mine > best || (s[i].table.back().t == w.table.back().t && s[i].drawcards > w.drawcards)) winner = int32_t(i) + 1;
  }
  // With no cards on the table the answer is still seat 1, so the result can index the seats.
  return std::max(winner, 1);
}

// With jokers in play, a joker ties with whatever card lies opposite.
bool warTie(const TWarSeat& a, const TWarSeat& b, bool jokers) {
  if (a.table.empty() || b.table.empty()) return false;
  const TCard x = a.table.back(), y = b.table.back();
  if (jokers && (x.t == WARJOKER || y.t == WARJOKER)) return true;
  return x.t == y.t;
}

// The winner's own entry counts as tied only when it shows a joker; the other seats are compared
// with the winner's card.
bool warIsWar(const std::vector<TWarSeat>& s, int32_t winner, bool jokers) {
  if (s.empty() || s[0].table.empty() || winner < 1 || winner > int32_t(s.size())) return false;
  const TWarSeat& w = s[size_t(winner - 1)];
  bool war = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const bool self = int32_t(i) + 1 == winner;
    const bool tied = self ? jokers && !w.table.empty() && w.table.back().t == WARJOKER : warTie(s[i], w, jokers);
    if (!tied) continue;
    // A tied seat that can't go on prevents the war; the order from warBattleWinner, draw pile
    // size included, then decides the battle.
    if (!s[i].hascards() || (!self && !w.hascards())) return false;
    war = true;
  }
  return war;
}

// Derives the number of wars from the cards collected. For two seats, a plain battle of 2 cards
// gives 0, one full war of 10 gives 12 / 4 / 2 = 1, and two wars of 18 give 20 / 4 / 2 = 2. A war
// cut short, such as 4 cards, still counts as 1.
int32_t warWarsFor(int32_t collected, int32_t players) {
  if (collected <= players || players < 1) return 0;
  return std::max(1, ((collected + 2) / 4) / players);
}

// Keeps one card back for the next turn: 5 cards lay 3, 2 lay 1, and a single card lays none.
int32_t warWarCards(int32_t drawcards) { return std::clamp(drawcards - 1, 0, 3); }

// Face flags, saved seat and shuffle steps are not part of TWarState. They are written straight to
// the region during a step, and storing this copy afterwards leaves them intact.
TWarState warLoadState(const TTableRec& gs) {
  TWarState s;
  const auto& r = gs.war;
  s.rounds = r.get<int32_t>(woRounds), s.points = r.get<int32_t>(woPoints);
  s.jokers = r.get<uint8_t>(woJokers), s.warsneeded = r.get<int32_t>(woWarsNeeded);
  s.winner = r.get<int32_t>(woWinner);
  for (int32_t p = 1; p <= WARSEATS; ++p) s.wars[p] = r.get<int32_t>(woWars + 4 * p);
  s.collected = r.get<int32_t>(woCollected);
  return s;
}

void warStoreState(TTableRec& gs, const TWarState& s) {
  auto& r = gs.war;
  r.set<int32_t>(woSeatOrder, 1);
  r.set(woRounds, s.rounds), r.set(woPoints, s.points), r.set(woJokers, s.jokers);
  r.set(woWarsNeeded, s.warsneeded), r.set(woWinner, s.winner);
  for (int32_t p = 1; p <= WARSEATS; ++p) r.set(woWars + 4 * p, s.wars[p]);
  r.set(woCollected, s.collected);
}

// Positions count from 1; a seat or position outside the flags reads as face down.
bool warFaceFlag(const TTableRec& gs, int32_t seat, int32_t position) {
  if (seat < 1 || seat > WARSEATS || position < 1 || position > FACEPOSITIONS) return false;
  return gs.war.get<uint8_t>(woFaces + FACEPOSITIONS * seat + position - 1) != 0;
}

namespace {

void setfaceflag(int32_t seat, int32_t position, bool up) {
  if (seat < 1 || seat > WARSEATS || position < 1 || position > FACEPOSITIONS) return;
  cg->gs.war.set<uint8_t>(woFaces + FACEPOSITIONS * seat + position - 1, up ? 1 : 0);
}

// Reads the leading digits of a caption: "12 games" gives 12, while a caption that starts with
// anything else means no limit.
int32_t listnumber(const std::string& text) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return NOLIMIT;
  int32_t n = 0;
  // Stopping at NOLIMIT keeps n below a million, so a long digit string can't overflow.
  for (size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9' && n < NOLIMIT; ++i) n = n * 10 + (text[i] - '0');
  return std::min(n, NOLIMIT);
}

} // namespace

void warReadPage(const TWarPage& page, TWarState& s) {
  s.rounds = listnumber(page.roundscaption);
  s.points = listnumber(page.pointscaption);
  if (s.points == NOLIMIT) s.points = 0;
  // The last argument is true for a rounds limit, and also when neither choice is set.
  controller::TCG::readlimitchoice(s.rounds, s.points, page.roundschosen || !page.pointschosen);
  s.jokers = page.jokers;
  // 0 means the number of wars does not end the game; gameover tests only values above 0.
  static constexpr int32_t WARS[] = {3, 6, 9, 0};
  s.warsneeded = WARS[std::clamp(page.warsentry, 1, 4) - 1];
}

// Recomputes all flags of both seats. Positions 1, 5, 9 and so on are open, matching one turned
// card followed by three face-down ones. The card given by table and position is opened as well,
// as is the last table card of a seat with no other cards; 0, 0 adds no extra card.
void warSetFaces(int32_t table, int32_t position) {
  for (int32_t p = 1; p <= WARSEATS; ++p) {
    const bool out = spieler[drawpile(p)].anz + spieler[wonpile(p)].anz == 0;
    const int32_t n = spieler[tablestack(p)].anz;
    for (int32_t j = 1; j <= FACEPOSITIONS; ++j)
      setfaceflag(p, j, j % 4 == 1 || (tablestack(p) == table && j == position) || (out && j == n));
  }
}

namespace {

// ---- Piles ----

// The seat's draw pile holds n cards: the won pile comes back and is shuffled first.
bool refill(int32_t seat, int32_t n) {
  // False means "not yet": the caller must keep its state and call again. The first call moves the
  // won pile over, the next three run the shuffle, and a later one returns true. True can still
  // leave fewer than n cards when the won pile is empty.
  TSpieler& draw = spieler[drawpile(seat)];
  int32_t steps = regioni(woShuffleSteps);
  if (draw.anz < n && steps == 0) {
    TSpieler& won = spieler[wonpile(seat)];
    const int32_t k = won.anz;
    if (k == 0) return true;
    for (int32_t j = 0; j < k; ++j)
      movecard(wonpile(seat), k - j, drawpile(seat), draw.anz + j + 1, true, fmNormal, mkTransfer, 0.002f * float(j), 0, 0);
    announce(wonpile(seat), 1);
    setregioni(woShuffleSteps, SHUFFLESTEPS);
    setregioni(woSavedSeat, seat);
    return false;
  }
  if (steps > 0) {
    // The pile comes from the saved seat, not the argument. When seat 2 is being shuffled,
    // SPCOLLECTED still asks for seat 1 first, and that call has to carry seat 2's shuffle on.
    TSpieler& pile = spieler[drawpile(std::clamp(regioni(woSavedSeat), 1, WARSEATS))];
    const float r = float(rnd());
    for (int32_t j = 1; j <= pile.anz; ++j) {
      movecard(pile.nr, j, pile.nr, j, false, fmShuffle, mkTake, 0, 0, 0);
      pile.k[j].flight.swing = steps == 1 ? 0.2f * r + 1.47f : 0.2f * r - 0.1f;
    }
    if (pile.anz > 0) announce(pile.nr, pile.anz);
    setregioni(woShuffleSteps, --steps);
    // The order changes only after the last pass and covers the whole pile, including cards that
    // were left in it before the refill.
    if (steps == 0) shufflestack(pile);
    return false;
  }
  return true;
}

// The top card of the draw pile is turned onto the table stack.
void turncard(int32_t seat) {
  TSpieler& draw = spieler[drawpile(seat)];
  // The target position is needed before the move, so that its face flag is already set when the
  // card is scheduled.
  const int32_t to = spieler[tablestack(seat)].anz + 1;
  warSetFaces(tablestack(seat), to);
  movecard(drawpile(seat), draw.anz, tablestack(seat), to, true, fmNormal, mkTransfer, 0, 0, 0);
  announce(drawpile(seat), draw.anz);
}

// Up to three cards go face down onto the table stack, one left to turn.
void warcards(int32_t seat) {
  TSpieler& draw = spieler[drawpile(seat)];
  // Both sizes are taken before the moves; the top card goes first, to base + 1.
  const int32_t base = spieler[tablestack(seat)].anz, n = warWarCards(draw.anz);
  warSetFaces(0, 0);
  for (int32_t i = 1; i <= n; ++i)
    movecard(drawpile(seat), draw.anz - i + 1, tablestack(seat), base + i, true, fmNormal, mkTransfer, 0.2f * float(i), 0, 0);
  if (n > 0) announce(drawpile(seat), draw.anz - n + 1);
}

// Every table card goes to the winner's won pile.
int32_t collect(int32_t winner) {
  // k is both the offset on the won pile and the delay factor, so cards leave one after another
  // without sharing a target position. The returned count later gives the number of wars.
  int32_t k = 0;
  const int32_t base = spieler[wonpile(winner)].anz;
  int32_t laststack = 0, lastindex = 0;
  for (int32_t p = 1; p <= players(); ++p) {
    const int32_t n = spieler[tablestack(p)].anz;
    for (int32_t j = n; j >= 1; --j) {
      movecard(tablestack(p), j, wonpile(winner), base + k + 1, true, fmNormal, mkTransfer, 0.05f * float(k), 0, 0);
      ++k;
      laststack = tablestack(p), lastindex = j;
    }
  }
  if (k > 0) announce(laststack, lastindex);
  return k;
}

// Returns the first seat that has no cards in any pile or has reached the war limit, else 0.
// playstep only asks whether it is 0. Table cards count, so a seat that played its last card is
// still in until that card is collected.
int32_t gameover(const TWarState& s) {
  for (int32_t p = 1; p <= players(); ++p) {
    if (spieler[drawpile(p)].anz + spieler[tablestack(p)].anz + spieler[wonpile(p)].anz == 0) return p;
    if (s.warsneeded > 0 && s.wars[p] >= s.warsneeded) return p;
  }
  return 0;
}

// Seat 2 may comment; true when it does.
bool comment(int32_t code, int32_t level) {
  return ::soundcontainer && ::soundcontainer->comment(2, COMMENTKIND, code, 0, level);
}

// The winner is the seat with more wars, whoever ran out of cards; on equal wars seat 1 stays the
// winner.
void gameend(const TWarState& s) {
  controller::TGameResult result;
  result.kind = controller::rkPlayed;
  result.winner = 1;
  for (int32_t p = 1; p <= players(); ++p) {
    result.points[size_t(p)] = s.wars[p];
    if (s.wars[p] > s.wars[result.winner]) result.winner = p;
  }
  cg->setgamemode(2);
  cg->gameend(result, false);
}

// ---- The rules step of phase 4 ----

void battle(TTableRec& gs, TWarState& s) {
  s.winner = warBattleWinner(seats());
  const int32_t seat1 = spieler[tablestack(1)].anz;
  if (warIsWar(seats(), s.winner, s.jokers)) {
    if (::soundcontainer) ::soundcontainer->effect(WARSOUND, 0, 0);
    // The number rises only when a battle is collected, so repeated wars within one battle share
    // it. A comment in battle 5 silences battles 5 and 6; battle 7 may speak again.
    const int32_t battles = gs.stepvalues[BATTLES];
    // Not again right after a war it spoke about, and only a spoken comment counts.
    if (battles != gs.stepvalues[LASTWARCOMMENT] && battles != gs.stepvalues[LASTWARCOMMENT] + 1 &&
        comment(COMMENTWAR, seat1 < 2 ? 40 : seat1 < 6 ? 90 : 95))
      gs.stepvalues[LASTWARCOMMENT] = battles;
    gs.phasestate = 0;
    gs.subphase = SPWAR;
    return;
  }
  // More than one table card means a war was fought. 10 cards on the table give a level of 3 * 10
  // + 40 = 70.
  if (seat1 > 1) {
    const int32_t cards = seat1 + spieler[tablestack(2)].anz;
    comment(s.winner == 2 ? COMMENTWON : COMMENTLOST, 3 * cards + 40);
  }
  gs.phasestate = 1;
  gs.subphase = SPSHOW;
}

bool warfought() {
  for (int32_t p = 1; p <= players(); ++p)
    if (spieler[tablestack(p)].anz > 1) return true;
  return false;
}

void show(TTableRec& gs, TWarState& s) {
  // Stage 1 opens the cards after a war, stage 2 lets the human look, stage 3 collects. A plain
  // battle passes through all three without a prompt.
  int32_t& c = gs.phasestate;
  if (c == 1) {
    if (warfought()) {
      for (int32_t p = 1; p <= players(); ++p)
        for (int32_t j = 1; j <= FACEPOSITIONS; ++j) setfaceflag(p, j, true);
      for (int32_t p = 1; p <= players(); ++p)
        for (int32_t j = 1; j <= spieler[tablestack(p)].anz; ++j)
          movecard(tablestack(p), j, tablestack(p), j, false, fmImages, mkFixed20, 0, 0, 0);
      if (spieler[tablestack(1)].anz > 0) announce(tablestack(1), spieler[tablestack(1)].anz);
    }
    c = 2;
  } else if (c == 2) {
    if (warfought()) {
      // The prompt goes to seat 1, so the current seat is parked in the slot refill also uses. No
      // refill runs between this and SPASKED, which takes the seat back.
      setregioni(woSavedSeat, gs.akspieler);
      gs.akspieler = 1;
      cg->ask(LOOKPROMPT);
      return;
    }
    c = 3;
  } else {
    ++gs.stepvalues[BATTLES];
    c = 0;
    // The winner has to be judged before collect, since the comparison needs the cards on the
    // table.
    s.winner = warBattleWinner(seats());
    s.collected = collect(s.winner);
    gs.subphase = SPCOLLECTED;
  }
}

void warturn(TTableRec& gs) {
  int32_t& c = gs.phasestate;
  // Here phasestate counts the seats that have laid their war cards. Back at 0, it counts turned
  // cards again.
  if (c >= players()) {
    c = 0;
    gs.subphase = SPASK;
    return;
  }
  const int32_t seat = gs.akspieler;
  const int32_t left = spieler[drawpile(seat)].anz + spieler[wonpile(seat)].anz;
  // Asks for three cards to lay and one to turn, or for all the seat has left. Until the pile is
  // ready, the count and the seat stay as they are and the same seat is tried again.
  if (!refill(seat, std::min(4, left))) return;
  warcards(seat);
  ++c;
  gs.akspieler = nextseat(seat);
}

void playstep(TTableRec& gs, TWarState& s) {
  int32_t& c = gs.phasestate;
  // Checked before each step, so the end takes effect in this same call: the switch below already
  // sees SPCOLLECTED with STOVER.
  if (gameover(s) != 0 && !(gs.subphase == SPCOLLECTED && c == STOVER)) {
    gs.subphase = SPCOLLECTED;
    c = STOVER;
  }
  switch (gs.subphase) {
  case SPASK: cg->ask(TURNPROMPT); break;
  case SPASKED:
    // Both prompts come back through this subphase; the prompt code tells the look at a war, which
    // goes on to collecting, from a turn.
    if (gs.bl.promptcode == LOOKPROMPT) {
      gs.akspieler = std::clamp(regioni(woSavedSeat), 1, players());
      c = 3;
      gs.subphase = SPSHOW;
    } else gs.subphase = SPTURN;
    break;
  case SPTURN: {
    const int32_t seat = gs.akspieler;
    // A seat with nothing left to turn ends the turning, and the battle is judged on the cards
    // that lie there.
    if (spieler[drawpile(seat)].anz + spieler[wonpile(seat)].anz == 0) {
      c = players();
      gs.subphase = SPBATTLE;
    } else if (refill(seat, 1)) {
      turncard(seat);
      ++c;
      gs.subphase = SPBATTLE;
    }
    break;
  }
  case SPBATTLE:
    // Until both seats have turned, the next one is asked. The same branch opens a new battle,
    // because collecting leaves the count at 0.
    if (c >= players()) battle(gs, s);
    else {
      gs.akspieler = nextseat(gs.akspieler);
      gs.subphase = SPASK;
    }
    break;
  case SPSHOW: show(gs, s); break;
  case SPCOLLECTED:
    if (c == STOVER) {
      // Stored here because warStep skips its own store once the phase has changed.
      warStoreState(gs, s);
      return gameend(s);
    }
    // Both piles must be ready before the wars are credited. The subphase changes in the same
    // step, so repeated refill calls can't count a war twice.
    if (refill(1, 1) && refill(2, 1)) {
      if (s.collected > players()) s.wars[s.winner] += warWarsFor(s.collected, players());
      s.collected = 0;
      gs.subphase = SPBATTLE;
    }
    break;
  case SPWAR: warturn(gs); break;
  default: gs.subphase = SPASK; break;
  }
}

// Fills the table's rank lookup from warCardRank, so both follow one order.
void warSortKeys() {
  for (int32_t f = 1; f <= 4; ++f)
    for (int32_t t = 1; t <= 14; ++t) prltab[f][t] = warCardRank(TCard{uint8_t(t), uint8_t(f), 0});
}

void deal(TTableRec& gs) {
  TSpieler& stock = spieler[STOCK];
  const int32_t n = players(), size = stock.anz + 0;
  // The stock shrinks as seats are served, so shares come from the size noted at the first seat.
  // 52 cards give 26 each, and 54 with jokers give 27.
  const int32_t total = gs.stepvalues[2] > 0 ? gs.stepvalues[2] : size;
  if (gs.stepvalues[2] == 0) gs.stepvalues[2] = size; // the deck's size, kept while it is dealt
  // One seat is served per call: direction 2 goes from the last seat down, otherwise from seat 1
  // up.
  const int32_t seat = gs.dealdirection == 2 ? n - gs.phasestate : gs.phasestate + 1;
  const int32_t cards = total / n + (seat <= total % n ? 1 : 0);
  if (cards > 0 && stock.anz > 0) {
    gethand(seat, std::min(cards, stock.anz), 0, 0, STOCK, 0);
    announce(STOCK, stock.anz - std::min(cards, stock.anz) + 1);
  }
  if (++gs.phasestate >= n) {
    gs.phase = PHPLAY;
    gs.subphase = SPASK;
    gs.phasestate = 0;
    gs.stepvalues[1] = 0;
    gs.stepvalues[2] = 0;
    gs.akspieler = 1;
  }
}

} // namespace

void warStart(bool newmatch) {
  // The state is loaded before the table is set up and stored at the end, so a further game of the
  // match keeps its options while wars, winner and collected count start at 0.
  TWarState s = warLoadState(cg->gs);
  for (int32_t p = 1; p <= WARSEATS; ++p)
    for (int32_t j = 1; j <= FACEPOSITIONS; ++j) setfaceflag(p, j, true);
  if (newmatch) {
    cg->gs.stepvalues[BATTLES] = 0;
    warSortKeys();
    warReadPage(warpage ? warpage() : TWarPage{}, s);
    cg->playercount = anzspieler = WARSEATS;
  }
  cg->initgame();
  warSortKeys();
  for (int32_t st = 1; st <= 20; ++st) spieler[st].anz = shadowstack[st].anz = 0;
  for (int32_t& w : s.wars) w = 0;
  s.winner = 0;
  s.collected = 0;
  setregioni(woShuffleSteps, 0);
  cg->gs.stepvalues[1] = 0;
  cg->build52deck();
  TSpieler& stock = spieler[STOCK];
  if (s.jokers) {
    // The two jokers are appended to the finished deck, so the stock has to be shuffled again to
    // spread them.
    for (uint8_t f = 1; f <= 2; ++f) stock.k[++stock.anz].code = TCard{WARJOKER, f, 0};
    hand_fromdisplay(stock);
    shufflestack(stock);
  }
  cg->gs.phasestate = 0;
  // A new match draws its start seat; later games pass it on to the other seat.
  if (newmatch) cg->gs.startspieler = 1 + rndint(WARSEATS);
  else cg->gs.startspieler = cg->gs.startspieler % WARSEATS + 1;
  cg->gs.akspieler = cg->gs.startspieler;
  cg->gs.phase = PHNEW;
  cg->gs.subphase = 0;
  warStoreState(cg->gs, s);
}

void warStep(TTableRec& gs) {
  // One copy serves the whole step and is written back below, so helpers must change s rather than
  // these fields in the region.
  TWarState s = warLoadState(gs);
  switch (gs.phase) {
  case PHNEW:
    gs.phase = PHDEAL;
    gs.phasestate = 0;
    break;
  case PHDEAL: deal(gs); break;
  case PHPLAY:
    playstep(gs, s);
    if (gs.phase != PHPLAY) return;
    break;
  default: return;
  }
  warStoreState(gs, s);
  for (int32_t p = 1; p <= players(); ++p)
    controller::host().platetext(p, controller::host().fragment("f_war_wars") + " " + std::to_string(s.wars[p]));
}

void warRestore() {
  controller::restoretable(*cg);
  // Values kept outside the record are set again from the loaded table: the seat count, the shadow
  // stacks' places and the rank lookup.
  anzspieler = cg->playercount;
  for (int32_t st = 1; st <= 20; ++st) shadowstack[st].base = spieler[st].base;
  warSortKeys();
}

bool warListOver() {
  if (!cg) return false;
  const TWarState s = warLoadState(cg->gs);
  if (cg->gs.sheet.sheetrows >= s.rounds) return true;
  // 0 and NOLIMIT both stand for no points limit.
  if (s.points <= 0 || s.points == NOLIMIT) return false;
  for (int32_t p = 1; p <= players(); ++p)
    if (cg->gs.sheet.totals[p] >= s.points) return true;
  return false;
}

std::string warListHead() {
  if (!cg) return "";
  const TWarState s = warLoadState(cg->gs);
  const auto& f2 = controller::host().fragment2;
  const auto& f = controller::host().fragment;
  const int32_t games = cg->gs.sheet.sheetrows;
  // A points limit takes precedence in the heading, then a rounds limit; without either, only the
  // games played are counted.
  if (s.points > 0 && s.points != NOLIMIT) {
    int32_t best = 0;
    for (int32_t p = 1; p <= players(); ++p) best = std::max(best, cg->gs.sheet.totals[p]);
    return f2("f_dialog_spiellistepunkte", std::to_string(best), std::to_string(s.points));
  }
  if (s.rounds != NOLIMIT) return f2("f_dialog_spiellisterunden1", std::to_string(games), std::to_string(s.rounds));
  return std::to_string(games) + f(games == 1 ? "f_dialog_spielgespielt" : "f_dialog_spielegespielt");
}

std::string warListRow(int32_t) {
  if (!cg) return "";
  const auto& f = controller::host().fragment;
  // The row number is ignored: the text describes the last result.
  const controller::TGameResult& r = cg->lastresult;
  std::string text = controller::winnertext(r, players(), controller::host().playername, f);
  text += ".\r\r" + f("f_dialog_abrechnung") + ": ";
  for (int32_t p = 1; p <= players(); ++p)
    text += "\r" + controller::host().playername(p) + ": " + std::to_string(r.points[size_t(p)]) + " " + f("f_war_wars2");
  return text;
}

std::string warHighscore() {
  if (!cg) return "";
  // Only seat 1's total is entered. The file is written only if the score earned a place;
  // otherwise the text is empty.
  const int32_t score = cg->gs.sheet.totals[1];
  if (score <= 0) return "";
  const std::string name = controller::host().playername(1).substr(0, 100);
  const int32_t place = controller::inserthighscore(controller::highscores, gtWar, 1, score, name, false);
  if (place == 0) return "";
  controller::savehighscores(controller::highscores, framework::host.appdatadir());
  const auto& f = controller::host().fragment;
  return f("f_dialog_hs_habenplatz") + controller::ordinaltext(place, f) + f("f_dialog_hs_platz");
}

} // namespace games
