#include "controller/matchresult.h"

#include <algorithm>

namespace controller {

using namespace cardtable;

namespace {

std::string winnersentence(const TMatchWinners& w, const std::vector<std::string>& names, const TFragment& fragment) {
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
    size_t place = j + 1;
    while (place > 1 && totals[order[place - 2]] == totals[order[j]]) --place;
    text += "\r" + std::to_string(place) + ". Platz: " + names[size_t(order[j])] + ", " +
            pointstext(style, totals[order[j]], true) + fragment("f_dialog_punkte", "");
  }
  return text;
}

} // namespace

TMatchWinners matchwinners(const TSeatValues& measure, int32_t seats, bool lowestwins) {
  platform::checkrange(seats, 1, MAXSEATS, "match seats");
  TMatchWinners w;
  w.best = measure[1];
  for (int32_t p = 2; p <= seats; ++p)
    if (lowestwins ? measure[p] < w.best : measure[p] > w.best) w.winner = p, w.best = measure[p];
  for (int32_t p = w.winner + 1; p <= seats; ++p)
    if (measure[p] == w.best) w.cowinners.push_back(p);
  return w;
}

std::string matchresulttext(const TScoreSheet& sheet, int32_t seats, const TPointsStyle& style,
                            const std::vector<std::string>& names, const TFragment& fragment) {
  const bool bytotals = style.bytotals;
  const TSeatValues& measure = bytotals ? sheet.totals : sheet.finals;
  const TMatchWinners w = matchwinners(measure, seats, style.lowestwins);
  std::string text = winnersentence(w, names, fragment);
  const std::string best = pointstext(style, w.best, true);
  if (style.places)
    return text + placelist(sheet.totals, seats, style, names, fragment);
  if (bytotals)
    return text + fragment("f_dialog_spielpunkte", best) + ".\r\r" + fragment("f_dialog_punktestände", "") +
           standings(sheet.totals, seats, style, names, fragment);
  return text + fragment(style.winkey, best) + ".\r\r" + fragment("f_dialog_gewinnverlust", "") + ": " +
         standings(sheet.finals, seats, style, names, fragment);
}

} // namespace controller
