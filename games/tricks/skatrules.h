// The Skat rules that do not depend on the course of a deal: card points, rank orders per contract,
// the trump test, the trick comparisons, the matadors, the bid table, the display sort and the card
// pickers of the computer player. Plain functions of the cards and the contract.
#pragma once
#include <array>
#include <cstdint>

#include "cardtable/typen.h"

namespace games {

// Contract codes.
enum TSpieltyp : int32_t {
  stOverbid = 0, stClubs = 1, stSpades = 2, stHearts = 3, stDiamonds = 4, stNull = 10, stGrand = 11,
  stRamsch = 12, stNoGame = 14, stPassed = 100
};
// Rank codes.
enum : uint8_t { rk7 = 1, rk8 = 2, rk9 = 3, rkJack = 4, rkQueen = 5, rkKing = 6, rk10 = 7, rkAce = 8 };
constexpr uint8_t SKATTOPRANK = rkAce;
constexpr int32_t SKATSUITS = 4, SKATCARDS = 32, SKATPOINTSTOTAL = 120;
constexpr int32_t SKATALLTRUMPS = 6; // the "suit" of the trumps in the suit helpers

bool skatIsSuitGame(int32_t contract);
bool skatIsNullOrRamsch(int32_t contract);
bool skatValidCard(const cardtable::TCard& c);
// Shows the construction message with the caller's tag for a card outside the deck.
void skatCheckCard(const cardtable::TCard& c, const char* tag);

bool skatIsTrump(const cardtable::TCard& c, int32_t contract);
int32_t skatCardPoints(const cardtable::TCard& c);
int32_t skatPoints(const cardtable::THand& h);
// The rank's order value under the contract: in suit games and Grand higher is higher, in Null and
// Ramsch lower is higher (the comparisons below take the values as they are).
int32_t skatRankOrder(int32_t rank, int32_t contract);
double skatSortWeight(int32_t rank, int32_t contract);

// Does a beat b by the order values (the computer player's sense); winsu2 ranks two Jacks by suit
// under Ramsch too.
bool winsu(const cardtable::TCard& a, const cardtable::TCard& b, int32_t contract);
bool winsu2(const cardtable::TCard& a, const cardtable::TCard& b, int32_t contract);
// Does a beat b in a real trick (b played earlier and heading it).
bool skatBeats(const cardtable::TCard& a, const cardtable::TCard& b, int32_t contract);
// The seat 1..3 whose card wins the trick (slots by seat), leader's card led.
using TSkatTrick = std::array<cardtable::TCard, 4>;
int32_t skatTrickWinner(const TSkatTrick& trick, int32_t leader, int32_t contract);

// The cards of a suit that are no trumps, or the trumps for SKATALLTRUMPS; and without them.
cardtable::THand skatSuitCards(const cardtable::THand& h, int32_t suit, int32_t contract);
cardtable::THand skatWithoutSuit(const cardtable::THand& h, int32_t suit, int32_t contract);
int32_t skatCountSuit(const cardtable::THand& h, int32_t suit, int32_t contract);
// The cards of hand that may go on a trick led by led (nullptr: the trick is empty).
cardtable::THand skatPlayable(const cardtable::THand& h, const cardtable::TCard* led, int32_t contract);
cardtable::THand winhand(const cardtable::THand& h, const cardtable::TCard& c, int32_t contract);
cardtable::THand loosehand(const cardtable::THand& h, const cardtable::TCard& c, int32_t contract);
cardtable::THand beatenhand(const cardtable::THand& h, const cardtable::TCard& c, int32_t contract);
// a followed by b, stopping at a full list.
cardtable::THand handJoin(const cardtable::THand& a, const cardtable::THand& b);

// The card pickers (an empty hand gives its first, empty entry).
cardtable::TCard skatLowestRankCode(const cardtable::THand& h);
cardtable::TCard skatHighestPointCard(const cardtable::THand& h);
cardtable::TCard skatStrongestCard(const cardtable::THand& h, int32_t contract);
cardtable::TCard skatWeakestCard(const cardtable::THand& h, int32_t contract, bool schieberamsch);
cardtable::TCard skatCheapestBeater(const cardtable::THand& h, const cardtable::TCard& c, int32_t contract);

// Matadors of the hand: with is whether the Clubs Jack is held.
int32_t skatMatadors(const cardtable::THand& h, int32_t contract, bool& with);
int32_t skatMatadors(const cardtable::THand& h, int32_t contract);

// Announcement levels of the game record.
enum TSkatLevel : uint8_t {
  alNone = 0, alSchneider = 1, alSchneiderAnnounced = 2, alSchwarz = 3, alSchwarzAnnounced = 4, alOuvert = 5
};
// The levels an announcement adds: each of Schneider, its announcement, Schwarz, its announcement
// and Ouvert counts one.
int32_t skatAnnouncementLevels(int32_t level);
// The game level: matadors, the game, Hand, the announcement.
int32_t skatMultiplier(const cardtable::THand& h, int32_t contract, bool hand, int32_t level);

// The base value of a contract (Grand by its base option, 24 or 20).
int32_t skatBaseValue(int32_t contract, int32_t grandbase);
// The Null games' values: plain, Hand, Ouvert, Hand Ouvert.
int32_t skatNullValue(bool hand, bool ouvert);

// The bid values, ascending and distinct, entries 1..count.
struct TSkatBidTable {
  std::array<int32_t, 101> v{};
  int32_t count = 0;
};
TSkatBidTable skatBuildBidTable(int32_t grandbase);
// The smallest multiple of the contract's base that reaches the bid (9999 when none of 1..18 does).
int32_t skatOverbidValue(int32_t bid, int32_t contract, int32_t grandbase);

// The hand sorted for display under the contract.
void skatSortHand(cardtable::THand& h, int32_t contract);

// Seats 1..3 around the dealer.
int32_t skatNextSeat(int32_t seat);
int32_t skatPrevSeat(int32_t seat);
inline int32_t skatVorhand(int32_t dealer) { return skatNextSeat(dealer); }
inline int32_t skatMittelhand(int32_t dealer) { return skatNextSeat(skatNextSeat(dealer)); }

} // namespace games
