/*
 * Turns the agreed rule options of a network match into Schafkopf options and writes them into the
 * match state. schafkopfnetgame hands out the rule catalogue with apply hooked in; when called,
 * apply loads the state, replaces its options through skNetOptions and saves it.
 */
#include "games/partnership/sknet.h"

#include "controller/central.h"
#include "games/partnership/dokonet.h"
#include "games/partnership/skflow.h"

namespace games {

namespace {

constexpr int32_t NETDEALER = 3, NETMONEY = 1, NETSPIELWERT = 4;

bool among(int32_t v, std::initializer_list<int32_t> values) {
  for (int32_t x : values)
    if (v == x) return true;
  return false;
}

} // namespace

TSkOptions skNetOptions(const controller::TNetAgreed& a) {
  const auto& r = a.option;
  TSkOptions o;
  o.games = a.optionnumber3;
  o.points = 0;
  o.dealer = NETDEALER;
  o.cent = 0;
  o.money = NETMONEY;
  o.tout = r[5] == 2;
  // One agreed value covers two games: 2 allows Farbgeier, 3 Farbwenz and 4 both.
  o.farbgeier = among(r[6], {2, 4});
  o.farbwenz = among(r[6], {3, 4});
  o.bettel = among(r[7], {2, 4});
  o.sie = among(r[7], {3, 4});
  o.kontra = among(r[4], {2, 3});
  o.re = r[4] == 3;
  o.ramsch = r[9] != 1;
  o.laufende = 0;
  o.stillessolo = r[8] == 1; // "erlaubt"
  o.spielwert = NETSPIELWERT;
  return o;
}

namespace {

void apply(const controller::TNetAgreed& a) {
  if (!cg) return;
  TSkState s = skState();
  s.opt = skNetOptions(a);
  skSaveState(s);
}

} // namespace

controller::TNetRules schafkopfnetgame() {
  controller::TNetRules r = schafkopfnetrules();
  r.apply = apply;
  return r;
}

} // namespace games
