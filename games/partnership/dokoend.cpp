/*
 * Turns the events of a Doppelkopf deal into party knowledge, special points, the settlement and
 * the texts shown around it. A played card goes through dokoCardPlayed, a full trick through
 * dokoTrickSpecials; both may fix parties, and dokoRecheckSpecials then corrects catches noted
 * while the parties were unclear. These work on the caller's TDokoState, which the caller has to
 * save. dokoSettlement and the list texts load the stored state themselves, so it must be saved
 * before they are called, and a copy held across dokoSettlement must be loaded anew.
 */
#include "games/partnership/dokoend.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/highscores.h"
#include "controller/host.h"
#include "controller/scoresheet.h"
#include "framework/host.h"
#include "framework/tessera.h"
#include "platform/forms.h"
#include "games/partnership/dokoflow.h"

namespace games {

using namespace cardtable;

namespace {

constexpr int32_t N = DKSEATS;
// A games or points limit of this value is shown as unlimited by dokoListHead, as is one of zero
// or less.
constexpr int32_t NOLIMIT = 99999;
constexpr int32_t SPEAKHOCHZEIT = 23;
constexpr int32_t DOPPELKOPFPOINTS = 40;

controller::TControllerHost& host() { return controller::host(); }
std::string frag(const char* key) { return host().fragment(key); }

// The reminder's names go on a second line once the first runs wider than this, in text units.
constexpr float PFLICHTLINEWIDTH = 12;

// A text's width in the game list, measured on the main form (none without one).
float listwidth(const std::string& text) {
  // The cast gives null for a missing form and for a form of another class. The width is then 0,
  // which never exceeds PFLICHTLINEWIDTH, so the names stay on one line.
  const auto* f = dynamic_cast<const framework::TTSRApplication*>(platform::Application.mainform);
  return f ? f->textwidth(text, false) : 0;
}

bool is(const TCard& c, uint8_t t, uint8_t f) { return c.t == t && c.f == f; }

// What seat 1 knows of seat a's party.
int32_t known(const TDokoState& s, int32_t a) { return s.parteitab[1][a]; }
// An unknown party counts as a different one. A catch between unclear seats is therefore noted
// provisionally, and recheckseat takes it back if both turn out to be partners.
bool differ(const TDokoState& s, int32_t a, int32_t b) {
  return known(s, a) == dpOpen || known(s, b) == dpOpen || known(s, a) != known(s, b);
}
bool bothknown(const TDokoState& s, int32_t a, int32_t b) { return known(s, a) != dpOpen && known(s, b) != dpOpen; }

void addmessage(std::string& list, const std::string& m) { list += (list.empty() ? "" : ", ") + m; }
// The short text when the list holds a message already, else the long one.
void addcatch(std::string& list, const char* shortkey, const char* longkey) {
  addmessage(list, frag(list.empty() ? longkey : shortkey));
}

// Clears just the special points. The seat's Hochzeit, announcement and clubqueens fields stay,
// because a solo made by dokoBecomesSolo starts in the middle of a deal and goes on using them.
void clearspecials(TDokoSeat& e) {
  e.gotdoppelkopf = e.gotkarlchen = e.gotfuchsletzter = e.gotkarlchengefangen = e.gotdullegefangen = 0;
  e.gotfuchs = {};
  e.fuchsfrom = {};
  e.doppelkopfcount = e.dullefrom = 0;
}

// tricksdone does not yet count the trick being evaluated, so adding 1 gives its number: with
// tricksdone 2 this is the third trick, the last that can find a partner.
void hochzeitclear(TDokoState& s, int32_t winner, std::string& messages) {
  if (!dokoHochzeitOpen(s) || s.tricksdone + 1 > 3) return;
  const int32_t player = s.seat[0].hochzeitseat;
  if (winner != player) {
    s.seat[0].hochzeitpartner = winner;
    dokoSetPartyAll(s, winner, dpRe);
    s.seat[0].hochzeitknown = 1;
    // The partner's remaining hand size is kept because dokoAnsageAllowedFor passes it on when it
    // judges whether an announcement still comes in time.
    s.seat[0].hochzeitcards = spieler[winner].anz;
    s.seat[winner].hochzeitknown = s.seat[player].hochzeitknown = 1;
    // Must follow dokoSetPartyAll: catches from earlier tricks are judged again with the parties
    // just settled.
    dokoRecheckSpecials(s);
    const std::string text = host().fragment2("f_doko_hochzeitmit", host().playername(player), "");
    if (::soundcontainer) ::soundcontainer->speak(text, winner, SPEAKHOCHZEIT, false);
    addmessage(messages, text);
  } else if (s.tricksdone + 1 == 3) {
    // The Hochzeit is still open here, so no other seat has won one of the three tricks, and the
    // player goes on alone.
    dokoBecomesSolo(s, player);
  }
}

// Notes the diamond aces that winner b took from other seats. The two slots hold one fox each: if
// slot 0 is filled, by an earlier trick or earlier in this loop, the next goes to slot 1. The
// message appears only when seat 1 knows both parties, so an unclear catch stays silent.
void fuchs(TDokoState& s, int32_t b, std::string& messages) {
  TDokoSeat& w = s.seat[b];
  for (int32_t i = 1; i <= N; ++i) {
    if (i == b || !is(s.trickbyseat.k[i], DKACE, DKDIAMONDS) || !differ(s, i, b)) continue;
    const int32_t slot = w.gotfuchs[0] ? 1 : 0;
    w.gotfuchs[slot] = 1;
    w.fuchsfrom[slot] = i;
    if (bothknown(s, i, b)) addcatch(messages, "f_doko_fuchsgefangen", "f_doko_einfuchs");
  }
}

// Counts only when the winner took the trick with a ten of hearts and another seat had played one
// too. A nonzero dullefrom names the victim of a catch still pending; zero beside a set
// gotdullegefangen means it is settled.
void dulle(TDokoState& s, int32_t b, bool last, std::string& messages) {
  TDokoSeat& w = s.seat[b];
  if (!is(s.trickbyseat.k[b], DKTEN, DKHEARTS)) return;
  for (int32_t i = 1; i <= N; ++i) {
    if (i == b || !is(s.trickbyseat.k[i], DKTEN, DKHEARTS)) continue;
    // For the last trick each seat's own view of itself is compared, so a catch between partners
    // is left out even if seat 1 does not know the parties.
    if (last && s.parteitab[i][i] == s.parteitab[b][b]) continue;
    if (!differ(s, i, b)) continue;
    w.gotdullegefangen = 1;
    if (bothknown(s, i, b) && !dokoHochzeitOpen(s)) {
      w.dullefrom = 0;
      addcatch(messages, "f_doko_dullegefangen", "f_doko_einedulle");
    } else {
      w.dullefrom = i;
    }
  }
}

// Called when the winner's hand is empty. The first two points depend on the card the winner took
// the trick with, the third on a jack of clubs taken from a seat of another or unknown party.
void lasttrick(TDokoState& s, int32_t b, std::string& messages) {
  const TCard own = s.trickbyseat.k[b];
  if (s.opt.karlchen && is(own, DKJACK, DKCLUBS)) {
    s.seat[b].gotkarlchen = 1;
    addmessage(messages, frag("f_doko_karlchenmueller"));
  }
  if (s.opt.fuchsletzter && !s.schweine && is(own, DKACE, DKDIAMONDS)) {
    s.seat[b].gotfuchsletzter = 1;
    addmessage(messages, frag("f_doko_letzterfuchs"));
  }
  if (!s.opt.karlchenfangen) return;
  for (int32_t i = 1; i <= N; ++i)
    if (i != b && differ(s, i, b) && is(s.trickbyseat.k[i], DKJACK, DKCLUBS)) {
      s.seat[b].gotkarlchengefangen = 1;
      addcatch(messages, "f_doko_karlchengefangen", "f_doko_karlchenwurde");
    }
}

// A pending catch settled or cancelled once seat 1 knows both parties.
bool recheckseat(TDokoState& s, int32_t p) {
  TDokoSeat& e = s.seat[p];
  if (e.gotdullegefangen && e.dullefrom != 0) {
    const int32_t v = e.dullefrom;
    // Partners: flag and victim both go, and the point with them. Known opponents: only the victim
    // is cleared, which makes the pending catch a counted one.
    if (!differ(s, v, p)) e.gotdullegefangen = 0, e.dullefrom = 0;
    else if (bothknown(s, v, p)) e.dullefrom = 0;
    return true;
  }
  for (int32_t k = 0; k <= 1; ++k)
    if (e.gotfuchs[k]) {
      if (!differ(s, e.fuchsfrom[k], p)) e.gotfuchs[k] = 0, e.fuchsfrom[k] = 0;
      return true;
    }
  return false;
}

} // namespace

TDokoTexts dokoTexts() {
  TDokoTexts t;
  t.fragment = host().fragment;
  t.fragment2 = host().fragment2;
  t.name = host().playername;
  t.soloname = dokoSoloName;
  return t;
}

// Kind and soloist have to be set first, since the trump order and the recheck read them. Both
// halves of every view are written: with four seats and soloist 3, entries 3 and 7 become Re and
// the others Kontra. The recheck then finds a solo and clears the special points.
void dokoBecomesSolo(TDokoState& s, int32_t seat) {
  s.spielart = dkDiamonds;
  s.soloist = seat;
  TDokoParties p = dokoPartiesOf(s);
  for (TDokoView& v : p) {
    for (int32_t q = 1; q <= N; ++q) v.e[size_t(q)] = v.e[size_t(q + N)] = q == seat ? dpRe : dpKontra;
    v.e[DKVIEWKIND] = dkDiamonds;
  }
  dokoSetParties(s, p);
  dokoApplyOrder(s);
  dokoRecheckSpecials(s);
}

// Reads the card from trickbyseat, so the trick must have been recorded before the call. In a solo
// or an Armut the parties do not hang on the queens; these are then counted without changing a
// party.
void dokoCardPlayed(TDokoState& s, int32_t seat) {
  if (seat < 1 || seat > N || !is(s.trickbyseat.k[seat], DKQUEEN, DKCLUBS)) return;
  const bool normal = s.spielart == dkNormal && s.armutseat == 0;
  if (normal) {
    dokoSetPartyAll(s, seat, dpRe);
    dokoRecheckSpecials(s);
  }
  ++s.seat[seat].clubqueens;
  ++s.seat[0].clubqueens;
  // Both queens in one hand and no Hochzeit said: a silent marriage, played alone.
  if (normal && s.seat[seat].clubqueens == 2 && s.seat[0].hochzeitseat == 0) dokoBecomesSolo(s, seat);
}

// The Hochzeit comes first because it can settle the parties the catches depend on, or turn the
// game into a solo, which ends the evaluation with the messages so far. A winner outside the seats
// gives an empty text.
std::string dokoTrickSpecials(TDokoState& s, int32_t b) {
  std::string messages;
  if (s.spielart != dkNormal || b < 1 || b > N) return messages;
  hochzeitclear(s, b, messages);
  if (s.spielart != dkNormal) return messages;
  const bool last = spieler[b].anz == 0;
  int32_t points = 0;
  for (int32_t i = 1; i <= s.trick.anz; ++i) points += dokoCardPoints(s.trick.k[i]);
  // The limit itself counts: four tens at 10 points each make 40 and earn the point.
  if (s.opt.doppelkopf && points >= DOPPELKOPFPOINTS) {
    s.seat[b].gotdoppelkopf = 1;
    ++s.seat[b].doppelkopfcount;
    addmessage(messages, frag("f_doko_doppelkopf"));
  }
  if (s.opt.fuchs && !s.schweine) fuchs(s, b, messages);
  if (last) lasttrick(s, b, messages);
  if (s.opt.dullefangen) dulle(s, b, last, messages);
  return messages;
}

void dokoRecheckSpecials(TDokoState& s) {
  if (dokoIsSolo(s.spielart)) {
    for (TDokoSeat& e : s.seat) clearspecials(e);
    return;
  }
  for (int32_t p = 1; p <= N; ++p) recheckseat(s, p);
}

// A throw-in is tested before an Armut. An armutpartner of zero or less means that nobody took the
// cards, so the deal ends there. The parties come from row 0, the public view.
TDokoDeal dokoDealOf(const TDokoState& s) {
  TDokoDeal d;
  if (s.schmeisserseat > 0) d.end = deschmeissen, d.seat = s.schmeisserseat;
  else if (s.armutseat > 0 && s.armutpartner <= 0) d.end = dearmut, d.seat = s.armutseat;
  d.kind = s.spielart;
  d.soloist = s.soloist;
  d.vorgefuehrt = s.vorgefuehrt != 0;
  d.ansagere = s.seat[0].ansagere;
  d.ansagekontra = s.seat[0].ansagekontra;
  for (int32_t p = 1; p <= N; ++p) {
    d.party[size_t(p)] = s.parteitab[0][p];
    // Seat p's tricks lie on stack p + 6, so seats 1 to 4 use stacks 7 to 10. The hand is
    // refreshed from the displayed cards before its points are counted.
    TSpieler& pile = spieler[p + 6];
    hand_fromdisplay(pile);
    d.points[size_t(p)] = dokoHandPoints(pile.hand);
    const TDokoSeat& e = s.seat[p];
    TDokoSpecials& x = d.specials[size_t(p)];
    x.fuchs = {e.gotfuchs[0] != 0, e.gotfuchs[1] != 0};
    x.fuchsfrom = {e.fuchsfrom[0], e.fuchsfrom[1]};
    x.doppelkopf = e.doppelkopfcount;
    x.karlchen = e.gotkarlchen;
    x.fuchsletzter = e.gotfuchsletzter;
    x.karlchengefangen = e.gotkarlchengefangen;
    // A catch still pending at the end of the deal gives no point.
    x.dullegefangen = e.gotdullegefangen && e.dullefrom == 0;
  }
  return d;
}

void dokoSettlement() {
  TDokoState s = dokoState();
  dokoCompleteAll(s);
  for (int32_t pass = 0; pass < 3; ++pass) dokoRecheckSpecials(s); // each pass mends one point a seat
  dokoSaveState(s);
  const TDokoSettled r = dokoSettle(dokoDealOf(s), dokoTexts());
  controller::TGameResult result;
  result.kind = controller::rkPlayed;
  // Seat 1 stands until a winning seat is found while the seat noted has not won. If seats 2 and 4
  // win, 2 replaces 1 and then stays.
  result.winner = 1;
  for (int32_t p = 1; p <= N; ++p) {
    result.points[size_t(p)] = r.points[size_t(p)];
    if (r.winner[size_t(p)] && !r.winner[size_t(result.winner)]) result.winner = p;
  }
  result.won = r.winner[1];
  result.rowtext = r.scoreline;
  result.message = r.firstline + "\r\r" + r.scoreline;
  cg->gameend(result, false);
}

// Either limit ends the list: the number of games played, or one seat's total reaching the points.
// A points limit of zero or less is switched off.
bool dokoListOver() {
  if (!cg) return false;
  const TDokoOptions o = dokoState().opt;
  if (cg->gs.sheet.sheetrows >= o.games) return true;
  if (o.points > 0)
    for (int32_t p = 1; p <= N; ++p)
      if (cg->gs.sheet.totals[p] >= o.points) return true;
  return false;
}

std::string dokoListHead() {
  if (!cg) return "";
  const TDokoOptions o = dokoState().opt;
  const auto& f2 = host().fragment2;
  const auto limit = [&](int32_t v) {
    return v > 0 && v != NOLIMIT ? std::to_string(v) : f2("f_dialog_spielliste_unbegrenzt", "", "");
  };
  const int32_t played = cg->gs.sheet.sheetrows;
  // With only a points limit the head compares the best total with it; with a games limit it shows
  // games played, say 5 of 24; with neither it gives the plain count.
  if (o.games == NOLIMIT && o.points > 0) {
    int32_t best = cg->gs.sheet.totals[1];
    for (int32_t p = 2; p <= N; ++p) best = std::max(best, cg->gs.sheet.totals[p]);
    return f2("f_dialog_spiellistepunkte", std::to_string(best), limit(o.points));
  }
  if (o.games != NOLIMIT) return f2("f_dialog_spiellisterunden1", std::to_string(played), limit(o.games));
  return std::to_string(played) + f2(played == 1 ? "f_dialog_spielgespielt" : "f_dialog_spielegespielt", "", "");
}

std::string dokoListRow(int32_t) { return cg ? cg->lastresult.message : std::string(); }

std::string dokoPflichtsoloNames(const std::vector<std::string>& names, const std::function<float(const std::string&)>& width) {
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += ", ";
    // The line break just inserted is what the search for '\r' finds on later rounds, so a long
    // list is broken once and not measured again.
    if (list.find('\r') == std::string::npos && width(list) > PFLICHTLINEWIDTH) list += "\n\r";
    list += names[i];
  }
  return list;
}

