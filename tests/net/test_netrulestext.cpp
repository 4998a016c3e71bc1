// The rules text without the catalogue: its layout both ways, the refusal of damaged and hostile
// texts, the leading number of a label and the lobby server's flags.
#include <gtest/gtest.h>

#include <random>

#include "net/netrulestext.h"

using namespace net;

namespace {

// Every option and seat strength gets a different digit, so a reader that mixes up two positions
// fails the comparison. Entry 0 of both arrays stays unset because options and seats count from 1.
// The name carries a byte above 0x7F, which has to pass unchanged.
TRulesChoice sample() {
  TRulesChoice c;
  for (int n = 1; n <= RULESOPTIONS; ++n) c.option[size_t(n)] = uint8_t(n % 10);
  const uint8_t codes[RULESSEATS] = {scHost, scClient, scComputer, scOpen, scDisconnected, scUnused, scUnused, scUnused};
  for (int i = 1; i <= RULESSEATS; ++i) c.seat[size_t(i)] = {codes[i - 1], uint8_t(i), i == 2};
  c.name = "Abendrunde bei M\xfcller";
  return c;
}

} // namespace

TEST(RulesText, RoundTripKeepsEveryChoice) {
  TRulesChoice full = sample();
  full.name = std::string(RULESNAMEMAX, 'x');
  TRulesChoice nameless = sample();
  nameless.name.clear();
  // The name is the only part of variable length, so it is tried at ordinary length, at its
  // maximum and empty. An empty name is valid: the text then ends at RULESNAMEAT.
  for (const TRulesChoice& c : {sample(), full, nameless}) {
    const std::string t = rulesText(c);
    EXPECT_EQ(t.size(), RULESNAMEAT + c.name.size());
    const auto back = readRulesText(t);
    ASSERT_TRUE(back) << t;
    EXPECT_EQ(*back, c) << t;
  }
  // Nine option digits come first, then three characters per seat: state code, strength,
  // substitute mark. Seat 2 is a client of strength 2 with the mark set, hence "221". The literal
  // pins the layout, which a round trip alone would not notice changing on both sides.
  EXPECT_EQ(rulesText(sample()).substr(0, 15), "123456789" "310" "221");
}

// The builder repairs what the reader would refuse: an option of 12 becomes 9, a tab in the name
// becomes '?', and a name that is too long is cut. Whatever goes in, the text must be readable
// again.
TEST(RulesText, BuildingCutsAndCleans) {
  TRulesChoice c = sample();
  c.option[1] = 0;
  c.option[3] = 12;
  c.seat[1].code = 0;
  c.name = std::string(40, 'n') + "\n";
  c.name[3] = '\t';
  const std::string t = rulesText(c);
  EXPECT_EQ(t[0], '1') << "option 1 at 0 is written as 1";
  EXPECT_EQ(t[2], '9');
  EXPECT_EQ(t[9], '4') << "an unknown seat state is an open seat";
  EXPECT_EQ(t.size(), RULESTEXTMAX);
  EXPECT_EQ(t[RULESNAMEAT + 3], '?');
  EXPECT_TRUE(readRulesText(t));
}

TEST(RulesText, DamagedTextsAreRefusedWhole) {
  const std::string good = rulesText(sample());
  // Replaces one byte of a good text, so each case built with it has a single fault that can cause
  // the refusal. Seat 1 occupies positions 9 to 11, seat 2 starts at 12.
  const auto with = [&](size_t at, char ch) {
    std::string t = good;
    t[at] = ch;
    return t;
  };
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"one short of the seats", good.substr(0, RULESTEXTMIN - 1)},
      {"longer than the name's field", good.substr(0, RULESNAMEAT) + std::string(RULESNAMEMAX + 1, 'a')},
      {"a letter for an option", with(4, 'x')},
      {"a blank for an option", with(0, ' ')},
      {"state code 0", with(9, '0')},
      {"state code 7", with(12, '7')},
      {"a strength that is no digit", with(10, '/')},
      {"substitute mark 2", with(11, '2')},
      {"a zero byte in the name", with(RULESNAMEAT + 1, '\0')},
      {"a line break in the name", with(RULESNAMEAT, '\r')},
  };
  for (const auto& [what, text] : cases) EXPECT_FALSE(readRulesText(text)) << what;
}

