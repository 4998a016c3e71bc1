// The records of the running game that the card table and the controller share: seat snapshots,
// the prompt record, the score sheet, speech bubbles, opponents, the meld table's image, the
// fifteen game regions and the game-state record gs that holds them. Saved games store them
// (controller/saverecord.h writes them field by field); the in-memory layout is ours.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "cardtable/typen.h"
#include "platform/sysutils.h"

namespace cardtable {

// A length-prefixed text of at most N characters, cut at N when assigned.
template <int N>
struct TShortString {
  static constexpr int capacity = N;
  uint8_t len = 0;
  std::array<char, N> chars{};

  std::string str() const { return std::string(chars.data(), len); }
  void assign(const std::string& s) {
    chars.fill(0);
    len = uint8_t(s.size() < size_t(N) ? s.size() : size_t(N));
    std::memcpy(chars.data(), s.data(), len);
  }
  TShortString& operator=(const std::string& s) {
    assign(s);
    return *this;
  }
};

// One stack's snapshot (stacktoseat and seattostack copy between it and the live stack).
struct TSeatRecord {
  platform::TRangeArray<TCard, 1, HANDMAX> cards;
  int32_t count = 0;
  int32_t stackid = 0;
  uint8_t seatkind = 0; // 0 local player, 1 computer, 2 remote human
};

enum TSeatKind : uint8_t { skLocal = 0, skComputer = 1, skRemote = 2 };
enum TInputState : uint8_t { isFree = 0, isAwaiting = 2 };

// The prompt record bl: which inputs of the local player are open and what the prompt offers.
struct TPrompt {
  uint8_t tableinput = 0;  // clicks on table stacks are taken
  uint8_t handinput = 0;   // clicks on the local hand are taken
  uint8_t thirdinput = 0;  // cleared by every prompt; picking treats it like the two above
  uint8_t optionsshown = 0;
  int32_t tablestack1 = 11, tablestack2 = 0; // the stacks the table input applies to
  uint8_t selectmode = 0;  // hand cards are lifted into a selection rather than played
  int32_t optioncount = 0; // 0..8
  THand selhand; // the selection, pos = the card's index in its owner's hand
  platform::TRangeArray<TShortString<80>, 0, 8> optiontexts; // 0 the info line, 1..8 captions
  platform::TRangeArray<int16_t, 1, 8> optioncodes;
  int32_t promptcode = 0;
};

constexpr int SHEETROWS = 201; // game n of a match is row n mod 201
constexpr int MAXSEATS = 6;

// The match's score sheet.
struct TScoreSheet {
  int32_t sheetrows = 0; // games written in this match
  int32_t unused = 0;
  platform::TRangeArray<platform::TRangeArray<int32_t, 0, SHEETROWS - 1>, 0, MAXSEATS> sheetpoints;
  platform::TRangeArray<TShortString<200>, 0, SHEETROWS - 1> sheettexts;
  platform::TRangeArray<int32_t, 0, MAXSEATS> totals; // running totals of seats 1..6
  platform::TRangeArray<int32_t, 0, MAXSEATS> finals; // final values of the match so far
};

// A speech bubble: 0 the general one, 1..6 the seats'.
struct TBubble {
  int32_t starttick = 0;
  int32_t duration = 0; // ms
  int16_t dialog = 0, element = 0;
};
constexpr int BUBBLEMAX = 10;
constexpr uint8_t BUBBLEOPEN = 3; // a bubble's state while it is open and timed; 0 closed

// An opponent as drawn for a seat; entry 1 is the local player.
struct TOpponentRecord {
  TShortString<255> name;
  uint8_t gender = 0; // non-zero for voices 1..3
  uint8_t voice = 0;  // 1..6
};

// The meld table's image, written only when a game is saved.
struct TMeldCopy {
  platform::TRangeArray<THand64, 1, 60> slots;
  std::array<int32_t, 3> counts{};
  std::array<uint8_t, 2> flags{};
  std::array<int32_t, 8> values{};
  std::array<THand, 4> hands{};
};

// A game's own part of the game state: a fixed-size block of bytes in the saved layout. The game's
// unit owns what lies where; fields are read and written in place at fixed offsets, so the block
// is the region's saved form.
template <int N>
struct TRegion {
  static constexpr int size = N;
  alignas(8) std::array<uint8_t, N> bytes{};

