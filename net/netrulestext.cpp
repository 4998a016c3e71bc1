/*
 * Writes and reads the compact text that carries a game's rules, and looks up single settings in a
 * server's flags text. The rules text has fixed places: one digit for each option, three
 * characters for each seat, then the game's name. rulesText clamps and replaces whatever would not
 * fit this form, while readRulesText refuses the whole text at the first bad character. readRules
 * builds on it and merges the seats into the receiver's own slots, depending on the receiver's
 * role. The flag functions share findflag, which searches for a letter followed by an option
 * digit.
 */
#include "net/netrulestext.h"

#include <charconv>

namespace net {

namespace {

// Indexed by slot status. The three status numbers in the next line are places in this table, so a
// new order here must change them too.
constexpr uint8_t CODEOFSTATUS[SLOTSTATUSES] = {scComputer, scClient, scHost, scOpen, scDisconnected, scUnused};
constexpr uint8_t OPENSTATUS = 3, CLIENTSTATUS = 1, UNUSEDSTATUS = 5;
constexpr uint32_t TIMELIMITS[] = {5000, 10000, 15000, 20000, 30000, 60000}; // values 2..7
constexpr uint8_t DIGITMAX = 9;

bool isdigit(char c) { return c >= '0' && c <= '9'; }
int digit(char c) { return c - '0'; }
// The cast matters where char is signed: bytes from 0x80 up would be negative there and count as
// control characters.
bool iscontrol(char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7f'; }
// Clamping keeps every value to a single character, 12 to '9' and -3 to '0'; a second digit would
// shift all later places.
char digitchar(int v) { return char('0' + (v < 0 ? 0 : v > DIGITMAX ? DIGITMAX : v)); }

// The 0-based place of seat i's triple.
size_t seatat(int i) { return size_t(RULESOPTIONS + 3 * (i - 1)); }

// The whole text as an integer, without overflow; nothing when it is none.
std::optional<int32_t> wholenumber(std::string_view s) {
  // from_chars does not accept a leading plus sign, so it is removed first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int32_t v = 0;
  const char* end = s.data() + s.size();
  const auto r = std::from_chars(s.data(), end, v);
  // The end test refuses trailing characters such as "12a"; a number too large for 32 bits comes
  // back as an error in ec.
  if (s.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
  return v;
}

// The digit at a place of the flags text; -1 beyond it or for any other character.
int32_t digitat(std::string_view flags, size_t at) {
  return at < flags.size() && isdigit(flags[at]) ? digit(flags[at]) : -1;
}

size_t findflag(std::string_view flags, char letter, int n) {
  // Without this test digitchar would clamp option 12 to '9' and find the flag of option 9.
  if (n < 1 || n > RULESOPTIONS) return std::string_view::npos;
  const char pair[2] = {letter, digitchar(n)};
  return flags.find(std::string_view(pair, 2));
}

// "f3=5", "i3=5": the value after the last "=" among the 2nd to 4th characters after the letter,
// else the 3rd character after it.
int32_t assigned(std::string_view flags, char letter, int n) {
  const size_t p = findflag(flags, letter, n);
  if (p == std::string_view::npos) return -1;
  size_t value = p + 3;
  // In "f3=5" the sign at place 2 sets the value to place 3, the same as the default. In "f3 =5"
  // the sign is at 3 and the digit is read at 4.
  for (size_t q = p + 2; q <= p + 4 && q < flags.size(); ++q)
    if (flags[q] == '=') value = q + 1;
  return digitat(flags, value);
}

} // namespace

uint8_t seatCodeOfStatus(uint8_t slotstatus) {
  return slotstatus < SLOTSTATUSES ? CODEOFSTATUS[slotstatus] : uint8_t(scOpen);
}

uint8_t statusOfSeatCode(uint8_t code) {
  for (uint8_t s = 0; s < SLOTSTATUSES; ++s)
    if (CODEOFSTATUS[s] == code) return s;
  // An unknown code is treated as an open seat, as seatCodeOfStatus does for an unknown status.
  return OPENSTATUS;
}

std::string rulesText(const TRulesChoice& c) {
  std::string t;
  // Option 1 is never written as 0: an unset one goes out as its first value.
  for (int n = 1; n <= RULESOPTIONS; ++n) t += digitchar(n == 1 && c.option[1] == 0 ? 1 : c.option[size_t(n)]);
  for (int i = 1; i <= RULESSEATS; ++i) {
    const TRulesSeat& s = c.seat[size_t(i)];
    // readRulesText refuses the whole text for a code outside this range, so such a seat is sent
    // as open.
    t += digitchar(s.code >= scComputer && s.code <= scDisconnected ? s.code : uint8_t(scOpen));
    t += digitchar(s.strength);
    t += s.substitute ? '1' : '0';
  }
  for (char ch : std::string_view(c.name).substr(0, RULESNAMEMAX)) t += iscontrol(ch) ? '?' : ch;
  return t;
}

std::optional<TRulesChoice> readRulesText(std::string_view text) {
  // The length is tested first, since everything below reads at fixed places.
  if (text.size() < RULESTEXTMIN || text.size() > RULESTEXTMAX) return std::nullopt;
  TRulesChoice c;
  for (int n = 1; n <= RULESOPTIONS; ++n) {
    const char ch = text[size_t(n - 1)];
    if (!isdigit(ch)) return std::nullopt;
    c.option[size_t(n)] = uint8_t(digit(ch));
  }
  for (int i = 1; i <= RULESSEATS; ++i) {
    const std::string_view t = text.substr(seatat(i), 3);
    if (!isdigit(t[0]) || !isdigit(t[1]) || (t[2] != '0' && t[2] != '1')) return std::nullopt;
    const int code = digit(t[0]);
    if (code < scComputer || code > scDisconnected) return std::nullopt;
    c.seat[size_t(i)] = {uint8_t(code), uint8_t(digit(t[1])), t[2] == '1'};
  }
  c.name = std::string(text.substr(RULESNAMEAT));
  for (char ch : c.name)
    if (iscontrol(ch)) return std::nullopt;
  return c;
}

uint32_t timeLimitMs(int value) {
  // Value 4 gives entry 2, 15000 ms. Values 0 and 1 and anything above 7 give 0, which means no
  // limit.
  return value >= 2 && value <= 7 ? TIMELIMITS[value - 2] : 0;
}

std::optional<TRulesTaken> readRules(std::string_view text, const TRulesReader& me,
                                     std::array<TRulesSlot, RULESSEATS + 1>& slots) {
  std::optional<TRulesChoice> c = readRulesText(text);
  // The slots are touched only after the whole text has been read, so a damaged one leaves them as
  // they were.
  if (!c) return std::nullopt;
  TRulesTaken t;
  // A follower takes over everything. Any other receiver keeps its own options and strengths, and
  // takes the name only from another sender while its own is empty.
  const bool follower = !me.chef || me.host;
  t.options = t.strengths = follower;
  t.name = follower || (me.ownnumber != me.sender && me.ownnameempty);
  for (int i = 1; i <= RULESSEATS; ++i) {
    TRulesSlot& slot = slots[size_t(i)];
    const TRulesSeat& seat = c->seat[size_t(i)];
    const uint8_t received = statusOfSeatCode(seat.code);
    // A receiver that is no follower still learns of clients who come or go, since the old or the
    // new status is then a client; its other seats keep their status. The old status has to be
    // read before it is overwritten.
    if (slot.status == CLIENTSTATUS || received == CLIENTSTATUS || follower) slot.status = received;
    if (t.strengths) slot.strength = seat.strength;
    slot.substitute = seat.substitute;
  }
  // The choice is handed over whole, even the parts not taken; the caller has to go by the
  // options, strengths and name marks.
  t.choice = std::move(*c);
  return t;
}

int netPlayerCount(const std::array<TRulesSlot, RULESSEATS + 1>& slots) {
  // The first unused slot ends the count: if seat 4 is unused the result is 3, whatever stands in
  // seats 5 and up.
  for (int i = 1; i <= RULESSEATS; ++i)
    if (slots[size_t(i)].status == UNUSEDSTATUS) return i - 1;
  return RULESSEATS;
}

int32_t leadingNumber(std::string_view text) {
  const size_t blank = text.find(' ');
  // Tries the first word, then the second: "500 Punkte" and "bis 500 Punkte" both give 500. With
  // no number in either the result is 0.
  if (const auto v = wholenumber(text.substr(0, blank))) return *v;
  if (blank == std::string_view::npos) return 0;
  const std::string_view rest = text.substr(blank + 1);
  return wholenumber(rest.substr(0, rest.find(' '))).value_or(0);
}

bool flagHidden(std::string_view flags, int n) { return findflag(flags, 'b', n) != std::string_view::npos; }
bool flagFixed(std::string_view flags, int n) { return findflag(flags, 'd', n) != std::string_view::npos; }

int32_t optionRequired(std::string_view flags, int n) {
  const size_t p = findflag(flags, 'x', n);
  // The value follows the pair directly, without a sign: "x24" requires value 4 for option 2. A
  // missing flag or digit gives -1.
  return p == std::string_view::npos ? -1 : digitat(flags, p + 2);
}

int32_t optionForced(std::string_view flags, int n) { return assigned(flags, 'f', n); }
int32_t optionInitial(std::string_view flags, int n) { return assigned(flags, 'i', n); }

int32_t serverMinSpeed(std::string_view flags) {
  const size_t p = flags.find('s');
  if (p == std::string_view::npos) return 0;
  // Skips one character after the first 's' in the flags, so "s=3" gives 3; a missing digit counts
  // as 0.
  const int32_t v = digitat(flags, p + 2);
  return v < 0 ? 0 : v;
}

bool requiredChecked(std::string_view flags) { return flags.find('Z') != std::string_view::npos; }

} // namespace net
