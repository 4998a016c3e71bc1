// The Doppelkopf computer player: one card decision and one observer call on their costliest
// positions, whole matches with the computer on every seat (deals per second and the slowest frame),
// and a series of "Profi" seats against "Anfänger" seats with the points each side won per deal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "cardtable/gtool.h"
#include "controller/central.h"
#include "framework/host.h"
#include "games/partnership/dokoflow.h"
#include "games/partnership/dokoki.h"
#include "games/partnership/doppelkopf.h"
#include "shell/gameoptions.h"
#include "shell/unit1.h"
#include "support/matchdriver.h"

using namespace games;
using cardtable::TCard;
using cardtable::THand;

namespace {

TCard card(uint8_t t, uint8_t f, int16_t pos = 0) {
  TCard c;
  c.t = t;
  c.f = f;
  c.pos = pos;
  return c;
}

// Trick 2 of a normal game, nobody's party out yet: seat 1 led a heart, seat 2 holds no heart and may
// play any of its eleven cards; seats 3 and 4 still to come.
TDokoKiTable followposition() {
  TDokoKiTable t;
  const THand deck = dokoDeck(false);
  THand rest;
  for (int32_t i = 1; i <= deck.anz; ++i) {
    const TCard& c = deck.k[i];
    const bool plainheart = c.f == DKHEARTS && c.t != DKTEN;
    if (plainheart && t.hands[1].anz < 11) t.hands[1].k[++t.hands[1].anz] = c;
    else if (!plainheart && t.hands[2].anz < 11) t.hands[2].k[++t.hands[2].anz] = c;
    else rest.k[++rest.anz] = c;
  }
  for (int32_t i = 1; i <= rest.anz; ++i) {
    THand& h = t.hands[size_t(3 + (i - 1) % 2)];
    if (h.anz < 11) h.k[++h.anz] = rest.k[i];
  }
  t.s.trick.k[++t.s.trick.anz] = card(t.hands[1].k[1].t, t.hands[1].k[1].f, 1);
  --t.hands[1].anz;
  for (int32_t i = 1; i <= t.hands[2].anz; ++i) {
    TCard c = t.hands[2].k[i];
    c.pos = int16_t(i);
    t.s.legalcards.k[++t.s.legalcards.anz] = c;
  }
  for (int32_t v = 0; v <= DKSEATS; ++v)
    for (int32_t p = 1; p <= DKSEATS; ++p) t.s.parteitab[v][p] = t.s.parteitab[v][p + DKSEATS] = dpOpen;
  for (int32_t v = 1; v <= DKSEATS; ++v) {
    const int32_t own = dokoCountCard(t.hands[size_t(v)], DKQUEEN, DKCLUBS) > 0 ? dpRe : dpKontra;
    t.s.parteitab[v][v] = t.s.parteitab[v][v + DKSEATS] = own;
  }
  t.s.opt.karlchenfangen = t.s.opt.dullefangen = 1;
  t.phase = dphPlay;
  t.mover = 2;
  t.levels = {0, 3, 3, 3, 3};
  t.prompt.code = dpPlay;
  t.prompt.handinput = true;
  return t;
}

void BM_DokoFollowDecision(benchmark::State& st) {
  const TDokoKiTable position = followposition();
  for (auto _ : st) {
    TDokoKiTable t = position;
    benchmark::DoNotOptimize(dokoKiDecide(t));
  }
}
BENCHMARK(BM_DokoFollowDecision)->Unit(benchmark::kMicrosecond);

// The third card of the trick with every party open: the inferences of every view and the guess.
void BM_DokoObserveThirdCard(benchmark::State& st) {
  TDokoKiTable position = followposition();
  TCard second = position.hands[2].k[1];
  second.pos = 2;
  position.s.trick.k[++position.s.trick.anz] = second;
  position.hands[2].anz -= 1;
  position.mover = 3;
  position.s.legalcards = THand{};
  for (int32_t i = 1; i <= position.hands[3].anz; ++i) {
    TCard c = position.hands[3].k[i];
    c.pos = int16_t(i);
    position.s.legalcards.k[++position.s.legalcards.anz] = c;
  }
  for (auto _ : st) {
    TDokoKiTable t = position;
    dokoObserveCard(t, 1);
    benchmark::DoNotOptimize(t.s.parteitab[1][13]);
  }
}
BENCHMARK(BM_DokoObserveThirdCard)->Unit(benchmark::kMicrosecond);

bool connectonce() {
  static const bool connected = (shell::connectlayers(), true);
  return connected;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

testsupport::TMatchSetup matchsetup(uint32_t seed, int32_t level) {
  testsupport::TMatchSetup s;
  s.game = cardtable::gtDoppelkopf;
  s.players = 0;
  s.level = level;
  s.seed = seed;
  s.fps = 10;
  s.tickbudget = 400000;
  s.options = [](shell::Tglapp& form, int32_t d) {
    form.element(d, shell::i_rundenzahl[cardtable::gtDoppelkopf]).TopIndex = 4; // "6 Spiele"
    form.element(d, shell::i_rundenzahlbox[cardtable::gtDoppelkopf]).checked = 1;
  };
  return s;
}

// Whole matches of six deals at "Profi": deals per second of wall time and the slowest frame.
void BM_DokoMatchDeals(benchmark::State& st) {
  connectonce();
  testsupport::TProgram program;
  uint32_t seed = 1;
  double slowest = 0, deals = 0, elapsed = 0;
  for (auto _ : st) {
    testsupport::TMatchDriver driver(matchsetup(seed++, 3));
    driver.startmatch();
    const auto begin = std::chrono::steady_clock::now();
    for (int64_t f = 0; f < 400000 && !driver.state().gs.matchover && framework::gamemode != 2; ++f) {
      const auto start = std::chrono::steady_clock::now();
      driver.tick();
      slowest = std::max(slowest, seconds(std::chrono::steady_clock::now() - start));
    }
    elapsed += seconds(std::chrono::steady_clock::now() - begin);
    deals += driver.state().gs.sheet.sheetrows;
  }
  st.counters["deals_per_second"] = deals / std::max(elapsed, 1e-9);
  st.counters["slowestframe_ms"] = slowest * 1000;
}
BENCHMARK(BM_DokoMatchDeals)->Unit(benchmark::kMillisecond)->Iterations(3);

// Seats 1 and 3 at "Profi", seats 2 and 4 at "Anfänger": the points per deal each pair won.
void BM_DokoProfiAgainstAnfaenger(benchmark::State& st) {
  connectonce();
  testsupport::TProgram program;
  uint32_t seed = 100;
  double profi = 0, anfaenger = 0, deals = 0;
  for (auto _ : st) {
    testsupport::TMatchSetup setup = matchsetup(seed++, 1);
    setup.everyframe = [] {
      if (cg) cg->gs.seatsettings[3][cardtable::TTableRec::STRENGTH] = 3;
    };
    testsupport::TMatchDriver driver(setup);
    driver.playmatch();
    const cardtable::TScoreSheet& sheet = driver.state().gs.sheet;
    for (int32_t n = 1; n <= sheet.sheetrows; ++n) {
      const int32_t row = n % cardtable::SHEETROWS;
      profi += sheet.sheetpoints[1][row] + sheet.sheetpoints[3][row];
      anfaenger += sheet.sheetpoints[2][row] + sheet.sheetpoints[4][row];
      ++deals;
    }
  }
  st.counters["profi_per_deal"] = profi / std::max(deals, 1.0);
  st.counters["anfaenger_per_deal"] = anfaenger / std::max(deals, 1.0);
  st.counters["deals"] = deals;
}
BENCHMARK(BM_DokoProfiAgainstAnfaenger)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
