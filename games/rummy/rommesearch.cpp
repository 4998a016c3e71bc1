#include "games/rummy/rommesearch.h"

#include "cardtable/skat_1.h"
#include "controller/k12.h"

namespace games {

using namespace cardtable;

namespace {

constexpr int32_t AREA2 = 20;

bool joker(const TCard& c) { return rommeIsJoker(c); }

THand single(const TCard& c) {
  THand h;
  handaddk(h, c);
  return h;
}

int32_t lastjoker(const THand& h) { return handlastt(h, rkJoker); }

// Lays c onto meld in the way given (1 front, 2 end, 3 for the last joker).
THand withcard(const THand& meld, const TCard& c, int32_t way) {
  THand m = meld;
  if (way == 1) handinsertk(m, c, 1);
  else if (way == 2) handaddk(m, c);
  else if (const int32_t j = lastjoker(m); j > 0) m.k[j] = c;
  return m;
}

// The slots in the order the search tries them: the other seats' area first.
template <typename F>
void eachslot(const TMeldView& v, F f) {
  for (int32_t j = AREA2 + 1; j <= AREA2 + v.a2; ++j) f(j);
  for (int32_t j = 1; j <= v.a1; ++j) f(j);
}

} // namespace

int32_t rommekiDepth(int32_t level) { return level >= 3 ? 8 : level == 2 ? 3 : 0; }

TMeldView rommeMeldView(const controller::Tk12Container& table) {
  TMeldView v;
  v.a1 = table.s1count;
  v.a2 = table.sothercount;
  // Every slot of both areas: with six seats and three packs melds lie beyond slot 50.
  for (int32_t n = 1; n <= controller::MELDSLOTS; ++n) hand64tohand(table.getmeld(n), v.slot[size_t(n)]);
  return v;
}

bool rommeCheckForbidden(const THand& hand, const THand& cards, const TSearchContext& ctx) {
  const int32_t rest = hand.anz - cards.anz;
  if (rest < 0 || (rest == 0 && !ctx.opts.ginrummy && !ctx.allowempty)) return false;
  if (ctx.cfdiscardx.t == 0) return true;
  // Each card leaves from its own place: with two equal cards only the one played goes.
  THand left = hand;
  for (int32_t i = 1; i <= cards.anz; ++i) {
    const int32_t at = handposk(left, cards.k[i]);
    if (at >= 1) handdeli(left, at);
  }
  // Only the card just taken left: it could not be discarded.
  return !(left.anz == 1 && samecardpos(left.k[1], ctx.cfdiscardx));
}

bool TRommeSearch::haslaid(const TMeldView& m) const {
  bool laid = false;
  eachslot(m, [&](int32_t j) { laid = laid || (m.slot[size_t(j)].anz > 0 && m.slot[size_t(j)].owner == ctx.seat); });
  return laid;
}

bool TRommeSearch::valid(const THand& meld, bool laid) const {
  return rommeIsValidMeldFor(meld, ctx.opts, laid, false, false);
}

// A Joker stays in the hand while the danger is low, as long as the hand could still meld it: one
// with more Jokers than that, or nothing but Jokers, would hold them for ever.
bool TRommeSearch::sparesjoker(const THand& hand) const {
  return ctx.kigefahr <= LOWDANGER && hand.anz > 2 && !rommeSurplusJokers(hand);
}

int32_t TRommeSearch::layoffway(const THand& meld, const TCard& c, bool laid, const THand& hand) const {
  int32_t way = 0;
  for (int32_t w = 1; w <= 3 && way == 0; ++w) {
    if (w == 3 && lastjoker(meld) == 0) break;
    if (rommeIsValidMeldFor(withcard(meld, c, w), ctx.opts, laid, true, false)) way = w;
  }
  if (joker(c) && ctx.maylayoffothers && sparesjoker(hand)) return 0;
  return way;
}

THand TRommeSearch::layoffmeld(const THand& meld, const TCard& c, bool laid) const {
  THand best;
  int32_t bestvalue = 0;
  for (int32_t w = 1; w <= 3; ++w) {
    if (w == 3 && lastjoker(meld) == 0) break;
    const THand m = withcard(meld, c, w);
    if (!rommeIsValidMeldFor(m, ctx.opts, laid, true, false)) continue;
    const int32_t v = rommeMeldValue(m, false, false, ctx.opts);
    if ((w == 1 && v >= 1) || v > bestvalue) best = m, bestvalue = v;
  }
  return best;
}

int32_t TRommeSearch::layoffgain(const THand& meld, const TCard& c, bool laid) const {
  const THand m = layoffmeld(meld, c, laid);
  const int32_t best = m.anz > 0 ? rommeMeldValue(m, false, false, ctx.opts) : 0;
  return best > 0 ? best - rommeMeldValue(meld, false, false, ctx.opts) : 0;
}

bool TRommeSearch::maylayoffon(const TCard& c, const THand& hand) const {
  const bool r = ctx.maylayoffothers;
  if (r && joker(c) && (ctx.opts.posscore || sparesjoker(hand))) return false;
  return r;
}

std::array<THand, 3> TRommeSearch::candidates(const THand& hand, int32_t place, int32_t* doubling) const {
  std::array<THand, 3> out{};
  const TCard c = hand.k[place];
  if (doubling) *doubling = 0;
  if (joker(c)) return out; // a joker never opens a meld
  THand rest = hand;
  handdeli(rest, place);
  const int32_t j = lastjoker(rest);
  // Group: the other suits of the rank (with equal suits allowed, every copy), then the joker.
  THand& group = out[0];
  handaddk(group, c);
  for (int32_t f = 1; f <= 4; ++f) {
    if (f == c.f && !ctx.opts.dupsuits) continue;
    const TCard k = makecard(c.t, f);
    const int32_t held = handcountk2(rest, k);
    if (doubling) *doubling = std::max(*doubling, held);
    for (int32_t i = 1; i <= rest.anz && held > 0; ++i)
      if (samecard(rest.k[i], k)) {
        handaddk(group, rest.k[i]);
        if (!ctx.opts.dupsuits) break;
      }
  }
  if (j > 0) handaddk(group, rest.k[j]);
  // Runs up and down: held cards of the suit, the joker once for a missing one. Each card is used
  // once, so a run round the corner cannot go on for ever.
  for (const bool up : {true, false}) {
    THand& run = out[up ? 1 : 2];
    THand pool = rest;
    handaddk(run, c);
    bool jokerfree = j > 0;
    constexpr int32_t RANKS = 13;
    for (int32_t x = up ? rommeRankAbove(c.t) : rommeRankBelow(c.t); run.anz < RANKS + 1;) {
      // In Gin Rummy the Ace lies below the 2 only.
      if (ctx.opts.ginrummy && (up ? x == rkAce : run.k[1].t == rkAce)) break;
      const int32_t p = handposk(pool, makecard(x, c.f));
      TCard next;
      if (p > 0 && samecard(pool.k[p], makecard(x, c.f))) {
        next = pool.k[p];
        handdeli(pool, p);
      } else if (jokerfree) {
        next = pool.k[lastjoker(pool)];
        handdeli(pool, lastjoker(pool));
        jokerfree = false;
      } else break;
      if (up) handaddk(run, next);
      else handinsertk(run, next, 1);
      // Past the Ace only round the corner.
      if (x == rkAce && !ctx.opts.aroundcorner) break;
      x = up ? rommeRankAbove(x) : rommeRankBelow(x);
    }
  }
  return out;
}

int32_t TRommeSearch::append(const TZug& move, int32_t parent) {
  TZugNode node;
  if (parent > 0) {
    node = buffer[size_t(parent - 1)];
    if (node.n + 1 >= ZUGCHAINMAX) return 0;
    ++node.n;
    node.next[size_t(node.n)] = move;
  } else node.next[0] = move;
  node.wertsumme += move.wert;
  node.kartensumme += move.karten.anz;
  buffer.push_back(node);
  return int32_t(buffer.size());
}

void TRommeSearch::layoffs(const THand& hand, TMeldView& melds, int32_t depth, int32_t parent, bool deeper) {
  // Laying off asks the table, not the plan: a meld the plan opens first lets nothing on before it lies.
  const bool laid = laidbefore;
  for (int32_t i = 1; i <= hand.anz; ++i) {
    const TCard c = hand.k[i];
    eachslot(melds, [&](int32_t j) {
      THand& meld = melds.slot[size_t(j)];
      if (meld.anz == 0 || zuganz() >= ZUGBUFFERSIZE) return;
      if (meld.owner != ctx.seat && !maylayoffon(c, hand)) return;
      const int32_t way = layoffway(meld, c, laid, hand);
      if (way == 0 || (way == 3 && joker(c))) return;
      if (!rommeCheckForbidden(hand, single(c), ctx)) return;
      const THand fresh = layoffmeld(meld, c, laid);
      // A lay-off that fails the meld test is never a move.
      if (fresh.anz == 0 || !rommeIsValidMeldFor(fresh, ctx.opts, laid, true, false)) return;
      TZug move;
      move.anlegen = 1;
      move.karten = single(c);
      move.ziel = way == 1 ? meld.k[1].pos : meld.k[meld.anz].pos;
      move.wert = layoffgain(meld, c, laid);
      const int32_t node = append(move, parent);
      if (node == 0 || !deeper) return;
      THand rest = hand;
      if (way == 3) rest.k[i] = meld.k[lastjoker(meld)]; // the freed joker takes the card's place
      else handdeli(rest, i);
      const THand old = meld;
      meld = fresh;
      recurse(rest, melds, depth + 1, node);
      melds.slot[size_t(j)] = old;
    });
  }
}

void TRommeSearch::newmelds(const THand& hand, TMeldView& melds, int32_t depth, int32_t parent, bool deeper) {
  const bool laid = haslaid(melds);
  for (int32_t i = 1; i <= hand.anz; ++i) {
    int32_t doubling = 0;
    const std::array<THand, 3> cands = candidates(hand, i, &doubling);
    for (size_t k = 0; k < cands.size(); ++k) {
      const THand& cand = cands[k];
      if (zuganz() >= ZUGBUFFERSIZE || cand.anz < 3) continue;
      // Every meld the search counts passes the meld test, at every depth.
      if (!valid(cand, laid) || !rommeCheckForbidden(hand, cand, ctx)) continue;
      if (!deeper && k == 0 && doubling != 1) continue; // the one-level search takes plain groups only
      TZug move;
      move.karten = cand;
      move.wert = rommeMeldValue(cand, false, false, ctx.opts);
      const int32_t node = append(move, parent);
      if (node == 0 || !deeper) continue;
      THand rest = hand;
      for (int32_t m = 1; m <= cand.anz; ++m) handdelk(rest, cand.k[m]);
      const bool first = ctx.seat == 1 && melds.a1 < AREA2;
      int32_t& count = first ? melds.a1 : melds.a2;
      const size_t slot = size_t(first ? count + 1 : AREA2 + count + 1);
      if (slot > 60) continue;
      ++count;
      melds.slot[slot] = cand;
      melds.slot[slot].owner = uint8_t(ctx.seat);
      recurse(rest, melds, depth + 1, node);
      melds.slot[slot] = THand{};
      --count;
    }
  }
}

void TRommeSearch::recurse(const THand& hand, TMeldView& melds, int32_t depth, int32_t parent) {
  if (depth > limit) return;
  layoffs(hand, melds, depth, parent, true);
  newmelds(hand, melds, depth, parent, true);
}

void TRommeSearch::search(const THand& hand, const TMeldView& melds, int32_t depthlimit) {
  THand h = hand;
  handsetpos(h);
  TMeldView m = melds;
  buffer.clear();
  limit = depthlimit;
  laidbefore = haslaid(melds);
  recurse(h, m, 0, 0);
}

void TRommeSearch::searchonelevel(const THand& hand, const TMeldView& melds) {
  TMeldView m = melds;
  buffer.clear();
  limit = 0;
  laidbefore = haslaid(melds);
  layoffs(hand, m, 0, 0, false);
  newmelds(hand, m, 0, 0, false);
}

void TRommeSearch::sparejoker(TZugNode& node) const {
  TZug& first = node.next[0];
  for (int32_t i = 1; i <= first.karten.anz; ++i) {
    if (!joker(first.karten.k[i])) continue;
    THand rest = first.karten;
    handdeli(rest, i);
    // Before the first laying-out the meld must still reach the minimum without the Joker.
    if (!valid(rest, laidbefore)) return;
    first.karten = rest;
    first.wert = rommeMeldValue(rest, false, false, ctx.opts);
    node.kartensumme -= 1;
    node.wertsumme -= ctx.opts.jokervalue;
    return;
  }
}

TZugNode TRommeSearch::choosechain(int32_t g, int32_t handcount) {
  TZugNode best;
  best.wertsumme = NOCHAIN;
  int32_t b = 0;
  bool taken = false;
  for (TZugNode& node : buffer) {
    const bool fewer = node.next[0].karten.anz < handcount;
    if (ctx.maylayoffothers) {
      int32_t f = -1;
      if (node.kartensumme != handcount - 1) {
        sparejoker(node);
        f = lastjoker(node.next[0].karten) > 0 ? 1 : 0;
      }
      if (node.kartensumme - f > best.kartensumme - b && fewer) best = node, b = f, taken = true;
    } else if (node.kartensumme > best.kartensumme && fewer) best = node, taken = true;
  }
  if (taken && g <= LOWDANGER && ctx.maylayoffothers) sparejoker(best);
  if (!taken) {
    if (ctx.opts.ginrummy && !buffer.empty()) return buffer.front();
    buffer.clear();
  }
  return best;
}

THand ginLeastDeadwood(const THand& hand, int32_t place, const TRommeOptions& o) {
  THand h = hand;
  if (place >= 1 && place <= h.anz) handdelallk(h, hand.k[place]);
  return rommeLeastDeadwood(h, o).rest;
}

} // namespace games