std::string dokoPflichtsoloText() {
  if (!cg) return "";
  const TDokoState s = dokoState();
  if (!s.opt.pflichtsolo || s.opt.pflichtsologames <= 0) return "";
  const int32_t played = cg->gs.sheet.sheetrows;
  // Games left in the current cycle: with a cycle of 6 and 10 played, 6 - 4 = 2. No more names
  // than that are listed, counted from the seat after the opener.
  const int32_t left = s.opt.pflichtsologames - played % s.opt.pflichtsologames;
  // At the start of a cycle the flags still belong to the old one, as dokoStart clears them with
  // the next deal, so they are ignored here.
  const bool fresh = played % s.opt.pflichtsologames == 0;
  std::vector<std::string> names;
  for (int32_t i = 1; i <= N && int32_t(names.size()) < left; ++i) {
    const int32_t p = dokoSeatPlus(s.opener, i);
    if (s.seat[p].pflichtdone && !fresh) continue;
    names.push_back(host().playername(p));
  }
  const std::string list = dokoPflichtsoloNames(names, listwidth);
  if (list.empty()) return "";
  if (left == 1) return host().fragment2("f_doko_pflichtnaechstes", list, "");
  return host().fragment2("f_doko_pflichtnaechste", std::to_string(left), list);
}

