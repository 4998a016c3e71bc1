/*
 * Holds the rules of the game as functions that work on their arguments and keep no state between
 * calls. A game kind is first turned into an order that gives each card a value and lists the
 * trumps; trick comparison, following suit and the reservation checks all rest on that order.
 * Separate groups complete the knowledge about parties, decide which announcements are possible
 * and rank the reservations. The settlement then takes a finished deal, compares both sides'
 * points with targets derived from the announcements, and builds score, texts and seat points in
 * fixed steps.
 */
#include "games/partnership/dokorules.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "games/partnership/trickcards.h"

namespace games {

using cardtable::TCard;
using cardtable::THand;

namespace {

// Stands for "no limit" when a limit can't be parsed, and is also the upper bound of a cycle
// length.
constexpr int32_t NOLIMIT = 99999;
constexpr int32_t FULLPOINTS = 240;
// Strongest first, since the order numbers plain cards in this sequence; the ten ranks above the
// king.
constexpr uint8_t PLAINRANKS[] = {DKACE, DKTEN, DKKING, DKQUEEN, DKJACK, DKNINE};

TCard card(uint8_t t, uint8_t f) {
  TCard c;
  c.t = t;
  c.f = f;
  return c;
}

// Hands count from 1, so the count is raised before the card is stored and k[anz] is the last
// card.
void add(THand& h, const TCard& c) { h.k[++h.anz] = c; }

// Ignores pos, so the two copies of a card are equal.
bool same(const TCard& a, const TCard& b) { return a.t == b.t && a.f == b.f; }

bool has(const THand& h, const TCard& c) {
  for (int32_t i = 1; i <= h.anz; ++i)
    if (same(h.k[i], c)) return true;
  return false;
}

struct TTrumpSet {
  bool queens, jacks, dulle;
  int32_t suit; // 0 none
};

// The range tests depend on the order of the game kinds. A kind that matches none of them has no
// trumps at all.
TTrumpSet trumpset(int32_t s) {
  TTrumpSet t;
  t.queens = (s >= dkNormal && s <= dkDiamonds) || s == dkDamen || s == dkBubenDamen;
  t.jacks = (s >= dkNormal && s <= dkBuben) || s == dkBubenDamen;
  t.dulle = s >= dkNormal && s <= dkDiamonds;
  // A suit solo's kind is used directly as its suit number, so those kinds and the suit constants
  // must keep equal values.
  t.suit = s == dkNormal ? DKDIAMONDS : (s >= dkClubs && s <= dkDiamonds ? s : 0);
  return t;
}

} // namespace

THand dokoDeck(bool ohneneunen) { return trickDeck(ohneneunen ? DKJACK : DKNINE, 2); }

int32_t dokoCardPoints(const TCard& c) { return trickCardPoints(c); }

int32_t dokoHandPoints(const THand& h) { return trickHandPoints(h); }

int32_t TDokoOrder::of(const TCard& c) const {
  // Protects the table index. The result 0 lies below every real card, as their values start at 1.
  if (c.f < DKCLUBS || c.f > DKDIAMONDS || c.t < DKNINE || c.t > DKACE) return 0;
  return value[c.f][c.t];
}

bool TDokoOrder::istrump(const TCard& c) const { return has(trumps, c); }

// Numbers the 24 different cards downwards from 24, trumps first. In the normal game the ten of
// hearts gets 24, the queens 23 to 20, the jacks 19 to 16, the diamonds 15 to 12 and the plain
// cards 11 to 1.
TDokoOrder dokoTrumpOrder(int32_t kind, bool schweine) {
  TDokoOrder o;
  const TTrumpSet set = trumpset(kind);
  int32_t next = 25;
  const auto take = [&](uint8_t t, uint8_t f) {
    o.value[f][t] = --next;
    add(o.trumps, card(t, f));
  };
  if (set.dulle) take(DKTEN, DKHEARTS);
  if (set.queens)
    for (uint8_t f = DKCLUBS; f <= DKDIAMONDS; ++f) take(DKQUEEN, f);
  if (set.jacks)
    for (uint8_t f = DKCLUBS; f <= DKDIAMONDS; ++f) take(DKJACK, f);
  // In a hearts solo the ten already has its place at the top; taking it again would lower its
  // value and list it twice.
  if (set.suit > 0)
    for (uint8_t t : {DKACE, DKTEN, DKKING, DKNINE})
      if (!(set.dulle && t == DKTEN && set.suit == DKHEARTS)) take(t, uint8_t(set.suit));
  // Values of different plain suits are never compared with each other, so the order of the suits
  // has no effect here.
  for (uint8_t f = DKCLUBS; f <= DKDIAMONDS; ++f)
    for (uint8_t t : PLAINRANKS)
      if (!has(o.trumps, card(t, f))) o.value[f][t] = --next;
  // Has to follow the numbering, which would otherwise overwrite the raised value. The ace joins
  // the trumps only if it isn't one yet, so the list stays free of duplicates.
  if (schweine) {
    o.value[DKDIAMONDS][DKACE] = DKSCHWEINVALUE;
    if (!has(o.trumps, card(DKACE, DKDIAMONDS))) add(o.trumps, card(DKACE, DKDIAMONDS));
  }
  return o;
}

// Here a is the later card and b the best so far. The strict comparison lets the first of two
// equal cards win. The exception is the second ten of hearts under zweitedulle, and it applies
// only where that card is trump.
bool dokoBeats(const TCard& a, const TCard& b, const TDokoOrder& o, bool zweitedulle) {
  if (o.istrump(b)) {
    const bool dullen = same(a, card(DKTEN, DKHEARTS)) && same(b, a);
    if (zweitedulle && dullen) return o.of(a) >= o.of(b);
    return o.istrump(a) && o.of(a) > o.of(b);
  }
  if (o.istrump(a)) return true;
  return a.f == b.f && o.of(a) > o.of(b);
}

// Negative steps need the correction because % keeps the sign in C++: seat 1 with n = -1 gives -1,
// then 3, and so seat 4.
int32_t dokoSeatPlus(int32_t seat, int32_t n) {
  int32_t r = (seat - 1 + n) % DKSEATS;
  if (r < 0) r += DKSEATS;
  return r + 1;
}

int32_t dokoTrickWinner(const THand& trick, const TDokoOrder& o, bool zweitedulle) {
  if (trick.anz < 1) return 0;
  // Only the first card's pos is read, as the leader's seat. The others are assigned by their
  // place in the trick, so the cards must be in playing order. An empty trick gives 0.
  const int32_t leader = trick.k[1].pos;
  TCard best = trick.k[1];
  int32_t winner = leader;
  for (int32_t i = 2; i <= trick.anz; ++i)
    if (dokoBeats(trick.k[i], best, o, zweitedulle)) {
      best = trick.k[i];
      winner = dokoSeatPlus(leader, i - 1);
    }
  return winner;
}

bool dokoFollows(const TCard& a, const TCard& lead, const TDokoOrder& o) {
  // A lead without a rank means that this seat leads, so any card will do.
  if (lead.t == 0) return true;
  if (o.istrump(lead)) return o.istrump(a);
  // A trump doesn't follow its printed suit: in the normal game the queen of clubs is no answer to
  // a club lead.
  return a.f == lead.f && !o.istrump(a);
}

// Each returned card carries its index in the hand in pos, so the caller can find it there again.
// If no card follows the lead, the whole hand is legal.
THand dokoLegalCards(const THand& hand, const TCard& lead, const TDokoOrder& o) {
  THand out;
  for (int32_t i = 1; i <= hand.anz; ++i)
    if (dokoFollows(hand.k[i], lead, o)) {
      TCard c = hand.k[i];
      c.pos = int16_t(i);
      add(out, c);
    }
  if (out.anz > 0) return out;
  for (int32_t i = 1; i <= hand.anz; ++i) {
    TCard c = hand.k[i];
    c.pos = int16_t(i);
    add(out, c);
  }
  return out;
}

int32_t dokoCountSuit(const THand& h, int32_t s, const TDokoOrder& o) {
  int32_t n = 0;
  for (int32_t i = 1; i <= h.anz; ++i) {
    const bool trump = o.istrump(h.k[i]);
    // Trumps are counted only under DKTRUMPS and never under their printed suit.
    n += s == DKTRUMPS ? trump : (!trump && h.k[i].f == s);
  }
  return n;
}

int32_t dokoCountCard(const THand& h, uint8_t t, uint8_t f) {
  int32_t n = 0;
  for (int32_t i = 1; i <= h.anz; ++i) n += h.k[i].t == t && (f == 0 || h.k[i].f == f);
  return n;
}

// ---- Parties ----

namespace {

// Applies two against two within one run of seats: once two seats are Re, the open ones become
// Kontra, and the other way round. With fewer known seats nothing changes.
void completerange(TDokoView& v, int32_t first) {
  int32_t re = 0, kontra = 0;
  for (int32_t s = 0; s < DKSEATS; ++s) {
    re += v.e[size_t(first + s)] == dpRe;
    kontra += v.e[size_t(first + s)] == dpKontra;
  }
  const int32_t fill = re >= 2 ? dpKontra : kontra >= 2 ? dpRe : 0;
  if (fill == 0) return;
  for (int32_t s = 0; s < DKSEATS; ++s)
    if (v.e[size_t(first + s)] == dpOpen) v.e[size_t(first + s)] = fill;
}

// Each party is stored twice, one round of seats apart, so that seats after the last one can be
// read without wrapping. Both copies must be kept equal.
void setin(TDokoView& v, int32_t seat, int32_t party) {
  v.e[size_t(seat)] = party;
  v.e[size_t(seat + DKSEATS)] = party;
}

} // namespace

void dokoComplete(TDokoView& v) {
  // Two against two holds only for kind 0; a single player against three would be completed
  // wrongly.
  if (v.e[DKVIEWKIND] != 0) return;
  completerange(v, 1);
  completerange(v, 1 + DKSEATS);
}

// In a solo every party is known at once. Otherwise only the hochzeitseat, if valid, is entered as
// Re and the rest stay open; a seat of 0 leaves all of them open.
TDokoView dokoBuildView(int32_t kind, int32_t soloist, int32_t hochzeitseat) {
  TDokoView v;
  for (int32_t s = 1; s <= DKSEATS; ++s) setin(v, s, dpOpen);
  if (dokoIsSolo(kind)) {
    for (int32_t s = 1; s <= DKSEATS; ++s) setin(v, s, s == soloist ? dpRe : dpKontra);
  } else if (hochzeitseat >= 1 && hochzeitseat <= DKSEATS) {
    setin(v, hochzeitseat, dpRe);
  }
  v.e[DKVIEWKIND] = kind;
  return v;
}

void dokoSetParty(TDokoParties& p, int32_t seat, int32_t party, int32_t kind, int32_t soloist) {
  for (TDokoView& v : p) {
    setin(v, seat, party);
    // In a solo one revealed seat settles the others too: everyone but the soloist becomes Kontra
    // in every view.
    if (dokoIsSolo(kind))
      for (int32_t s = 1; s <= DKSEATS; ++s)
        if (s != soloist) setin(v, s, dpKontra);
    dokoComplete(v);
  }
}

// ---- Announcements ----

int32_t dokoNextAnsage(int32_t current, const TDokoAnsageOptions& allowed) {
  // Looks for the next permitted level above the current one. If level 1 is reached and 2 is not
  // allowed but 3 is, the result is 3.
  int32_t l = std::max(current, 0) + 1;
  if (l > 5) return 0;
  while (!allowed[size_t(l)] && l < 5) ++l;
  // The search stops at level 5 even if that is not allowed, hence the second test.
  return allowed[size_t(l)] ? l : 0;
}

bool dokoAnsageAllowed(const TDokoAnsageTime& t) {
  constexpr int32_t FULLHAND = 12;
  if (t.next == 0 || t.hochzeitopen) return false;
  // Moves the deadline back when hochzeitcards is set: with 10 the shift is 2, so level 1 is still
  // possible with 9 cards in hand, as 9 + 2 + 1 - 1 = 11.
  const int32_t shift = t.hochzeitcards > 0 ? FULLHAND - t.hochzeitcards : 0;
  // Each higher level may be said one card later: level 1 needs 11 cards, level 2 needs 10. With
  // ohneneunen both numbers are two lower.
  return t.cards + shift + t.next - 1 >= (t.ohneneunen ? 9 : 11);
}

namespace {

constexpr int32_t RETARGET[] = {121, 121, 151, 181, 211, 240};
// Without announcements Kontra needs 120 and Re 121. That adds up to 241, one more than the deck's
// 240 points, so both sides can't reach their targets together.
constexpr int32_t KONTRATARGET[] = {120, 121, 151, 181, 211, 240};

int32_t level(int32_t l) { return std::clamp(l, 0, 5); }

} // namespace

int32_t dokoReTarget(int32_t re, int32_t kontra) {
  // If only Kontra has announced, Re merely has to spoil that target: against level 2 it needs 241
  // - 151 = 90. If both have announced, each needs its own target and both may fail.
  if (re <= 0 && kontra > 0) return 241 - KONTRATARGET[level(kontra)];
  return RETARGET[level(re)];
}

int32_t dokoKontraTarget(int32_t re, int32_t kontra) {
  if (kontra <= 0 && re > 0) return 241 - RETARGET[level(re)];
  return KONTRATARGET[level(kontra)];
}

// ---- Reservations ----

TDokoResolved dokoResolve(const std::array<TDokoReserve, 5>& seats, int32_t opener) {
  const auto scan = [&](bool TDokoReserve::*flag, TDokoReserveKind kind) {
    // Begins with the seat after the opener and ends with the opener itself.
    for (int32_t i = 1; i <= DKSEATS; ++i) {
      const int32_t s = dokoSeatPlus(opener, i);
      if (seats[size_t(s)].*flag) return TDokoResolved{kind, s};
    }
    return TDokoResolved{};
  };
  // The order of this list is the rank of the reservations. Rank comes before seat, so a lust at
  // the last seat beats an armut at the first.
  const std::pair<bool TDokoReserve::*, TDokoReserveKind> order[] = {
      {&TDokoReserve::pflicht, drPflicht}, {&TDokoReserve::lust, drLust}, {&TDokoReserve::schmeissen, drSchmeissen},
      {&TDokoReserve::armut, drArmut}, {&TDokoReserve::hochzeit, drHochzeit}};
  for (const auto& [flag, kind] : order)
    if (const TDokoResolved r = scan(flag, kind); r.kind != drNone) return r;
  return {};
}

bool dokoArmutAllowed(const THand& h, const TDokoOrder& o, bool option, bool pflichtdue) {
  return option && !pflichtdue && dokoCountSuit(h, DKTRUMPS, o) <= DKARMUTMAXTRUMPS;
}

bool dokoSchmeissenAllowed(const THand& h, const TDokoOrder& o, bool option, bool ohneneunen, bool pflichtdue) {
  constexpr int32_t FIVE = 5;
  if (!option || pflichtdue) return false;
  // A hand without trumps is enough by itself. Otherwise five of the lowest counted rank are
  // needed, which is the king when the nines are left out.
  if (dokoCountSuit(h, DKTRUMPS, o) == 0) return true;
  return dokoCountCard(h, ohneneunen ? DKKING : DKNINE, 0) >= FIVE;
}

int32_t dokoPflichtsoloDue(const TDokoCycle& c, int32_t ahead) {
  if (!c.on || c.games <= 0) return 0;
  // Games left in the cycle, the current one included: with 8 games and 6 played there are 2, and
  // after 8 a new cycle starts with 8.
  const int32_t left = c.games - c.played % c.games;
  int32_t owing = 0;
  for (int32_t s = 1; s <= DKSEATS; ++s) owing += !c.done[size_t(s)];
  // A solo is forced only when the seats still owing one fill all remaining games. With 2 left and
  // 2 owing it is due now; with 1 owing it is not.
  if (owing < left - ahead) return 0;
  const int32_t from = ahead > 0 ? dokoSeatPlus(c.opener, ahead) : c.opener;
  for (int32_t i = 1; i <= DKSEATS; ++i) {
    const int32_t s = dokoSeatPlus(from, i);
    if (!c.done[size_t(s)]) return s;
  }
  return 0;
}

int32_t dokoCycleLength(const std::string& field) {
  // Text that doesn't start with a digit gives the shortest cycle. Larger numbers are cut to
  // NOLIMIT, which also covers a strtol overflow before the narrowing to int32_t.
  if (field.empty() || !std::isdigit(static_cast<unsigned char>(field[0]))) return DKMINCYCLE;
  const long v = std::strtol(field.c_str(), nullptr, 10);
  return v < DKMINCYCLE ? DKMINCYCLE : int32_t(std::min<long>(v, NOLIMIT));
}

int32_t dokoParseLimit(const std::string& text) {
  const size_t blank = text.rfind(' ');
  // A number counts only if a blank follows it: "24 x" gives 24, while "24" alone means no limit.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])) || blank == std::string::npos) return NOLIMIT;
  return int32_t(std::strtol(text.substr(0, blank).c_str(), nullptr, 10));
}

// ---- Settlement ----

std::string dokoAnsageText(bool kontra, int32_t level, const TDokoTexts& t) {
  // The first two entries are fillers, because level 1 has its own text for each party while the
  // higher levels share theirs.
  static const char* const KEYS[] = {"", "", "f_doko_keine90", "f_doko_keine60", "f_doko_keine30", "f_doko_schwarz"};
  if (level == 1) return t.fragment(kontra ? "f_doko_kontra" : "f_doko_re");
  if (level >= 2 && level <= 5) return t.fragment(KEYS[level]);
  return "";
}

namespace {

// Working state of one settlement. The steps build on each other's results in out, and w holds the
// points of the side that made its target.
struct TSettle {
  const TDokoDeal& d;
  const TDokoTexts& t;
  TDokoSettled out;
  bool reok = false, kontraok = false, kontrawon = false;
  int32_t w = 0;

