// The Doppelkopf computer player's step: the reservations, the solo kind, the Armut, Schwein, the
// announcements and the card, each answered as a player would answer the open prompt.
#include "games/partnership/dokoki.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "games/partnership/dokoflow.h"

namespace games {

using namespace cardtable;

namespace {

// Seats count from 1 to N. dokoKiDecide rejects a mover outside that range before any per-seat
// table is indexed.
constexpr int32_t N = DKSEATS;
constexpr int32_t NOANSAGE = 2; // any answer but the announcement's says nothing


// A button answer travels in res_ii, the same field that holds the card position in a card move;
// kind tells the two apart.
TDokoKiMove choice(int32_t code, const std::string& trace, const std::string& reason) {
  TDokoKiMove m;
  m.kind = controller::akChoice;
  m.res_ii = code;
  m.trace = trace;
  m.reason = reason;
  return m;
}

bool offers(const TDokoKiPrompt& p, int32_t code) {
  return std::find(p.options.begin(), p.options.end(), code) != p.options.end();
}
// The index counts from 0. A missing button reads as 0, so callers can test for a second button
// without checking the size first.
int32_t option(const TDokoKiPrompt& p, size_t i) { return i < p.options.size() ? p.options[i] : 0; }

// Returns the first match in button order, not by rank: with Armut ahead of Schwein, the
// unrestricted search yields Armut. 0 means none is offered.
int32_t promptfind(const TDokoKiPrompt& p, bool onlyschwein) {
  for (size_t i = 0; i < p.options.size(); ++i) {
    const int32_t c = p.options[i];
    if (c == daSchwein || (!onlyschwein && (c == daArmut || c == daSchmeissen))) return c;
  }
  return 0;
}

// Is seat a on the Kontra side, as the announcements count it.
bool kontra(const TDokoKiTable& t, int32_t a) {
  const TDokoState& s = t.s;
  const int32_t pub = s.parteitab[0][a];
  // In a solo the cards don't matter: the soloist stands alone against the other seats.
  if (dokoIsSolo(s.spielart)) return a != s.soloist;
  if (s.armutseat > 0) return pub != dpRe;
  // The hand is asked as it stands now, so once a club queen has left it, only the party recorded
  // in view 0 can still mark the seat as Re.
  return !(kiCountCard(t.hands[size_t(a)], KICLUBQUEEN) > 0 || pub == dpRe);
}

int32_t nextansage(const TDokoKiTable& t, int32_t a) {
  TDokoAnsageOptions allowed{};
  // Levels count from 1 to 5, so entry 0 stays false.
  for (int32_t l = 1; l <= 5; ++l) allowed[size_t(l)] = t.s.opt.ansage[l] != 0;
  const bool k = kontra(t, a);
  // The announcements made so far are kept per side, not per seat, and both counters live in entry
  // 0 of the seat table.
  return dokoNextAnsage(k ? t.s.seat[0].ansagekontra : t.s.seat[0].ansagere, allowed);
}

bool armutallowed(const TDokoKiTable& t, int32_t a) {
  const TDokoOrder o = dokoOrderOf(t.s);
  const bool due = dokoPflichtsoloDueNow(t.s, 0) == a;
  // One yes covers both ways out of a bad hand, Armut or Schmeißen; which of them gets reported is
  // settled later from the buttons on offer.
  return dokoArmutAllowed(t.hands[size_t(a)], o, t.s.opt.armut != 0, due) ||
         dokoSchmeissenAllowed(t.hands[size_t(a)], o, t.s.opt.schmeissen != 0, t.s.opt.ohneneunen != 0, due);
}

// The hand is bad below this limit and worth taking from takelimit upward. At level 2 both are 18,
// so 17 reports and 18 takes; at level 1 a total of 12 does neither.
int32_t badlimit(int32_t level) { return level >= 3 ? 21 : level == 2 ? 18 : 10; }
int32_t takelimit(int32_t level) { return level >= 3 ? 21 : level == 2 ? 18 : 14; }

// ---- Playing ----

TDokoKiMove laycard(const TDokoKiTable& t, int32_t s) {
  const THand& h = t.hands[size_t(s)];
  const TKiCards r = dokoKiCards(t.s);
  // Legal cards carry their hand position in pos, so membership is tested by position, which keeps
  // two equal cards apart.
  const auto pickable = [&](int32_t i) {
    for (int32_t j = 1; j <= t.s.legalcards.anz; ++j)
      if (t.s.legalcards.k[j].pos == i) return true;
    return false;
  };
  static const char* const reasons[] = {"", "um blank zu sein", "um blank zu sein", "um keinen Trumpf wegzugeben",
                                        "ZUFÄLLIG"};
  // Each pass scans the whole hand with a looser test: a lone card of its class, then one of a
  // pair, then a non-trump, then whatever is legal. A single at position 9 therefore goes before a
  // pair card at position 1.
  for (int32_t pass = 1; pass <= 4; ++pass) {
    // Sparing trumps is a concern of the Armut partner alone; other seats drop straight to the
    // last pass.
    if (pass == 3 && s != t.s.armutpartner) continue;
    for (int32_t i = 1; i <= h.anz; ++i) {
      if (!pickable(i)) continue;
      // Counts over the full hand, including cards that may not be picked, so a class with one
      // legal card out of three is not taken for a single.
      const int32_t n = kiCountClass(h, kiSuitClass(h.k[i], r), r);
      const bool fits = pass == 1 ? n == 1 : pass == 2 ? n == 2 : pass == 3 ? !r.istrump(h.k[i]) : true;
      if (!fits) continue;
      TDokoKiMove m;
      m.kind = controller::akHandCard;
      m.res_ii = i;
      m.trace = "legt die Karte " + cardname(h.k[i]) + " hin";
      m.reason = reasons[pass];
      return m;
    }
  }
  return {};
}

// Settles the announcement first, then a card to lay, then the card to play. The order matters
// because an open announcement button can accompany the card input, and answering with a card
// would skip it.
TDokoKiMove playturn(TDokoKiTable& t, int32_t s) {
  const TDokoKiPrompt& p = t.prompt;
  TDokoAiSeat& ai = t.s.ai[s];
  if (dokoIsSolo(t.s.spielart))
    ai.gamelevel = s == t.s.soloist ? ai.sololevel[t.s.spielart] : ai.solorating[t.s.spielart];
  const int32_t next = nextansage(t, s);
  // The level must reach the next announcement: with next at 2, a gamelevel of 2 announces and 1
  // stays silent. A next of 0 means nothing is left to announce and must not pass as reached.
  const bool want = next > 0 && ai.gamelevel >= next;
  if (!p.options.empty() && p.options[0] != daSchwein && want)
    return choice(p.options[0], "gibt Kontra/Re", "weil er seine Karten stark einschätzt");
  // Before the first lead no card may go out, so declining needs an explicit answer here.
  if (t.phase == dphAnnounce) return choice(NOANSAGE, "gibt kein Kontra/Re", "");
  if (p.code == dpLay) return laycard(t, s);
  const TKiView v = dokoBuildView(t, s);
  std::string text;
  const TCard card = dokoChooseCard(t, v, text);
  // Schwein is tied to the diamond ace: the button is pressed only when that card is the one
  // chosen, and this answer goes out in place of the card.
  if (offers(p, daSchwein) && kiSameCard(card, KIDIAMONDACE)) return choice(daSchwein, "sagt Schwein", "weil es zulässig ist");
  TDokoKiMove m;
  // The chosen card is turned back into a hand position through the legal list; if it isn't there,
  // the default move is returned.
  for (int32_t i = 1; i <= t.s.legalcards.anz; ++i)
    if (kiSameCard(t.s.legalcards.k[i], card)) m.res_ii = t.s.legalcards.k[i].pos;
  if (m.res_ii == 0) return {};
  m.kind = controller::akHandCard;
  m.trace = "spielt die Karte " + cardname(card);
  m.reason = text;
  return m;
}

// ---- Prompts ----

TDokoKiMove reserve(TDokoKiTable& t, int32_t s, int32_t level) {
  const TDokoKiPrompt& p = t.prompt;
  const TDokoAiSeat& ai = t.s.ai[s];
  const TDokoState& st = t.s;
  // Another seat's Schwein spoils a solo plan unless the hand is strong: a total of 41 gives it
  // up, 42 keeps it.
  const bool nosoloforschwein = st.schweine && st.schweinseat != s && ai.solochoice > 0 && ai.total < 42;
  const bool second = option(p, 1) == daVorbehalt;
  if (promptfind(p, true) > 0) return choice(daSchwein, "sagt Schwein", "weil es zulässig ist");
  // A weak hand is tested before the solo and the two club queens, so it decides the reason given
  // when several apply.
  if (armutallowed(t, s) && second && ai.total < badlimit(level))
    return choice(daVorbehalt, "sagt Vorbehalt", "weil es zulässig ist und die karten schlecht sind");
  if (ai.solochoice > 0 && second && !nosoloforschwein)
    return choice(daVorbehalt, "sagt Vorbehalt", "weil er ein Solo (" + dokoSoloName(ai.solochoice) + ") melden möchte");
  if (kiCountCard(t.hands[size_t(s)], KICLUBQUEEN) >= 2 && second)
    return choice(daVorbehalt, "sagt Vorbehalt", "weil er eine Hochzeit melden möchte");
  return choice(option(p, 0), "sagt Gesund", "weil er keinen Vorbehalt hat");
}

TDokoKiMove reservekind(TDokoKiTable& t, int32_t s) {
  const TDokoKiPrompt& p = t.prompt;
  TDokoAiSeat& ai = t.s.ai[s];
  const TDokoState& st = t.s;
  bool lowered = false;
  // The strong hand keeps its solo but is marked down, say from 45 to 25. The change lands in the
  // state that the step saves, and lowered keeps this call from passing.
  if (st.schweine && st.schweinseat != s && ai.solochoice > 0 && ai.total >= 42) {
    ai.total -= 20;
    lowered = true;
  }
  // back() needs at least one button; dokoKiDecide gets here only with a non-empty list.
  if (p.options.back() == daPass && st.schweine && st.schweinseat != s && ai.solochoice > 0 && !lowered)
    return choice(daPass, "passt", "weil Schwein gemeldet wurde");
  if (ai.solochoice > 0) {
    // The solo button on offer: the first button is Armut, Schmeißen or Hochzeit whenever offered.
    for (int32_t code : {int32_t(daPflicht), int32_t(daLust)})
      if (offers(p, code)) return choice(code, "meldet ein Solo", dokoSoloName(ai.solochoice));
    return choice(option(p, 0), "meldet", "");
  }
  if (st.seat[0].askbothqueens && kiCountCard(t.hands[size_t(s)], KICLUBQUEEN) >= 2 && offers(p, daHochzeit))
    return choice(daHochzeit, "meldet Hochzeit", "");
  if (const int32_t c = promptfind(p, false); c > 0) return choice(c, "meldet", "");
  return choice(option(p, 0), "meldet", "");
}

TDokoKiMove solokind(const TDokoKiTable& t, int32_t s) {
  const TDokoKiPrompt& p = t.prompt;
  const TDokoAiSeat& ai = t.s.ai[s];
  // In this prompt the button codes are the solo kinds themselves. A kind not on offer falls back
  // to the first button, so the answer stays valid.
  const auto pick = [&](int32_t kind, const std::string& trace, const std::string& reason) {
    return offers(p, kind) ? choice(kind, trace, reason) : choice(option(p, 0), "spielt", "ZUFÄLLIG");
  };
  if (t.s.seat[0].askowes && t.s.seat[s].respflicht) {
    if (ai.solochoice > 0) return pick(ai.solochoice, "spielt " + dokoSoloName(ai.solochoice), "weil er das Pflichtsolo spielen will");
    // An owed solo can't be declined, so without a wanted one the best rated kind is played.
    if (ai.solobest > 0) return pick(ai.solobest, "Nimmt zwangsweise das Solo" + dokoSoloName(ai.solobest), "welches er am besten bewertet");
    return choice(option(p, 0), "spielt", "ZUFÄLLIG");
  }
  if (ai.solochoice > 0) return pick(ai.solochoice, "spielt " + dokoSoloName(ai.solochoice), "weil er das Lustsolo spielen will");
  return choice(option(p, 0), "spielt", "");
}

TDokoKiMove answerprompt(TDokoKiTable& t, int32_t s, int32_t level) {
  const TDokoKiPrompt& p = t.prompt;
  switch (p.code) {
  case dpLay: return choice(option(p, 0), "legt die Karten hin", "");
  case dpTake:
    if (t.s.ai[s].total >= takelimit(level)) return choice(option(p, 0), "nimmt mit", "weil halbwegs vernünftige karten");
    // The second button declines; with a single button that one has to be pressed.
    return choice(p.options.size() > 1 ? p.options[1] : option(p, 0), "nicht mitnehmen", "karten zu schlecht");
  case dpSoloKind: return solokind(t, s);
  case dpReserve: return reserve(t, s, level);
  case dpKind: return reservekind(t, s);
  default: return {};
  }
}

} // namespace

TDokoKiMove dokoKiDecide(TDokoKiTable& t) {
  const int32_t s = t.mover;
  if (s < 1 || s > N) return {};
  const int32_t level = dokoAiLevel(t);
  const TDokoKiPrompt& p = t.prompt;
  // The Armut's laid cards are confirmed by the button once it is offered.
  if (p.code == dpLay && !p.options.empty()) return choice(p.options[0], "legt die Karten hin", "");
  // Card input goes ahead of the buttons, since playturn looks at the announcement and Schwein
  // buttons itself.
  if (p.handinput || t.phase == dphAnnounce) return playturn(t, s);
  if (!p.options.empty() && p.options[0] != daSchwein) return answerprompt(t, s, level);
  if (p.tableinput && t.tablecount > 0) {
    TDokoKiMove m;
    m.kind = controller::akTableCard;
    m.res_i = p.tablestack;
    // Table positions count from 1, and the count is checked above so that the random range is
    // never empty.
    m.res_ii = 1 + rndint(t.tablecount);
    m.trace = "nimmt eine Karte";
    m.reason = "ZUFÄLLIG";
    return m;
  }
  return {};
}

void dokoKiPrepareDeal(TDokoState& s) {
  TDokoKiTable t = dokoKiTableNow();
  // The caller's state replaces the one in the snapshot, and only the ai part is copied back;
  // other changes made by the evaluation are dropped.
  t.s = s;
  dokoEvaluateDeals(t);
  s.ai = t.s.ai;
}

void doppelkopfki_step() {
  if (!cg || cg->gametype != gtDoppelkopf) return;
  TDokoKiTable t = dokoKiTableNow();
  dokoEvaluateDeals(t);
  const TDokoKiMove m = dokoKiDecide(t);
  // Saved before the input goes out, and even when no move was found, because deciding itself
  // changes ai values such as gamelevel and total.
  dokoSaveState(t.s);
  if (m.kind < 0) return;
  cg->trace(m.trace, m.reason);
  cg->input(uint8_t(m.kind), m.res_i, m.res_ii);
}

} // namespace games