// Enters seat 1's total if it is above zero. Up to 12 games go into category 1, 13 to 25 into 2,
// longer lists into 3. The table is written to disk only when a place was reached.
std::string dokoHighscore() {
  if (!cg) return "";
  const int32_t played = cg->gs.sheet.sheetrows;
  const int32_t category = played <= 12 ? 1 : played <= 25 ? 2 : 3;
  const int32_t value = cg->gs.sheet.totals[1];
  if (value <= 0) return "";
  const std::string name = host().playername(1).substr(0, 100);
  const int32_t place = controller::inserthighscore(controller::highscores, gtDoppelkopf, category, value, name, false);
  if (place == 0) return "";
  controller::savehighscores(controller::highscores, framework::host.appdatadir());
  return host().fragment2("f_doko_hsplatz", std::to_string(place), "");
}

// The fox icon carries the mark while any seat is open in the public view, or while seat 1 does
// not know the catcher or the victim. With two foxes the victim in the second slot is looked at.
int32_t dokoIconOf(const TDokoState& s, int32_t kind, int32_t a) {
  if (a < 1 || a > N) return 0;
  const TDokoSeat& e = s.seat[a];
  switch (kind) {
  case diFuchs: {
    if (!e.gotfuchs[0] && !e.gotfuchs[1]) return 0;
    bool open = false;
    for (int32_t p = 1; p <= N; ++p) open = open || s.parteitab[0][p] == dpOpen;
    const int32_t victim = e.gotfuchs[1] ? e.fuchsfrom[1] : e.fuchsfrom[0];
    const bool unclear = open || known(s, a) == dpOpen || (victim >= 1 && victim <= N && known(s, victim) == dpOpen);
    return unclear ? 2 : 1;
  }
  case diKarlchen: return e.gotkarlchen ? 1 : 0;
  case diDoppelkopf: return e.gotdoppelkopf ? 1 : 0;
  case diFuchsLetzter: return e.gotfuchsletzter ? 1 : 0;
  case diKarlchenGefangen: return e.gotkarlchengefangen ? 1 : 0;
  case diSchwein: return s.schweine && s.schweinseat == a ? 1 : 0;
  case diHochzeit:
    return s.seat[0].hochzeitseat > 0 && (a == s.seat[0].hochzeitseat || a == s.seat[0].hochzeitpartner) ? 1 : 0;
  case diDulle: return !e.gotdullegefangen ? 0 : e.dullefrom != 0 ? 2 : 1;
  default: return 0;
  }
}

} // namespace games