  // A seat whose party was never revealed counts as Re.
  bool reside(int32_t s) const { return d.party[size_t(s)] == dpOpen || d.party[size_t(s)] == dpRe; }
  std::string num(int32_t v) const { return std::to_string(v); }

  void cards() {
    for (int32_t s = 1; s <= DKSEATS; ++s) (reside(s) ? out.re : out.kontra) += d.points[size_t(s)];
    reok = out.re >= dokoReTarget(d.ansagere, d.ansagekontra);
    kontraok = out.kontra >= dokoKontraTarget(d.ansagere, d.ansagekontra);
    // Nobody wins if the deal wasn't played out or if both sides missed their targets, for example
    // 130 to 110 after both announced level 2.
    out.nobody = d.end != deplayed || (!reok && !kontraok);
    kontrawon = !reok;
    w = kontrawon ? out.kontra : out.re;
  }

  bool hasspecial(int32_t s) const {
    const TDokoSpecials& p = d.specials[size_t(s)];
    return p.fuchs[0] || p.fuchs[1] || p.karlchen || p.doppelkopf > 0;
  }

  void winners() {
    if (!out.nobody) {
      for (int32_t s = 1; s <= DKSEATS; ++s) out.winner[size_t(s)] = kontrawon != reside(s);
      return;
    }
    // Without a winner the sides still need a sign for their special points. The side with more
    // seats holding one is treated as winning, and a tie goes to Re.
    int32_t k = 0, l = 0;
    for (int32_t s = 1; s <= DKSEATS; ++s) (reside(s) ? k : l) += hasspecial(s);
    const bool kontraside = k < l;
    for (int32_t s = 1; s <= DKSEATS; ++s) out.winner[size_t(s)] = kontraside != reside(s);
  }