// Random and mutated texts: a refusal or a text that builds back to itself, never more.
TEST(RulesText, RandomTextsAreReadSafely) {
  // The fixed seed repeats the same texts on every run, so a failure can be reproduced.
  std::mt19937 rnd(7);
  const std::string good = rulesText(sample());
  for (int i = 0; i < 20000; ++i) {
    // Odd rounds damage a good text, even rounds start from 0 to 79 zero bytes. One to four bytes
    // are then overwritten, and some of the odd texts are also cut or padded with '7'.
    std::string t = i % 2 ? good : std::string(rnd() % 80, '\0');
    for (int k = int(rnd() % 4); k >= 0 && !t.empty(); --k) t[rnd() % t.size()] = char(rnd() % 256);
    if (i % 2 && rnd() % 3 == 0) t.resize(rnd() % 80, '7');
    if (const auto c = readRulesText(t)) {
      if (t[0] == '0') t[0] = '1'; // option 1 at 0 is written as 1
      EXPECT_EQ(rulesText(*c), t);
    }
  }
}

// The position in the table is the slot status, so computer is 0, client 1, host 2 and open 3.
// Both directions must agree, and an unknown value falls back to open either way.
TEST(RulesText, SlotStatusesAndStateCodes) {
  const uint8_t codes[SLOTSTATUSES] = {scComputer, scClient, scHost, scOpen, scDisconnected, scUnused};
  for (uint8_t s = 0; s < SLOTSTATUSES; ++s) {
    EXPECT_EQ(seatCodeOfStatus(s), codes[s]);
    EXPECT_EQ(statusOfSeatCode(codes[s]), s);
  }
  EXPECT_EQ(seatCodeOfStatus(200), scOpen);
  EXPECT_EQ(statusOfSeatCode(0), 3);
  EXPECT_EQ(statusOfSeatCode(9), 3);
}

TEST(RulesText, LeadingNumber) {
  // A number has to fill its whole word: "Alle 8 Spiele" gives 8, but "Nach 60:60" gives 0. A
  // number too large for int32_t also gives 0, so the result does not tell these cases from a real
  // 0.
  const std::pair<const char*, int32_t> cases[] = {
      {"12 Spiele", 12}, {"2 Sätze (104+6)", 2}, {"Alle 8 Spiele", 8}, {"Positiv", 0}, {"", 0},
      {"60", 60},        {"-5 x", -5},           {"99999999999 Spiele", 0}, {"Nach 60:60", 0}, {"a b c", 0}};
  for (const auto& [text, n] : cases) EXPECT_EQ(leadingNumber(text), n) << text;
}

TEST(RulesText, ServerFlags) {
  // A flag is a letter followed by the option's number, and -1 means that no value was found.
  EXPECT_EQ(optionForced("ab1f3=5", 3), 5);
  EXPECT_EQ(optionInitial("ab1f3=5", 3), -1);
  EXPECT_EQ(optionInitial("i3=5", 3), 5);
  EXPECT_EQ(optionForced("f3==7", 3), 7);  // the last "=" counts
  EXPECT_EQ(optionForced("f3x5", 3), 5);   // without "=", the third character after the letter
  EXPECT_EQ(optionForced("f3=", 3), -1);   // too short
  EXPECT_EQ(optionForced("f3=q", 3), -1);  // no digit
  EXPECT_EQ(optionForced("f3=5", 4), -1);
  EXPECT_TRUE(flagHidden("xb4", 4));
  // Only the digit right after the letter is compared, so "b12" also hides option 1.
  EXPECT_TRUE(flagHidden("b12", 1));       // letters are found anywhere
  EXPECT_FALSE(flagHidden("b4", 3));
  EXPECT_FALSE(flagHidden("b0", 0));
  EXPECT_TRUE(flagFixed("d2", 2));
  // Here the value follows the option's number directly: in "x35" option 3 requires 5.
  EXPECT_EQ(optionRequired("Zx35", 3), 5);
  EXPECT_EQ(optionRequired("x3", 3), -1);
  EXPECT_TRUE(requiredChecked("Zx35"));
  EXPECT_FALSE(requiredChecked("x35"));
  EXPECT_EQ(serverMinSpeed("s:4"), 4);
  EXPECT_EQ(serverMinSpeed("s:"), 0);
  EXPECT_EQ(serverMinSpeed("abc"), 0);
}

