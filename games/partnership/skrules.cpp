/*
 * Works out the rules of Schafkopf in functions without state of their own: which cards are
 * trumps, what may be played, who takes a trick, how bids rank and what a game pays. skTrumpOrder
 * numbers the cards for one game, and the trick, legality and counting functions compare those
 * numbers, so they need the order of the game being played. At the end skSettle merges the piles
 * by party, decides the winner and takes the value through its additions and doublings. Hands are
 * filled from index 1.
 */
#include "games/partnership/skrules.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "games/partnership/trickcards.h"

namespace games {

using cardtable::TCard;
using cardtable::THand;

namespace {

constexpr int32_t NOLIMIT = 99999;
constexpr int32_t WINPOINTS = 61, SCHNEIDERPOINTS = 91;
constexpr uint8_t PLAINRANKS[] = {SKACE, SKTEN, SKKING, SKOBER, SKUNTER, SKNINE, SKEIGHT, SKSEVEN};
// In the Bettel the ten drops to a place between Unter and nine.
constexpr uint8_t BETTELRANKS[] = {SKACE, SKKING, SKOBER, SKUNTER, SKTEN, SKNINE, SKEIGHT, SKSEVEN};

TCard card(uint8_t t, uint8_t f) {
  TCard c;
  c.t = t;
  c.f = f;
  return c;
}
void add(THand& h, const TCard& c) { h.k[++h.anz] = c; }
bool same(const TCard& a, const TCard& b) { return a.t == b.t && a.f == b.f; }
bool has(const THand& h, const TCard& c) {
  for (int32_t i = 1; i <= h.anz; ++i)
    if (same(h.k[i], c)) return true;
  return false;
}

// Which cards are trumps in a game kind.
struct TSkTrumpSet {
  bool ober, unter;
  int32_t suit; // 0 none
};
TSkTrumpSet trumpset(int32_t kind, int32_t suit) {
  TSkTrumpSet t;
  t.ober = kind != skWenz && kind != skFarbwenz && kind != skBettel;
  t.unter = kind != skGeier && kind != skFarbgeier && kind != skBettel;
  t.suit = 0;
  if (kind == skFarbsolo || kind == skFarbwenz || kind == skFarbgeier) t.suit = std::clamp(suit, 1, 4);
  // Hearts are trumps also while no game is fixed (skNone).
  if (kind == skNone || kind == skSauspiel || kind == skRamsch) t.suit = SKHERZ;
  return t;
}

} // namespace

bool skNeedsSuit(int32_t kind) {
  return kind == skFarbsolo || kind == skFarbwenz || kind == skFarbgeier || kind == skSauspiel;
}
bool skMayTout(int32_t kind) { return kind >= skFarbsolo && kind <= skFarbgeier; }

int32_t skRank(int32_t kind, bool tout) {
  static constexpr int32_t RANKS[] = {0, 13, 7, 6, 5, 4, 3, 2, 1, 0};
  if (kind < 1 || kind > SKKINDS) return 0;
  // Tout lifts a game by 5, above each game without Tout except Sie: Farbgeier-Tout has 3 + 5 = 8
  // against 7 for Farbsolo, and the 12 of Farbsolo-Tout stays under the 13 of Sie.
  return RANKS[kind] + (tout && skMayTout(kind) ? 5 : 0);
}

std::string skKindName(int32_t kind, bool shortform) {
  static const char* const LONG[] = {"Fehler", "Sie", "Farbsolo", "Wenz", "Geier", "Farbwenz", "Farbgeier",
                                     "Bettel", "Sauspiel", "Ramsch"};
  static const char* const SHORT[] = {"Fehler", "Sie", "Solo", "Wenz", "Geier", "Wenz", "Geier",
                                      "Bettel", "Sauspiel", "Ramsch"};
  if (kind < 1 || kind > SKKINDS) return "Fehler";
  return shortform ? SHORT[kind] : LONG[kind];
}

std::string skSpielName(const TSkAnsage& a, const std::function<std::string(int32_t)>& suitname) {
  const std::string tout = a.tout ? "-Tout" : "";
  switch (a.kind) {
  case skSie:
  case skWenz:
  case skGeier:
  case skBettel:
  case skRamsch: return skKindName(a.kind, false) + tout;
  case skSauspiel: return "Sauspiel-" + suitname(a.suit);
  default: return suitname(a.suit) + "-" + skKindName(a.kind, true) + tout;
  }
}

THand skDeck() { return trickDeck(SKSEVEN, 1); }

int32_t skCardPoints(const TCard& c) { return trickCardPoints(c); }

int32_t skHandPoints(const THand& h) { return trickHandPoints(h); }

int32_t TSkOrder::of(const TCard& c) const {
  // An empty card ends here too; 0 lies below the value of each card in the deck.
  if (c.f < 1 || c.f > 4 || c.t < SKSEVEN || c.t > SKACE) return 0;
  return value[c.f][c.t];
}

bool TSkOrder::istrump(const TCard& c) const { return has(trumps, c); }

TSkOrder skTrumpOrder(int32_t kind, int32_t suit) {
  TSkOrder o;
  const TSkTrumpSet set = trumpset(kind, suit);
  // The first card taken gets SKCARDS and each later one a step less, so the sequence of the
  // blocks below is the ranking: Ober, Unter, trump suit, plain suits. In a Sauspiel that makes 4
  // + 4 + 6 = 14 trumps.
  int32_t next = SKCARDS + 1;
  const auto take = [&](uint8_t t, uint8_t f) {
    o.value[f][t] = --next;
    add(o.trumps, card(t, f));
  };
  if (set.ober)
    for (uint8_t f = 1; f <= 4; ++f) take(SKOBER, f);
  if (set.unter)
    for (uint8_t f = 1; f <= 4; ++f) take(SKUNTER, f);
  if (set.suit > 0)
    for (uint8_t t : PLAINRANKS)
      if (!(t == SKUNTER && set.unter) && !(t == SKOBER && set.ober)) take(t, uint8_t(set.suit));
  const auto& ranks = kind == skBettel ? BETTELRANKS : PLAINRANKS;
  // The numbers run on from suit to suit, so comparing two plain suits by value says nothing about
  // who takes a trick; skBeats therefore tests the suit first.
  for (uint8_t f = 1; f <= 4; ++f)
    for (uint8_t t : ranks)
      if (!has(o.trumps, card(t, f))) o.value[f][t] = --next;
  return o;
}

bool skBeats(const TCard& a, const TCard& b, const TSkOrder& o) {
  if (o.istrump(b)) return o.istrump(a) && o.of(a) > o.of(b);
  if (o.istrump(a)) return true;
  // Two plain cards of different suits do not beat each other in either direction, so the scan in
  // bestentry has to start with the led card.
  return a.f == b.f && o.of(a) > o.of(b);
}

namespace {
// The scan of the trick: the best entry's index.
int32_t bestentry(const THand& trick, const TSkOrder& o) {
  int32_t best = 1;
  for (int32_t i = 2; i <= trick.anz; ++i)
    if (skBeats(trick.k[i], trick.k[best], o)) best = i;
  return best;
}
} // namespace

int32_t skTrickWinner(const THand& trick, const TSkOrder& o) {
  if (trick.anz < 1) return 0;
  // The first card's pos must be the leader's seat. Leader 3 with the third card best gives 3 + 2
  // = 5, wrapped to seat 1.
  return skSeatPlus(trick.k[1].pos, bestentry(trick, o) - 1);
}

TCard skBestCard(const THand& trick, const TSkOrder& o) {
  if (trick.anz < 1) return TCard{};
  return trick.k[bestentry(trick, o)];
}

bool skFollows(const TCard& a, const TCard& lead, const TSkOrder& o) {
  if (lead.t == 0) return true;
  if (o.istrump(lead)) return o.istrump(a);
  return a.f == lead.f && !o.istrump(a);
}

THand skLegalCards(const THand& hand, const TCard& lead, const TSkOrder& o, int32_t calledsuit) {
  THand all;
  for (int32_t i = 1; i <= hand.anz; ++i) {
    TCard c = hand.k[i];
    // pos carries the index in the hand, so the card can be found there again after the filtering.
    c.pos = int16_t(i);
    add(all, c);
  }
  const TCard ace = card(SKACE, uint8_t(calledsuit));
  const bool holdsace = calledsuit > 0 && has(all, ace);
  const auto called = [&](const TCard& c) { return c.f == calledsuit && !o.istrump(c); };
  THand out;
  if (lead.t == 0) {
    // The holder of the called Ace leads its suit with the Ace only, unless he holds four of it.
    const bool bound = holdsace && skCountClass(all, calledsuit, o) <= 3;
    for (int32_t i = 1; i <= all.anz; ++i)
      if (!bound || !called(all.k[i]) || same(all.k[i], ace)) add(out, all.k[i]);
    return out;
  }
  for (int32_t i = 1; i <= all.anz; ++i)
    if (skFollows(all.k[i], lead, o)) add(out, all.k[i]);
  // With nothing to follow, the whole hand is free, the called Ace included.
  if (out.anz == 0) return all;
  // The Ace is in out just when its own suit was led; its holder then has no choice but to play
  // it.
  if (holdsace && has(out, ace)) {
    THand only;
    for (int32_t i = 1; i <= out.anz; ++i)
      if (same(out.k[i], ace)) add(only, out.k[i]);
    return only;
  }
  return out;
}

int32_t skCountClass(const THand& h, int32_t cls, const TSkOrder& o) {
  int32_t n = 0;
  for (int32_t i = 1; i <= h.anz; ++i) n += o.suitclass(h.k[i]) == cls;
  return n;
}

bool skHolds(const THand& h, uint8_t t, uint8_t f) { return has(h, card(t, f)); }

int32_t skCountAbove(const TCard& k, const THand& h, bool sameclass, const TSkOrder& o) {
  int32_t n = 0;
  for (int32_t i = 1; i <= h.anz; ++i)
    if ((!sameclass || o.suitclass(h.k[i]) == o.suitclass(k)) && o.of(h.k[i]) > o.of(k)) ++n;
  return n;
}

int32_t skCountBelow(const TCard& k, const THand& h, bool sameclass, const TSkOrder& o) {
  int32_t n = 0;
  for (int32_t i = 1; i <= h.anz; ++i)
    if ((!sameclass || o.suitclass(h.k[i]) == o.suitclass(k)) && o.of(h.k[i]) < o.of(k)) ++n;
  return n;
}

int32_t skLaufende(const THand& own, const THand& opponents, const TSkOrder& o) {
  // With 30 as the opponents' best value, own cards of 32, 31 and 29 give 2. If the opponents hold
  // nothing, top is 0 and all own cards count.
  const int32_t top = skHighestCard(opponents, o);
  int32_t n = 0;
  for (int32_t i = 1; i <= own.anz; ++i) n += o.of(own.k[i]) > top;
  return n;
}

int32_t skHighestCard(const THand& h, const TSkOrder& o) {
  int32_t best = 0;
  for (int32_t i = 1; i <= h.anz; ++i) best = std::max(best, o.of(h.k[i]));
  return best;
}

bool skHasSie(const THand& h) {
  for (uint8_t f = 1; f <= 4; ++f)
    if (!has(h, card(SKOBER, f)) || !has(h, card(SKUNTER, f))) return false;
  return true;
}

int32_t skSeatPlus(int32_t seat, int32_t n) {
  int32_t s = seat + n;
  while (s > SKSEATS) s -= SKSEATS;
  while (s < 1) s += SKSEATS;
  return s;
}

bool skKindAllowed(int32_t kind, bool tout, const TSkAllowed& a) {
  if (tout && !a.tout) return false;
  switch (kind) {
  case skSie: return a.sie && a.anysie;
  case skBettel: return a.bettel;
  case skFarbwenz: return a.farbwenz;
  case skFarbgeier: return a.farbgeier;
  default: return kind >= skSie && kind <= skSauspiel;
  }
}

bool skBidIsTop(int32_t r, const TSkAllowed& a) {
  // With Tout allowed a Farbsolo of rank 7 is not the top bid, as Farbsolo-Tout ranks 12; without
  // Tout just Sie could beat it.
  for (int32_t kind = skSie; kind <= skSauspiel; ++kind)
    for (bool tout : {false, true})
      if (skKindAllowed(kind, tout, a) && skRank(kind, tout) > r) return false;
  return true;
}

// ---- Parties ----

TSkView skPartyInit(int32_t kind, int32_t soloist) {
  TSkView v;
  // In these games the announcement settles the sides; a Sauspiel starts open, since the partner
  // shows himself during play.
  const bool fixed = kind != skNone && kind != skSauspiel;
  for (int32_t p = 1; p <= SKSEATS; ++p) {
    if (fixed) v.set(p, p == soloist ? spDecl : spOpp);
    else v.set(p, spOpen);
  }
  v.e[SKVIEWKIND] = kind;
  return v;
}

void skPartyResolve(TSkView& v) {
  if (v.e[SKVIEWKIND] != 0) return;
  // The two blocks of four seats are filled separately. Two seats known on one side settle the
  // rest of a block: two spOpp turn the open entries into spDecl.
  for (int32_t column : {0, 4}) {
    int32_t decl = 0, opp = 0;
    for (int32_t p = 0; p < SKSEATS; ++p) {
      decl += v.e[size_t(column + p)] == spDecl;
      opp += v.e[size_t(column + p)] == spOpp;
    }
    const int32_t fill = decl >= 2 ? spOpp : opp >= 2 ? spDecl : spOpen;
    if (fill == spOpen) continue;
    for (int32_t p = 0; p < SKSEATS; ++p)
      if (v.e[size_t(column + p)] == spOpen) v.e[size_t(column + p)] = fill;
  }
}

int32_t skParteiEvt(const TSkView& v, int32_t seat) {
  const int32_t r = v.recorded(seat);
  return r == spOpen ? v.estimate(seat) : r;
}

// ---- The settlement ----

namespace {

std::string num(int32_t v) { return std::to_string(v); }

TSkSettled settleramsch(const TSkGame& g, const TSkOrder& o, const TSkTexts& t) {
  TSkSettled r;
  int64_t best = 0;
  for (int32_t p = 1; p <= SKSEATS; ++p) {
    const THand& pile = g.piles[size_t(p)];
    // Points decide first: eight tricks make 4000 and 14 trumps 700, so with the highest card the
    // other terms stay below the 5000 of a single point and matter when points are equal.
    const int64_t weight = int64_t(skHandPoints(pile)) * 5000 + (pile.anz / 4) * 500 +
                           skCountClass(pile, SKTRUMPS, o) * 50 + skHighestCard(pile, o);
    // The >= makes the later seat lose a full tie. It also lets seat 1 in with an empty pile, so a
    // loser is found in any case.
    if (weight >= best) {
      best = weight;
      r.loser = p;
    }
  }
  const int32_t points = skHandPoints(g.piles[size_t(r.loser)]);
  for (int32_t p = 1; p <= SKSEATS; ++p) r.points[size_t(p)] = p == r.loser ? -6 : 2;
  r.value = 2;
  r.sentence = t.fragment2("f_schafkopf_ramschverliert", t.name(r.loser), num(points));
  r.scoreline = t.fragment2("f_schafkopf_ramschzeile", num(points), "");
  return r;
}

// The game value and its score line, for every kind but the Bettel.
int32_t gamevalue(const TSkGame& g, bool won, const THand& winpile, std::string& line, const TSkTexts& t) {
  const bool tout = g.spiel.tout != 0;
  int32_t extra = 0;
  std::string word;
  // Tout is paid by the doubling further down, so neither extra applies to it.
  if (!tout && winpile.anz == SKCARDS) extra = 2, word = t.fragment("f_schafkopf_schwarz");
  else if (!tout && skHandPoints(winpile) >= SCHNEIDERPOINTS) extra = 1, word = t.fragment("f_schafkopf_schneider");
  // Below need Laufende pay nothing, from there on each one counts: two add 2 to a Farbsolo and
  // nothing to a Wenz.
  const int32_t need = g.spiel.kind == skFarbsolo || g.spiel.kind == skSauspiel ? 2 : 3;
  const int32_t lauf = g.laufende >= need ? g.laufende : 0;
  int32_t v = g.spiel.kind == skSauspiel ? 1 : 2;
  line = t.spielname(g.spiel) + " " + t.fragment(won ? "f_schafkopf_gewonnen" : "f_schafkopf_verloren") + " " + num(v);
  if (extra > 0) v += extra, line += " - " + word + " " + num(v);
  if (lauf > 0) v += lauf, line += " - " + t.fragment("f_schafkopf_laufende") + " " + num(v);
  // The multipliers come after the additions, so the order matters: a Wenz-Tout with three
  // Laufende is worth (2 + 3) * 2 = 10.
  if (tout) v *= 2, line += " - Tout " + num(v);
  if (g.spiel.kind == skSie) v *= 4, line += " - Sie (x4) " + num(v);
  return v;
}

THand sidepile(const TSkGame& g, bool declside) {
  THand h;
  for (int32_t p = 1; p <= SKSEATS; ++p) {
    const bool decl = g.party[size_t(p)] != spEach && g.party[size_t(p)] != spOpp;
    if (decl != declside) continue;
    for (int32_t i = 1; i <= g.piles[size_t(p)].anz; ++i) add(h, g.piles[size_t(p)].k[i]);
  }
  return h;
}

std::string sentence(const TSkGame& g, const std::array<bool, 5>& winner, const THand& winpile, const THand& losepile,
                     const TSkTexts& t) {
  std::array<int32_t, 4> winners{}, losers{};
  int32_t w = 0, l = 0;
  for (int32_t p = 1; p <= SKSEATS; ++p) (winner[size_t(p)] ? winners[size_t(w++)] : losers[size_t(l++)]) = p;
  if (g.spiel.kind == skBettel)
    return t.fragment2(winner[size_t(g.declarer)] ? "f_schafkopf_bettelgewonnen" : "f_schafkopf_bettelverloren",
                       t.name(g.declarer), "");
  if (w == 1) return t.fragment2("f_schafkopf_gewinnt", t.name(winners[0]), num(skHandPoints(winpile)));
  if (w == 2) {
    const std::string both = t.fragment2("f_schafkopf_und", t.name(winners[0]), t.name(winners[1]));
    return t.fragment2("f_schafkopf_gewinnen", both, num(skHandPoints(winpile)));
  }
  return t.fragment2("f_schafkopf_verliert", t.name(losers[0]), num(skHandPoints(losepile)));
}

} // namespace

TSkSettled skSettle(const TSkGame& g, const TSkOrder& o, const TSkTexts& t) {
  if (g.nogame) {
    TSkSettled r;
    r.sentence = t.fragment("f_schafkopf_niemand");
    r.scoreline = t.fragment("f_schafkopf_keinspiel");
    return r;
  }
  if (g.spiel.kind == skRamsch) return settleramsch(g, o, t);
  TSkSettled r;
  const THand decl = sidepile(g, true), opp = sidepile(g, false);
  const THand& own = g.piles[size_t(std::clamp(g.declarer, 1, SKSEATS))];
  // At 60 to 60 the declarer's side loses.
  r.won = skHandPoints(decl) >= WINPOINTS;
  // These tests replace the count of points: a Bettel is won without a single trick, a Tout with
  // all the cards in the declarer's own pile.
  if (g.spiel.kind == skBettel) r.won = own.anz == 0;
  else if (g.spiel.tout) r.won = own.anz == SKCARDS;
  std::array<bool, 5> winner{};
  for (int32_t p = 1; p <= SKSEATS; ++p) {
    const bool declside = g.party[size_t(p)] != spEach && g.party[size_t(p)] != spOpp;
    winner[size_t(p)] = declside == r.won;
  }
  const THand& winpile = r.won ? decl : opp;
  const THand& losepile = r.won ? opp : decl;
  r.sentence = sentence(g, winner, winpile, losepile, t);
  int32_t v = 3;
  if (g.spiel.kind == skBettel) r.scoreline = "Bettel 3";
  else v = gamevalue(g, r.won, winpile, r.scoreline, t);
  // Re doubles on top of Kontra: a Bettel goes from 3 to 6 and then to 12.
  if (g.kontra >= 1) v *= 2, r.scoreline += " - Kontra " + num(v);
  if (g.kontra >= 2) v *= 2, r.scoreline += " - Re " + num(v);
  r.value = v;
  const bool alone = g.spiel.kind != skSauspiel || g.stilles;
  for (int32_t p = 1; p <= SKSEATS; ++p) {
    // The soloist settles with three others, so his share is tripled and the points add up to
    // zero: a won value of 4 gives him 12 and the others -4 each.
    const int32_t times = alone && p == g.soloist ? 3 : 1;
    r.points[size_t(p)] = (winner[size_t(p)] ? v : -v) * times;
  }
  return r;
}

int32_t skParseLimit(const std::string& text) {
  // The number is what stands before the last blank, so "500 Punkte" gives 500. Text without a
  // blank, or with anything but digits before it, means no limit.
  const size_t blank = text.rfind(' ');
  if (blank == std::string::npos || blank == 0) return NOLIMIT;
  const std::string head = text.substr(0, blank);
  for (char ch : head)
    if (!std::isdigit(static_cast<unsigned char>(ch))) return NOLIMIT;
  // More than six digits are refused before atoi, which could not report an overflow.
  return head.size() > 6 ? NOLIMIT : std::atoi(head.c_str());
}

} // namespace games