  std::string winnernames() const {
    std::vector<int32_t> seats;
    for (int32_t s = 1; s <= DKSEATS; ++s)
      if (out.winner[size_t(s)]) seats.push_back(s);
    if (seats.size() == 1) return t.fragment2("f_doko_gewinnt", t.name(seats[0]), num(w));
    std::string names;
    // Written as i + 2 < size because size() - 2 would wrap for short lists. The last two names
    // are joined separately, so at this point there must be at least two winners.
    for (size_t i = 0; i + 2 < seats.size(); ++i) names += t.name(seats[i]) + ", ";
    names += t.fragment2("f_doko_und", t.name(seats[seats.size() - 2]), t.name(seats.back()));
    return t.fragment2("f_doko_gewinnen", names, num(w));
  }

  void firstline() {
    // Both early ends also set nobody, so they have to be tested before it.
    if (d.end == dearmut) out.firstline = t.fragment2("f_doko_keinermit", t.name(d.seat), "");
    else if (d.end == deschmeissen) out.firstline = t.fragment2("f_doko_hatgeschmissen", t.name(d.seat), "");
    else if (out.nobody)
      out.firstline = t.fragment("f_doko_keinergewinnt") + " \r" + t.fragment2("f_doko_reaugen", num(out.re), "") + "\r" +
                      t.fragment2("f_doko_kontraaugen", num(out.kontra), "");
    else out.firstline = winnernames();
  }

