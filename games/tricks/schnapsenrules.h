// Schnapsen and Sechsundsechzig as plain rules on card lists: the decks, the Augen, the playing
// rule, the trick winner, marriages and the decision of a game with its game points.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "cardtable/typen.h"

namespace games {

// Rank codes of the two decks; suits 1..4.
enum TSchnapsenRank : uint8_t { snNine = 3, snJack = 4, snQueen = 5, snKing = 6, snTen = 7, snAce = 8 };
constexpr int32_t SNSEATS = 2;
constexpr int32_t SNWINNING = 66;  // Augen that win a game
constexpr int32_t SNSCHNEIDER = 33; // the loser's Augen from which a game counts one point
constexpr int32_t SNLASTTRICK = 10; // Sechsundsechzig: the last trick's extra Augen

// 20 cards (Jack to Ace) or, for Sechsundsechzig, 24 (from the Nine): rank by rank, suits within.
std::vector<cardtable::TCard> schnapsenDeck(bool is66);
int32_t schnapsenHandSize(bool is66);
int32_t schnapsenCardPoints(const cardtable::TCard& c);
int32_t schnapsenPoints(const cardtable::THand& h);
// The hand's card of the suit and rank (position 1..anz), 0 when it has none.
int32_t schnapsenFind(const cardtable::THand& h, int32_t rank, int32_t suit);
// The card that takes the turned trump: the trump Jack, in Sechsundsechzig the trump Nine.
int32_t schnapsenSwapRank(bool is66);

// May card a go on the led card b from hand h? Without strict rules any card; under them the
// led suit is followed and beaten where possible, else trumped where possible.
bool schnapsenMayPlay(const cardtable::TCard& a, const cardtable::TCard& b, const cardtable::THand& h, bool strict,
                      int32_t trump);
// Does the second card of a trick beat the led one?
bool schnapsenSecondWins(const cardtable::TCard& led, const cardtable::TCard& second, int32_t trump);
// A King or Queen at position pos whose partner the hand holds, of a suit in {0, filter} (filter 0
// takes any): the partner's position, else 0.
int32_t schnapsenMarriagePartnerOf(const cardtable::THand& h, int32_t pos, int32_t filter);
// What a marriage of the suit announces: 40 in trumps, else 20.
int32_t schnapsenMarriageValue(int32_t suit, int32_t trump);
// A seat's Augen: trick points, and the announced points once the pile holds any.
int32_t schnapsenAugen(int32_t pilepoints, int32_t announced);

// Why a game was decided, as the result text says it.
enum class TSnDecision : uint8_t {
  closerlost,  // the closer stayed under 66
  closerwon,   // the closer reached 66
  reached,     // the talon open and a seat at 66
  lasttrick10, // Sechsundsechzig played out: 10 more for the last trick
  lasttrick,   // Schnapsen played out: the last trick decides
};
// Why the game counts more than one point.
enum class TSnReason : uint8_t { none, closedunder33, closedzero, under33, zero };

struct TSnGameState {
  bool is66 = false;
  int32_t current = 1;              // the seat to move when the game stopped
  std::array<int32_t, 3> augen{};   // by seat, announced points included
  int32_t closer = 0;               // the seat that closed the talon, 0 none
  std::array<int32_t, 3> augenatclose{};
  int32_t lasttrick = 0;            // the seat that took the last trick (hands played out), 0 none
};
struct TSnOutcome {
  int32_t winner = 0, points = 0;
  TSnDecision decision = TSnDecision::reached;
  int32_t decider = 0;             // the seat the decision text names
  std::array<int32_t, 3> augen{};  // as the text gives them (the last trick's 10 included)
  TSnReason reason = TSnReason::none;
  int32_t reasonseat = 0;          // the seat the reason names
};
TSnOutcome schnapsenDecide(const TSnGameState& g);

// The Bummerl countdown after a game: the winner's value falls by the points; at 0 he wins a
// Bummerl.
struct TSnCountdown {
  std::array<int32_t, 3> values{};
  bool bummerl = false;
};
TSnCountdown schnapsenCountdown(const std::array<int32_t, 3>& before, int32_t winner, int32_t points);

} // namespace games
