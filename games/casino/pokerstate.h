// Poker's part of the game state: the seat records that Poker, Blackjack and the chips share, the
// options of the match and the betting state of the hand. The poker region of gs holds them at
// fixed byte offsets (the seat record of seat s at 520 * s), written and read field by field.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "cardtable/gamerecord.h"
#include "platform/sysutils.h"

namespace games {

constexpr int32_t PKSEATS = 6;
constexpr int32_t PKTEXTLEN = 150; // speech and status texts
constexpr int32_t PKUSEDCARDS = 7;
constexpr int32_t PKAGGROHISTORY = 31;

// The in-match byte.
enum : uint8_t { pkOut = 0, pkPlaying = 1, pkFolded = 2 };
// A seat's betting state.
enum : uint8_t {
  psBlind = 0, psCalled = 1, psAllIn = 2, psChecked = 3, psRaised = 4, psBet = 5, psFolded = 7, psShowdown = 8,
  psWins = 9, psShows = 10, psWaiting = 11
};
constexpr uint8_t PSLAST = psWaiting;

struct TPokerSeat {
  uint8_t inmatch = pkOut;
  uint8_t state = psWaiting;
  int32_t setsum = 0;    // chips put into the pot in this hand
  int32_t lastraise = 0;
  uint8_t issmallblind = 0, isbigblind = 0;
  std::string speech, status, prevstatus; // each at most PKTEXTLEN characters
  float fade = 0;        // of the speech text, 0..1
  int32_t total = 0;     // money plus setsum when last asked
  uint8_t mayraise = 0, maycall = 0, mayallin = 0;
  int32_t ownraises = 0;
  uint8_t allin = 0;
  uint8_t winner = 0;
  int32_t potnumber = 0; // 1 a share of the main pot, 2.. a side pot first, 0 nothing
  int32_t won = 0;
  int32_t place = 0;     // final place, 0 while in the match
  std::array<uint8_t, PKUSEDCARDS> used{};
  float expected = 0;    // the learning store's expected value
  float chance = 0;      // win chance x 255
  int32_t outinround = 0;
};

enum TPokerLimit : uint8_t { plNoLimit = 0, plPotLimit = 1, plSplitLimit = 2 };

struct TPokerState {
  platform::TRangeArray<TPokerSeat, 1, PKSEATS> seats;
  // Options.
  int32_t direction = 1;
  int32_t handcleared = 0;
  int32_t chipset = 2;
  int32_t firstseatchoice = 1;
  int32_t startmoney = 200;
  int32_t initialbigblind = 2;
  int32_t blindinterval = 10;
  uint8_t potlimit = 0, splitlimit = 0;
  int32_t speed = 1;
  int32_t abbreviations = 2;
  uint8_t optionsread = 0;
  uint8_t germanterms = 1;
  // The hand.
  uint8_t bettinground = 0; // 1 pre-flop .. 7 river betting
  uint8_t bettingopen = 0;  // 1 while a round runs, 2 after the start money was paid
  uint8_t betmade = 0;
  int32_t firstactor = 0, smallblindseat = 0, bigblindseat = 0, dealerseat = 0;
  int32_t fixedbet = 0, maximumbet = 0, smallbet = 2, bigbet = 2;
  int32_t rminimum = 2, raiseamount = 0, potsum = 0, poteinsatz = 0, bigblind = 2;
  int32_t raisesinhand = 0, raisesinround = 0;
  uint8_t allinhappened = 0;
  float showdownlift = 0;
  uint8_t commentgiven = 0, endcomment = 0;
  int32_t aggro = 100;
  std::array<int32_t, PKAGGROHISTORY> aggrohistory{}; // newest first

  TPokerLimit limit() const { return splitlimit ? plSplitLimit : potlimit ? plPotLimit : plNoLimit; }
};

// The state as the region holds it, and written back.
TPokerState pokerLoadState(const cardtable::TPokerRegion& region);
void pokerStoreState(cardtable::TPokerRegion& region, const TPokerState& s);
// Why the region cannot be played on at a table of players seats; empty when it is sound.
std::string pokerRegionFault(const cardtable::TPokerRegion& region, int32_t players);

} // namespace games