  void gamevalue() {
    int32_t& o = out.value;
    std::string& line = out.scoreline;
    // A solo is worth 1 whichever side wins. In other games a Kontra win counts 2 where a Re win
    // counts 1.
    if (dokoIsSolo(d.kind) && !out.nobody) {
      line = t.soloname(d.kind) + " " + t.fragment(kontraok ? "f_doko_verloren" : "f_doko_gewonnen");
      if (d.vorgefuehrt) line += t.fragment("f_doko_vorgefuehrt");
      o = 1;
    } else if (d.end == dearmut || d.end == deschmeissen || out.nobody) {
      const char* key = d.end == dearmut ? "f_doko_nichtmitgenommen" : d.end == deschmeissen ? "f_doko_geschmissen"
                                                                                             : "f_doko_unentschieden";
      line = t.fragment2(key, "0", "");
      o = 0;
    } else {
      line = t.fragment2("f_doko_sgewonnen", "1", "");
      o = 1;
      if (kontrawon) {
        o = 2;
        line += t.fragment2("f_doko_gegendiealten", "2", "");
      }
    }
  }

  void announcements() {
    if (out.nobody) return;
    int32_t& o = out.value;
    constexpr int32_t BONUS[] = {151, 181, 211, 240};
    int32_t g = 0;
    // Counts the thresholds reached by the winning side. With 185 points these are 151 and 181, so
    // the value rises by 2 and the text is that of level 3.
    for (int32_t b : BONUS) g += w >= b;
    if (g > 0) {
      o += g;
      out.scoreline += t.fragment2("f_doko_gespielt", dokoAnsageText(false, g + 1, t), num(o));
    }
    // Both sides' announcements raise the value, the winners' being listed first.
    const int32_t f = kontrawon ? d.ansagekontra : d.ansagere, e = kontrawon ? d.ansagere : d.ansagekontra;
    said(f, kontrawon);
    said(e, !kontrawon);
  }