  template <typename T>
  T get(int offset) const {
    static_assert(std::is_trivially_copyable_v<T>);
    check(offset, sizeof(T));
    T v;
    std::memcpy(&v, bytes.data() + offset, sizeof(T));
    return v;
  }
  template <typename T>
  void set(int offset, const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    check(offset, sizeof(T));
    std::memcpy(bytes.data() + offset, &v, sizeof(T));
  }
  void clear() { bytes.fill(0); }

private:
  static void check(int offset, size_t n) {
    if (offset < 0 || size_t(offset) + n > size_t(N)) throw platform::ERangeError("game region: offset out of range");
  }
};

// The regions' fields that the table and the controller read, at the places the games keep them.
struct TMauMauRegion : TRegion<82> {
  static constexpr int WISH = 4; // after the card whose effect is still to be asked
  int32_t wishedsuit() const { return get<int32_t>(WISH); } // 1..4 after a suit was wished
  void setwishedsuit(int32_t v) { set(WISH, v); }
};
struct THeartsRegion : TRegion<4024> {
  static constexpr int TRICKPLACE = 72992 - 69008; // place of the next card in the trick, 1..4
  // The trick's next card lies one step above the one before, just over the table.
  int32_t trickheight() const { return get<int32_t>(TRICKPLACE) - 97; }
};
struct TSchwimmenRegion : TRegion<368> {
  int32_t insertpos() const { return get<int32_t>(0); } // where the card went into the middle
  void setinsertpos(int32_t v) { set(0, v); }
  // The two working values of seat p (1..6), cleared at every deal.
  void clearseatvalues(int32_t p) {
    platform::checkrange(p, 1, MAXSEATS, "schwimmen seat");
    set<int32_t>(4 + 8 * p, 0);
    set<int32_t>(8 + 8 * p, 0);
  }
};
struct TOldMaidRegion : TRegion<840> {
  static constexpr int FREECHOICE = 24;
  uint8_t freechoice() const { return get<uint8_t>(FREECHOICE); } // the local player picks from any seat
  void setfreechoice(uint8_t v) { set(FREECHOICE, v); }
};
// The card just taken from the Dezod discard pile and its index in the hand.
struct TDiscardMemory {
  TCard code;
  int32_t index = 0;
};
struct TRommeRegion : TRegion<8820> {
  static constexpr int ISGIN = 95066 - 88656;
  uint8_t isgin() const { return get<uint8_t>(ISGIN); } // the Dezod rules run as Gin Rummy
  void setisgin(uint8_t v) { set(ISGIN, v); }
  TDiscardMemory cfdiscardx() const { return get<TDiscardMemory>(0); }
  void setcfdiscardx(const TDiscardMemory& v) { set(0, v); }
};
struct TDoppelkopfRegion : TRegion<17068> {
  int32_t stockaside() const { return get<int32_t>(0); } // above 0 in phase 7 the stock moves aside
  void setstockaside(int32_t v) { set(0, v); }
  int32_t pausetick() const { return get<int32_t>(4); } // when the step last paused
  void setpausetick(int32_t v) { set(4, v); }
};
struct TSchafkopfRegion : TRegion<16784> {
  int32_t pausetick() const { return get<int32_t>(0); } // when the step last paused
  void setpausetick(int32_t v) { set(0, v); }
};
struct TPokerRegion : TRegion<3824> {
  // Seat p (1..6) is still in the match (its record's first byte: 0 out, 1 in the hand, 2 folded).
  static constexpr int SEATRECORD = 520;
  uint8_t inmatch(int32_t p) const { return get<uint8_t>(SEATRECORD * platform::checkrange(p, 1, MAXSEATS, "poker seat")); }
  void setinmatch(int32_t p, uint8_t v) { set(SEATRECORD * platform::checkrange(p, 1, MAXSEATS, "poker seat"), v); }
  uint8_t handsidle() const { return get<uint8_t>(0); } // 1 while the hands need no stepping
  void sethandsidle(uint8_t v) { set(0, v); }
};
struct TSchnapsenRegion : TRegion<92> {
  static constexpr int IS66 = 168496 - 168440;
  uint8_t is66() const { return get<uint8_t>(IS66); } // Schnapsen runs as Sechsundsechzig
  void setis66(uint8_t v) { set(IS66, v); }
  int32_t bummerlstart() const { return get<int32_t>(4); } // start value of the totals
  void setbummerlstart(int32_t v) { set(4, v); }
  static constexpr int MARRIAGECHECK = 66;
  // A marriage check is running: the partner card it lifts starts no check of its own.
  uint8_t marriagepartner() const { return get<uint8_t>(MARRIAGECHECK); }
  void setmarriagepartner(uint8_t v) { set(MARRIAGECHECK, v); }
};
struct TBlackjackRegion : TRegion<3476> {
  static constexpr int DECKCOUNT = 168560 - 168532, IS17UND4 = 171995 - 168532;
  int32_t deckcount() const { return get<int32_t>(DECKCOUNT); } // packs in the shoe
  void setdeckcount(int32_t v) { set(DECKCOUNT, v); }
  uint8_t is17und4() const { return get<uint8_t>(IS17UND4); } // Blackjack runs as 17 und 4
  void setis17und4(uint8_t v) { set(IS17UND4, v); }
  static constexpr int DEALER = 171696 - 168532;
  int32_t dealer() const { return get<int32_t>(DEALER); } // the dealer's seat
  void setdealer(int32_t v) { set(DEALER, v); }
};
struct TJassRegion : TRegion<10304> {
  // The code a card played to the trick lands with, and the height of the next trick card: the
  // region's last two fields, behind the game's own.
  static constexpr int TRICKCARD = 10296, TRICKHEIGHT = 10300;
  TCard trickcard() const { return get<TCard>(TRICKCARD); }
  void settrickcard(const TCard& v) { set(TRICKCARD, v); }
  int32_t trickheight() const { return get<int32_t>(TRICKHEIGHT); }
  void settrickheight(int32_t v) { set(TRICKHEIGHT, v); }
};

// The game-state record gs.
struct TTableRec {
  uint8_t matchover = 0;  // the game's answer to "is the match over" at the last game end
  float cardscale = 1;    // 1.0, or 0.8 for small cards
  uint8_t meldsactive = 0; // the meld table is in use: the step rebuilds its slots
  TScoreSheet sheet;