TEST(RulesText, TimeLimits) {
  // Values 2 to 5 rise by 5000 ms each, but 6 jumps to 30000 and 7 to 60000, so no single step
  // covers them. Values outside 2 to 7 give 0.
  const std::pair<int, uint32_t> cases[] = {{0, 0}, {1, 0}, {2, 5000}, {3, 10000}, {4, 15000},
                                            {5, 20000}, {6, 30000}, {7, 60000}, {8, 0}, {-1, 0}};
  for (const auto& [value, ms] : cases) EXPECT_EQ(timeLimitMs(value), ms) << value;
}

// A received game info on the machines that follow it and on the one that decides.
TEST(RulesText, ReceivedRulesChangeTheSlots) {
  TRulesChoice c;
  const uint8_t codes[RULESSEATS + 1] = {0, scHost, scClient, scComputer, scOpen, scUnused, scUnused, scUnused, scUnused};
  for (int i = 1; i <= RULESSEATS; ++i) c.seat[size_t(i)] = {codes[i], uint8_t(i), i == 2};
  c.name = "Runde";
  const std::string text = rulesText(c);
  // Builds a new array for each reading, since readRules changes the slots in place. Strength 9
  // occurs nowhere in the text, so a 9 left afterwards shows that the slot kept its own strength.
  const auto fresh = [] {
    std::array<TRulesSlot, RULESSEATS + 1> s{};
    s[3] = {1, 9, false}; // a client's slot here
    s[4] = {0, 9, false}; // a computer seat here
    return s;
  };

  auto follower = fresh();
  const auto f = readRules(text, {false, false, 2, 1, false}, follower);
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->options && f->strengths && f->name);
  EXPECT_EQ(follower[1], (TRulesSlot{2, 1, false}));
  EXPECT_EQ(follower[2], (TRulesSlot{1, 2, true}));
  EXPECT_EQ(follower[3], (TRulesSlot{0, 3, false}));
  EXPECT_EQ(follower[4], (TRulesSlot{3, 4, false}));
  EXPECT_EQ(follower[5].status, 5);
  // The open slot 4 counts as well; the four unused ones do not.
  EXPECT_EQ(netPlayerCount(follower), 4);

  // The deciding client keeps its own seats, except a client's and the seats that became a client.
  auto chef = fresh();
  const auto d = readRules(text, {true, false, 2, 1, false}, chef);
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->options || d->strengths || d->name);
  EXPECT_EQ(chef[1].status, 3) << "an open seat here stays open";
  // Seat 2 takes the client state and the substitute mark from the text, but not its strength of
  // 2.
  EXPECT_EQ(chef[2], (TRulesSlot{1, 0, true}));
  EXPECT_EQ(chef[3], (TRulesSlot{0, 9, false})) << "the client's slot takes the computer";
  EXPECT_EQ(chef[4], (TRulesSlot{0, 9, false}));
  EXPECT_TRUE(readRules(text, {true, false, 2, 1, true}, chef)->name) << "a name of its own is still empty";

  auto untouched = fresh();
  // Twenty characters hold the options and three complete seats. A reader that stored seats while
  // still parsing would already have changed slots before the refusal.
  EXPECT_FALSE(readRules(text.substr(0, 20), {}, untouched));
  EXPECT_EQ(untouched, fresh());
  std::array<TRulesSlot, RULESSEATS + 1> all{};
  // Slots with their default values count as players, while entry 0 does not: nine elements give
  // eight players.
  EXPECT_EQ(netPlayerCount(all), RULESSEATS);
}
