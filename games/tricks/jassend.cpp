/*
 * Turns Jass state into text and results: Weis names, the sentence at the end of a round, the game
 * list and the highscore entry. Texts come from the host by key, and jassFill puts names and
 * numbers into them. Points are held by seat but reported by side, seats 1 and 3 against 2 and 4.
 * jassRoundResult hands the finished round to the controller, and the list functions then work
 * from the score sheet.
 */
#include "games/tricks/jassend.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/highscores.h"
#include "controller/host.h"
#include "framework/host.h"
#include "games/tricks/jassflow.h"

namespace games {

using namespace cardtable;

TJassPage (*jasspage)() = nullptr;

void jassReadOptions(TJassState& s) {
  jassReadPage(jasspage ? jasspage() : TJassPage{}, s);
  cg->playercount = anzspieler = JASSSEATS;
}

void (*jasscountorderenable)(bool enabled) = nullptr;

void jassOptionsRefresh(int32_t, int32_t) {
  if (!jasspage || !jasscountorderenable) return;
  const TJassPage page = jasspage();
  jasscountorderenable(page.weis || page.stoeck);
}

std::string jassText(const char* key) { return controller::host().fragment(key); }

// One pass over the text: each "%" takes the next argument, and once they run out a "%" stays as
// it is. Inserted text is not scanned again, so a "%" in a player's name survives. "% und %" with
// A and B gives "A und B".
std::string jassFill(const char* key, std::initializer_list<std::string> args) {
  const std::string t = controller::host().fragmenttext(key);
  std::string out;
  auto a = args.begin();
  for (char c : t) {
    if (c == '%' && a != args.end()) out += *a++;
    else out += c;
  }
  return out;
}

namespace {

int32_t deckrow() { return std::clamp(envparam.deckpicture, 1, 3); }

const char* runkey(int32_t n) {
  static const char* const keys[] = {"f_jass_dreiblatt", "f_jass_vierblatt", "f_jass_fuenfblatt", "f_jass_sechsblatt",
                                     "f_jass_siebenblatt", "f_jass_achtblatt", "f_jass_neunblatt"};
  // A run of 5 takes keys[2], the Fünfblatt; lengths outside 3..9 take the nearest end.
  return keys[std::clamp(n, 3, 9) - 3];
}

const char* fourkey(int32_t rank) {
  switch (rank) {
  case jrJack: return "f_jass_vierbuben";
  case jr9: return "f_jass_vierneunen";
  case jr10: return "f_jass_vierzehner";
  case jrAce: return "f_jass_vierasse";
  case jrKing: return "f_jass_vierkoenige";
  case jrQueen: return "f_jass_vierdamen";
  default: return "f_jass_viersechser";
  }
}

// The Weis's highest card in the order of the trick.
TCard topcard(const THand& weis) {
  const TJassState s = jassState();
  TCard best = weis.k[1];
  for (int32_t i = 2; i <= weis.anz; ++i)
    if (jassTrickKey(weis.k[i], s.mode, s.tricks) > jassTrickKey(best, s.mode, s.tricks)) best = weis.k[i];
  return best;
}

std::string cardnames(const THand& weis, const char* sep, bool dropsuit) {
  std::string out;
  for (int32_t i = 1; i <= weis.anz; ++i) {
    std::string n = shortcardname(weis.k[i]);
    // The first card keeps its full short name; the later ones lose their first character, as a
    // run has one suit.
    if (dropsuit && i > 1 && !n.empty()) n = n.substr(1);
    out += (i > 1 ? sep : "") + n;
  }
  return out;
}

bool announcedweis(const TJassState& s, bool (&out)[JASSSEATS + 1]) {
  // A seat counts by the cards stored as its Weis, so a Weis beaten by a higher value still counts
  // here.
  for (int32_t p = 1; p <= JASSSEATS; ++p) out[p] = s.weiscards[p].anz > 0;
  return true;
}

} // namespace

std::string jassModeName(int32_t mode) {
  switch (mode) {
  case jmObenabe: return jassText("f_jass_obenabe");
  case jmUndenufe: return jassText("f_jass_undenufe");
  case jmSlalom:
  case jmSlalomObenabe: return jassText("f_jass_slalomobenabe");
  case jmSlalomUndenufe: return jassText("f_jass_slalomundenufe");
  default: return mode >= 1 && mode <= 4 ? suitnames[deckrow()][mode] : std::string();
  }
}

std::string jassWeisText(const THand& weis, int32_t kind, int32_t seat) {
  if (weis.anz == 0) return "";
  const bool run = jassIsRun(weis);
  const std::string name = run ? jassText(runkey(weis.anz)) : jassText(fourkey(weis.k[1].t));
  switch (kind) {
  case 1: return name;
  case 2: return jassFill("f_jass_weismit", {name, ranknames[deckrow()][topcard(weis).t]});
  case 3: return jassFill("f_jass_weismit", {name, cardname(topcard(weis))});
  case 4: {
    const TJassState s = jassState();
    bool a[JASSSEATS + 1] = {};
    announcedweis(s, a);
    // The position is ranked with the larger number better, so it is turned round for speaking: 9
    // becomes "1".
    return jassFill("f_jass_angesagt", {std::to_string(10 - jassWeisPosition(seat, s.opener, a))});
  }
  case 5: return run ? name + " " + cardnames(weis, " ", false) : name;
  default: return run ? cardnames(weis, ",", true) : name;
  }
}

// A larger value wins in compare. Criteria 1 to 3 look at the cards, 4 at the seat's position from
// the opener, and from 5 on a random number decides; if two seats draw the same one, the next
// criterion simply draws again.
int32_t jassWeisRankOf(const TJassState& s, int32_t seat, int32_t criterion) {
  constexpr int32_t RANDOMRANK = 100;
  if (criterion <= 3) return jassWeisRank(s.weiscards[seat], criterion, s.mode, s.tricks);
  if (criterion == 4) {
    bool a[JASSSEATS + 1] = {};
    announcedweis(s, a);
    return jassWeisPosition(seat, s.opener, a);
  }
  return rndint(RANDOMRANK);
}

namespace {

std::string sidenames(int32_t side) {
  const auto& name = controller::host().playername;
  // Partners sit two seats apart, so side 2 is seats 2 and 4.
  return jassFill("f_jass_paar", {name(side), name(side + 2)});
}

} // namespace

std::string jassTeamsText(const TJassState& s) {
  const auto& name = controller::host().playername;
  std::string out;
  for (int32_t side = 1; side <= 2; ++side)
    out += jassFill("f_jass_seitenstand", {name(side), name(side + 2), std::to_string(jassTeamTotal(s, side))}) + "\r";
  return out;
}

namespace {

std::string kindlist(const TJassState& s, int32_t side) {
  std::string out;
  const int32_t n = s.kindcount[side];
  for (int32_t i = 1; i <= n; ++i) {
    const std::string k = s.kinds[side][i].str();
    if (i == 1) out = k;
    else if (i == n) out = jassFill("f_jass_paar", {out, k});
    else out += ", " + k;
  }
  return out;
}

std::string sentence(const TJassState& s) {
  if (jassMatchOver(s)) {
    const int32_t side = jassTeamTotal(s, 2) < jassTeamTotal(s, 1) ? 1 : 2;
    const std::string limit = std::to_string(s.pointslimit);
    if (s.kindcount[side] == 0) return jassFill("f_jass_gewinnen", {sidenames(side), limit});
    return jassFill("f_jass_gewinnenmit", {sidenames(side), kindlist(s, side), limit});
  }
  std::string out;
  for (int32_t side = 1; side <= 2; ++side) {
    // lasttrickseat is 0 when the round ended before the last trick was collected; then neither
    // side is credited with it.
    const bool last = jassSide(s.lasttrickseat) == side && s.lasttrickseat != 0;
    if (side == 2) out += "\r";
    out += jassFill(last ? "f_jass_erhaltenletzter" : "f_jass_erhalten",
                    {sidenames(side), std::to_string(jassTeamPoints(s, side, 1))});
  }
  return out;
}

} // namespace

void jassRoundResult() {
  const TJassState s = jassState();
  controller::TGameResult result;
  result.kind = controller::rkPlayed;
  // Both partners get their side's full points, so seats 1 and 2 stand for the sides in the winner
  // test and in the sheet.
  for (int32_t p = 1; p <= JASSSEATS; ++p) result.points[size_t(p)] = jassTeamPoints(s, jassSide(p), 1);
  result.winner = result.points[1] >= result.points[2] ? 1 : 2;
  // The row text gains a line with the mode in front; the message stays the bare sentence, which
  // jassListRow shows.
  result.rowtext = sentence(s);
  if (jassValidMode(s.mode)) result.rowtext = jassFill("f_jass_gespielt", {jassModeName(s.mode)}) + "\r" + result.rowtext;
  result.message = sentence(s);
  cg->gameend(result, false);
}

bool jassListOver() {
  if (!cg) return false;
  const TJassState s = jassState();
  const TScoreSheet& sheet = cg->gs.sheet;
  if (sheet.sheetrows >= s.roundslimit) return true;
  // A points limit of 0 means none. The sheet holds booked rounds, so this looks at finished
  // rounds, unlike jassMatchOver, which adds the running one.
  return s.pointslimit > 0 && std::max(sheet.totals[1], sheet.totals[2]) >= s.pointslimit;
}

std::string jassListHead() {
  if (!cg) return "";
  const TJassState s = jassState();
  const TScoreSheet& sheet = cg->gs.sheet;
  const std::string limit = s.pointslimit > 0 ? std::to_string(s.pointslimit) : jassText("f_jass_unbegrenzt");
  return jassFill(sheet.sheetrows == 1 ? "f_jass_kopfeins" : "f_jass_kopf",
                  {std::to_string(sheet.sheetrows), std::to_string(std::max(sheet.totals[1], sheet.totals[2])), limit});
}

std::string jassListRow(int32_t) { return cg ? cg->lastresult.message : std::string(); }

std::string jassHighscore() {
  if (!cg) return "";
  const TScoreSheet& sheet = cg->gs.sheet;
  const int32_t margin = sheet.totals[1] - sheet.totals[2];
  // Only a win of side 1 enters the list, with its lead as the score.
  if (margin <= 0) return "";
  const int32_t level = cg->gs.seatsettings[2][TTableRec::STRENGTH];
  // The category follows seat 2's strength; values other than 2 and 3 fall to 1.
  const int32_t category = level == 2 ? 2 : level == 3 ? 3 : 1;
  const std::string text =
      jassFill("f_jass_endstand", {controller::host().playername(1), std::to_string(sheet.totals[1]),
                                   std::to_string(sheet.totals[2])})
          .substr(0, 100);
  const int32_t place = controller::inserthighscore(controller::highscores, gtJass, category, margin, text, false);
  // Place 0 means no entry was made, so nothing is written to disk.
  if (place == 0) return "";
  controller::savehighscores(controller::highscores, framework::host.appdatadir());
  return jassFill("f_jass_hsplatz", {std::to_string(place)});
}

namespace {

// A row of the two sides' cells, filled up to the list's width.
void siderow(std::vector<std::string>& cells, const std::string& first, const std::string& side1,
             const std::string& side2, size_t width) {
  // The cells are one flat list, row after row; the resize pads from this row's start to exactly
  // width cells, so width must be at least 3.
  const size_t start = cells.size();
  cells.insert(cells.end(), {first, side1, side2});
  cells.resize(start + width);
}

std::string sidename(const std::vector<std::string>& names, int32_t side) {
  const auto name = [&names](int32_t p) { return size_t(p) < names.size() ? names[size_t(p)] : std::string(); };
  return "!^" + name(side) + "+" + name(side + 2);
}

} // namespace

controller::TGameListCells jassScoreTable(const TScoreSheet& sheet, int32_t seats, const std::vector<std::string>& names) {
  controller::TGameListCells c;
  const size_t upper = size_t(seats + 2), lower = size_t(seats + 3);
  const controller::TPointsStyle style{controller::psPlain};
  const auto points = [&style](int32_t v) { return "!" + controller::pointstext(style, v, true); };
  siderow(c.upper, "!", sidename(names, 1), sidename(names, 2), upper);
  for (int32_t n = controller::firstshowngame(sheet.sheetrows); n <= sheet.sheetrows; ++n) {
    const int32_t row = controller::gamelistrow(n);
    siderow(c.upper, "!" + std::to_string(n) + ".", points(sheet.sheetpoints[1][row]), points(sheet.sheetpoints[2][row]),
            upper);
    // siderow has just padded the row, so back() is its last cell; after another row the text
    // would land there instead.
    c.upper.back() = sheet.sheettexts[row].str();
  }
  c.upper.resize(c.upper.size() + upper);
  siderow(c.lower, "!", sidename(names, 1), sidename(names, 2), lower);
  siderow(c.lower, "", points(sheet.totals[1]), points(sheet.totals[2]), lower);
  c.lower.back() = jassText("f_jass_gesamtpunkte");
  c.lower.resize(c.lower.size() + lower);
  return c;
}

} // namespace games
