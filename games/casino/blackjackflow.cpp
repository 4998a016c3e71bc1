/*
 * Plays Blackjack and 17 und 4 as a state machine: a call of blackjackStep() does one small
 * action, such as asking a seat, dealing, or settling a bet. The position lies in the table
 * record's phase, subphase and phasestate, and the game's own values lie in a byte region that is
 * read into a TBjState copy, changed and stored back. Bets, results and who is still in the match
 * are kept in the poker state beside it. A round runs through PHNEW, PHMONEY, PHBETS, PHDEAL and
 * PHPLAY and ends in gameend(). blackjackStart() prepares a round before its first step,
 * blackjackRestore() does so after a load, and blackjackListOver() stores the totals that the
 * result texts and the highscore read.
 */
#include "games/casino/blackjackflow.h"

#include <algorithm>

#include "cardtable/cardpositions.h"
#include "cardtable/gtool.h"
#include "cardtable/moves.h"
#include "cardtable/plates.h"
#include "cardtable/skat_1.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/highscores.h"
#include "controller/host.h"
#include "controller/savegame.h"
#include "controller/soundcontainer.h"
#include "framework/achtung.h"
#include "framework/host.h"
#include "games/casino/blackjack.h"
#include "games/casino/blackjackki.h"
#include "games/casino/chipanim.h"
#include "games/casino/chipplaces.h"
#include "games/casino/pokerstate.h"

