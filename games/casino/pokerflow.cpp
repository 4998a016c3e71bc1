/*
 * Plays poker as a step machine: each pokerStep call loads a copy of the poker state from the
 * table record, does one small action chosen by phase, subphase and phasestate, and stores the
 * copy back. A hand runs from blinds and deal through dealer steps, which lay out cards and open
 * betting rounds, alternating with questions to the seats, until the pot is split and paid. Money
 * is not kept as a number but counted from the chips lying at each place, so payments are queued
 * chip flights. Code that saves the state itself, such as pokerComment, forces a caller holding an
 * older copy to save before and reload after.
 */
#include "games/casino/pokerflow.h"

#include <algorithm>

#include "cardtable/amove.h"
#include "cardtable/gtool.h"
#include "cardtable/moves.h"
#include "cardtable/skat_1.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameend.h"
#include "controller/highscores.h"
#include "controller/host.h"
#include "controller/prompts.h"
#include "controller/savegame.h"
#include "framework/achtung.h"
#include "framework/host.h"
#include "games/casino/chipanim.h"
#include "games/casino/chipplaces.h"
#include "games/casino/poker.h"
#include "games/casino/pokerki.h"

namespace games {

using namespace cardtable;

TPokerPage (*pokerpage)() = nullptr;
TPokerLimit pokerchosenlimit = plNoLimit;
TClusterer pokerbrain;
TPokerCounter pokercounter;

namespace {

// The situation taken before a seat's answer while the store learns, the seat byte 0 when none.
TPokerSituation pending;

// Set before the file is read, so loading is tried once per run even if it fails. pokerFlushBrain
// also tests it, and so leaves the file alone when this run has not tried to read it.
bool brainloaded = false;
std::string brainpath() { return framework::host.appdatadir() + "/brain.txt"; }

void loadbrain() {
  bool& loaded = brainloaded;
  if (loaded) return;
  loaded = true;
  pokerbrain.load(brainpath(),
                  [](const std::string& m) { framework::achtung("ACHTUNG! " + m); });
}

constexpr int32_t DECK = 11, BOARD = 12;
// The numbers are not the running order: PHNEW leads to PHBLINDS, with PHSTARTMONEY in between
// only at the first hand, and the deal then switches to PHHAND.
enum : uint8_t { PHNEW = 0, PHBLINDS = 1, PHSTARTMONEY = 2, PHHAND = 4 };
enum : uint8_t { SPASKED = 3, SPASK = 4, SPOVER = 6, SPDEALER = 8 };
// Values of phasestate. The two negative ones belong to PHBLINDS, where any other value means
// deal; in PHHAND the dealer counts up from 0, odd steps 3, 5 and 7 being betting rounds and 2, 4
// and 6 the board cards.
enum : int32_t { STBUTTONS = -1, STBLINDS = -2, STSHOWDOWN = 8, STSPLIT = 9, STPAYOUT = 13, STOVER = 99 };
constexpr int32_t BETPROMPT = 'b';
constexpr int32_t OPENED = 0; // the step value holding the betting-round-opened flag
// Rank codes of Two .. Ace, the order of a suit in the deck.
constexpr uint8_t DECKRANKS[] = {9, 10, 11, 12, 13, 1, 2, 3, 7, 4, 5, 6, 8};

int32_t players() { return cg->playercount; }
int32_t& opened(TTableRec& gs) { return gs.stepvalues[OPENED]; }
TSeatWalk walkof(const TPokerState& s) { return {players(), cg->gs.phase == PHHAND, s.direction}; }

// Money moves as chips in flight; the start money is spread over the small chips.
void movemoney(int32_t from, int32_t to, int32_t amount) {
  if (amount > 0) chipanimation.addmove(from, to, amount, false, from == CPBANK ? mmSpread : mmLargest);
}

// The three buttons go to their seats; at the first hand they still lie in the bank.
void movemarkers(const TPokerState& s) {
  // The position in this array is the marker's code: 0 dealer, 1 big blind, 2 small blind.
  // Reordering it would send the wrong button.
  const std::array<int32_t, MARKERS> seatof = {s.dealerseat, s.bigblindseat, s.smallblindseat};
  for (int32_t code = 0; code < MARKERS; ++code) {
    const int32_t to = seatof[size_t(code)];
    if (to < 1 || to > players()) continue;
    for (int32_t p = 1; p <= CPBANK; ++p) {
      if (p > players() && p != CPBANK) continue;
      // The button's present place is found by searching for it, as no record of it is kept. One
      // that is still moving or already lies at its target is passed over, so nothing is queued
      // twice.
      const TChipStore& st = chipplaces[p].stores[ctMarker];
      for (int32_t i = 0; i < st.count; ++i)
        if (st.slots[size_t(i)].state == csResting && st.slots[size_t(i)].value == code && p != to)
          chipanimation.addmove(p, to, MARKERAMOUNT, true, mmSingle, code);
    }
  }
}

void report(const std::vector<std::string>& messages) {
  for (const std::string& m : messages) framework::achtung(m);
}

const char* const PAUSESPEECH = "leer";

// Restarting the fade makes textsfading hold the table for the new text. An empty key removes the
// speech and so releases the table at once.
void setspeech(TPokerSeat& t, const std::string& key) {
  t.speech = key.empty() ? std::string() : controller::host().fragment(key).substr(0, PKTEXTLEN);
  t.fade = 0;
}

// Four suits of 13 ranks give 52 cards, filled from index 1 because the count is raised before it
// is used. The board is emptied in both its real and its displayed stack, or the last hand's cards
// would count in this one.
void builddeck() {
  TSpieler& deck = spieler[DECK];
  deck.hand.anz = 0;
  for (uint8_t f = 1; f <= 4; ++f)
    for (uint8_t t : DECKRANKS) deck.hand.k[++deck.hand.anz] = makecard(t, f);
  hand_todisplay(deck);
  shufflestack(deck);
  spieler[BOARD].anz = shadowstack[BOARD].anz = 0;
}

// Resets what belongs to one hand only; inmatch, place, chance and status are left alone, since
// seats keep their standing in the match.
void clearhandfields(TPokerSeat& t) {
  t.setsum = t.allin = t.winner = t.issmallblind = t.isbigblind = 0;
  t.won = t.ownraises = t.potnumber = 0;
  t.state = psWaiting;
  t.speech.clear();
  t.used = {};
}

// ---- Phase 0, 2 and 1: a new hand, the start money, buttons, blinds and the deal ----

void newhand(TTableRec& gs, TPokerState& s) {
  gs.phase = PHBLINDS;
  gs.phasestate = STBUTTONS;
  // A score sheet without rows means no hand has been finished yet, so the bank must first hand
  // out the start money.
  if (gs.sheet.sheetrows == 0) gs.phase = PHSTARTMONEY, gs.phasestate = 0;
  opened(gs) = 0;
  s.raisesinhand = s.raisesinround = 0;
  s.allinhappened = 0;
  for (TPokerSeat& t : s.seats) clearhandfields(t);
}

// The start money flies in the step's phase, so that every seat's chips leave the bank at once;
// the next step, once they have landed, goes on to the buttons.
void paystartmoney(TTableRec& gs, TPokerState& s) {
  if (gs.phasestate == 0) {
    for (int32_t p = 1; p <= players(); ++p) movemoney(CPBANK, p, s.startmoney);
    // Any value other than 0 tells the next call that the chips were already sent; leaving it at 0
    // would pay the start money again.
    gs.phasestate = players();
    return;
  }
  s.bettingopen = 2;
  gs.phase = PHBLINDS;
  gs.phasestate = STBUTTONS;
  opened(gs) = 0;
}

// If no valid button seats are found, the former seats stay and the hand still goes on to the
// blinds. Otherwise the markers fly and the turn is put on the big blind.
void movebuttons(TTableRec& gs, TPokerState& s) {
  s.poteinsatz = s.bigblind;
  const TButtons b = pkMoveButtons(s, players());
  if (b.valid()) {
    s.smallblindseat = b.smallblind, s.dealerseat = b.dealer, s.bigblindseat = b.bigblind;
    s.firstactor = b.firstactor;
    gs.akspieler = b.bigblind;
    movemarkers(s);
  }
  gs.phasestate = STBLINDS;
}

// The seats' money is read once before any chip is queued. The closing phasestate of 0 is neither
// of the two PHBLINDS codes, which makes the next step deal.
void postblinds(TTableRec& gs, TPokerState& s) {
  const TPokerMoney money = pokerSeatMoney();
  s.potsum = 0;
  const auto post = [&](int32_t seat, int32_t amount) {
    if (seat < 1 || seat > players()) return;
    // A seat short of the blind puts in what it has: with 30 left against a blind of 50, its
    // setsum and the pot grow by 30, while poteinsatz stays at 50.
    amount = std::min(amount, money[seat]);
    s.seats[seat].setsum = amount;
    movemoney(seat, CPPOT, amount);
    s.potsum += amount;
  };
  post(s.bigblindseat, s.bigblind);
  post(s.smallblindseat, s.bigblind / 2);
  gs.phasestate = 0;
}

// Here k counts hands dealt, not seats, so a seat that is out leaves neither a gap in the deck nor
// a pause in the timing.
void deal(TTableRec& gs, TPokerState& s) {
  int32_t k = 0;
  for (int32_t p = 1; p <= players(); ++p) {
    if (!pkInMatch(s, p, players())) continue;
    // Each hand starts a quarter unit later than the one before and takes its cards two places
    // deeper. With 52 cards counted, the third hand has k = 2, a delay of 0.5 and deck position
    // 48.
    gethand(p, 2, 0, 0.25f * float(k), DECK, k == 0 ? 0 : spieler[DECK].anz - 2 * k);
    ++k;
  }
  // The deck closes up once the last hole card has left it.
  gs.lastmovestack = DECK;
  // This is the lowest deck position handed out: three hands from 52 cards use 47 to 52, and 52 -
  // 6 + 1 is 47.
  gs.lastmoveindex = int16_t(spieler[DECK].anz - 2 * k + 1);
  gs.pendingmove = 3;
  gs.phase = PHHAND;
  gs.phasestate = 0;
  opened(gs) = 0;
  gs.subphase = SPDEALER;
  gs.blcopy = gs.bl;
}

// ---- Phase 4: the dealer's steps ----

void toboard(int32_t n) { amove(DECK, spieler[DECK].anz, BOARD, spieler[BOARD].anz + 1, n, amtTransfer); }

// First half of dealer step 1. Putting phasestate back to 0 while the opened flag is 1 makes
// dealerstep count to 1 again without clearing the flag, and so reach openpreflop. The blinds
// count as a bet, hence betmade is 1 already.
void setuppreflop(TTableRec& gs, TPokerState& s) {
  s.bettinground = 1, s.bettingopen = 1, s.betmade = 1;
  s.raisesinround = 0;
  s.fixedbet = s.smallbet;
  s.maximumbet = PKNOLIMITMAX;
  s.rminimum = s.bigblind;
  opened(gs) = 1;
  gs.phasestate = 0;
}

void openpreflop(TTableRec& gs, TPokerState& s) {
  const TPokerMoney money = pokerSeatMoney();
  // Runs over all table seats, not just those playing, so that no leftovers stay in unused ones.
  // Only the blinds keep their setsum, because that money is already in the pot.
  for (int32_t p = 1; p <= PKSEATS; ++p) {
    TPokerSeat& t = s.seats[p];
    const bool blind = p == s.smallblindseat || p == s.bigblindseat;
    if (!blind) t.setsum = 0;
    // The blind has been paid by now, so no money left means that posting it took the seat's last
    // chips.
    t.allin = p == s.bigblindseat && p <= players() && money[p] == 0;
    t.state = psWaiting;
    t.speech.clear();
    t.winner = t.won = t.issmallblind = t.isbigblind = t.ownraises = 0;
  }
  for (int32_t p : {s.smallblindseat, s.bigblindseat}) {
    if (p < 1 || p > PKSEATS) continue;
    s.seats[p].issmallblind = p == s.smallblindseat;
    s.seats[p].isbigblind = p == s.bigblindseat;
    if (!s.seats[p].allin) s.seats[p].state = psBlind;
  }
  // The search for the next seat starts behind akspieler, so the seat after the big blind is asked
  // first.
  gs.akspieler = s.bigblindseat;
  gs.subphase = SPASK;
  opened(gs) = 1;
}

// Opens the rounds after the flop, turn and river, whose numbers 3, 5 and 7 are the dealer's step
// numbers. The setsum of the seats and poteinsatz are left as they are: both run on through the
// whole hand, and what a seat owes is their difference. Starting from the dealer gives the seat
// behind it the first word.
void openround(TTableRec& gs, TPokerState& s, int32_t round) {
  s.bettinground = uint8_t(round);
  s.bettingopen = 1;
  s.betmade = 0;
  s.raisesinround = 0;
  gs.akspieler = s.dealerseat;
  s.fixedbet = round == 3 ? s.smallbet : s.bigbet;
  s.rminimum = round == 3 ? s.bigblind : s.bigbet;
  for (int32_t p = 1; p <= players(); ++p)
    if (pkInHand(s, p) && !s.seats[p].allin) s.seats[p].state = psWaiting;
  gs.subphase = SPASK;
  opened(gs) = 1;
}

void street(TPokerState& s, int32_t round, int32_t cards) {
  s.bettinground = uint8_t(round);
  s.bettingopen = 0;
  toboard(cards);
}

// Besides the value of each hand still in play, this marks which of the seat's cards make it up.
// The flags follow the order of pokerSeatCards, hole cards first and then the board, and cards are
// matched by rank and suit because the evaluated hand has an order of its own. Seats that are not
// in the hand keep an empty entry.
TPokerHands evaluatehands(TPokerState& s) {
  TPokerHands hands;
  for (int32_t p = 1; p <= players(); ++p) {
    if (!pkInHand(s, p)) continue;
    const THand64 cards = pokerSeatCards(p);
    hands[p] = pkEvalHand(cards, true);
    for (int32_t j = 1; j <= std::min<int32_t>(cards.anz, PKUSEDCARDS); ++j) {
      bool used = false;
      for (int32_t u = 1; u <= hands[p].cards.anz; ++u)
        used = used || (hands[p].cards.k[u].t == cards.k[j].t && hands[p].cards.k[u].f == cards.k[j].f);
      s.seats[p].used[size_t(j - 1)] = used;
    }
  }
  return hands;
}

// A winner's joy or a loser's grief, in the voices' emotion ranges.
bool speak(const TPkRemark& r) {
  if (r.code == 0 || !::soundcontainer) return false;
  // Codes from 1 are joy and codes from 11 are grief, each with three strengths. Code 12 gives
  // index 1 and a negative sign, so the voice gets the range -2 to -3; codes beyond the third
  // strength are clamped to it.
  static constexpr int32_t FROM[] = {1, 2, 3}, TO[] = {2, 3, 3};
  const bool lost = r.code > 10;
  const size_t k = size_t(std::clamp(r.code - (lost ? 11 : 1), 0, 2));
  const int32_t sign = lost ? -1 : 1;
  return ::soundcontainer->comment(r.seat, 0, sign * FROM[k], sign * TO[k], r.level);
}

void split(TTableRec& gs, TPokerState& s) {
  const TPokerHands hands = evaluatehands(s);
  for (int32_t p = 1; p <= players(); ++p)
    if (pkInHand(s, p)) s.seats[p].state = psShowdown;
  s.showdownlift = 0;
  report(pkPotSplit(s, hands, players()));
  const TPokerMoney money = pokerSeatMoney();
  // Both remarks are tried before their results are joined; written as one condition, a winner who
  // spoke would keep the loser silent. They come after the pot split because they judge its
  // outcome.
  const bool joy = speak(pkWinnerRemark(s, money, players(), rnd));
  const bool grief = speak(pkLoserRemark(s, money, players()));
  s.endcomment = joy || grief;
  gs.phasestate = STSPLIT + 1;
}

// The hand is decided: the store keeps the winners' samples and forgets what misled the losers.
void learn(const TPokerState& s) {
  for (int32_t p = 1; p <= players(); ++p) {
    if (s.seats[p].winner) pokerbrain.commit(p, false);
    else if (pokerbrain.playing) pokerbrain.forget(p);
  }
  pokerbrain.commit(0, true);
}

// May run several times. While the pot's chips cannot form the shares, it queues one exchange and
// leaves phasestate at STPAYOUT, so the dealer comes back here.
void payout(TTableRec& gs, TPokerState& s) {
  TShares shares{};
  for (int32_t p = 1; p <= players(); ++p) {
    const TPokerSeat& t = s.seats[p];
    if (pkInHand(s, p) && t.winner && t.won > 0) shares[p] = t.won;
  }
  // The pot's chips must make every share: one large chip is changed at the bank, then again.
  if (!pkPotPayable(chipplaces, shares)) return chipanimation.changepotchip();
  // From here on the code runs once per hand. Placed above the payability test, learning and the
  // aggression value would be repeated for every chip exchanged.
  learn(s);
  pkUpdateAggro(s, pkAggroValue(s, players()), gs.sheet.sheetrows, players());
  // The last queued flies first: the shares leave the pot in seat order, as they were found payable.
  for (int32_t p = players(); p >= 1; --p) movemoney(CPPOT, p, shares[p]);
  gs.phasestate = STOVER;
  gs.subphase = SPOVER;
}

void dealerstep(TTableRec& gs, TPokerState& s) {
  if (gs.phasestate < STSPLIT) {
    // Clears the flag of the betting round just finished. Step 0 is exempt because setuppreflop
    // hands its flag over to the second half of step 1.
    if (gs.phasestate != 0) opened(gs) = 0;
    ++gs.phasestate;
    const int32_t k = gs.phasestate;
    // Skips a betting round that is not needed: from step 4 the count goes to 5 and straight on to
    // 6, which lays the next card, and from 6 through 7 to the showdown at 8.
    if ((k == 3 || k == 5 || k == 7) && pkNoBettingNeeded(s, players())) ++gs.phasestate;
    // A hand with one seat left shows no more cards; the next call splits the pot directly. The
    // test comes after the count so that it also covers the round that just ended by folding.
    if (pkPlayersInHand(s, players()) <= 1) {
      opened(gs) = 0;
      gs.phasestate = STSPLIT;
      return;
    }
  }
  switch (gs.phasestate) {
  case 1: opened(gs) == 0 ? setuppreflop(gs, s) : openpreflop(gs, s); break;
  case 2: street(s, 2, 3); break;
  case 3:
  case 5:
  case 7: openround(gs, s, gs.phasestate); break;
  case 4: street(s, 4, 1); break;
  case 6: street(s, 6, 1); break;
  case STSHOWDOWN:
    // Starts at 2 because seat 1 is the human, whose state is left as it is until the split.
    for (int32_t p = 2; p <= players(); ++p)
      if (pkInHand(s, p)) s.seats[p].state = psShows;
    gs.phasestate = STSPLIT;
    opened(gs) = 0;
    break;
  case STSPLIT: split(gs, s); break;
  case 10:
  case 11:
  case 12:
    // A speech shown as nothing: the chips wait until it has faded in, as they wait for a word.
    if (const int32_t p = pkSplitPauseSeat(s, gs.phasestate, players())) s.seats[p].speech = PAUSESPEECH, s.seats[p].fade = 0;
    // Each of these three steps can hold the table for one seat's pause; without such a seat the
    // step just passes.
    ++gs.phasestate;
    break;
  case STPAYOUT: payout(gs, s); break;
  default: break;
  }
}

// ---- Phase 4: asking a seat and its answer ----

void askseat(TTableRec& gs, TPokerState& s) {
  const int32_t seat = gs.akspieler;
  s.maximumbet = pkMaximumBet(s.limit(), s.fixedbet, s.potsum);
  s.raiseamount = s.rminimum;
  const TBetOffer o = pkBetOffer(s, seat, pokerSeatMoney()[seat]);
  TPokerSeat& t = s.seats[seat];
  // The offer is kept in the seat because offered() checks the answer against it in a later step.
  t.total = o.total, t.maycall = o.maycall, t.mayraise = o.mayraise, t.mayallin = o.mayallin;
  // With nobody left to bet against, a call is entered as the answer without asking, and the next
  // step handles it like a given one.
  if (pkPlayersInHand(s, players()) < 2) {
    gs.subphase = SPASKED;
    gs.res_kind = controller::akChoice, gs.res_ii = paCall, gs.res_i = 0;
    return;
  }
  // The prompt's texts and facts are read from the table record, so the limits and the offer
  // worked out here must be stored before the question goes out.
  pokerSaveState(s);
  cg->ask(BETPROMPT);
}

void asknext(TTableRec& gs, TPokerState& s) {
  const int32_t next = pkNextSeat(s, walkof(s), gs.akspieler, 1, true, false);
  if (next == PKNOSEAT) {
    gs.subphase = SPDEALER; // nobody can act: the round is over
    return;
  }
  gs.akspieler = next;
  askseat(gs, s);
}

// The highest raise a seat may make now, and whether the answer is one it was offered.
int32_t raiseceiling(const TPokerState& s, int32_t seat, int32_t money) {
  const int32_t tocall = std::max(0, s.poteinsatz - s.seats[seat].setsum);
  if (s.limit() == plSplitLimit) return s.fixedbet;
  // With 100 to match, 40 already in and 300 in hand, 60 is owed and 240 remain; a maximum bet of
  // 200 then gives 200. The minimum raise is the floor, since std::clamp in answer() needs an
  // upper bound not below the lower one.
  return std::max(s.rminimum, std::min(s.maximumbet, money - tocall));
}

// Folding and calling are accepted at any time, as answer() turns a call with nothing owed into a
// check. A check needs the stake to be matched, and raise and all-in follow the offer stored by
// askseat.
bool offered(const TPokerState& s, int32_t seat, int32_t code) {
  const TPokerSeat& t = s.seats[seat];
  const bool nothingtocall = t.setsum >= s.poteinsatz;
  switch (code) {
  case paFold: return true;
  case paCheck: return nothingtocall;
  case paCall: return true;
  case paRaise: return t.mayraise;
  case paAllIn: return t.mayallin;
  default: return false;
  }
}

// A large raise of the human may draw one Profi's remark, from a seat that holds a good hand.
void reacttoraise(const TPokerState& s, int32_t raise) {
  const int32_t bb = std::max(1, s.bigblind);
  // The random number is drawn only if the raise is large enough, and the three draws add up. With
  // evenly spread numbers a raise of ten big blinds passes with 1 - 0.9 * 0.8 * 0.7, about 50
  // percent, and one of two big blinds with 10 percent.
  const auto draw = [&](int32_t times, double p) { return raise >= times * bb && rnd() < p; };
  for (int32_t p = 2; p <= players(); ++p) {
    if (!pkInHand(s, p)) continue;
    if (!(draw(2, 0.1) || draw(5, 0.2) || draw(10, 0.3))) continue;
    // Scales chance so that 255 becomes 100. Before the flop 68 is required, later 60. A value of
    // 80 leaves the level at 85, while 92 raises it to 95.
    const double c = s.seats[p].chance / 2.55;
    if (!((c >= 60 && s.bettinground != 1) || c >= 68) || cg->gs.seatsettings[p][TTableRec::STRENGTH] != 3) continue;
    const int32_t m = c >= 90 ? 10 : c >= 84 ? 5 : c >= 76 ? 0 : c >= 68 ? -4 : -8;
    pokerComment(pcReaction, p, std::min(100, 85 + m));
    // The first seat that qualifies ends the search, even if its voice then stays silent.
    return;
  }
}

void answer(TTableRec& gs, TPokerState& s) {
  const int32_t seat = gs.akspieler;
  int32_t code = gs.res_ii, amount = gs.res_i;
  // A clicked chip stack or an answer the prompt never offered: the seat is asked again.
  if (gs.res_kind != controller::akChoice || !offered(s, seat, code)) return askseat(gs, s);
  const int32_t money = pokerSeatMoney()[seat];
  if (code == paCall && s.seats[seat].setsum >= s.poteinsatz) code = paCheck;
  // An amount outside the bounds is pulled in rather than refused: with a minimum of 40 and a
  // ceiling of 200, 500 becomes 200 and 10 becomes 40. The split limit ignores the amount given.
  if (code == paRaise) amount = s.limit() == plSplitLimit ? s.fixedbet : std::clamp(amount, s.rminimum, raiseceiling(s, seat, money));
  const TBetOutcome r = pkApplyAnswer(s, seat, money, code, amount, players());
  report(r.messages);
  // The situation taken before the answer becomes a sample only now that the outcome is known.
  // Clearing pending afterwards is what lets the next seat's situation be taken.
  if (pending.seat != 0) pokerbrain.addsample({pending, int16_t(std::min(r.learned, 100))});
  pending = {};
  ++opened(gs); // the answers of the round are counted
  movemoney(seat, CPPOT, r.topot);
  setspeech(s.seats[seat], r.speech);
  if (seat == 1 && code == paRaise) {
    // A remark sets commentgiven in the stored record, not in this copy. Without the save the
    // remark would work on a state from before the raise, and without the reload the final save in
    // pokerStep would wipe the flag.
    pokerSaveState(s);
    reacttoraise(s, amount);
    s = pokerState();
  }
  gs.subphase = pkRoundOver(s, players()) ? SPDEALER : SPASK;
}

// ---- The end of a hand ----

void endofhand(TPokerState& s) {
  controller::TGameResult result;
  result.kind = controller::rkPlayed;
  result.winner = 0;
  for (int32_t p = 1; p <= players(); ++p) {
    const TPokerSeat& t = s.seats[p];
    // The share won includes the seat's own stake, so 300 won after putting in 100 counts as 200,
    // and a loser of 100 gets -100.
    result.points[size_t(p)] = (t.winner ? t.won : 0) - t.setsum;
    // When the pot is shared, the winner reported is the lowest seat number among the winners.
    if (t.winner && result.winner == 0) result.winner = p;
  }
  const TPokerTexts texts{controller::host().fragment, controller::host().playername,
                          [&](int32_t a) { return pkMoneyText(a, false, s.chipset); }};
  result.message = pkPotResultText(s, pokerSeatMoney(), players(), texts);
  // The row shows the message up to the first carriage return; a message without one is taken
  // whole.
  result.rowtext = result.message.substr(0, result.message.find('\r'));
  // Ending the game can lead straight into the next hand, which starts from the stored state, so
  // it must be written first.
  pokerSaveState(s);
  cg->setgamemode(2);
  cg->gameend(result, false);
}

// Stacks grown too high or too thin are changed with the bank before the hand goes on.
bool tidystacks() {
  if (!chipanimation.needsexchange(players())) return false;
  const int32_t before = chipanimation.pendingcount();
  chipanimation.lowterminatenew(players());
  // Reports a wait only if the exchange really queued chips. Otherwise a stack that cannot be
  // improved would stop the hand for good.
  return chipanimation.pendingcount() > before;
}

// The dealer opens a round and hands over to SPASK, which picks the next seat; SPASKED handles its
// answer and returns either to SPASK or, when the round is over, to the dealer. An unknown
// subphase starts with the dealer.
void handstep(TTableRec& gs, TPokerState& s) {
  switch (gs.subphase) {
  case SPASK: asknext(gs, s); break;
  case SPDEALER: dealerstep(gs, s); break;
  case SPASKED: answer(gs, s); break;
  default: gs.subphase = SPDEALER; break;
  }
}

// ---- The seats' status texts ----

std::string statusof(const TPokerState& s, int32_t p, const TPokerMoney& money) {
  const auto& f = controller::host().fragment;
  const auto act = [&](int32_t code) { return pkBetActionText(code, false, false, s.germanterms != 0, f); };
  const TPokerSeat& t = s.seats[p];
  // Comes before the seat's own state, so that the last seat left is shown as the winner whatever
  // it did before.
  if (pkPlayersInHand(s, players()) == 1 && pkInHand(s, p)) return f("f_poker_gewinnt");
  const std::string raised = t.setsum != 0 ? pkMoneyText(t.lastraise, false, s.chipset) : "";
  switch (t.state) {
  case psCalled: return act(6);
  case psAllIn: return act(9);
  case psChecked: return act(7);
  case psRaised: return act(5) + " " + raised;
  case psBet: return act(10) + " " + raised;
  // The fold is shown only as long as its speech lasts; once fadetexts has cleared that, the plate
  // goes blank.
  case psFolded: return t.speech.empty() ? "" : act(8);
  case psShowdown: {
    // A seat that won nothing and can no longer pay the big blind is shown as out instead of with
    // its hand.
    if (money[p] < s.bigblind && t.won == 0) return f("f_ausgeschieden");
    if (p != 1 && !pkShowdownSeat(p)) return "";
    return pkHandName(pkEvalHand(pokerSeatCards(p), false), s.germanterms != 0, s.abbreviations, f);
  }
  default: return "";
  }
}

// Every seat's plate shows what it did last, at the showdown its hand.
void refreshstatus(TPokerState& s) {
  const TPokerMoney money = pokerSeatMoney();
  for (int32_t p = 1; p <= players(); ++p) {
    TPokerSeat& t = s.seats[p];
    if (!pkInMatch(s, p, players())) continue;
    const std::string now = statusof(s, p, money).substr(0, PKTEXTLEN);
    // The host hears only of changes, so a plate is not set again at every step.
    if (now == t.status) continue;
    t.prevstatus = t.status;
    t.status = now;
    controller::host().platetext(p, now);
  }
}

// An action text holds the table until it has faded in far enough to be read.
float textthreshold() {
  const int32_t d = envparam.displaytime;
  return d <= 4 ? 0.85f : d == 6 ? 0.5f : 0.7f;
}

bool textsfading(const TPokerState& s) {
  for (int32_t p = 1; p <= players(); ++p) {
    const TPokerSeat& t = s.seats[p];
    if (t.speech.empty()) continue;
    // At the showdown a text must fade in completely; elsewhere the threshold set by the display
    // time is enough.
    if (t.fade < textthreshold() || (t.fade < 1 && t.state == psShowdown)) return true;
  }
  return false;
}

TChipFacts chipfacts() {
  TChipFacts f;
  if (!cg || cg->gametype != gtPoker) return f;
  const TPokerState s = pokerState();
  f.chipgame = true;
  f.players = players();
  f.startswhileflying = cg->gs.phase == PHSTARTMONEY;
  f.centchips = s.chipset == csetCent;
  f.chipset = s.chipset;
  f.textsbusy = textsfading(s);
  f.speed = float(envparam.cardspeed);
  return f;
}

// Works outside pokerStep on its own copy of the state and stores it only if some text was live. A
// text that reaches 1 is removed, which ends its hold on the table. A display time of 4 gives a
// rate of 16 per unit of dt, before any fast forward.
void fadetexts(float dt) {
  if (!cg || cg->gametype != gtPoker) return;
  TPokerState s = pokerState();
  bool any = false;
  const float rate = 2.5f * float(envparam.displaytime) + 6;
  for (int32_t p = 1; p <= players(); ++p) {
    TPokerSeat& t = s.seats[p];
    if (t.speech.empty()) continue;
    any = true;
    t.fade = std::min(1.0f, t.fade + dt * rate * (pkFastForward() ? pkSpeedFactor() : 1.0f));
    if (t.fade >= 1) t.speech.clear(), t.fade = 0;
  }
  if (any) pokerSaveState(s);
}

void connectchips() {
  chipgame.facts = chipfacts;
  chipgame.texts = fadetexts;
  chipgame.inmatch = [](int32_t seat) { return cg && pkInMatch(pokerState(), seat, players()); };
}

} // namespace

// The flag is set only if the voice spoke, so a silent attempt leaves the hand's one remark open.
// Since the state is stored here, a caller must not write back a copy it loaded earlier.
bool pokerComment(int32_t code, int32_t seat, int32_t level) {
  if (!::soundcontainer || !cg || cg->gametype != gtPoker) return false;
  TPokerState s = pokerState();
  if (s.commentgiven) return false; // one remark of this kind a hand
  const bool spoke = ::soundcontainer->comment(seat, COMMENTKIND, code, 0, level);
  if (spoke) s.commentgiven = 1, pokerSaveState(s);
  return spoke;
}

// A pending situation blocks a further one until answer() has used it, so the first one taken for
// a decision is the one kept. The deleting mode collects nothing.
bool pokerWantsSituation() {
  const bool collects = pokerbrain.learning && pokerbrain.mode >= bmCompWin && pokerbrain.mode <= bmHumanWin;
  return collects && pending.seat == 0 && cg && cg->gametype == gtPoker;
}

void pokerTakeSituation(int32_t seat) {
  if (!pokerWantsSituation() || seat != 1) return; // a computer seat notes its own decision's
  pending = pkSituationNow(seat);
}

void pokerNoteSituation(const TPokerSituation& q) {
  if (pokerWantsSituation()) pending = q;
}

void pokerFlushBrain() {
  if (brainloaded) pokerbrain.save(brainpath());
}

std::array<std::string, 3> pokerBrainPanel() {
  static const char* const NAMES[] = {"", "learn.comp.win", "learn.mensch.all", "learn.mensch.win", "del.comp.loose"};
  // The mode is used as an index only within the learning range, which keeps it inside NAMES. With
  // learning on at index 2 and playing on, the panel reads "learn.mensch.all, playing"; with
  // neither it shows a dash.
  std::string mode = pokerbrain.learning && pokerbrain.mode >= bmCompWin && pokerbrain.mode <= bmDeleteLosers
                         ? NAMES[pokerbrain.mode] : "";
  if (pokerbrain.playing) mode += mode.empty() ? "playing" : ", playing";
  return {mode.empty() ? "-" : mode, ".in:" + std::to_string(pokerbrain.buffercount()),
          ".brain:" + std::to_string(pokerbrain.storecount())};
}

void pokerBrainCommand(controller::TDebugCommand command) {
  using controller::TDebugCommand;
  loadbrain(); // what the file holds is not overwritten by a store never read
  switch (command) {
  case TDebugCommand::learnon:
    pokerbrain.learning = true;
    // Each press moves to the next mode. From bmDeleteLosers the remainder is 0, so the cycle
    // restarts at 1 and does not pass through 0.
    pokerbrain.mode = TBrainMode(pokerbrain.mode % bmDeleteLosers + 1);
    break;
  case TDebugCommand::learnoff: pokerbrain.learning = false, pokerbrain.mode = bmOff; break;
  case TDebugCommand::learnreset: pokerbrain.clear(); break;
  case TDebugCommand::learnsecondon: pokerbrain.playing = true; break;
  case TDebugCommand::learnsecondoff: pokerbrain.playing = false; break;
  case TDebugCommand::learnsave: pokerbrain.save(brainpath()); break;
  default: break;
  }
}

// Returns a copy: changes reach the table record only through pokerSaveState, and of two copies
// held at once the one saved last wins. The game must exist, as cg is not tested here.
TPokerState pokerState() { return pokerLoadState(cg->gs.poker); }
void pokerSaveState(const TPokerState& s) { pokerStoreState(cg->gs.poker, s); }

// Counts the chips at every table seat, including those not playing; entry 0 stays zero, so the
// result is indexed by seat number.
TPokerMoney pokerSeatMoney() {
  TPokerMoney m{};
  for (int32_t p = 1; p <= PKSEATS; ++p) m[p] = pkSeatMoney(chipplaces, p);
  return m;
}

THand64 pokerBoard() {
  THand64 h;
  for (int32_t i = 1; i <= spieler[BOARD].anz; ++i) hand64addk(h, spieler[BOARD].k[i].code);
  return h;
}

// At most two cards are taken from the seat, then the whole board. The order matters:
// evaluatehands numbers its used flags by it.
THand64 pokerSeatCards(int32_t seat) {
  THand64 h;
  for (int32_t i = 1; i <= std::min<int32_t>(spieler[seat].anz, 2); ++i) hand64addk(h, spieler[seat].k[i].code);
  const THand64 board = pokerBoard();
  for (int32_t i = 1; i <= board.anz; ++i) hand64addk(h, board.k[i]);
  return h;
}

// Turns the odd rank codes into a rising order: Two to Six are 9 to 13 and keep their value, Seven
// to Nine are 1 to 3 and become 14 to 16, Ten is 7 and becomes 17, Jack to King are 4 to 6 and
// become 18 to 20, and the Ace is 8 and becomes 21. The suit plays no part.
void pokerSortKeys() {
  for (int32_t f = 1; f <= 4; ++f)
    for (int32_t t = 1; t <= 14; ++t) {
      int32_t v = 0;
      if (t >= 9 && t <= 13) v = t;
      else if (t >= 1 && t <= 3) v = t + 13;
      else if (t == 7) v = 17;
      else if (t >= 4 && t <= 6) v = t + 14;
      else if (t == 8) v = 21;
      else v = 22;
      prltab[f][t] = v;
    }
}

// Prepares either a new match or its next hand. A new match starts from a fresh state and lays out
// the chips anew; a further hand leaves them where they are, which is how money is carried over.
// PHNEW at the end makes the first pokerStep open the hand.
void pokerStart(bool newmatch) {
  TPokerState s = pokerState();
  if (newmatch) {
    s = TPokerState{};
    TPokerPage page = pokerpage ? pokerpage() : TPokerPage{};
    if (!pokerpage) page.opponents = std::max(1, cg->playercount - 1);
    page.limit = pokerchosenlimit;
    int32_t n = 0;
    pokerReadPage(page, s, n);
    // Must come before the first use of players() below, which reads this count.
    cg->playercount = anzspieler = n;
    s.aggro = 100;
  }
  chipanimation.reset();
  connectchips();
  cg->initgame();
  pokerSortKeys();
  builddeck();
  loadbrain();
  pokerbrain.reset();
  pokerkiReset();
  pending = {};
  if (newmatch) pokercounter.nextmatch(players());
  else pokercounter.nextround();
  if (newmatch) {
    // The bank receives the start money for all players and every other place starts empty; the
    // chips reach the seats later, in paystartmoney.
    pkInitChipPlace(chipplaces, CPBANK, false, {false, s.startmoney, players()}, true);
    for (int32_t p = 1; p <= CHIPPLACES; ++p)
      if (p != CPBANK) pkInitChipPlace(chipplaces, p, true, {}, true);
  }
  s.commentgiven = 0;
  s.direction = 1;
  s.handcleared = 0;
  if (newmatch) {
    // Choice 1 draws a seat from 2 upwards, so the human is not drawn. Other choices lie one above
    // the seat: 2 means seat 1, and 9 at a table of four is clamped to seat 4.
    cg->gs.startspieler = s.firstseatchoice == 1 ? 2 + rndint(std::max(1, players() - 1))
                                                : std::clamp(s.firstseatchoice - 1, 1, players());
    cg->gs.akspieler = cg->gs.startspieler;
    for (int32_t p = 1; p <= players(); ++p) s.seats[p].inmatch = pkPlaying, s.seats[p].place = 0;
  }
  for (int32_t p = 1; p <= players(); ++p) {
    TPokerSeat& t = s.seats[p];
    // A seat already out keeps its fields, among them its place, for the rest of the match.
    if (t.inmatch == pkOut) continue;
    clearhandfields(t);
    t.inmatch = pkPlaying;
    t.expected = t.chance = 0;
    t.outinround = 0;
  }
  if (!newmatch) pkEliminate(s, pokerSeatMoney(), players(), cg->gs.sheet.sheetrows, false);
  cg->gs.phase = PHNEW;
  cg->gs.phasestate = 0;
  cg->gs.subphase = 0;
  pokerSaveState(s);
}

void pokerStep(TTableRec& gs) {
  TPokerState s = pokerState();
  switch (gs.phase) {
  case PHNEW: newhand(gs, s); break;
  case PHSTARTMONEY: paystartmoney(gs, s); break;
  case PHBLINDS:
    if (gs.phasestate == STBUTTONS) movebuttons(gs, s);
    else if (gs.phasestate == STBLINDS) postblinds(gs, s);
    else deal(gs, s);
    break;
  case PHHAND:
    // Returns instead of breaking, because the save at the end would put this finished hand back
    // over whatever state endofhand has led to.
    if (gs.subphase == SPOVER && gs.phasestate == STOVER) return endofhand(s); // may start the next hand
    // If chips were exchanged, the step itself waits for a later call, so the game goes on with
    // tidy stacks.
    if (tidystacks()) break;
    handstep(gs, s);
    if (gs.inputstate == isAwaiting) {
      s = pokerState(); // the prompt saved the state it was built from
      refreshstatus(s);
      break;
    }
    refreshstatus(s);
    break;
  default: break;
  }
  pokerSaveState(s);
}

void pokerRestore() {
  chipanimation.reset();
  pokerkiReset();
  connectchips();
  controller::restoretable(*cg);
  anzspieler = cg->playercount;
  pokerSortKeys();
  TPokerState s = pokerState();
  // refreshstatus passes on only changed texts, so the loaded ones must be sent to the plates
  // here.
  for (int32_t p = 1; p <= players(); ++p) controller::host().platetext(p, s.seats[p].status);
}

// Sets the stakes for the next hand and decides whether the match is over; the raised blind is
// stored in either case. Calling it twice between two hands would ask for the next blind twice.
bool pokerListOver() {
  if (!cg) return false;
  TPokerState s = pokerState();
  const TPokerMoney money = pokerSeatMoney();
  int32_t richest = 0;
  for (int32_t p = 1; p <= players(); ++p)
    if (pkInHand(s, p)) richest = std::max(richest, money[p]);
  s.bigblind = pkNextBigBlind(s.bigblind, s.startmoney, cg->gs.sheet.sheetrows, s.blindinterval, richest);
  s.smallbet = s.bigbet = s.bigblind;
  if (s.splitlimit) s.bigbet = 2 * s.bigblind;
  int32_t canpay = 0;
  // Measured against the new blind: a seat with 30 drops out of the count when the blind goes from
  // 20 to 40.
  for (int32_t p = 1; p <= players(); ++p) canpay += pkInMatch(s, p, players()) && money[p] >= s.bigblind ? 1 : 0;
  const bool over = canpay <= 1 || money[1] < s.bigblind;
  if (over) {
    pkEliminate(s, money, players(), cg->gs.sheet.sheetrows, true);
    // Points are given only when at most one seat can still pay. If just the human is broke while
    // two others could play on, the match ends without them.
    if (canpay <= 1)
      for (int32_t p = 1; p <= players(); ++p) pokercounter.addpoints(p, TPokerCounter::placepoints(s.seats[p].place));
    // Comes after the points, which use the places as pkEliminate left them; pokerHighscore later
    // scores this value.
    s.seats[1].place = pkPlayersLeft(s, money, players());
  }
  pokerSaveState(s);
  return over;
}

std::string pokerListHead() {
  if (!cg) return "";
  int32_t best = 0;
  for (int32_t p = 1; p <= players(); ++p) best = std::max(best, cg->gs.sheet.totals[p]);
  return pkListHead(cg->gs.sheet.sheetrows, best, controller::host().fragment2);
}

std::string pokerListRow(int32_t) { return cg ? cg->lastresult.message : std::string(); }

std::string pokerHighscore() {
  // Only a match at a full table can enter the list.
  if (!cg || players() != PKSEATS) return "";
  const TPokerState s = pokerState();
  const int32_t category = s.potlimit ? 2 : s.splitlimit ? 3 : 1;
  std::array<int32_t, PKSEATS + 1> levels{};
  for (int32_t p = 2; p <= PKSEATS; ++p) levels[size_t(p)] = cg->gs.seatsettings[p][TTableRec::STRENGTH];
  const int32_t score = pkMatchScore(s.seats[1].place, pkMinLevel(levels, players()), cg->gs.sheet.sheetrows);
  const std::string name = controller::host().playername(1).substr(0, 100);
  const int32_t place = controller::inserthighscore(controller::highscores, gtPoker, category, score, name, false);
  if (place == 0) return "";
  controller::savehighscores(controller::highscores, framework::host.appdatadir());
  const auto& f = controller::host().fragment;
  return f("f_dialog_hs_habenplatz") + controller::ordinaltext(place, f) + f("f_dialog_hs_platz");
}

namespace {

// The raise arrows show unless the limit fixes the raise; up while a larger raise is still allowed,
// down while the raise is above the minimum.
int32_t raisearrow(const TPokerState& s, int32_t seat, int32_t which) {
  if (s.limit() == plSplitLimit) return 0;
  const TPokerSeat& t = s.seats[seat];
  const int32_t tocall = std::max(0, s.poteinsatz - t.setsum), money = pkSeatMoney(chipplaces, seat);
  // Even numbers point up, odd ones down. The raise must stay below the money left: with 200 in
  // hand, 50 owed and 150 proposed, the up arrow is shown but disabled, since going all the way is
  // a different answer.
  const bool enabled = which % 2 == 0 ? t.mayraise && tocall + s.raiseamount < money && s.raiseamount < s.maximumbet
                                      : s.raiseamount > s.rminimum;
  return enabled ? 2 : 1;
}

} // namespace

int32_t pokerPromptFact(controller::TPromptFact fact, int32_t arg) {
  using controller::TPromptFact;
  if (!cg) return 0;
  const TPokerState s = pokerState();
  const int32_t seat = cg->gs.akspieler;
  switch (fact) {
  case TPromptFact::seat: return seat;
  case TPromptFact::playercount: return players();
  // The seat number is checked first, as akspieler need not name a seat at the moment the prompt
  // asks.
  case TPromptFact::pokercall: return seat >= 1 && seat <= PKSEATS ? std::max(0, s.poteinsatz - s.seats[seat].setsum) : 0;
  case TPromptFact::pokerraise: return s.raiseamount;
  case TPromptFact::pokerarrow: return seat >= 1 && seat <= PKSEATS ? raisearrow(s, seat, arg) : 0;
  case TPromptFact::stackcards: return arg >= 1 && arg <= STACKCOUNT ? spieler[arg].anz : 0;
  default: return 0;
  }
}

std::string pokerPromptText(controller::TPromptText kind, int32_t arg) {
  using controller::TPromptText;
  if (!cg) return "";
  const TPokerState s = pokerState();
  switch (kind) {
  case TPromptText::money: return pkMoneyText(arg, false, s.chipset);
  case TPromptText::pokeraction: {
    const int32_t seat = cg->gs.akspieler;
    // The wording depends on whether the seat still owes money and on whether a bet was made in
    // this round.
    const bool lower = seat >= 1 && seat <= PKSEATS && s.seats[seat].setsum < s.poteinsatz;
    return pkBetActionText(arg, lower, s.betmade != 0, s.germanterms != 0, controller::host().fragment);
  }
  case TPromptText::pokerresult: return cg->lastresult.message;
  case TPromptText::playername: return controller::host().playername(arg);
  default: return "";
  }
}

void pokerRaiseArrow(int32_t which) {
  if (!cg || which < 0 || which > 3) return;
  constexpr int32_t FAR = 10;
  TPokerState s = pokerState();
  const int32_t seat = cg->gs.akspieler;
  if (seat < 1 || seat > PKSEATS) return;
  // With a big blind of 20, arrow 0 adds 20 and arrow 3 takes away 200; clampraise then brings the
  // result back within the limits.
  const int32_t step = (which >= 2 ? FAR : 1) * s.bigblind * (which % 2 == 0 ? 1 : -1);
  const int32_t tocall = std::max(0, s.poteinsatz - s.seats[seat].setsum);
  s.raiseamount = controller::clampraise(s.raiseamount + step, s.limit() != plNoLimit, s.maximumbet, s.rminimum,
                                         pkSeatMoney(chipplaces, seat), tocall);
  pokerSaveState(s);
}

std::string pokerRegionFaultOf(const TTableRec& gs, int32_t players) { return pokerRegionFault(gs.poker, players); }

} // namespace games