  void said(int32_t lvl, bool kontra) {
    if (lvl <= 0) return;
    int32_t& o = out.value;
    // The first level adds 2 and each further one adds 1, so level 3 adds 4. Levels that were
    // skipped count as well.
    o += 2;
    out.scoreline += t.fragment2("f_doko_gesagt", dokoAnsageText(kontra, 1, t), num(o));
    if (lvl > 1) {
      o += lvl - 1;
      out.scoreline += t.fragment2("f_doko_gesagt", dokoAnsageText(kontra, lvl, t), num(o));
    }
  }

  void part(const std::string& text, bool loser, int32_t step) {
    out.value += step;
    out.scoreline += text + (loser ? t.fragment("f_doko_minus") : "") + " " + num(out.value);
  }

  void specials() {
    for (int32_t s = 1; s <= DKSEATS; ++s) {
      const TDokoSpecials& p = d.specials[size_t(s)];
      const bool loser = !out.winner[size_t(s)];
      // Special points of the losing side lower the value. It can fall below zero, and then the
      // winners are the ones who lose points.
      const int32_t step = loser ? -1 : 1;
      for (bool fuchs : p.fuchs)
        if (fuchs) part(t.fragment("f_doko_pfuchs"), loser, step);
      if (p.fuchsletzter) part(t.fragment("f_doko_pfuchsletzter"), loser, step);
      if (p.doppelkopf == 1) part(t.fragment("f_doko_pdoppelkopf"), loser, step);
      if (p.doppelkopf > 1) part(t.fragment2("f_doko_pdoppelkopfn", num(p.doppelkopf), ""), loser, step * p.doppelkopf);
      if (p.karlchen) part(t.fragment("f_doko_pkarlchen"), loser, step);
      if (p.karlchengefangen) part(t.fragment("f_doko_pkarlchengefangen"), loser, step);
      if (p.dullegefangen) part(t.fragment("f_doko_pdullegefangen"), loser, step);
    }
  }

