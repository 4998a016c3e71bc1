#include "games/rummy/rommematch.h"

#include "cardtable/typen.h"

namespace games {

namespace {
constexpr int32_t SHORTMATCH = 10; // deals of Dezod's first category
}

std::string rommeEnterHighscore(controller::THighscoreTable& table, const TRommeMatchEnd& m,
                                const std::function<std::string(const std::string&)>& fragment) {
  if (!m.ginrummy && !m.posscore) return "";
  const int32_t category =
      m.ginrummy ? (m.strength == 2 || m.strength == 3 ? m.strength : 1) : (m.deals <= SHORTMATCH ? 1 : 2);
  const int32_t list = m.ginrummy ? cardtable::gtGinRummy : cardtable::gtRomme;
  const int32_t place =
      controller::inserthighscore(table, list, category, m.ginrummy ? m.final : m.total, m.name, false);
  if (place == 0) return "";
  return fragment("f_dialog_hs_habenplatz") + controller::ordinaltext(place, fragment) + fragment("f_dialog_hs_platz");
}

} // namespace games
