/*
 * Settles a finished Skat game or Ramsch from plain facts. skatSettleGame first tests for
 * overbidding, then decides won or lost, multiplies the level by the base value, applies Bock and
 * Kontra, turns a loss into minus twice the value and lastly spreads the points over the seats.
 * Null games take a value from Hand and Ouvert instead of a level. skatSettleRamsch finds a loser
 * and doubles that seat's card points.
 */
#include "games/tricks/skatvalue.h"

#include "games/tricks/skatrules.h"

namespace games {

namespace {

constexpr int32_t SCHNEIDERMARK = 89; // more than this many points makes the other side Schneider

void note(std::vector<TSkatStep>* steps, TSkatLineStep kind, int32_t value) {
  if (steps) steps->push_back({kind, value});
}

bool nullgame(const TSkatGameFacts& g) { return g.contract == stNull; }

// The declarer needs more points than the defenders, so 60 to 60 is lost. Announced Schneider
// needs at least 90, and announced Schwarz or Ouvert fails on a single defender trick.
bool suitwon(const TSkatGameFacts& g) {
  if (g.spitzefailed) return false;
  bool won = g.declarerpoints > g.defenderpoints;
  if (g.announced == alSchneiderAnnounced && g.declarerpoints <= SCHNEIDERMARK) won = false;
  if ((g.announced == alSchwarzAnnounced || g.announced == alOuvert) && (g.defendertricks > 0 || g.earlyend))
    won = false;
  return won;
}

// Schwarz is tested before announced Schneider and hides it in the result, which is why
// skatGameLevel also looks at g.announced.
int32_t reachedlevel(const TSkatGameFacts& g, bool schneider, bool schwarz) {
  if (g.spitzefailed) return alNone;
  if (g.announced == alSchwarzAnnounced || g.announced == alOuvert) return g.announced;
  if (schwarz) return alSchwarz;
  if (g.announced == alSchneiderAnnounced) return alSchneiderAnnounced;
  return schneider ? alSchneider : alNone;
}

void doublings(const TSkatGameFacts& g, TSkatSettlement& s) {
  if (g.bock) {
    s.value *= 2;
    note(&s.steps, lsBock, s.value);
  }
  // Stops at 4 because the step kinds end with lsHirsch. A value of 24 with Bock and two doublings
  // goes 48, 96, 192.
  for (int32_t k = 1; k <= g.kontra && k <= 4; ++k) {
    s.value *= 2;
    note(&s.steps, TSkatLineStep(lsKontra + k - 1), s.value);
  }
}

// Expects s.value already signed and doubled for a loss. A lost 24 arrives as -48: in scTournament
// the declarer gets -98 and each defender 40; in scPlusOnly each defender gets 48.
void share(const TSkatGameFacts& g, TSkatSettlement& s) {
  s.points = {};
  if (g.contract == stPassed) return;
  const int32_t d = g.declarer >= 1 && g.declarer <= 3 ? g.declarer : 1;
  const auto defenders = [&](int32_t v) {
    for (int32_t p = 1; p <= 3; ++p)
      if (p != d) s.points[size_t(p)] = v;
  };
  switch (g.scoring) {
  case scTournament:
    s.points[size_t(d)] = s.won ? s.value + SKATTOURNAMENTBONUS : s.value - SKATTOURNAMENTBONUS;
    if (!s.won) defenders(SKATTOURNAMENTDEFENDER);
    break;
  case scMinusOnly:
    if (s.value < 0) s.points[size_t(d)] = s.value;
    else defenders(-s.value);
    break;
  case scPlusOnly:
    if (s.value > 0) s.points[size_t(d)] = s.value;
    else defenders(-s.value);
    break;
  default: s.points[size_t(d)] = s.value; break;
  }
}

} // namespace

bool skatSchneiderReached(const TSkatGameFacts& g) {
  return g.declarerpoints > SCHNEIDERMARK || g.defenderpoints > SCHNEIDERMARK;
}

bool skatSchwarzReached(const TSkatGameFacts& g) {
  // Fewer than ten tricks, as after an early end, do not count as Schwarz.
  const bool alltricks = g.declarertricks + g.defendertricks == SKATTRICKS;
  return alltricks && (g.declarertricks == 0 || g.defendertricks == 0);
}

// The increments sit in the arguments, so they count even when steps is null. One matador, Hand
// and announced Schwarz give 2, 3, 4, 5, 6, 7.
int32_t skatGameLevel(const TSkatGameFacts& g, bool schneider, bool schwarz, std::vector<TSkatStep>* steps) {
  if (nullgame(g)) return 0;
  int32_t level = g.matadors + 1;
  note(steps, lsGame, level);
  if (g.hand) note(steps, lsHand, ++level);
  const int32_t reached = reachedlevel(g, schneider, schwarz);
  const bool ann = reached == alSchwarzAnnounced || reached == alOuvert;
  if (schneider || ann || g.announced == alSchneiderAnnounced) note(steps, lsSchneider, ++level);
  if (g.announced == alSchneiderAnnounced || ann) note(steps, lsSchneiderAnnounced, ++level);
  if (schwarz || ann) note(steps, lsSchwarz, ++level);
  if (ann) note(steps, lsSchwarzAnnounced, ++level);
  if (reached == alOuvert) note(steps, lsOuvert, ++level);
  if (g.spitze) note(steps, lsSpitze, ++level);
  if (g.rum) note(steps, lsRum, ++level);
  return level;
}

int32_t skatDeclaredValue(const TSkatGameFacts& g) {
  if (nullgame(g)) return skatNullValue(g.hand, g.announced == alOuvert);
  const bool sch = !g.spitzefailed && skatSchneiderReached(g);
  const bool schw = !g.spitzefailed && skatSchwarzReached(g);
  return skatBaseValue(g.contract, g.grandbase) * skatGameLevel(g, sch, schw, nullptr);
}

// For Null and a bid of 24 this returns 35.
int32_t skatOverbidLoss(const TSkatGameFacts& g, int32_t declaredcontract) {
  if (declaredcontract == stNull) {
    // The cheapest Null game that reaches the bid; above every Null value the multiple of 23.
    for (int32_t v : {23, 35, 46, 59})
      if (v >= g.bid) return v;
  }
  return skatOverbidValue(g.bid, declaredcontract, g.grandbase);
}

TSkatSettlement skatSettleGame(const TSkatGameFacts& g) {
  TSkatSettlement s;
  s.contract = g.contract;
  if (g.contract == stPassed) return s;
  if (g.contract != stOverbid && skatDeclaredValue(g) < g.bid) {
    s.overbid = true;
    s.contract = stOverbid;
  }
  if (s.contract == stOverbid) {
    s.won = false;
    // An overbid game returns before doublings, so Bock and Kontra do not raise it. s.contract is
    // already stOverbid here, so the declared contract comes from g.
    s.gamevalue = s.overbid ? skatOverbidLoss(g, g.contract) : g.bid;
    s.value = -2 * s.gamevalue;
    share(g, s);
    return s;
  }
  const bool sch = !g.spitzefailed && skatSchneiderReached(g);
  const bool schw = !g.spitzefailed && skatSchwarzReached(g);
  if (nullgame(g)) {
    s.won = !g.earlyend;
    s.gamevalue = skatDeclaredValue(g);
  } else {
    s.won = suitwon(g);
    s.reached = reachedlevel(g, sch, schw);
    s.level = skatGameLevel(g, sch, schw, &s.steps);
    s.gamevalue = skatBaseValue(g.contract, g.grandbase) * s.level;
  }
  s.value = s.gamevalue;
  doublings(g, s);
  if (!s.won) s.value = -2 * s.value;
  share(g, s);
  return s;
}

// With skattomost the skat is left out here, since it goes to the loser, who must be found first.
int32_t skatRamschPoints(const TSkatRamschFacts& r, int32_t seat) {
  int32_t p = r.trickpoints[size_t(seat)];
  if (!r.skattomost && seat == r.lasttrickwinner) p += r.skatpoints;
  return p;
}

TSkatRamschResult skatSettleRamsch(const TSkatRamschFacts& r) {
  TSkatRamschResult out;
  int32_t value = 0;
  out.loser = 1;
  // The strict comparison keeps the lower seat on a tie, and seat 1 when no seat has points.
  for (int32_t p = 1; p <= 3; ++p)
    if (skatRamschPoints(r, p) > value) {
      value = skatRamschPoints(r, p);
      out.loser = p;
    }
  const bool failed = r.failedjungfrau >= 1 && r.failedjungfrau <= 3;
  if (failed) out.loser = r.failedjungfrau;
  if (r.skattomost) value = r.trickpoints[size_t(out.loser)] + r.skatpoints;
  if (failed) value = SKATPOINTSTOTAL;
  out.points = value;
  out.durchmarsch = r.durchmarschallowed && value == SKATPOINTSTOTAL && !failed;
  for (int32_t i = 0; i < r.pushes; ++i) value *= 2;
  if (!out.durchmarsch) {
    if (failed) {
      value *= 2;
    } else {
      // Each virgin seat doubles, and doubles again if announced: 70 points with one push and seat
      // 2 announced go 140, 280, 560, booked as -560 with doubledby 2 and 12.
      for (int32_t p = 1; p <= 3; ++p) {
        if (!r.virgin[size_t(p)]) continue;
        value *= 2;
        out.doubledby.push_back(p);
        if (r.announced[size_t(p)]) {
          value *= 2;
          out.doubledby.push_back(10 + p);
        }
      }
    }
    value = -value;
  }
  out.value = value;
  return out;
}

} // namespace games
