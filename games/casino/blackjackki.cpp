/*
 * Plays the computer seats at Blackjack and 17 und 4. blackjackki_step reads the prompt of the
 * current seat, has the bet, doubling and drawing decisions work out an answer and passes it to
 * the controller as a choice. The seat's strength picks the drawing rule: chance at 1, a table at
 * 2, the share of busting cards otherwise. Bets and draws share the shoe memory, which is loaded
 * from the game state, changed and stored back as a whole; bjKIInitDeck must reset it before the
 * cards of a new shoe are reported to bjKICardSeen.
 */
#include "games/casino/blackjackki.h"

#include <algorithm>
#include <array>
#include <vector>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/soundcontainer.h"
#include "games/casino/blackjackflow.h"
#include "games/casino/pokerstate.h"

namespace games {

using namespace cardtable;

namespace {

// The saved layout depends on this number: 13 style bytes from 44 end at 56, 13 allowance bytes
// from 57 end at 69, and the number of seen cards follows at 70.
constexpr int32_t KISEATS = 12;
constexpr int32_t ZEROBETS = 4;         // allowances 0..3
constexpr int32_t FORCEDBET = 2;
constexpr int32_t BETUNIT = 2, RANDOMCAP = 10, INCREASECAP = 12;

struct TShoeMemory {
  int32_t count = 0, seencount = 0, shoesize = 0;
  std::array<int32_t, KISEATS + 1> style{}, zerobets{};
  std::vector<TCard> seen; // the cards seen face up since the shuffle
};

// The memory lies in the game state, so that a saved game's computers go on as they were.
enum : int { moCount = 32, moSeenCount = 36, moShoeSize = 40, moStyle = 44, moZero = 57, moSeen = 70, moCards = 72 };
// A card takes two bytes, so (3152 - 72) / 2 = 1540 cards fit.
constexpr int32_t SEENMAX = (3152 - moCards) / 2;

// Stored values are forced into range while loading, because the style selects a betting rule and
// the number of cards bounds the loop.
TShoeMemory loadmemory() {
  const TBlackjackRegion& r = cg->gs.blackjack;
  TShoeMemory m;
  m.count = r.get<int32_t>(moCount), m.seencount = r.get<int32_t>(moSeenCount), m.shoesize = r.get<int32_t>(moShoeSize);
  for (int32_t s = 0; s <= KISEATS; ++s) {
    m.style[size_t(s)] = std::clamp<int32_t>(r.get<uint8_t>(moStyle + s), bsStrictly, bsIncreasingly);
    m.zerobets[size_t(s)] = std::min<int32_t>(r.get<uint8_t>(moZero + s), ZEROBETS);
  }
  const int32_t n = std::clamp<int32_t>(r.get<int16_t>(moSeen), 0, SEENMAX);
  for (int32_t i = 0; i < n; ++i)
    m.seen.push_back(TCard{r.get<uint8_t>(moCards + 2 * i), r.get<uint8_t>(moCards + 2 * i + 1), 0});
  return m;
}

void storememory(const TShoeMemory& m) {
  TBlackjackRegion& r = cg->gs.blackjack;
  r.set(moCount, m.count), r.set(moSeenCount, m.seencount), r.set(moShoeSize, m.shoesize);
  for (int32_t s = 0; s <= KISEATS; ++s) {
    r.set(moStyle + s, uint8_t(m.style[size_t(s)]));
    r.set(moZero + s, uint8_t(std::clamp(m.zerobets[size_t(s)], 0, ZEROBETS)));
  }
  // Cards beyond SEENMAX are left out of the stored list, while count and seencount still include
  // them.
  const int32_t n = std::min<int32_t>(int32_t(m.seen.size()), SEENMAX);
  r.set(moSeen, int16_t(n));
  for (int32_t i = 0; i < n; ++i) r.set(moCards + 2 * i, m.seen[size_t(i)].t), r.set(moCards + 2 * i + 1, m.seen[size_t(i)].f);
}

// Comment families and their codes.
enum : int32_t { cfEmotion = 0, cfSituation = 3 };

void comment(int32_t seat, int32_t family, int32_t code, int32_t level) {
  if (::soundcontainer && seat > 1) ::soundcontainer->comment(seat, family, code, 0, level);
}

int32_t seat() { return cg->gs.akspieler; }
int32_t level() {
  const int32_t s = seat();
  return s >= 1 && s <= MAXSEATS ? cg->gs.seatsettings[s][TTableRec::STRENGTH] : 2;
}

// Without a dealer stack or a first card the answer is 10. An Ace gives 11, the top entry of the
// drawing table.
int32_t dealercard() {
  const int32_t d = bjDealer();
  if (d < 1 || d > STACKCOUNT || spieler[d].anz < 1) return 10;
  return bjCardValue(spieler[d].k[1].code, false, bjIs17und4());
}

// Draw while below, for the dealer's first card 2..Ace (11).
constexpr int32_t DRAWBELOW[] = {13, 13, 12, 12, 12, 17, 17, 17, 17, 17};
constexpr int32_t DOUBLEUPTO[] = {6, 9, 11}; // for the totals 9, 10, 11

} // namespace

// With a minimum of 5, a count of 3 and 4 deals, the strict bet is 15 and the increasing one 8 +
// 15 = 23 when half is below 0.5. A count of 0 or less puts the plain minimum in place of the
// product.
int32_t bjKIStyleBet(const TBjBetFacts& f) {
  const int32_t m = f.minbet, unit = std::max(f.minbet, BETUNIT);
  switch (f.style) {
  case bsIncreasingly: {
    const int32_t b = f.half < 0.5 ? std::min(2 * f.deals, INCREASECAP) : 0;
    return f.count > 0 ? b + unit * f.count : b + m;
  }
  case bsRandomly: {
    // An empty range (the minimum at the maximum) draws 0.
    const int64_t range = int64_t(f.maxbet) - m;
    // 64-bit steps keep a very large maximum from overflowing. From 2 to 40 with spread 0.5, r is
    // 19 and the bet 2 * (21 / 8) = 4; the result is held to 2..10.
    const int32_t r = range <= 0 ? 0 : int32_t(std::min<int64_t>(int64_t(f.spread * double(range)), range - 1));
    return std::max(std::min(2 * int32_t((int64_t(r) + m) / 8), RANDOMCAP), BETUNIT);
  }
  default: return f.count > 0 ? unit * f.count : m;
  }
}

// The allowance changes in place, so the caller must store it. From 2, the first bet of 0 passes
// and leaves 1; the second brings it to 0 and becomes the forced bet. An allowance already at 0
// forces the bet whatever the amount.
int32_t bjKIAllowBet(int32_t bet, int32_t& allowance, int32_t (*redraw)(), int32_t (*clamp)(int32_t)) {
  if (bet == 0) --allowance;
  if (allowance >= 1) return bet;
  allowance = redraw();
  return clamp(FORCEDBET); // the forced bet keeps to the table's limits too
}

// The range check must come first, as it guards the table index. A total of 10 doubles against a 9
// but not against a 10.
bool bjKIDoubleRule(int32_t total, int32_t dealercard) {
  return total >= 9 && total <= 11 && dealercard <= DOUBLEUPTO[total - 9];
}

// Against a 5 the entry is 12, so 11 draws and 12 stands. The clamp keeps the index within the ten
// entries.
bool bjKIDrawNormal(int32_t total, int32_t dealercard) {
  return total < DRAWBELOW[std::clamp(dealercard, 2, 11) - 2];
}

// A card busts from the value 22 - total on, with the Ace low in Blackjack. For one pack of 52 and
// no known cards, 15 gives 28 / 52 = 0.54 and still draws, 16 gives 32 / 52 = 0.62 and stands.
// With no unknown card left the share is 1, which also means standing.
double bjKIBustShare(int32_t total, const TBjCards& known, int32_t packs, int32_t shoesize, bool is17und4) {
  int32_t unknown = shoesize, busting = 0;
  const int32_t ranks = is17und4 ? 8 : 13;
  for (int32_t p = 1; p <= packs; ++p)
    for (uint8_t t = 1; t <= ranks; ++t)
      for (uint8_t f = 1; f <= 4; ++f) {
        const TCard c{t, f, 0};
        const bool isknown = std::any_of(known.begin(), known.end(), [&](const TCard& k) { return k.t == t && k.f == f; });
        const bool busts = bjCardValue(c, true, is17und4) >= 22 - total;
        busting += busts ? 1 : 0;
        if (isknown) unknown -= 1, busting -= busts ? 1 : 0;
      }
  return unknown > 0 ? double(busting) / double(unknown) : 1.0;
}

void bjKIInitDeck(int32_t n) {
  if (!cg) return;
  TShoeMemory memory;
  memory.count = memory.seencount = 0;
  memory.shoesize = n;
  memory.seen.clear();
  const int32_t seats = cg ? std::min(cg->playercount, KISEATS) : 0;
  for (int32_t s = 1; s <= seats; ++s) {
    memory.zerobets[size_t(s)] = rndint(ZEROBETS);
    const int32_t r = rndint(100);
    // 81 and above bets randomly, 51 to 80 increasingly, 50 and below strictly.
    memory.style[size_t(s)] = r > 80 ? bsRandomly : r > 50 ? bsIncreasingly : bsStrictly;
  }
  storememory(memory);
}

bool bjKICounts(bool open, int32_t mode) {
  // A face-up card laid again while the hand's hidden card turns was counted when it came.
  constexpr int32_t REPLACED = 4, TURNOVER = 2;
  return open && mode != -1 && mode != TURNOVER && mode != REPLACED;
}

void bjKICardSeen(int32_t, int32_t, int32_t, int32_t, const TCard& card, bool open, int32_t mode) {
  if (!cg || !bjKICounts(open, mode)) return;
  TShoeMemory memory = loadmemory();
  memory.count += bjKICountValue(card, bjIs17und4());
  memory.seen.push_back(card);
  ++memory.seencount;
  storememory(memory);
}

int32_t bjKIBet() {
  const TBjState b = bjState();
  const int32_t s = std::clamp(seat(), 1, KISEATS);
  TShoeMemory memory = loadmemory();
  TBjBetFacts f;
  f.style = memory.style[size_t(s)];
  f.minbet = b.minbet, f.maxbet = b.maxbet, f.count = memory.count, f.deals = cg->gs.sheet.sheetrows;
  if (f.style == bsIncreasingly) f.half = rnd();
  if (f.style == bsRandomly) f.spread = rnd();
  const int32_t bet = bjClampSeatBet(bjKIStyleBet(f));
  // The allowance rule sees the bet after the limits, so only a bet that is still 0 then uses it
  // up.
  const int32_t final = bjKIAllowBet(bet, memory.zerobets[size_t(s)], [] { return rndint(ZEROBETS); }, bjClampSeatBet);
  storememory(memory);
  return std::max(final, 0);
}

bool bjKIShouldDouble() {
  if (level() == 1) return rnd() < 0.5;
  return bjKIDoubleRule(bjTotal(seat()), dealercard());
}

bool bjKIShouldDraw() {
  const int32_t total = bjTotal(seat());
  if (total == BJTWENTYONE) {
    comment(seat(), cfEmotion, 3, 85);
    return false;
  }
  switch (level()) {
  case 1: return total < 16 && rnd() < 0.5;
  case 2: return bjKIDrawNormal(total, dealercard());
  default: {
    const TShoeMemory memory = loadmemory();
    // The seat's own cards are added because a face-down one never entered the memory. A card
    // listed twice does no harm, since the share only asks whether it is known.
    TBjCards known = memory.seen;
    const TBjCards own = bjCards(seat());
    known.insert(known.end(), own.begin(), own.end());
    return bjKIBustShare(total, known, bjState().packs, memory.shoesize, bjIs17und4()) < BJSTANDSHARE;
  }
  }
}

void bjKIComment() {
  const int32_t s = seat();
  if (s <= 1 || s == bjDealer() || s > PKSEATS) return;
  const TPokerSeat t = pokerLoadState(cg->gs.poker).seats[s];
  const int32_t n = cg->playercount, total = bjTotal(s), dealer = bjState().dealertotal;
  if (t.potnumber == bjWon) {
    if (total == BJTWENTYONE) comment(s, cfEmotion, 3, 84);
    else if (total > dealer + 2) comment(s, cfEmotion, 1, 80);
    else comment(s, cfEmotion, 2, 82);
  } else if (t.potnumber == bjLost) {
    // The level falls by 2 per player: with 4 players these three cases use 78, 74 and 76. A seat
    // that went over 21 usually ends in the last one.
    if (total == BJTWENTYONE) comment(s, cfEmotion, -3, 86 - 2 * n);
    else if (dealer > total + 1) comment(s, cfEmotion, -1, 82 - 2 * n);
    else comment(s, cfEmotion, -2, 84 - 2 * n);
  } else {
    comment(s, cfEmotion, -2, 84);
  }
}

void blackjackki_step() {
  if (!cg || cg->gs.inputstate != isAwaiting) return;
  const TPrompt& bl = cg->gs.bl;
  if (bl.promptcode == 'j') {
    TBjState b = bjState();
    // The bet is saved in the state before the input is sent, since the input itself carries only
    // the option code.
    b.curbet = bjKIBet();
    bjSaveState(b);
    if (b.curbet == b.maxbet) comment(seat(), cfSituation, 11, 82);
    cg->input(controller::akChoice, 0, bl.optioncodes[1]);
    return;
  }
  if (bl.promptcode != 'k' && bl.promptcode != 'm') return;
  const int32_t total = bjTotal(seat());
  int32_t choice = '%';
  // Doubling is considered only when the prompt offers it as its second option; '%' remains when
  // the seat neither doubles nor draws.
  if (bl.optioncodes[1] == 'm' && bjKIShouldDouble()) choice = 'm';
  else if (bjKIShouldDraw()) choice = 'K';
  if (rnd() < 0.55 && total >= 12 && total <= 14) comment(seat(), cfSituation, 25, 84);
  else if (choice == '%' && total >= 12 && total <= 15) comment(seat(), cfSituation, 23, 80);
  else if (choice == 'K' && (total == 12 || total == 13)) comment(seat(), cfSituation, 24, 75);
  cg->input(controller::akChoice, 0, choice);
}

} // namespace games