namespace games {

using namespace cardtable;

// Null until the settings page is connected; blackjackStart() and bjOptionsRefresh() then work
// with a default TBjPage.
TBjPage (*blackjackpage)(bool is17und4) = nullptr;
void (*blackjackpagerows)(bool is17und4, const TBjMoneyRows& rows) = nullptr;

namespace {

// ---- The region's layout ----

enum TBjOffset : int {
  // Byte offsets inside the region, so changing one moves data in stored games. The reveal flags
  // use 20 bytes a seat with seat and card counted from 1: seat 1, card 1 lies at 3147 + 20 + 1 =
  // 3168, right behind the four bytes of boDealer. The asserts below keep the neighbours from
  // overlapping.
  boRounds = 0, boStartMoney = 4, boMinBet = 8, boMaxBet = 12, boReset = 16, boDealerOpen = 17, boSeatsOpen = 18,
  boSoftDraw = 19, boDealerChange = 20, boTwoAces = 24, boDoubling = 25, boNewShoe = 26, boPacks = 28,
  boChipSet = 3152, boCurBet = 3156, boSeatOrder = 3160, boDealer = 3164, boReveal = 3147, boDealerTotal = 3288,
  boShoeReturn = 3292, boLastBet = 3296, boBjSeat = 3300, boSinceBj = 3304, boAnnSeat = 3308, boAnnText = 3312,
  boIs17und4 = 3463, boKeepShoe = 3464, boExchange = 3465, boCollected = 3468
};
static_assert(boPacks == TBlackjackRegion::DECKCOUNT && boIs17und4 == TBlackjackRegion::IS17UND4);
static_assert(boDealer == TBlackjackRegion::DEALER);
static_assert(boReveal + 20 * 1 + 1 == boDealer + 4 && boReveal + 20 * BJSEATS + BJREVEALS == boDealerTotal - 1);
static_assert(boAnnText + 1 + BJTEXTLEN == boIs17und4 && boCollected + 4 <= TBlackjackRegion::size);

// The values are not in playing order: a round goes 0, 2, 10, 1, 4.
enum : uint8_t { PHNEW = 0, PHDEAL = 1, PHMONEY = 2, PHPLAY = 4, PHBETS = 10 };
// What the current seat does next within PHBETS and PHPLAY. SPDECIDE starts a seat's turn, SPASKED
// waits for or holds its answer, SPDOUBLED draws the one card after doubling, SPSETTLE pays and
// clears the seat, and SPNEXT moves on.
enum : uint8_t { SPDOUBLED = 0, SPASKED = 3, SPDECIDE = 4, SPSETTLE = 6, SPNEXT = 8 };
// Values of phasestate during PHPLAY, compared by size as well as by equality. Below STEVAL the
// seats still draw, from STSEATS on they are compared with the dealer, and the count grows by one
// for a reveal and one for a comparison. It has to stay below STRETURN, which marks that the real
// value waits in stepvalues.
enum : int32_t { STPLAY = 1, STEVAL = 10, STDEALERSHOWN = 11, STSEATS = 20, STRETURN = 77, STOVER = 99 };
// Values of a seat's inmatch. A settled seat is finished for this round but still belongs to the
// match; blackjackStart() sets it back to playing.
enum : uint8_t { rbOut = 0, rbPlaying = 1, rbSettled = 2 };
constexpr int32_t SAVEDSTEP = 1;   // the step value holding the step counter while the shoe returns
constexpr int32_t ONEBYONE = 2;    // the dealing setting that deals card by card
constexpr int32_t BETPROMPT = 'j', PLAYPROMPT = 'k';
constexpr int32_t ANSWERDOUBLE = 'm', ANSWERCARD = 'K', ANSWERSTAND = '%';
enum : int32_t { vsBlackjack = 16, vsCard = 17, vsStand = 18, vsDouble = 19 };
constexpr int32_t APPLAUSE = 17;
constexpr float SETTLEDELAY = 2.0f;

int32_t players() { return cg->playercount; }

// ---- State ----

void putstring(TBlackjackRegion& r, int at, const std::string& s) {
  // Stored as a length byte followed by a fixed field. Longer text is cut, and the rest of the
  // field is zeroed so that nothing of an earlier, longer text stays behind.
  const size_t n = std::min(s.size(), size_t(BJTEXTLEN));
  r.set<uint8_t>(at, uint8_t(n));
  for (size_t i = 0; i < size_t(BJTEXTLEN); ++i) r.set<char>(at + 1 + int(i), i < n ? s[i] : '\0');
}

// The length byte can hold up to 255 but the field has 150 characters, so the length is limited
// before reading.
std::string getstring(const TBlackjackRegion& r, int at) {
  const size_t n = std::min<size_t>(r.get<uint8_t>(at), BJTEXTLEN);
  std::string s;
  for (size_t i = 0; i < n; ++i) s += r.get<char>(at + 1 + int(i));
  return s;
}

} // namespace

// Gives a detached copy: changes to it reach the game when bjStoreState() writes them back. A
// field added here needs its counterpart there, or it is lost at the next step.
TBjState bjLoadState(const TBlackjackRegion& r) {
  TBjState s;
  s.rounds = r.get<int32_t>(boRounds), s.startmoney = r.get<int32_t>(boStartMoney);
  s.minbet = r.get<int32_t>(boMinBet), s.maxbet = r.get<int32_t>(boMaxBet);
  s.dealeropen = r.get<uint8_t>(boDealerOpen), s.seatsopen = r.get<uint8_t>(boSeatsOpen);
  s.softdraw = r.get<uint8_t>(boSoftDraw), s.dealerchange = r.get<int32_t>(boDealerChange);
  s.twoaceswin = r.get<uint8_t>(boTwoAces), s.doubling = r.get<uint8_t>(boDoubling);
  s.newshoe = r.get<uint8_t>(boNewShoe), s.packs = r.get<int32_t>(boPacks);
  s.chipset = r.get<int32_t>(boChipSet), s.curbet = r.get<int32_t>(boCurBet), s.dealer = r.get<int32_t>(boDealer);
  for (int32_t p = 1; p <= BJSEATS; ++p)
    for (int32_t i = 1; i <= BJREVEALS; ++i) s.reveal[size_t(p)][size_t(i)] = r.get<uint8_t>(boReveal + 20 * p + i);
  s.dealertotal = r.get<int32_t>(boDealerTotal), s.shoereturn = r.get<uint8_t>(boShoeReturn);
  s.lastbet = r.get<int32_t>(boLastBet), s.bjseat = r.get<int32_t>(boBjSeat);
  s.sinceblackjack = r.get<int32_t>(boSinceBj), s.announceseat = r.get<int32_t>(boAnnSeat);
  s.announcement = getstring(r, boAnnText);
  s.is17und4 = r.get<uint8_t>(boIs17und4), s.keepshoe = r.get<uint8_t>(boKeepShoe);
  s.exchange = r.get<uint8_t>(boExchange), s.collected = r.get<int32_t>(boCollected);
  return s;
}

void bjStoreState(TBlackjackRegion& r, const TBjState& s) {
  r.set(boRounds, s.rounds), r.set(boStartMoney, s.startmoney), r.set(boMinBet, s.minbet), r.set(boMaxBet, s.maxbet);
  r.set(boDealerOpen, s.dealeropen), r.set(boSeatsOpen, s.seatsopen), r.set(boSoftDraw, s.softdraw);
  r.set(boDealerChange, s.dealerchange), r.set(boTwoAces, s.twoaceswin), r.set(boDoubling, s.doubling);
  r.set(boNewShoe, s.newshoe), r.set(boPacks, s.packs), r.set(boChipSet, s.chipset), r.set(boCurBet, s.curbet);
  // The seat order has no member in TBjState; its place in the region is filled with zero.
  r.set<int32_t>(boSeatOrder, 0), r.set(boDealer, s.dealer);
  for (int32_t p = 1; p <= BJSEATS; ++p)
    for (int32_t i = 1; i <= BJREVEALS; ++i) r.set(boReveal + 20 * p + i, s.reveal[size_t(p)][size_t(i)]);
  r.set(boDealerTotal, s.dealertotal), r.set(boShoeReturn, s.shoereturn), r.set(boLastBet, s.lastbet);
  r.set(boBjSeat, s.bjseat), r.set(boSinceBj, s.sinceblackjack), r.set(boAnnSeat, s.announceseat);
  putstring(r, boAnnText, s.announcement);
  r.set(boIs17und4, s.is17und4), r.set(boKeepShoe, s.keepshoe), r.set(boExchange, s.exchange);
  r.set(boCollected, s.collected);
}

// Turns the page's list positions, which count from 1, into game values and returns the number of
// players. Only the fields of the chosen game are set, so the others keep what they held;
// bjCanDouble() therefore also checks is17und4 and does not rely on doubling alone.
int32_t bjReadPage(const TBjPage& page, bool is17und4, TBjState& s) {
  s.rounds = bjOptionNumber(page.roundscaption);
  s.chipset = std::clamp(page.chipset, 1, 3);
  s.startmoney = bjStartMoney(page.startmoney);
  s.minbet = bjMinBetChoice(page.minbet, is17und4, 2);
  s.maxbet = bjMaxBetChoice(page.maxbet, is17und4, 20);
  s.packs = std::clamp(page.packs, 1, 3);
  s.newshoe = page.newshoe;
  if (is17und4) {
    s.dealeropen = s.seatsopen = 0;
    // The second, third and fourth entry mean 3, 5 and 10; any other entry gives -1.
    s.dealerchange = page.dealerchange == 2 ? 3 : page.dealerchange == 3 ? 5 : page.dealerchange == 4 ? 10 : -1;
    s.twoaceswin = page.twoaceswin;
  } else {
    // Entry 1 opens the second card of dealer and seats, entry 2 that of the seats only, and a
    // higher entry hides both.
    s.dealeropen = page.secondcard == 1;
    s.seatsopen = page.secondcard <= 2;
    s.softdraw = !page.nosoftdraw;
    s.doubling = page.doubling;
  }
  return std::clamp(page.players, 2, BJSEATS);
}

// Builds the list rows from the same choice functions bjReadPage() uses, in the same order, so row
// k shows the amount that picking entry k stands for. Blackjack gets one more maximum row than 17
// und 4, the text without a limit, after the five amounts.
TBjMoneyRows bjMoneyRows(bool is17und4, int32_t chipset, const std::string& nolimit) {
  constexpr int32_t STARTENTRIES = 4, MAXENTRIES = 5;
  const int32_t minentries = is17und4 ? 5 : 6;
  TBjMoneyRows r;
  const auto text = [chipset](int32_t units) { return pkMoneyText(units, false, chipset); };
  for (int32_t k = 1; k <= STARTENTRIES; ++k) r.startmoney.push_back(text(bjStartMoney(k)));
  for (int32_t k = 1; k <= minentries; ++k) r.minbet.push_back(text(bjMinBetChoice(k, is17und4, 0)));
  for (int32_t k = 1; k <= MAXENTRIES; ++k) r.maxbet.push_back(text(bjMaxBetChoice(k, is17und4, 0)));
  if (!is17und4) r.maxbet.push_back(nolimit);
  return r;
}

// The running game's state is left alone: the chip set reaches it when a match starts.
void bjOptionsRefresh(bool is17und4) {
  // The page's chip set is limited to the known sets before it picks the money texts, since a page
  // may deliver a position outside the list.
  const TBjPage page = blackjackpage ? blackjackpage(is17und4) : TBjPage{};
  const int32_t set = std::clamp(page.chipset, int32_t(csetCent), int32_t(csetDollar));
  if (blackjackpagerows)
    blackjackpagerows(is17und4, bjMoneyRows(is17und4, set, controller::host().fragment("f_unbegrenzt")));
}

// Needs a running game, as cg is not checked here. Two copies taken at the same time do not see
// each other's changes; the one stored last wins.
TBjState bjState() { return bjLoadState(cg->gs.blackjack); }
void bjSaveState(const TBjState& s) { bjStoreState(cg->gs.blackjack, s); }
bool bjIs17und4() { return cg && cg->gs.blackjack.is17und4() != 0; }
int32_t bjDealer() { return cg ? cg->gs.blackjack.dealer() : 0; }

// A seat outside the stacks gives an empty hand. The count is limited to HANDMAX so that the loop
// stays inside the card array.
TBjCards bjCards(int32_t seat) {
  TBjCards c;
  if (seat < 1 || seat > STACKCOUNT) return c;
  for (int32_t i = 1; i <= std::min(spieler[seat].anz, HANDMAX); ++i) c.push_back(spieler[seat].k[i].code);
  return c;
}

int32_t bjTotal(int32_t seat) { return bjHandValue(bjCards(seat), bjIs17und4()); }
// No balance is stored for a seat: its money is worked out from the chip places, so moving chips
// is what pays or charges it.
int32_t bjMoney(int32_t seat) { return pkSeatMoney(chipplaces, seat); }

// Settled seats count as in the match too, because any value other than rbOut passes.
bool bjInMatch(int32_t seat) {
  return cg && seat >= 1 && seat <= std::min(players(), BJSEATS) && cg->gs.poker.inmatch(seat) != 0;
}

int32_t bjCountInMatch() {
  int32_t n = 0;
  for (int32_t p = 1; p <= players(); ++p) n += bjInMatch(p) ? 1 : 0;
  return n;
}

// Settled seats do not count as left here, unlike in bjInMatch(). Once all seats but the dealer
// are bust and settled, play() uses this to end the round without the dealer drawing.
bool bjNoPlayerLeft() {
  for (int32_t p = 1; p <= players(); ++p)
    if (p != bjDealer() && cg->gs.poker.inmatch(p) == rbPlaying) return false;
  return true;
}

// Doubling needs Blackjack with the option on, at most two cards, and money for a second stake as
// large as the first. The prompt reads this to offer the choice, and answer() asks again before
// taking chips.
bool bjCanDouble() {
  if (!cg) return false;
  const TBjState b = bjState();
  const int32_t seat = cg->gs.akspieler;
  if (!b.doubling || b.is17und4 || seat < 1 || seat > BJSEATS) return false;
  return bjMoney(seat) >= pokerLoadState(cg->gs.poker).seats[seat].setsum && spieler[seat].anz <= 2;
}

// Applies the table's limits and the money of the seat to act; a seat outside the table counts as
// having none. Callers have to deal with a negative result: bets() raises it to 0 and
// blackjackBetArrow() ignores it.
int32_t bjClampSeatBet(int32_t amount) {
  const TBjState b = bjState();
  const int32_t seat = cg->gs.akspieler;
  return bjClampBet(amount, b.minbet, b.maxbet, seat >= 1 && seat <= BJSEATS ? bjMoney(seat) : 0);
}

// The weakest of seats 2 and up decides the level: strengths 3, 1 and 2 give 1. Without opponents
// it is 3. The result lies between 1 and 3, which blackjackMatchText() relies on as an index.
int32_t bjMinLevel() {
  if (players() < 2) return 3;
  int32_t low = 3;
  for (int32_t p = 2; p <= players(); ++p) low = std::min(low, cg->gs.seatsettings[p][TTableRec::STRENGTH]);
  return std::clamp(low, 1, 3);
}

namespace {

// ---- Seats ----

// The n-th seat after (before) the current one; in the round's phases only seats in the match.
int32_t walk(int32_t n, int32_t dir) {
  const uint8_t ph = cg->gs.phase;
  const bool roundonly = ph == PHDEAL || ph == PHPLAY || ph == PHBETS;
  int32_t seat = cg->gs.akspieler;
  for (int32_t k = 0; k < n; ++k)
    for (int32_t tries = 0; tries < players(); ++tries) {
      // Steps around the table with seats counted from 1. With five players, seat 5 forward gives
      // (4 + 1 + 5) % 5 + 1 = 1, and seat 1 backward gives (0 - 1 + 5) % 5 + 1 = 5. The limit on
      // tries ends the search even if no seat is in the match.
      seat = (seat - 1 + dir + players()) % players() + 1;
      if (!roundonly || cg->gs.poker.inmatch(seat) != rbOut) break;
    }
  return seat;
}

void advance() { cg->gs.akspieler = walk(1, 1); }
// The dealing direction applies to start money and cards only; bets and play go upwards through
// advance().
void advancedealing() { cg->gs.akspieler = walk(1, cg->gs.dealdirection == 2 ? -1 : 1); }
bool fastdealing() { return cg->gs.dealstyle != ONEBYONE; }

// On past the settled seats, stopping at the dealer.
void advancepastsettled(const TBjState& b) {
  // advance() already skips seats out of the match during play. The loop is bounded by the number
  // of players, so it ends even without a seat to stop at.
  for (int32_t k = 0; k < players(); ++k) {
    advance();
    const int32_t seat = cg->gs.akspieler;
    if (seat == b.dealer || cg->gs.poker.inmatch(seat) != rbSettled) return;
  }
}

void bubble(int32_t seat, const std::string& text, int32_t situation) {
  if (::soundcontainer) ::soundcontainer->speak(text, seat, situation, false);
}

std::string fragment(const std::string& key) { return controller::host().fragment(key); }
std::string money(const TBjState& b, int32_t amount) { return pkMoneyText(amount, false, b.chipset); }

// Amounts of zero or less start no flight, so callers need not check for an empty bet.
void chipmove(int32_t from, int32_t to, int32_t amount, int32_t mode) {
  if (amount > 0) chipanimation.addmove(from, to, amount, false, mode);
}

void announce(int32_t stack, int32_t index) {
  cg->gs.lastmovestack = int16_t(stack);
  cg->gs.lastmoveindex = int16_t(index);
  cg->gs.pendingmove = 3;
}

// With an empty shoe it reports the fact and starts no move, while the caller still goes on to its
// next subphase.
void drawcard(int32_t seat) {
  if (spieler[BJSHOE].anz < 1) {
    framework::achtung("ACHTUNG! blackjack: der Stapel ist leer");
    return;
  }
  gethand(seat, 1, 0, 0, BJSHOE, 0);
  announce(BJSHOE, spieler[BJSHOE].anz);
}

// The index of the last card the table shows face down, 0 when none.
bool cardopen(const TBjState& b, int32_t seat, int32_t index) {
  // The same rule as bjCardOpen(), but read from the caller's copy, so a reveal flag just set
  // counts before it is stored. Only the second card can lie hidden; an index or seat out of range
  // counts as not open.
  if (seat < 1 || seat > std::min(players(), BJSEATS) || index < 1 || index > 15) return false;
  if (index != 2) return true;
  const bool open = seat == b.dealer ? b.dealeropen : b.seatsopen;
  return open || b.reveal[size_t(seat)][2] != 0;
}

// For a seat at the table with up to 15 cards the result is 2 or 0, since no other card can be
// hidden.
int32_t lasthidden(const TBjState& b, int32_t seat) {
  for (int32_t i = spieler[seat].anz; i >= 1; --i)
    if (!cardopen(b, seat, i)) return i;
  return 0;
}

// The current seat's face-down card turns up; true when moves started.
bool reveal(TBjState& b) {
  // Moves the hidden card and those after it onto their own places. In a hand of three with card 2
  // hidden, card 2 turns over and card 3 is only laid again on top of it. Returning false tells
  // decide() that nothing has to be shown and it can ask at once.
  const int32_t seat = cg->gs.akspieler, i = lasthidden(b, seat);
  if (i == 0) return false;
  const int32_t n = spieler[seat].anz;
  for (int32_t j = i; j <= n; ++j) {
    const bool down = !cardopen(b, seat, j);
    if (down) b.reveal[size_t(seat)][size_t(std::min(j, BJREVEALS))] = 1;
    bjSaveState(b); // the table asks the face of the target as the move starts
    const uint8_t kind = !down ? mkRearrange : b.is17und4 && seat != b.dealer ? mkFixed19 : mkFixed18;
    movecard(seat, j, seat, j, true, fmImages, kind, 0, 0, 0);
  }
  announce(seat, n);
  return true;
}

// ---- Round start ----

void buildshoe(TBjState& b) {
  // Used for the first shoe of a match and whenever a round starts with a fresh one. The count of
  // collected cards starts again at 0, and the computer players are told the new size because what
  // they noted about the old shoe no longer holds.
  cg->packcount = b.packs;
  cg->gs.blackjack.setdeckcount(b.packs);
  TSpieler& shoe = spieler[BJSHOE];
  shoe.anz = b.is17und4 ? makedeck32() : makedeck52();
  hand_fromdisplay(shoe);
  hand_todisplay(shoe);
  shufflestock();
  b.collected = 0;
  bjKIInitDeck(shoe.anz);
}

void newmatchseats(TBjState& b) {
  const int32_t n = players();
  b.lastbet = b.minbet;
  // Puts the dealer about opposite seat 1: two or three players give seat 2, four or five give
  // seat 3, six give seat 4. With at least two players, seat 1 is never the dealer.
  b.dealer = n / 2 + 1;
  b.shoereturn = 0;
  b.announceseat = 0;
  b.reveal = {};
  const TBankFill fill{true, b.startmoney, n};
  for (int32_t p = 1; p <= CHIPPLACES; ++p) pkInitChipPlace(chipplaces, p, p != CPBANK, fill, false);
  TPokerState s = pokerLoadState(cg->gs.poker);
  for (int32_t p = 1; p <= PKSEATS; ++p) {
    TPokerSeat& t = s.seats[p];
    t = TPokerSeat{};
    t.inmatch = p <= n ? rbPlaying : rbOut;
    t.state = psWaiting;
  }
  pokerStoreState(cg->gs.poker, s);
  // The shoe is left out because buildshoe() has filled it before this runs.
  for (int32_t st = 1; st <= 16; ++st)
    if (st != BJSHOE) spieler[st].anz = shadowstack[st].anz = 0;
}

// Seats below the minimum bet leave the match (atend: only their final places are given).
void eliminate(bool atend) {
  const TBjState b = bjState();
  TPokerState s = pokerLoadState(cg->gs.poker);
  int32_t broke = 0;
  for (int32_t p = 1; p <= players(); ++p) broke += bjMoney(p) < b.minbet && s.seats[p].inmatch != rbOut ? 1 : 0;
  // Seats that go broke together share a place right behind those who stay: five in the match with
  // two broke gives 5 + 1 - 2 = 4 for both. Seats that left earlier keep the place they were
  // given.
  const int32_t place = bjCountInMatch() + 1 - broke;
  for (int32_t p = 1; p <= players(); ++p) {
    TPokerSeat& t = s.seats[p];
    if (p == b.dealer || bjMoney(p) >= b.minbet) continue;
    if (t.inmatch != rbOut) t.place = place;
    // At the end of the match the seats stay marked as in, because blackjackListOver() counts them
    // afterwards to find the human's place.
    if (atend) continue;
    if (t.inmatch != rbOut) t.outinround = cg->gs.sheet.sheetrows;
    t.inmatch = rbOut;
  }
  pokerStoreState(cg->gs.poker, s);
}

TChipFacts chipfacts() {
  TChipFacts f;
  // The hook stays connected after the match, so it has to answer with plain defaults when no game
  // or another one is running.
  if (!cg || cg->gametype != gtBlackjack) return f;
  const TBjState b = bjState();
  f.chipgame = true;
  f.players = players();
  f.startswhileflying = cg->gs.phase == PHMONEY;
  f.centchips = b.chipset == csetCent;
  f.chipset = b.chipset;
  f.speed = float(envparam.cardspeed);
  return f;
}

// Function pointers are no part of a saved game, so both a start and a restore have to set them.
void connectchips() {
  chipgame.facts = chipfacts;
  chipgame.texts = [](float) {};
  chipgame.inmatch = [](int32_t seat) { return bjInMatch(seat); };
}

} // namespace

// Begins a round, and with newmatch also the match: settings, chips and seats are then set up
// anew. The state is stored before initgame() and again before eliminate(), which loads its own
// copy and would otherwise work with old values.
void blackjackStart(bool newmatch) {
  TBjState b = bjState();
  b.is17und4 = cg->gs.blackjack.is17und4();
  if (newmatch) {
    b.sinceblackjack = 0;
    b.collected = 0;
    const TBjPage page = blackjackpage ? blackjackpage(b.is17und4) : TBjPage{};
    cg->playercount = anzspieler = bjReadPage(page, b.is17und4, b);
  }
  chipanimation.reset();
  connectchips();
  bjSaveState(b);
  cg->packcount = b.packs;
  cg->initgame();
  // The shoe is kept unless the option asks for a new one each round or enough cards have been
  // collected since it was built. bets() reads the flag again to decide whether shuffling is
  // shown.
  b.keepshoe = !(b.newshoe || b.collected >= BJNEWSHOEAFTER);
  if (newmatch || !b.keepshoe) {
    if (!newmatch) spieler[BJSHOE].anz = 0;
    buildshoe(b);
  }
  if (newmatch) {
    bjKIInitDeck(spieler[BJSHOE].anz);
    newmatchseats(b);
  }
  TPokerState s = pokerLoadState(cg->gs.poker);
  for (int32_t p = 1; p <= players(); ++p) {
    TPokerSeat& t = s.seats[p];
    if (t.inmatch != rbOut) t.inmatch = rbPlaying, t.allin = 0, t.setsum = 0, t.won = 0, t.potnumber = 0;
    b.reveal[size_t(p)] = {};
  }
  pokerStoreState(cg->gs.poker, s);
  // Counts the rounds since a Blackjack. It reads the seat noted in the round before, so it must
  // run before bjseat is cleared below.
  if (!newmatch) b.sinceblackjack = b.bjseat < 1 ? b.sinceblackjack + 1 : 0;
  b.bjseat = 0;
  b.announceseat = 0;
  bjSaveState(b);
  if (!newmatch) eliminate(false);
  cg->gs.phase = PHNEW;
  cg->gs.phasestate = 0;
  cg->gs.subphase = 0;
}

namespace {

// ---- Phases 0, 2, 10 and 1: start money, bets, the deal ----

void newround(TTableRec& gs, const TBjState& b) {
  // Starting at the dealer makes the next seat in order the first to be served. Only the first
  // round of a match hands out start money; later ones set the counter past the last seat, so
  // startmoney() goes straight to the bets.
  gs.akspieler = b.dealer;
  gs.phasestate = gs.sheet.sheetrows == 0 ? 0 : players() + 1;
  gs.phase = PHMONEY;
}

// The counter also includes the dealer, who gets no chips. With four players dealt one by one,
// four steps bring it to 4, a fifth passes without a payment, and the sixth opens the bets. Fast
// dealing starts all payments in one step.
void startmoney(TTableRec& gs, const TBjState& b) {
  int32_t& c = gs.phasestate;
  if (c > players()) {
    gs.subphase = SPDECIDE;
    gs.akspieler = b.dealer;
    advance();
    c = 0;
    gs.stepvalues[SAVEDSTEP] = 0;
    gs.phase = PHBETS;
    return;
  }
  if (c == players()) {
    ++c;
    return;
  }
  const int32_t todo = fastdealing() ? players() - c : 1;
  for (int32_t k = 0; k < todo; ++k) {
    advancedealing();
    ++c;
    if (gs.akspieler != b.dealer) chipmove(CPBANK, gs.akspieler, b.startmoney, mmSpread);
  }
}

// Takes two steps a seat: the first suggests a bet and asks, the second books the answer. The
// betting began behind the dealer, so reaching the dealer means all others have bet.
void bets(TTableRec& gs, TBjState& b) {
  const int32_t seat = gs.akspieler;
  if (gs.subphase == SPDECIDE && seat == b.dealer) {
    // A negative counter is the number of shuffle passes still to show: none for a kept shoe, one
    // with fast dealing, three when dealing card by card.
    gs.phasestate = b.keepshoe ? 0 : fastdealing() ? -1 : -3;
    gs.akspieler = b.dealer;
    gs.phase = PHDEAL;
    return;
  }
  if (gs.subphase == SPDECIDE) {
    // The suggestion is stored before asking because prompt, bet arrows and computer players work
    // on the stored state, not on this copy.
    b.curbet = std::max(0, bjClampSeatBet(b.lastbet));
    bjSaveState(b);
    cg->ask(BETPROMPT);
    return;
  }
  if (gs.subphase != SPASKED) return;
  // A click on a chip stack is no bet: the seat is asked again.
  if (gs.res_kind == controller::akChip) return cg->ask(BETPROMPT);
  if (gs.res_kind != controller::akChoice) return;
  b = bjState(); // the computer player or the bet arrows set the bet
  // Limited again because the stored bet may have been changed since the question was asked.
  const int32_t bet = std::max(0, bjClampSeatBet(b.curbet));
  bubble(seat, fragment("f_blackjack_setzt") + money(b, bet), 0);
  chipmove(seat, seat + CPBETAREA, bet, mmLargest);
  TPokerState s = pokerLoadState(cg->gs.poker);
  s.seats[seat].setsum = bet;
  pokerStoreState(cg->gs.poker, s);
  if (seat == 1) b.lastbet = bet;
  advance();
  ++gs.phasestate;
  gs.subphase = SPDECIDE;
}

// The shoe's cards lift and settle in place, one pass a step.
void shufflepass(TTableRec& gs) {
  // One random value serves the whole pass, so its cards swing alike. The base alternates: passes
  // -3 and -1 use 1.27, pass -2 uses 1.57.
  const float r = float(rnd());
  const int32_t n = spieler[BJSHOE].anz;
  for (int32_t j = 1; j <= n; ++j) {
    movecard(BJSHOE, j, BJSHOE, j, false, fmShuffle, mkTake, 0, 0, 0);
    spieler[BJSHOE].k[j].flight.swing = r * 0.4f + ((-gs.phasestate) % 2 == 1 ? 1.27f : 1.57f);
  }
  if (n > 0) announce(BJSHOE, n);
  ++gs.phasestate;
}

// In 17 und 4 the dealer is dealt one card only.
int32_t cardsfor(const TBjState& b, int32_t seat) { return b.is17und4 && seat == b.dealer ? 1 : 2; }

// Starts the whole deal in one step. The offset counts the cards already given to earlier seats,
// so with two cards each the hands start at 0, 2 and 4, and a short shoe gives what is left. A
// hand with a hidden card holds up the next one longer, 0.35 instead of 0.15.
void dealall(TTableRec& gs, const TBjState& b) {
  const int32_t m = bjCountInMatch();
  int32_t offset = 0, dealt = 0;
  float delay = 0;
  for (int32_t k = 0; k < m; ++k) {
    advancedealing();
    const int32_t seat = gs.akspieler, g = std::min(cardsfor(b, seat), spieler[BJSHOE].anz - offset);
    if (g <= 0) break;
    gethand(seat, g, offset, delay, BJSHOE, 0);
    offset += g, dealt += g;
    const bool hidden = !cardopen(b, seat, 2) || (b.is17und4 && seat == 1);
    delay += hidden ? 0.35f : 0.15f;
  }
  if (dealt > 0) announce(BJSHOE, spieler[BJSHOE].anz - dealt + 1);
  gs.phasestate += 2 * m;
}

// Negative counts shuffle, counts below two for each seat in the match deal, and then play begins
// behind the dealer. In 17 und 4 the dealer's second turn passes without a card but is still
// counted.
void deal(TTableRec& gs, const TBjState& b) {
  const int32_t m = bjCountInMatch();
  if (gs.phasestate < 0) return shufflepass(gs);
  if (gs.phasestate < 2 * m) {
    if (fastdealing()) return dealall(gs, b);
    advancedealing();
    ++gs.phasestate;
    const int32_t seat = gs.akspieler;
    if (!(b.is17und4 && seat == b.dealer && spieler[seat].anz >= 1)) drawcard(seat);
    return;
  }
  gs.phasestate = STPLAY;
  gs.subphase = SPDECIDE;
  gs.akspieler = b.dealer;
  advance();
  gs.phase = PHPLAY;
}

// ---- Phase 4: evaluation and settlement ----

void compare(TTableRec& gs, TBjState& b) {
  // Finds the result but moves no chips; settle() does that from won and potnumber. It relies on
  // evaluate() having stored the dealer's total before.
  const int32_t seat = gs.akspieler;
  TPokerState s = pokerLoadState(cg->gs.poker);
  TPokerSeat& t = s.seats[seat];
  const TBjHand hand = bjHandOf(bjCards(seat), b.is17und4);
  TBjHand dealer;
  dealer.total = b.dealertotal;
  dealer.blackjack = bjIsBlackjack(bjCards(b.dealer), b.is17und4);
  const TBjOutcome o = bjCompare(hand, dealer, t.setsum, b.is17und4, b.twoaceswin);
  const char* key = o.result == bjWon ? "f_blackjack_win" : o.result == bjPush ? "f_blackjack_unentschieden"
                                                                                : "f_blackjack_lose";
  if (o.result == bjWon && seat == 1 && ::soundcontainer) ::soundcontainer->effect(APPLAUSE, 0, 0);
  // Cut to the length the region can hold. The seat number set next makes play() speak the text
  // one step before the seat is settled.
  b.announcement = fragment(key).substr(0, BJTEXTLEN);
  b.announceseat = seat;
  t.won = o.won;
  t.potnumber = o.result;
  pokerStoreState(cg->gs.poker, s);
  // bjKIComment() takes no arguments, so the result has to be stored in both states before it is
  // called.
  bjSaveState(b);
  bjKIComment();
  if (hand.blackjack) b.bjseat = seat;
  gs.subphase = SPSETTLE;
  ++gs.phasestate;
}

// The seat's cards go onto the shoe; the next step slides them under it.
void collect(int32_t seat, float delay, TBjState& b) {
  // Cards leave from the last to the first: with three cards and 40 in the shoe, card 3 goes to
  // place 41, card 2 to 42 and card 1 to 43, each 0.35 later than the one before.
  const int32_t n = spieler[seat].anz, top = spieler[BJSHOE].anz;
  if (b.is17und4 && seat != b.dealer && seat != 1 && cg->gs.phasestate > STSEATS - 1)
    for (int32_t i = 1; i <= n / 2; ++i) {
      // Both stacks are swapped the same way so that the table's cards and their shadow copies
      // keep matching.
      std::swap(spieler[seat].k[i].code, spieler[seat].k[n + 1 - i].code);
      std::swap(shadowstack[seat].k[i].code, shadowstack[seat].k[n + 1 - i].code);
    }
  for (int32_t k = 0; k < n; ++k)
    movecard(seat, n - k, BJSHOE, top + k + 1, true, fmFromStock, mkTransfer, float(k) * 0.35f + 0.3f + delay, 0, 0);
  b.collected += n;
  // Fits the count into its byte. Any value above 0 makes stepphases() run returnshoe() before the
  // game goes on.
  b.shoereturn = uint8_t(std::min(n, 255));
  if (n > 0) announce(seat, 1);
}

// Serves two moments. Before the evaluation it is reached by a seat that went bust, which loses
// its bet at once; afterwards it pays what compare() found. For the dealer it only collects the
// cards.
void settle(TTableRec& gs, TBjState& b) {
  const int32_t seat = gs.akspieler, c = gs.phasestate;
  TPokerState s = pokerLoadState(cg->gs.poker);
  TPokerSeat& t = s.seats[seat];
  float delay = 0;
  if (seat != b.dealer) {
    const int32_t bet = t.setsum;
    if (c <= STEVAL - 1) t.won = -bet, t.potnumber = bjLost;
    if (t.potnumber == bjLost) chipmove(seat + CPBETAREA, CPBANK, bet, mmSingle);
    else {
      // A winner gets the winnings from the bank and the own stake back: a bet of 10 won at 10
      // moves 10 from each. A draw returns just the stake.
      if (t.potnumber == bjWon) chipmove(CPBANK, seat, t.won, mmSingle);
      chipmove(seat + CPBETAREA, seat, bet, mmSingle);
    }
    t.inmatch = rbSettled;
    if (c > STEVAL - 1) delay = SETTLEDELAY;
  }
  pokerStoreState(cg->gs.poker, s);
  collect(seat, delay, b);
  // During the evaluation the next unsettled seat follows directly; while seats still draw, play()
  // moves on through SPNEXT.
  if (c > STEVAL) {
    advancepastsettled(b);
    gs.subphase = SPDECIDE;
  } else gs.subphase = SPNEXT;
}

// The cards just collected slide under the shoe.
void returnshoe(TTableRec& gs, TBjState& b) {
  // Turns the order so that the last k cards come first: a b c d e with k = 2 becomes d e a b c.
  // Draws come from the end, so used cards return only after the rest. Only the card codes move,
  // the places stay.
  TSpieler& shoe = spieler[BJSHOE];
  const int32_t k = std::min<int32_t>(b.shoereturn, shoe.anz);
  std::vector<TCard> codes;
  for (int32_t i = shoe.anz - k + 1; i <= shoe.anz; ++i) codes.push_back(shoe.k[i].code);
  for (int32_t i = 1; i <= shoe.anz - k; ++i) codes.push_back(shoe.k[i].code);
  for (int32_t i = 1; i <= shoe.anz; ++i) shoe.k[i].code = codes[size_t(i - 1)];
  b.shoereturn = 0;
  // play() puts the saved counter back once the shoe is done; until then STRETURN stands in its
  // place.
  gs.stepvalues[SAVEDSTEP] = gs.phasestate;
  gs.phasestate = STRETURN;
}

// The dealer's points are the opposite of all others together: +20, -10 and -30 give the dealer
// +20. The seat with the highest gain wins, the lower number on a tie. The dealer wins only if
// nobody gained and the seats lost overall; if all drew, the winner stays 0.
void roundend(TTableRec& gs) {
  const TPokerState s = pokerLoadState(cg->gs.poker);
  const int32_t dealer = bjDealer();
  controller::TGameResult result;
  result.kind = controller::rkPlayed;
  int32_t sum = 0, best = 0;
  result.winner = 0;
  for (int32_t p = 1; p <= players(); ++p) {
    if (p == dealer) continue;
    result.points[size_t(p)] = s.seats[p].won;
    sum += s.seats[p].won;
    if (s.seats[p].won > best) best = s.seats[p].won, result.winner = p;
  }
  result.points[size_t(dealer)] = -sum;
  if (result.winner == 0 && sum < 0) result.winner = dealer;
  cg->setgamemode(2);
  (void)gs;
  cg->gameend(result, false);
}

// The seat decides; the dealer of Blackjack follows its rule.
void decide(TTableRec& gs, TBjState& b) {
  // In 17 und 4 the dealer plays like a seat but turns the hidden card up first, which takes a
  // step of its own before the question. In Blackjack the dealer is not asked.
  const int32_t seat = gs.akspieler, total = bjTotal(seat);
  if (seat == b.dealer && b.is17und4 && total <= BJTWENTYONE) {
    if (!reveal(b)) cg->ask(PLAYPROMPT);
    return;
  }
  if (seat == b.dealer) {
    if (b.is17und4 || !bjDealerDraws(bjCards(seat), b.softdraw)) {
      gs.phasestate = STEVAL;
      return;
    }
    // Writes the dealer's draw as if a prompt had been answered, so answer() handles it in the
    // next step like any other card.
    gs.subphase = SPASKED;
    gs.res_kind = controller::akChoice;
    gs.res_ii = ANSWERCARD;
    return;
  }
  // Checked before the doubling rule below, so a doubled hand that goes bust is settled at once as
  // well.
  if (total > BJTWENTYONE) {
    bubble(seat, fragment("f_blackjack_bust"), 0);
    gs.subphase = SPSETTLE;
    return;
  }
  const TPokerState s = pokerLoadState(cg->gs.poker);
  // A doubled hand gets exactly one more card; with the third card on the table its turn is over
  // without a question.
  if (s.seats[seat].allin && spieler[seat].anz >= 3) {
    gs.subphase = SPNEXT;
    return;
  }
  cg->ask(PLAYPROMPT);
}

void answer(TTableRec& gs, TBjState& b) {
  if (gs.res_kind == controller::akChip) return cg->ask(PLAYPROMPT);
  if (gs.res_kind != controller::akChoice) return;
  const int32_t seat = gs.akspieler;
  switch (gs.res_ii) {
  case ANSWERDOUBLE: {
    if (!bjCanDouble()) return cg->ask(PLAYPROMPT); // an answer the prompt never offered
    TPokerState s = pokerLoadState(cg->gs.poker);
    TPokerSeat& t = s.seats[seat];
    // The extra stake is moved before the sum is doubled: a bet of 10 sends 10 more and is then
    // booked as 20. SPDOUBLED makes play() draw the single card in the next step.
    chipmove(seat, seat + CPBETAREA, t.setsum, mmLargest);
    t.setsum *= 2;
    t.allin = 1;
    pokerStoreState(cg->gs.poker, s);
    bubble(seat, fragment("f_blackjack_verdoppelt"), vsDouble);
    gs.subphase = SPDOUBLED;
    return;
  }
  case ANSWERCARD:
    bubble(seat, fragment("f_blackjack_karte"), vsCard);
    drawcard(seat);
    gs.subphase = SPDECIDE;
    return;
  case ANSWERSTAND:
    bubble(seat, fragment("f_blackjack_keinekarte"), vsStand);
    // The dealer plays last, so standing in 17 und 4 starts the evaluation and not the next seat.
    if (b.is17und4 && seat == b.dealer) gs.phasestate = STEVAL, gs.subphase = SPDECIDE;
    else gs.subphase = SPNEXT;
    return;
  default: return;
  }
}

// Goes one step at a time: the dealer's card turns up, the total is announced and stored, then the
// seats follow in turn. A seat with a hidden card needs one step to show it and another to be
// compared.
void evaluate(TTableRec& gs, TBjState& b) {
  const int32_t seat = gs.akspieler;
  if (seat == b.dealer && gs.phasestate == STEVAL) {
    reveal(b);
    if (bjIsBlackjack(bjCards(seat), b.is17und4)) bubble(seat, fragment("f_blackjack_blackjack"), vsBlackjack);
    gs.phasestate = STDEALERSHOWN;
    return;
  }
  if (seat == b.dealer) {
    b.dealertotal = bjTotal(seat);
    std::string text = fragment("f_blackjack_bust");
    if (b.dealertotal <= BJTWENTYONE)
      text = fragment("f_blackjack_dealerhat") + (bjIsBlackjack(bjCards(seat), b.is17und4)
                                                       ? fragment("f_blackjack_blackjack")
                                                       : std::to_string(b.dealertotal) + fragment("f_dialog_punkte"));
    bubble(seat, text, 0);
    gs.phasestate = STSEATS;
    advancepastsettled(b);
    return;
  }
  if (lasthidden(b, seat) > 0) {
    reveal(b);
    ++gs.phasestate;
    return;
  }
  compare(gs, b);
}

// Takes one branch a step, and their order matters. After a bust at count 1, for example, the
// shoe's return sets 77 with SPNEXT pending: the first step advances, the second restores 1, and
// only then is the next seat asked. The helpers change the copy b, which is stored at the end.
void play(TTableRec& gs, TBjState& b) {
  int32_t& c = gs.phasestate;
  const int32_t seat = gs.akspieler;
  if (c == STRETURN && gs.subphase != SPNEXT) {
    c = gs.stepvalues[SAVEDSTEP];
    gs.subphase = SPDECIDE;
  } else if (gs.subphase == SPNEXT) {
    advance();
    gs.subphase = SPDECIDE;
  } else if (gs.subphase == SPSETTLE && b.announceseat > 0) {
    // The result is spoken first and the subphase stays SPSETTLE, so the chips move in the
    // following step.
    bubble(b.announceseat, b.announcement, 0);
    b.announceseat = 0;
  } else if (gs.subphase == SPDOUBLED) {
    drawcard(seat);
    ++gs.stepvalues[SAVEDSTEP];
    gs.subphase = SPDECIDE;
  } else if (c == STOVER && gs.subphase != SPSETTLE) {
    // Leaving here skips the store at the end of the function, so the copy is saved first.
    bjSaveState(b);
    return roundend(gs);
  } else if (c >= STSEATS && seat == b.dealer && gs.subphase != SPSETTLE) {
    gs.subphase = SPSETTLE;
    c = STOVER;
  } else if (gs.subphase != SPSETTLE && bjNoPlayerLeft()) {
    gs.subphase = SPSETTLE;
    c = STOVER;
  } else if (c >= STEVAL && gs.subphase != SPSETTLE) {
    evaluate(gs, b);
  } else if (gs.subphase == SPASKED) {
    answer(gs, b);
  } else if (gs.subphase == SPSETTLE) {
    settle(gs, b);
  } else if (gs.subphase == SPDECIDE) {
    decide(gs, b);
  }
  bjSaveState(b);
}

// Tells whether exchange moves were really queued. Going by needsexchange() alone would hold the
// game up if the wish for an exchange stayed but no move came of it.
bool tidystacks() {
  if (!chipanimation.needsexchange(players())) return false;
  const int32_t before = chipanimation.pendingcount();
  chipanimation.lowterminatenew(players());
  return chipanimation.pendingcount() > before;
}

} // namespace

namespace {

// Cards lying on the shoe are put under it before anything else, so no draw can take them. Next
// come chip exchanges, and only a step with neither reaches the phase.
void stepphases(TTableRec& gs) {
  TBjState b = bjState();
  b.exchange = chipanimation.needsexchange(players());
  if (b.shoereturn > 0) {
    returnshoe(gs, b);
    bjSaveState(b);
    return;
  }
  bjSaveState(b);
  if (tidystacks()) return;
  switch (gs.phase) {
  case PHNEW: newround(gs, b); break;
  case PHMONEY: startmoney(gs, b); break;
  case PHBETS: bets(gs, b); break;
  case PHDEAL: deal(gs, b); break;
  case PHPLAY: return play(gs, b);
  default: return;
  }
  // While a prompt is open this copy may be out of date, since the bet arrows write the stored
  // state themselves; saving it would undo their change. bets() has stored its own values before
  // asking.
  if (gs.inputstate != controller::isAwaiting) bjSaveState(b);
}

// While the round is played the seat to act shows the turn picture; between the rounds none.
void turnmarkers(const TTableRec& gs) {
  const int32_t seat = gs.akspieler;
  const bool playing = gs.phase == PHPLAY;
  for (int32_t p = 1; p <= players(); ++p)
    if (p != seat || !playing) controller::host().platepicture(p, 0);
  if (playing && seat >= 1 && seat <= players()) controller::host().platepicture(seat, plateturnpicture);
}

} // namespace

void blackjackStep(TTableRec& gs) {
  stepphases(gs);
  turnmarkers(gs);
}

// The chip animations and hooks are set up first, then the table is rebuilt from the record. Hands
// are laid by the same rule as in play, so a second card already revealed comes back face up.
void blackjackRestore() {
  chipanimation.reset();
  connectchips();
  controller::restoretable(*cg);
  anzspieler = cg->playercount;
  for (int32_t st = 1; st <= 20; ++st) shadowstack[st].base = spieler[st].base;
  const TBjState b = bjState();
  for (int32_t p = 1; p <= players(); ++p)
    for (int32_t i = 1; i <= spieler[p].anz; ++i) placecards(p, i, 1, cardopen(b, p, i) ? PLACEOPEN : PLACECLOSED, 0);
}

bool blackjackListOver() {
  if (!cg) return false;
  TBjState b = bjState();
  TPokerState s = pokerLoadState(cg->gs.poker);
  // The totals are kept here for the list head, the match text and the highscore, which read them
  // later without counting chips again.
  for (int32_t p = 1; p <= PKSEATS; ++p) s.seats[p].total = p <= players() ? bjMoney(p) : 0;
  pokerStoreState(cg->gs.poker, s);
  bool broke = false;
  // True when a player's money has reached BJBROKE, which means the dealer's bank is broken; its
  // chips are then removed and the match ends.
  for (int32_t p = 1; p <= players(); ++p) broke = broke || (p != b.dealer && bjMoney(p) >= BJBROKE);
  if (broke)
    for (int32_t t = ctOne; t <= ctTwoHundred; ++t) chipplaces[CPBANK].stores[size_t(t)].count = 0;
  const bool selftest = controller::stepsettings().autoplay;
  const bool over = cg->gs.sheet.sheetrows >= b.rounds || (bjMoney(1) < b.minbet && !selftest) || broke;
  if (over) {
    eliminate(true);
    // Loaded again because eliminate() has stored places of its own, which the older copy would
    // overwrite.
    s = pokerLoadState(cg->gs.poker);
    // Counts down from the seats in the match, leaving out the dealer and seats below the minimum
    // bet. With four players, the dealer on seat 3 and seat 2 broke, 4 - 2 puts the human in place
    // 2.
    int32_t place = bjCountInMatch();
    for (int32_t p = 2; p <= players(); ++p)
      if (bjInMatch(p) && (bjMoney(p) < b.minbet || p == b.dealer)) --place;
    if (!selftest) s.seats[1].place = place;
    pokerStoreState(cg->gs.poker, s);
  }
  return over;
}

std::string blackjackListHead() {
  if (!cg) return "";
  const TBjState b = bjState();
  for (int32_t p = 1; p <= players(); ++p)
    if (p != b.dealer && pokerLoadState(cg->gs.poker).seats[p].total >= BJBROKE) return fragment("f_dealerpleite");
  return "";
}

std::string blackjackListRow(int32_t) { return ""; }

// Total and place come from blackjackListOver(), which has to run before this text is built.
std::string blackjackMatchText() {
  if (!cg) return "";
  const TPokerSeat human = pokerLoadState(cg->gs.poker).seats[1];
  const controller::TControllerHost& h = controller::host();
  static constexpr const char* LEVELS[] = {"*Anfänger", "*Normal", "*Profi"};
  const std::string result =
      h.fragment2("f_blackjack_result", money(bjState(), human.total), controller::ordinaltext(human.place, h.fragment));
  return result + "\r\r" + fragment("*Schwierigkeit") + ": " + fragment(LEVELS[bjMinLevel() - 1]);
}

// Enters the human's result and returns a message, or an empty text when there is nothing to tell.
// Money is scaled by chip set to make the sets comparable in one list: a total of 200 counts 400
// with cent chips and 5000 otherwise. The file is written only when a place was reached.
std::string blackjackHighscore() {
  if (!cg) return "";
  const TBjState b = bjState();
  const int32_t money1 = pokerLoadState(cg->gs.poker).seats[1].total;
  const int32_t amount = std::max(0, money1 * (b.chipset == csetCent ? 2 : 25));
  const int32_t level = bjMinLevel(), category = level == 2 ? 2 : level == 3 ? 3 : 1;
  if (amount <= 0) return "";
  const std::string name = controller::host().playername(1).substr(0, 100);
  const TGameType list = b.is17und4 ? gt17und4 : gtBlackjack;
  const int32_t place = controller::inserthighscore(controller::highscores, list, category, amount, name, false);
  if (place == 0) return "";
  controller::savehighscores(controller::highscores, framework::host.appdatadir());
  return fragment("f_dialog_hs_habenplatz") + controller::ordinaltext(place, controller::host().fragment) +
         fragment("f_dialog_hs_platz");
}

int32_t blackjackPromptFact(controller::TPromptFact fact, int32_t arg) {
  using controller::TPromptFact;
  if (!cg) return 0;
  switch (fact) {
  case TPromptFact::seat: return cg->gs.akspieler;
  case TPromptFact::playercount: return players();
  case TPromptFact::bjbet: return bjState().curbet;
  case TPromptFact::bjcandouble: return bjCanDouble() ? 1 : 0;
  // The stack number comes from the prompt, so it is checked before it is used as an index.
  case TPromptFact::stackcards: return arg >= 1 && arg <= STACKCOUNT ? spieler[arg].anz : 0;
  default: return 0;
  }
}

std::string blackjackPromptText(controller::TPromptText kind, int32_t arg) {
  using controller::TPromptText;
  if (!cg) return "";
  switch (kind) {
  case TPromptText::money: return pkMoneyText(arg, false, bjState().chipset);
  case TPromptText::playername: return controller::host().playername(arg);
  default: return controller::commonprompttext(kind, arg);
  }
}

void blackjackBetArrow(int32_t which) {
  if (!cg || which < 0 || which > 3 || cg->gs.phase != PHBETS) return;
  constexpr int32_t STEP = 1, FAR = 10;
  TBjState b = bjState();
  // Arrows 0 and 1 change the bet by +1 and -1, arrows 2 and 3 by +10 and -10.
  const int32_t step = (which >= 2 ? FAR : STEP) * (which % 2 == 0 ? 1 : -1);
  const int32_t bet = bjClampSeatBet(b.curbet + step);
  if (bet < 0) return;
  // Setting lastbet too makes the chosen amount the suggestion for the bets that follow.
  b.curbet = b.lastbet = bet;
  bjSaveState(b);
}

} // namespace games
