/*
 * Converts the poker settings page to match options and back, recognises and applies its presets,
 * and composes the result, list, highscore and bet-action texts. Page entries count from 1 and are
 * clamped before they index a table, so an entry out of range takes the nearest end. Reading and
 * showing share the same value tables and so reverse each other for start money, blinds and
 * interval; a value outside the tables shows a fixed fallback entry. The functions keep nothing
 * between calls.
 */
#include "games/casino/pokertexts.h"

#include <algorithm>

namespace games {

namespace {

// The order is the page's list order: entry 3 is INTERVALS[2] = 10. Reordering it changes reading,
// showing and STANDARDINTERVAL together.
constexpr int32_t INTERVALS[] = {PKNEVER, 7, 10, 15, 20, 25, 30};
constexpr int32_t INTERVALENTRIES = int32_t(std::size(INTERVALS));
constexpr int32_t ABBREVIATED = 2, FULLNAMES = 3;
constexpr int32_t STANDARDINTERVAL = 3; // "Alle 10 Spiele"

// Adds 1 to the zero-based position: 400 in PKSTARTMONEY stands at index 2 and gives entry 3.
template <size_t N>
int32_t entryof(const std::array<int32_t, N>& values, int32_t v, int32_t otherwise) {
  const auto at = std::find(values.begin(), values.end(), v);
  return at == values.end() ? otherwise : int32_t(at - values.begin()) + 1;
}

} // namespace

void pokerReadPage(const TPokerPage& page, TPokerState& s, int32_t& players) {
  // The page counts opponents, the match counts seats; 0 opponents still gives 2 players.
  players = std::clamp(page.opponents + 1, 2, PKSEATS);
  s.firstseatchoice = 1;
  s.chipset = std::clamp(page.currencyentry, 1, 3);
  s.startmoney = PKSTARTMONEY[size_t(std::clamp(page.startmoneyentry, 1, int32_t(PKSTARTMONEY.size())) - 1)];
  s.initialbigblind = PKBIGBLINDS[size_t(std::clamp(page.blindsentry, 1, int32_t(PKBIGBLINDS.size())) - 1)];
  s.blindinterval = INTERVALS[std::clamp(page.intervalentry, 1, INTERVALENTRIES) - 1];
  s.potlimit = page.limit == plPotLimit;
  s.splitlimit = page.limit == plSplitLimit;
  // The running values start from the chosen blind. Split limit then doubles only the big bet: a
  // big blind of 4 gives a small bet of 4 and a big bet of 8.
  s.bigblind = s.rminimum = s.smallbet = s.bigbet = s.initialbigblind;
  if (s.splitlimit) s.bigbet = 2 * s.initialbigblind;
  s.abbreviations = page.abbreviations ? ABBREVIATED : FULLNAMES;
  s.speed = std::clamp(page.speedentry, 1, 3);
  s.germanterms = !page.englishterms;
  s.optionsread = 0;
}

TPokerPage pokerShowPage(const TPokerState& s, int32_t players) {
  TPokerPage p;
  p.opponents = std::clamp(players, 2, PKSEATS) - 1;
  p.currencyentry = std::clamp(s.chipset, 1, 3);
  p.startmoneyentry = entryof(PKSTARTMONEY, s.startmoney, 2);
  // Taken from initialbigblind, not the running bigblind, so the page shows the option that was
  // chosen.
  p.blindsentry = entryof(PKBIGBLINDS, s.initialbigblind, 3);
  const auto at = std::find(std::begin(INTERVALS), std::end(INTERVALS), s.blindinterval);
  p.intervalentry = at == std::end(INTERVALS) ? INTERVALENTRIES : int32_t(at - std::begin(INTERVALS)) + 1;
  p.abbreviations = s.abbreviations == ABBREVIATED;
  p.speedentry = std::clamp(s.speed, 1, 3);
  p.englishterms = !s.germanterms;
  p.limit = s.limit();
  return p;
}

namespace {

struct TPresetRow {
  TPokerPreset preset;
  TPokerLimit limit;
  int32_t currencyentry, blindsentry;
};
constexpr TPresetRow PRESETS[] = {
    {ppStandard, plNoLimit, 2, 1}, {ppPotLimit, plPotLimit, 1, 1}, {ppSplitLimit, plSplitLimit, 3, 2}};
constexpr int32_t STANDARDSTART = 2; // 200 units

} // namespace

TPokerPreset pokerPresetOf(const TPokerPage& page) {
  // These three values are the same for every preset row, so one mismatch settles it before the
  // search.
  if (page.opponents != PKSEATS - 1 || page.intervalentry != STANDARDINTERVAL || page.startmoneyentry != STANDARDSTART)
    return ppOwn;
  for (const TPresetRow& r : PRESETS) {
    const bool cent = page.currencyentry == 1;
    // The currency is compared only as entry 1 or not: split limit with entry 2 still counts as
    // the preset, although its row sets 3.
    const bool setmatches = r.preset == ppPotLimit ? cent : !cent;
    if (page.limit == r.limit && setmatches && page.blindsentry == r.blindsentry) return r.preset;
  }
  return ppOwn;
}

TPokerPage pokerPresetPage(const TPokerPage& page, TPokerPreset preset) {
  TPokerPage p = page;
  for (const TPresetRow& r : PRESETS) {
    // ppOwn has no row, so its page comes back unchanged. For a listed preset, each field that
    // pokerPresetOf tests is set, so the result is recognised as that preset.
    if (r.preset != preset) continue;
    p.opponents = PKSEATS - 1;
    p.limit = r.limit;
    p.currencyentry = r.currencyentry;
    p.blindsentry = r.blindsentry;
    p.intervalentry = STANDARDINTERVAL;
    p.startmoneyentry = STANDARDSTART;
  }
  return p;
}

std::string pkPotResultText(const TPokerState& s, const TPokerMoney& moneyafter, int32_t players,
                            const TPokerTexts& t) {
  std::string mainpot, sidepot;
  for (int32_t p = 1; p <= std::min(players, PKSEATS); ++p) {
    const TPokerSeat& seat = s.seats[p];
    if (!pkInHand(s, p) || !seat.winner || seat.potnumber < 1) continue;
    // Pot 1 is the main pot; all higher pot numbers share one side-pot list.
    std::string& list = seat.potnumber == 1 ? mainpot : sidepot;
    list += (list.empty() ? "" : ", ") + t.name(p) + " (" + t.money(seat.won) + ")";
  }
  std::string r;
  if (!mainpot.empty()) r = t.fragment("f_poker_potgehtan") + mainpot;
  if (!sidepot.empty()) r += "\r" + t.fragment("f_poker_sidepot") + sidepot;
  int32_t out = 0;
  for (int32_t p = 1; p <= std::min(players, PKSEATS); ++p) {
    // A seat is out when it can't cover the current big blind: with a blind of 10, 9 units are out
    // and 10 stay in.
    if (!pkInMatch(s, p, players) || moneyafter[p] >= s.bigblind) continue;
    r += (out++ == 0 ? ". " : ", ") + t.name(p);
  }
  if (out > 0) r += t.fragment(out == 1 ? "f_poker_istausgeschieden" : "f_poker_sindausgeschieden");
  return r;
}

std::string pkListHead(int32_t rounds, int32_t besttotal,
                       const std::function<std::string(const std::string&, const std::string&, const std::string&)>& f2) {
  return f2("f_poker_listhead", std::to_string(rounds), "") + f2("f_poker_listhead2", std::to_string(besttotal), "");
}

std::string pkHighscoreText(int32_t score, const std::function<std::string(const std::string&)>& fragment) {
  if (score <= 0) return "-";
  const TScoreParts d = pkDecodeScore(score);
  static const char* const LEVELS[] = {"f_poker_hs_anfaenger", "f_poker_hs_normal", "f_poker_hs_profi"};
  // A decoded level outside 1 to 3 takes the nearest name. Only the closing bracket is added
  // below, so the opening one has to come with the texts.
  const std::string level = fragment(LEVELS[std::clamp(d.level, 1, 3) - 1]);
  return std::to_string(d.place) + fragment("f_poker_hs_platznach") + std::to_string(d.hands) +
         fragment(d.hands == 1 ? "f_poker_hs_spiel" : "f_poker_hs_spielen") + level + ")";
}

std::string pkBetActionText(int32_t code, bool lower, bool betmade, bool germanterms,
                            const std::function<std::string(const std::string&)>& fragment) {
  std::string word;
  switch (code) {
  case 0: word = betmade ? "raise" : "bet"; break;
  case 1:
  // Both codes give the same word; a seat whose stake is below the round's bet calls, otherwise it
  // checks.
  case 2: word = lower ? "call" : "check"; break;
  case 3: word = "fold"; break;
  case 4: word = "allin"; break;
  case 5: word = "raised"; break;
  case 6: word = "called"; break;
  case 7: word = "checked"; break;
  case 8: word = "folded"; break;
  case 9: word = "wentallin"; break;
  case 10: word = "betted"; break;
  default: return "";
  }
  // Code 2 with lower and German terms asks for "f_poker_de_act_call".
  return fragment(std::string(germanterms ? "f_poker_de_act_" : "f_poker_en_act_") + word);
}

int32_t pkMinLevel(const std::array<int32_t, PKSEATS + 1>& levels, int32_t players) {
  // Starting at the top level gives 3 without opponents. Seat 1 is not counted, and a level of 0
  // counts as 1.
  int32_t m = 3;
  for (int32_t p = 2; p <= std::min(players, PKSEATS); ++p) m = std::min(m, std::clamp(levels[size_t(p)], 1, 3));
  return m;
}

} // namespace games
