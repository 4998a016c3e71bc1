// The game side of a network game: every machine runs the same game on its own state and sees its
// own player at seat 1. What travels are the actions, the deck of each deal and short state reports;
// this glue maps seats to player numbers, writes and reads card lists in frames, runs the start of
// each deal (the TRANSFER) on the frame loop and lets the host compare the state checksums.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "cardtable/typen.h"
#include "net/netmsg.h"

namespace net {

// Seat numbers and player numbers; the identity outside a network session.
int32_t netToSeat(int32_t n);
int32_t seatToNet(int32_t s);
bool isnetsession();
bool isnetgame();

// A card as one character: suit * 15 + rank.
char cardchar(const cardtable::TCard& c);
constexpr uint8_t TAKENFROMPILE = 253; // position code of the one card just taken from the discard pile

std::string encodePile(const cardtable::THand& h);
void decodePile(const std::string& text, cardtable::THand& out);
std::string encodeStack(int32_t stack);
bool decodeStack(int32_t stack, const std::string& text);
void sortActiveHand();
std::string stateChecksum();

// The start of every deal: the deal waits (dealheld) until every machine is in step and the
// chef's deck lies in the talon.
void syncDeal(bool newmatch);
bool dealheld();
void onStateMsg(const TNetMsg& m);
void checkSynced();
int32_t checkChecksums(); // the host's comparison after a transfer: the players that differ
void resetSyncStates();
void netDisconnected(int32_t slot);
void netDropAll();
bool pplives(int32_t seat);
bool spielerraus(int32_t seat);
bool anyHumanLeft();
int32_t takenSeats();

// How long a TRANSFER waits for a player still reading the deal's result before that result counts
// as confirmed.
constexpr uint32_t TRANSFERTIMEOUTMS = 90000;

// What the user interface does for the network game; the shell fills it.
struct TNetUi {
  std::function<void(const std::string& text)> endgame; // the network game ends with this message
  std::function<void()> applyrules; // the session's rules into the game's options, before a match
};
TNetUi& netui();

// A network match begins: the seats from the session's slots, then the game's start.
void startNetGame(int32_t gamecode);
// Each frame of the main loop: the session's sockets and tick, then the deal's transfer.
void netframe(uint32_t framenumber);
// The network's hooks of the controller and the session's game side.
void connectnetwork();
// The network game ended: its reason, empty while it runs.
const std::string& netended();

} // namespace net