  // Every deal sums to zero: the winners gain what the losers give.
  void seatpoints() {
    const bool solo = dokoIsSolo(d.kind) && !out.nobody;
    for (int32_t s = 1; s <= DKSEATS; ++s) {
      int32_t v = out.winner[size_t(s)] ? out.value : -out.value;
      // The soloist settles with three opponents: at a value of 2 a won solo brings 6, and the
      // others lose 2 each.
      if (solo && s == d.soloist) v *= 3;
      out.points[size_t(s)] = v;
    }
  }
};

} // namespace

TDokoSettled dokoSettle(const TDokoDeal& d, const TDokoTexts& t) {
  TSettle s{d, t, {}};
  // The order is binding: the winners need the point comparison, the value must exist before
  // announcements and specials change it, and the seat points need the final value.
  s.cards();
  s.winners();
  s.firstline();
  s.gamevalue();
  s.announcements();
  s.specials();
  s.seatpoints();
  return s.out;
}

// Cuts the digits off without rounding, using 64-bit integers throughout. For 1 of 3 with two
// digits the quotient is 33 and the remainder 1, which becomes 100 / 3 = 33 and so "33.33%". A b
// of 0 or less gives zero percent.
std::string percentText(int32_t a, int32_t b, int32_t n) {
  const int64_t q = b > 0 ? int64_t(a) * 100 / b : 0;
  int64_t r = int64_t(a) * 100 - int64_t(b) * q;
  for (int32_t i = 0; i < n; ++i) r *= 10;
  r = b > 0 ? r / b : 0;
  std::string digits = std::to_string(r);
  // Restores leading zeros: 1 of 99 leaves the digit 1, which must read "1.01%" and not "1.1%".
  if (int32_t(digits.size()) < n) digits.insert(0, size_t(n) - digits.size(), '0');
  return std::to_string(q) + "." + digits + "%";
}

} // namespace games
