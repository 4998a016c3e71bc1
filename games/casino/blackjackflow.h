// Blackjack's turn flow: its part of the game state, the start of a match and of a round, the rules
// step over the phases (start money, bets, the deal, the seats' and the dealer's turns, the
// evaluation, settlement and the collection into the shoe), the end of a round and of the match,
// and the entry points the controller and the table call. 17 und 4 runs on the same flow.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cardtable/gamerecord.h"
#include "controller/promptcatalogue.h"
#include "games/casino/blackjackrules.h"

namespace games {

constexpr int32_t BJSEATS = 6;
constexpr int32_t BJSHOE = 11;
constexpr int32_t BJREVEALS = 20; // reveal flags per seat
constexpr int32_t BJTEXTLEN = 150;
constexpr int32_t BJNEWSHOEAFTER = 39; // collected cards after which a new shoe is built

// Blackjack's fields in its region of the game state.
struct TBjState {
  // Options.
  int32_t rounds = 99999, startmoney = 200, minbet = 2, maxbet = 20;
  uint8_t dealeropen = 0, seatsopen = 1, softdraw = 0;
  int32_t dealerchange = -1;
  uint8_t twoaceswin = 0, doubling = 1, newshoe = 0;
  int32_t packs = 1;
  int32_t chipset = 2;
  // The match and the round.
  int32_t curbet = 0, dealer = 1;
  std::array<std::array<uint8_t, BJREVEALS + 1>, BJSEATS + 1> reveal{}; // [seat][card], from 1
  int32_t dealertotal = 0;
  uint8_t shoereturn = 0; // cards just collected onto the shoe, to go under it
  int32_t lastbet = 0, bjseat = 0, sinceblackjack = 0, announceseat = 0;
  std::string announcement;
  uint8_t is17und4 = 0, keepshoe = 0, exchange = 0;
  int32_t collected = 0;
};
TBjState bjLoadState(const cardtable::TBlackjackRegion& region);
void bjStoreState(cardtable::TBlackjackRegion& region, const TBjState& s);

// The settings page as its dialog shows it (set by the shell); unset, a match plays the page's
// first-start values. Entries count from 1.
struct TBjPage {
  int32_t players = 4;        // the table's seats, the dealer's included
  std::string roundscaption = "10 Runden";
  int32_t packs = 1, startmoney = 2, chipset = 2, minbet = 2, maxbet = 2, secondcard = 2, dealerchange = 1;
  bool nosoftdraw = true, newshoe = false, doubling = true, twoaceswin = false;
};
extern TBjPage (*blackjackpage)(bool is17und4);
// Reads a page into the state as the option reader does; answers the player count.
int32_t bjReadPage(const TBjPage& page, bool is17und4, TBjState& s);

// The page's money rows in a chip set's money: the start money, the minimum and the maximum bets
// (Blackjack's last maximum is "no limit").
struct TBjMoneyRows {
  std::vector<std::string> startmoney, minbet, maxbet;
};
TBjMoneyRows bjMoneyRows(bool is17und4, int32_t chipset, const std::string& nolimit);
// Writes the money rows into the page, keeping each row's choice (set by the shell).
extern void (*blackjackpagerows)(bool is17und4, const TBjMoneyRows& rows);

TBjState bjState();
void bjSaveState(const TBjState& s);
bool bjIs17und4();
int32_t bjDealer();
// The cards of a seat's hand, and its total.
TBjCards bjCards(int32_t seat);
int32_t bjTotal(int32_t seat);
// The seat's money: the chips at its place.
int32_t bjMoney(int32_t seat);
bool bjInMatch(int32_t seat);
int32_t bjCountInMatch();
bool bjNoPlayerLeft();
bool bjCanDouble();
// The current seat's bet limit (bjClampBet on the table's limits and its money).
int32_t bjClampSeatBet(int32_t amount);
int32_t bjMinLevel();

void blackjackStart(bool newmatch);
void blackjackStep(cardtable::TTableRec& gs);
void blackjackRestore();
bool blackjackListOver();
std::string blackjackListHead();
std::string blackjackListRow(int32_t row);
std::string blackjackHighscore();
// The match result: the human's money and place, and the weakest computer seat's level.
std::string blackjackMatchText();
int32_t blackjackPromptFact(controller::TPromptFact fact, int32_t arg);
std::string blackjackPromptText(controller::TPromptText kind, int32_t arg);
// A bet arrow (0 up, 1 down, 2 far up, 3 far down) changes the offered bet within the limits.
void blackjackBetArrow(int32_t which);

} // namespace games
