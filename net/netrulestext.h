// The rules text of a network game: nine option digits, eight seat triples and the game name, as
// it travels in the game info, the answer to a LAN probe and the LAN discovery answer. Built and
// read here without the catalogue; a text that breaks its layout is refused whole.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace net {

constexpr int RULESOPTIONS = 9, RULESSEATS = 8;
constexpr size_t RULESNAMEAT = 33, RULESNAMEMAX = 32; // 0-based start and width of the game name
constexpr size_t RULESTEXTMIN = RULESNAMEAT, RULESTEXTMAX = RULESNAMEAT + RULESNAMEMAX;

// A seat's state code in the text.
enum TSeatCode : uint8_t { scComputer = 1, scClient = 2, scHost = 3, scOpen = 4, scUnused = 5, scDisconnected = 6 };
// The session's slot statuses (computer, client, host, open seat, disconnect, unused seat).
constexpr uint8_t SLOTSTATUSES = 6;
uint8_t seatCodeOfStatus(uint8_t slotstatus); // scOpen for a status outside 0..5
uint8_t statusOfSeatCode(uint8_t code);       // the open seat's status for a code outside 1..6

struct TRulesSeat {
  uint8_t code = scOpen;
  uint8_t strength = 0; // the computer strength selector, one digit
  bool substitute = false;
  bool operator==(const TRulesSeat&) const = default;
};

// The choices a rules text carries; options and seats at index 1..9 and 1..8.
struct TRulesChoice {
  std::array<uint8_t, RULESOPTIONS + 1> option{};
  std::array<TRulesSeat, RULESSEATS + 1> seat{};
  std::string name;
  bool operator==(const TRulesChoice&) const = default;
};

// The text; option 1 read as 0 is written as 1, values above 9 as 9, the name cut to 32 characters
// with control characters as '?'.
std::string rulesText(const TRulesChoice& c);
// The choices of a text; nothing for a text shorter than the seats or longer than the name's
// field, or with anything but a digit where a digit belongs, a state code outside 1..6, a
// substitute mark other than "0" and "1", or a control character in the name.
std::optional<TRulesChoice> readRulesText(std::string_view text);

// The move time limit of the time-limit option's value: 5000 .. 60000 ms for 2..7, else 0 (none).
uint32_t timeLimitMs(int value);

// What a received rules text changes on a machine (the game info of the host or the deciding
// player), seat by seat.
struct TRulesSlot {
  uint8_t status = 3; // the session's slot status, an open seat by default
  uint8_t strength = 0;
  bool substitute = false;
  bool operator==(const TRulesSlot&) const = default;
};
struct TRulesReader {
  bool chef = false, host = false;
  int ownnumber = 0, sender = 0;
  bool ownnameempty = true;
};
struct TRulesTaken {
  bool options = false;   // the option selectors take the text's digits
  bool strengths = false; // the seats' strength selectors take the text's values
  bool name = false;      // the session's game name and the dialog's title take the text's name
  TRulesChoice choice;
};
// Reads the text into the slots (index 1..8): a client's slot always takes the received status,
// another slot only when the received one is a client or this machine does not decide (or hosts);
// every slot takes its substitute mark. Nothing changes for a damaged text.
std::optional<TRulesTaken> readRules(std::string_view text, const TRulesReader& me,
                                     std::array<TRulesSlot, RULESSEATS + 1>& slots);
// The players of a game: the slots before the first unused one (index 1..8).
int netPlayerCount(const std::array<TRulesSlot, RULESSEATS + 1>& slots);

// The integer the text begins with, up to its first blank; else the one of the next word; else 0.
int32_t leadingNumber(std::string_view text);

// A lobby server's flags text (n an option number 1..9).
bool flagHidden(std::string_view flags, int n);   // "b" n
bool flagFixed(std::string_view flags, int n);    // "d" n
int32_t optionRequired(std::string_view flags, int n); // "x" n v: v, else -1
int32_t optionForced(std::string_view flags, int n);   // "f" n "=" v: v, else -1
int32_t optionInitial(std::string_view flags, int n);  // "i" n "=" v: v, else -1
int32_t serverMinSpeed(std::string_view flags);        // "s", any character, v: v, else 0
bool requiredChecked(std::string_view flags);          // "Z": the required options are checked

} // namespace net
