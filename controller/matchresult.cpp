/*
 * Finds who has the best value and puts the outcome into words. For a whole match, matchresulttext
 * picks the row of scores to compare, lets matchwinners find the winner and the ties, and joins
 * their sentence with one of three endings. For a single game, winnertext takes the winner as
 * given and looks only for seats with equal points. Nothing is kept between calls.
 */
#include "controller/matchresult.h"

#include <algorithm>

namespace controller {

using namespace cardtable;

namespace {

// names is indexed by seat number, so entry 0 is unused. The fragments are joined on without
// blanks, so the spacing around them has to come from their own texts, unlike in winnersentence.
std::string matchsentence(const TMatchWinners& w, const std::vector<std::string>& names, const TFragment& fragment) {
  std::string text = names[size_t(w.winner)];
  if (w.cowinners.empty()) return text + fragment("f_dialog_gewinnt", "");
  for (size_t i = 0; i + 1 < w.cowinners.size(); ++i) text += ", " + names[size_t(w.cowinners[i])];
  return text + fragment("f_dialog_und", "") + names[size_t(w.cowinners.back())] + fragment("f_dialog_gewinnen", "");
}

// "\r" + name + ": " + value + " Punkte" for every seat.
std::string standings(const TSeatValues& values, int32_t seats, const TPointsStyle& style,
                      const std::vector<std::string>& names, const TFragment& fragment) {
  std::string text;
  for (int32_t p = 1; p <= seats; ++p)
    text += "\r" + names[size_t(p)] + ": " + pointstext(style, values[p], true) + fragment("f_dialog_punkte", "");
  return text;
}

// Doppelkopf and Schafkopf: the seats by total, largest first; equal totals share a place.
std::string placelist(const TSeatValues& totals, int32_t seats, const TPointsStyle& style,
                      const std::vector<std::string>& names, const TFragment& fragment) {
  std::vector<int32_t> order;
  for (int32_t p = 1; p <= seats; ++p) order.push_back(p);
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return totals[a] > totals[b]; });
  std::string text = ".\r";
  for (size_t j = 0; j < order.size(); ++j) {
    // Steps back over equal totals to the first of the group: totals 30, 20, 20, 10 get the places
    // 1, 2, 2, 4. Comparing neighbours is enough because order is sorted.
    size_t place = j + 1;
    while (place > 1 && totals[order[place - 2]] == totals[order[j]]) --place;
    text += "\r" + std::to_string(place) + ". Platz: " + names[size_t(order[j])] + ", " +
            pointstext(style, totals[order[j]], true) + fragment("f_dialog_punkte", "");
  }
  return text;
}

constexpr size_t MOSTWINNERS = 4;

} // namespace

std::string shortenname(std::string name, int32_t limit, const std::function<float(const std::string&)>& textwidth) {
  constexpr float MEASURETOUNITS = 11.5f;
  bool cut = false;
  // The first pass swaps the last character for a point; each later pass drops that point and one
  // more character: "Spieler", "Spiele.", "Spiel.". Stopping at one character ends the loop even
  // when nothing fits the limit.
  while (name.size() > 1 && textwidth(name) * MEASURETOUNITS > float(limit)) {
    if (name.back() == '.') name.pop_back();
    if (!name.empty()) name.pop_back();
    name += '.';
    cut = true;
  }
  if (!cut) return name;
  // A cut just behind a blank leaves "Spieler ."; the blank goes and the second point makes it
  // "Spieler..".
  if (name.size() >= 2 && name[name.size() - 2] == ' ') name.erase(name.size() - 2, 1);
  if (name.back() == '.') name += '.';
  return name;
}

std::string winnersentence(const std::vector<std::string>& names, const TFragmentKey& fragment) {
  const size_t n = std::min(names.size(), MOSTWINNERS);
  if (n == 0) return "";
  if (n == 1) return names[0] + " " + fragment("f_resultmessage_gewinnt");
  std::string text = names[0];
  for (size_t i = 1; i + 1 < n; ++i) text += ", " + names[i];
  return text + " " + fragment("f_resultmessage_und") + " " + names[n - 1] + " " + fragment("f_resultmessage_gewinnen");
}

std::string winnertext(const TGameResult& result, int32_t seats, const std::function<std::string(int32_t seat)>& name,
                       const TFragmentKey& fragment) {
  platform::checkrange(seats, 1, MAXSEATS, "winner seats");
  const int32_t winner = platform::checkrange(result.winner, 1, seats, "winner");
  std::vector<std::string> names{name(winner)};
  // The winner is already in the list, so he is skipped here and stays in front: winner 3 level
  // with seats 1 and 4 gives 3, 1, 4.
  for (int32_t p = 1; p <= seats && names.size() < MOSTWINNERS; ++p)
    if (p != winner && result.points[size_t(p)] == result.points[size_t(winner)]) names.push_back(name(p));
  return winnersentence(names, fragment);
}

TMatchWinners matchwinners(const TSeatValues& measure, int32_t seats, bool lowestwins) {
  platform::checkrange(seats, 1, MAXSEATS, "match seats");
  TMatchWinners w;
  w.best = measure[1];
  // The strict comparison keeps the earlier seat on a tie: 5, 9, 9, 7 gives winner 2 with best 9,
  // or winner 1 with best 5 under lowestwins.
  for (int32_t p = 2; p <= seats; ++p)
    if (lowestwins ? measure[p] < w.best : measure[p] > w.best) w.winner = p, w.best = measure[p];
  // No seat before the winner can hold the best value, so the search for ties starts behind him.
  for (int32_t p = w.winner + 1; p <= seats; ++p)
    if (measure[p] == w.best) w.cowinners.push_back(p);
  return w;
}

std::string matchresulttext(const TScoreSheet& sheet, int32_t seats, const TPointsStyle& style,
                            const std::vector<std::string>& names, const TFragment& fragment) {
  const bool bytotals = style.bytotals;
  const TSeatValues& measure = bytotals ? sheet.totals : sheet.finals;
  const TMatchWinners w = matchwinners(measure, seats, style.lowestwins);
  std::string text = matchsentence(w, names, fragment);
  const std::string best = pointstext(style, w.best, true);
  // places is tested before bytotals, so it decides the layout even when both are set; the list
  // then shows totals.
  if (style.places)
    return text + placelist(sheet.totals, seats, style, names, fragment);
  if (bytotals)
    return text + fragment("f_dialog_spielpunkte", best) + ".\r\r" + fragment("f_dialog_punktestände", "") +
           standings(sheet.totals, seats, style, names, fragment);
  return text + fragment(style.winkey, best) + ".\r\r" + fragment("f_dialog_gewinnverlust", "") + ": " +
         standings(sheet.finals, seats, style, names, fragment);
}

} // namespace controller
