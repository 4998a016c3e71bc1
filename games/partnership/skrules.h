// Schafkopf's rules as plain functions on card lists: the deck, card points, the game kinds with
// their bidding ranks, the card order and trumps of every kind, the trick winner, the cards a seat
// may play (with the called Ace's rules), the Laufende, the party table and the settlement.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "cardtable/typen.h"

namespace games {

constexpr int32_t SKSEATS = 4;
constexpr int32_t SKCARDS = 32;
enum : uint8_t { SKSEVEN = 1, SKEIGHT = 2, SKNINE = 3, SKUNTER = 4, SKOBER = 5, SKKING = 6, SKTEN = 7, SKACE = 8 };
enum : uint8_t { SKEICHEL = 1, SKGRAS = 2, SKHERZ = 3, SKSCHELLEN = 4 };
constexpr int32_t SKTRUMPS = 6; // the suit class of the trumps

// Game kinds of a declaration.
enum TSkKind : uint8_t {
  skNone = 0, skSie = 1, skFarbsolo = 2, skWenz = 3, skGeier = 4, skFarbwenz = 5, skFarbgeier = 6, skBettel = 7,
  skSauspiel = 8, skRamsch = 9
};
constexpr int32_t SKKINDS = 9;

// A declaration: the kind, its suit (trump suit or the called Ace's), Tout, the chosen option's text.
struct TSkAnsage {
  uint8_t kind = skNone, suit = 0, reserved = 0, tout = 0;
  std::string text;
};
bool skNeedsSuit(int32_t kind);
bool skMayTout(int32_t kind);
// The bidding rank; Tout raises kinds 2 to 6 only.
int32_t skRank(int32_t kind, bool tout);
inline int32_t skRank(const TSkAnsage& a) { return skRank(a.kind, a.tout != 0); }
// "Sie", "Farbsolo" ... ; the short form names Farbwenz and Farbgeier as "Wenz" and "Geier".
std::string skKindName(int32_t kind, bool shortform);
// "Wenz-Tout", "Sauspiel-<suit>", "<suit>-Solo"; suitname gives the deck's suit names.
std::string skSpielName(const TSkAnsage& a, const std::function<std::string(int32_t suit)>& suitname);

// ---- Cards and the card order ----

cardtable::THand skDeck(); // ranks seven to Ace, each in the four suits
int32_t skCardPoints(const cardtable::TCard& c);
int32_t skHandPoints(const cardtable::THand& h);

// The trumps highest first and the value of every card (32 down to 1; higher beats lower).
struct TSkOrder {
  cardtable::THand trumps;
  std::array<std::array<int32_t, 9>, 5> value{}; // [suit 1..4][rank 1..8]
  int32_t of(const cardtable::TCard& c) const;
  bool istrump(const cardtable::TCard& c) const;
  int32_t suitclass(const cardtable::TCard& c) const { return istrump(c) ? SKTRUMPS : c.f; }
};
TSkOrder skTrumpOrder(int32_t kind, int32_t suit);

// a beats b, the best card of the trick so far.
bool skBeats(const cardtable::TCard& a, const cardtable::TCard& b, const TSkOrder& o);
// The trick's entries in play order, entry 1's pos the leader: the winning seat, and the card.
int32_t skTrickWinner(const cardtable::THand& trick, const TSkOrder& o);
cardtable::TCard skBestCard(const cardtable::THand& trick, const TSkOrder& o);
// a follows the led card (rank 0: nothing led).
bool skFollows(const cardtable::TCard& a, const cardtable::TCard& lead, const TSkOrder& o);
// The cards the hand may play on lead (rank 0: the seat leads), with their hand places in pos;
// calledsuit is the called Ace's suit in a Sauspiel, 0 otherwise.
cardtable::THand skLegalCards(const cardtable::THand& hand, const cardtable::TCard& lead, const TSkOrder& o,
                              int32_t calledsuit);
// With cls = 6 the trumps, else the plain cards of suit cls.
int32_t skCountClass(const cardtable::THand& h, int32_t cls, const TSkOrder& o);
bool skHolds(const cardtable::THand& h, uint8_t t, uint8_t f);
// Cards of h valued above (below) k, all of them or only those of k's class.
int32_t skCountAbove(const cardtable::TCard& k, const cardtable::THand& h, bool sameclass, const TSkOrder& o);
int32_t skCountBelow(const cardtable::TCard& k, const cardtable::THand& h, bool sameclass, const TSkOrder& o);
// Own cards valued above every card of the opponents.
int32_t skLaufende(const cardtable::THand& own, const cardtable::THand& opponents, const TSkOrder& o);
// The highest card value in a list, 0 for none.
int32_t skHighestCard(const cardtable::THand& h, const TSkOrder& o);
// All four Ober and all four Unter.
bool skHasSie(const cardtable::THand& h);
int32_t skSeatPlus(int32_t seat, int32_t n);

// The kinds the options allow, for the bidding's end test.
struct TSkAllowed {
  bool tout = false, farbgeier = false, farbwenz = false, bettel = false, sie = false;
  bool anysie = false; // some seat holds all Ober and Unter
};
bool skKindAllowed(int32_t kind, bool tout, const TSkAllowed& a);
// No allowed game outranks the rank r.
bool skBidIsTop(int32_t r, const TSkAllowed& a);

// ---- Parties ----

// Party values: 9 unknown, 10 the declarer's side, 11 the opponents, 0 each for himself.
enum TSkParty : int32_t { spEach = 0, spOpen = 9, spDecl = 10, spOpp = 11 };
// One view of the party table: entries 0..32 (0..3 recorded, 4..7 estimated, 8..11 scores,
// 12..27 evidence, 28 the game kind at the build).
struct TSkView {
  std::array<int32_t, 33> e{};
  int32_t recorded(int32_t seat) const { return e[size_t(seat - 1)]; }
  int32_t estimate(int32_t seat) const { return e[size_t(seat + 3)]; }
  void set(int32_t seat, int32_t v) { e[size_t(seat - 1)] = e[size_t(seat + 3)] = v; }
};
using TSkParties = std::array<TSkView, 5>; // view 0 public, 1..4 what each seat knows
constexpr int32_t SKVIEWKIND = 28;
TSkView skPartyInit(int32_t kind, int32_t soloist);
void skPartyResolve(TSkView& v);
// The recorded party, or the estimate while it is unknown.
int32_t skParteiEvt(const TSkView& v, int32_t seat);

// ---- The settlement ----

struct TSkGame {
  TSkAnsage spiel;
  int32_t declarer = 0, soloist = 0;
  bool stilles = false;       // the Sauspiel's declarer played his own called Ace
  bool nogame = false;        // every card still in the hands
  int32_t kontra = 0;         // 1 Kontra, 2 Re
  int32_t laufende = 0;       // the declarer's, 0 when not counted
  std::array<int32_t, 5> party{};             // view 0 at the end
  std::array<cardtable::THand, 5> piles{};    // each seat's tricks
};
struct TSkTexts {
  std::function<std::string(const std::string& key)> fragment;
  std::function<std::string(const std::string& key, const std::string& a, const std::string& b)> fragment2;
  std::function<std::string(int32_t seat)> name;
  std::function<std::string(const TSkAnsage& a)> spielname;
};
struct TSkSettled {
  std::array<int32_t, 5> points{};
  bool won = false; // the declarer's side won
  int32_t value = 0;
  int32_t loser = 0; // of a Ramsch
  std::string sentence, scoreline;
};
TSkSettled skSettle(const TSkGame& g, const TSkOrder& o, const TSkTexts& t);
// The number before the last blank of a list text ("10 Spiele"), 99999 without one.
int32_t skParseLimit(const std::string& text);

} // namespace games