  // The header of the game step.
  uint8_t phase = 0;        // from 2 on the time limit may run; 5 the deal is over
  int32_t phasestate = 0;   // working value of the phase
  std::array<int32_t, 4> stepvalues{}; // [2] is cleared by initgame
  uint8_t subphase = 0;
  int32_t laststeptick = 0, steptime = 0;
  int32_t akspieler = 1;    // the seat to act, 1..6
  int32_t startspieler = 0;
  std::array<uint8_t, 283> tutorial{}; // the tutorial's remembered seat, phase and flags
  uint8_t tutorialmode = 0; // the tutorial runs this game
  // The calls of the rules step of a game that counts them: each call raises both; the game sets
  // the second to 0 where its phases begin, and a game's start clears the first.
  int32_t stepcalls = 0, phasecalls = 0;
  void countstepcall() { ++stepcalls, ++phasecalls; }
  uint8_t inputstate = isFree;
  int16_t res_i = 0, res_ii = 0; // the last accepted action (getBlender)
  uint8_t res_kind = 0;
  uint8_t bubbleshown = 0;
  platform::TRangeArray<uint8_t, 0, BUBBLEMAX> bubblestate; // 0 closed, 3 open and timed
  platform::TRangeArray<TBubble, 0, BUBBLEMAX> bubbles;
  int32_t initcleared = 0;  // cleared by initgame
  uint8_t pendingmove = 0;  // an announced card move has not arrived yet
  uint8_t voiceplaying = 0;
  int16_t lastmovestack = 0, lastmoveindex = 0; // source of the announced move
  uint8_t maumaubyte = 0;
  TPrompt bl, blcopy;
  int32_t maumauvalue = 0;
  platform::TRangeArray<TShortString<100>, 1, MAXSEATS> netnames;

  TMauMauRegion maumau;
  THeartsRegion hearts;
  TRegion<1644> gofish;
  TOldMaidRegion oldmaid;
  TRegion<1312> war;
  TRegion<12116> skat;
  TSchwimmenRegion schwimmen;
  TRommeRegion romme;
  TRegion<33288> canasta;
  TDoppelkopfRegion doppelkopf;
  TSchafkopfRegion schafkopf;
  TPokerRegion poker;
  TSchnapsenRegion schnapsen;
  TBlackjackRegion blackjack;
  TJassRegion jass;

  TMeldCopy meldcopy;
  std::array<int32_t, 3> shared{}; // among them the seat that acted last
  uint8_t gametypecopy = 0;        // the selected game id; indexes the settings dialogs
  platform::TRangeArray<platform::TRangeArray<int32_t, 1, 41>, 0, MAXSEATS> seatsettings;
  platform::TRangeArray<THand, 0, 20> kimemory; // seat p: p, p + 7, p + 14
  int32_t tablevalue0 = 0;
  std::array<int32_t, 4> tablevalues{};
  int16_t dealstyle = 0;     // 2 one by one, 1 all at once
  int16_t dealdirection = 0; // 1 clockwise, 2 counter-clockwise
  int16_t initcleared16 = 0;
  platform::TRangeArray<TOpponentRecord, 1, MAXSEATS> opponents;

  static constexpr int STRENGTH = 26; // the seat's entry in seatsettings: 1..3
};

} // namespace cardtable
