// Schnapsen's part of the game state: the match's options and counts and the running game's own
// fields, each at its place in the game's region, written field by field.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/gamerecord.h"
#include "games/rummy/statebytes.h"
#include "platform/sysutils.h"

namespace games {

constexpr int32_t SNNOLIMIT = 200; // "Keine Grenze": Bummerl per match

struct TSchnapsenState {
  int32_t matchlimit = 1;     // Bummerl that win the match
  int32_t bummerlpoints = 7;  // the countdown's start: 7 or 11
  uint8_t mayclose = 1, mayexchange = 1;
  platform::TRangeArray<int32_t, 1, 2> bummerl{};  // Bummerl won by each seat
  platform::TRangeArray<int32_t, 1, 2> augen{};    // trick points and announced marriages
  platform::TRangeArray<int32_t, 1, 2> augenatclose{};
  int32_t closer = 0;                              // the seat that closed the talon
  platform::TRangeArray<int32_t, 1, 2> announced{};
  int32_t seatorder = 1;
  int32_t spare = 0;
  uint8_t is66 = 0;
  int32_t trump = 0;
  uint8_t strict = 0;      // the talon is closed or exhausted
  uint8_t closed = 0;      // a seat closed the talon
  uint8_t checking = 0;    // a marriage check is running
  int32_t partnerpos = 0;  // hand position of the last marriage's partner
  int32_t lasttrick = 0;   // the seat that took the game's last trick
  platform::TRangeArray<int32_t, 1, 2> shown{};    // seat 2's marriage cards shown face up
  int32_t precalcseat = 0, precalcpos = 0;         // the computer's answer asked for ahead
};

// The fields with their offsets in the region.
template <typename State, typename Visitor>
void schnapsenstatefields(State& s, Visitor&& v) {
  v(0, s.matchlimit), v(4, s.bummerlpoints), v(8, s.mayclose), v(9, s.mayexchange), v(12, s.bummerl);
  v(20, s.augen), v(28, s.augenatclose), v(36, s.closer), v(40, s.announced), v(48, s.seatorder);
  v(52, s.spare), v(56, s.is66), v(60, s.trump), v(64, s.strict), v(65, s.closed), v(66, s.checking);
  v(68, s.partnerpos), v(72, s.lasttrick), v(76, s.shown), v(84, s.precalcseat), v(88, s.precalcpos);
}
constexpr int32_t SCHNAPSENSTATEBYTES = 92;
static_assert(SCHNAPSENSTATEBYTES == cardtable::TSchnapsenRegion::size);
static_assert(cardtable::TSchnapsenRegion::IS66 == 56 && cardtable::TSchnapsenRegion::MARRIAGECHECK == 66);

TSchnapsenState schnapsenLoadState(const cardtable::TSchnapsenRegion& region);
void schnapsenStoreState(cardtable::TSchnapsenRegion& region, const TSchnapsenState& s);
// Why a loaded region cannot be played on; empty when it is sound.
std::string schnapsenStateFault(const TSchnapsenState& s);

// The settings page as its reader takes it (the values a first start shows).
struct TSchnapsenPage {
  std::string limitcaption = "1 Bummerl";  // "Bummerl/Partie"
  std::string pointscaption = "7 Punkte";  // "Punkte/Bummerl"
  bool mayclose = true, mayexchange = true;
};
void schnapsenReadPage(const TSchnapsenPage& page, TSchnapsenState& s);
// The number before the first blank of a selector's text; 99999 without a leading digit.
int32_t schnapsenListNumber(const std::string& text);

} // namespace games
