/*
 * Covers the edges of a Canasta match: the options page before it, and the result, list texts,
 * highscore and spoken comments around its deals. Page entries are list positions, which
 * canastaReadPage turns into option values and caRefreshPage keeps consistent with each other
 * while the user edits. At the end of a deal canastaResult scores each seat through its side and
 * passes points and message to cg->gameend; the list functions then judge the match by the sheet's
 * rows and totals.
 */
#include "games/rummy/canastaend.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/skat_1.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/highscores.h"
#include "controller/host.h"
#include "controller/k12.h"
#include "controller/soundcontainer.h"
#include "framework/host.h"
#include "games/rummy/canastaflow.h"

namespace games {

using namespace cardtable;

// Both stay null until a page is connected. Reading then uses the default page, and refreshing
// does nothing.
TCanastaPage (*canastapage)() = nullptr;
void (*canastapagewrite)(const TCanastaPage& page) = nullptr;

TCanastaPage canastaDefaultPage() {
  TCanastaPage page;
  // The entry is the player count less one: four players give entry 3, and the limits 1..5 stand
  // for two to six players.
  if (cg) page.playersentry = std::clamp(cg->playercount - 1, 1, 5);
  return page;
}

int32_t caEditValue(const std::string& text, int32_t fallback) {
  const int32_t v = caParseNumber(text);
  // Negative and too large numbers give the fallback, but 0 is a valid entry and is kept.
  return v < 0 || v > CAEDITMAX ? fallback : v;
}

// Clamps the list entries, so a position outside its list cannot bring an impossible value into
// the options. The player count is worked out first because teams and packs depend on it.
void canastaReadPage(const TCanastaPage& page, TCaOptions& o, int32_t& players) {
  players = std::clamp(page.playersentry + 1, 2, CASEATS);
  o.firstdealer = std::clamp(page.firstdealerentry, 1, 7);
  o.nextdealer = std::clamp(page.nextdealerentry, 1, 7);
  o.teams = page.teams && (players == 4 || players == 6);
  o.negnocanasta = page.negnocanasta, o.wildcanasta = page.wildcanasta;
  o.roundslimit = caParseNumber(page.roundscaption);
  // Here 0 stands for no points limit, which canastaListOver and canastaListHead both respect.
  o.pointslimit = page.pointscaption == "Keine Grenze" ? 0 : caParseNumber(page.pointscaption);
  controller::TCG::readlimitchoice(o.roundslimit, o.pointslimit, page.roundschosen);
  // Two or three players always play with two packs, four to six with two or three.
  o.packs = players < 4 ? 2 : std::clamp(page.packsentry, 2, 3);
  // A freshly built options record supplies the fallback for each edit field.
  const TCaOptions first;
  // This list, the defaults below and page.edits are matched by index alone; a new value needs the
  // same position in all three.
  const std::array<int32_t*, 8> fields{&o.jokervalue, &o.bonusout, &o.bonusconcealed, &o.bonusred3,
                                       &o.bonus4red3, &o.bonusmixed, &o.bonusnatural, &o.bonuswild};
  const std::array<int32_t, 8> defaults{first.jokervalue, first.bonusout, first.bonusconcealed, first.bonusred3,
                                        first.bonus4red3, first.bonusmixed, first.bonusnatural, first.bonuswild};
  for (size_t i = 0; i < fields.size(); ++i) *fields[i] = caEditValue(page.edits[i], defaults[i]);
  o.red3positive = page.red3positive;
  o.drawcount = std::clamp(page.drawentry, 1, 2);
  // Entries 0 and 1 store 0 instead of a card count; from there entry 2 means 8 cards and entry 10
  // means 16.
  o.startcards = page.startcardsentry <= 1 ? 0 : std::clamp(page.startcardsentry + 6, 8, 16);
  o.frozenpile = page.frozenpile;
}

namespace {

constexpr int32_t LASTDEALERENTRY = 7; // "Spieler 6"

// The highest first-dealer entry that names a seated player.
int32_t lastdealerentry(const TCanastaPage& p) { return p.playersentry + 2; }
// Entry 1 of the dealer list is "Zufall" and seat 1 is entry 2. Three players have playersentry 2,
// so their last dealer entry is 4, "Spieler 3".
int32_t playersof(const TCanastaPage& p) { return p.playersentry + 1; }

// A first dealer beyond the seated players steps on, the way the change went, until it names one
// or wraps to "Zufall".
void keepdealerseated(TCanastaPage& p, bool down) {
  // With three players the last entry is 4. From 5, going down stops at 4, while going up passes 6
  // and 7 and wraps to 1.
  while (p.firstdealerentry > 1 && p.firstdealerentry > lastdealerentry(p)) {
    p.firstdealerentry += down ? -1 : 1;
    if (p.firstdealerentry < 1 || p.firstdealerentry > LASTDEALERENTRY) p.firstdealerentry = 1;
  }
}

void enoughpacks(TCanastaPage& p) {
  // Fewer than four players are held at two packs; with more, only entry 1 is raised to 2 and a
  // choice of 3 stays.
  if (playersof(p) < 4) p.packsentry = 2;
  else if (p.packsentry == 1) p.packsentry = 2;
}

void teamsallowed(TCanastaPage& p, bool gamerunning) {
  const bool pairs = playersof(p) == 4 || playersof(p) == 6;
  // A running game locks the choice but leaves its value; only a player count other than 4 or 6
  // clears it.
  p.teamsenabled = pairs && !gamerunning;
  if (!pairs) p.teams = false;
}

} // namespace

TCanastaPage caRefreshPage(const TCanastaPage& page, int32_t element, bool down, bool gamerunning) {
  TCanastaPage p = page;
  // Element 0 refreshes the whole page. Otherwise a rule runs for its own row or for the player
  // count, on which all three rules depend.
  const auto is = [&](int32_t row) { return element == 0 || (row != 0 && element == row); };
  if (is(p.firstdealerrow) || is(p.playersrow)) keepdealerseated(p, down);
  if (is(p.packsrow) || is(p.playersrow)) enoughpacks(p);
  if (is(p.teamsrow) || is(p.playersrow)) teamsallowed(p, gamerunning);
  p.wildvalueenabled = false;
  return p;
}

void caOptionsRefresh(int32_t element, int32_t direction) {
  if (!canastapage || !canastapagewrite) return;
  canastapagewrite(caRefreshPage(canastapage(), element, direction != 0, framework::gamemode != 0));
}

void canastaReadOptions(TCanastaState& s) {
  int32_t players = 0;
  canastaReadPage(canastapage ? canastapage() : canastaDefaultPage(), s.o, players);
  // The count is kept in two places, which must agree because the code here reads both. cg must be
  // set by now.
  cg->playercount = anzspieler = players;
}

// ---- The result ----

namespace {

controller::TControllerHost& host() { return controller::host(); }

std::string num(int32_t v) { return std::to_string(v); }

struct TSideResult {
  TCaScore score;
  bool concealed = false;
};

// Scores the side that the seat belongs to. The cards left in the hands of all its seats are added
// up, and the side is out when any of them went out, so both figures are the same for partners.
TSideResult scoreof(int32_t seat, const TCanastaState& s) {
  const TCaSide side = caSideView(seat, s);
  int32_t hand = 0;
  bool out = false;
  for (int32_t p = 1; p <= anzspieler; ++p) {
    if (!caSameTeam(seat, p)) continue;
    hand += caCardPoints(cahand(p), s.o);
    out = out || (s.outplayer == p);
  }
  TSideResult r;
  // s.concealedout does not say whose it was, so it counts only for the side that went out.
  r.concealed = out && s.concealedout;
  r.score = caScoreSide(side.melds, hand, out, r.concealed, s.o);
  return r;
}

} // namespace

std::string caScoreText(const TCaScore& c, bool concealed, const TCaResultTexts& t) {
  const auto f = t.fragment;
  // The hand part is shown even when it is 0, and the minus sign is added here, so c.hand is
  // expected as a positive number. The other parts appear only when they are not 0.
  std::string text = num(c.total) + " " + f("f_canasta_punkte") + " (" + f("f_canasta_hand") + " -" + num(c.hand);
  if (c.laid != 0) text += ", " + f("f_canasta_ausgelegt") + " " + num(c.laid);
  if (c.canastas != 0) text += ", " + f("f_canasta_canasta") + " " + num(c.canastas);
  if (c.red3 != 0) text += ", " + f("f_canasta_dreier") + " " + num(c.red3);
  if (c.bonus != 0) text += ", " + f(concealed ? "f_canasta_handausmachen" : "f_canasta_fertigmachen") + " " + num(c.bonus);
  return text + ")";
}

void canastaResult() {
  const TCanastaState s = canastaState();
  const int32_t seats = anzspieler;
  TCaResultTexts t;
  t.fragment = host().fragment;
  t.name = host().playername;
  controller::TGameResult result;
  result.kind = controller::rkPlayed;
  // Indexed by seat from 1, so place 0 stays empty.
  std::vector<TSideResult> sides(size_t(seats + 1));
  for (int32_t p = 1; p <= seats; ++p) {
    sides[size_t(p)] = scoreof(p, s);
    result.points[size_t(p)] = sides[size_t(p)].score.total;
  }
  // The winner is a seat of the side with the best score, seat 1 when its side shares it.
  result.winner = 1;
  // Only a strictly better score replaces the winner, so the lowest seat wins a tie: 500, 700, 700
  // gives seat 2.
  for (int32_t p = 2; p <= seats; ++p)
    if (result.points[size_t(p)] > result.points[size_t(result.winner)]) result.winner = p;
  std::string text;
  if (!caIsTeamGame()) {
    for (int32_t p = 1; p <= seats; ++p)
      text += "\r" + t.name(p) + ": " + caScoreText(sides[size_t(p)].score, sides[size_t(p)].concealed, t);
  } else {
    for (int32_t side = 1; side <= seats / 2; ++side) {
      std::string names;
      for (int32_t p = 1; p <= seats; ++p)
        if (caSide(p) == side) names += (names.empty() ? "" : " " + t.fragment("f_resultmessage_und") + " ") + t.name(p);
      // sides is indexed by seat but read here with the team number. This relies on caSide giving
      // each seat from 1 to seats / 2 the side of its own number.
      text += "\r" + t.fragment("f_canasta_team") + " " + num(side) + " (" + names + "): \r" +
              caScoreText(sides[size_t(side)].score, sides[size_t(side)].concealed, t) + "\r";
    }
  }
  // Each entry starts with a line break and team entries also end with one. Cutting the outer two
  // leaves the blank line between teams but none at the edges.
  if (!text.empty() && text.front() == '\r') text.erase(0, 1);
  if (!text.empty() && text.back() == '\r') text.pop_back();
  result.message = text;
  cg->gameend(result, false);
}

bool canastaListOver() {
  if (!cg) return false;
  const TCanastaState s = canastaState();
  // CANOLIMIT gets no test of its own here, so it has to be larger than any number of rows a sheet
  // can reach.
  if (cg->gs.sheet.sheetrows >= s.o.roundslimit) return true;
  if (s.o.pointslimit <= 0 || s.o.pointslimit == CANOLIMIT) return false;
  // One seat at or above the limit ends the match.
  for (int32_t p = 1; p <= anzspieler; ++p)
    if (cg->gs.sheet.totals[p] >= s.o.pointslimit) return true;
  return false;
}

std::string canastaListHead() {
  if (!cg) return "";
  const TCanastaState s = canastaState();
  const auto& f2 = host().fragment2;
  const std::string unlimited = f2("f_dialog_spielliste_unbegrenzt", "", "");
  const int32_t deals = cg->gs.sheet.sheetrows;
  int32_t best = cg->gs.sheet.totals[1];
  for (int32_t p = 2; p <= anzspieler; ++p) best = std::max(best, cg->gs.sheet.totals[p]);
  const bool points = s.o.pointslimit > 0 && s.o.pointslimit != CANOLIMIT;
  // The points heading appears only when the rounds are unlimited. With both limits set the rounds
  // are shown, and with neither just the number of deals played.
  if (s.o.roundslimit == CANOLIMIT && points) return f2("f_dialog_spiellistepunkte", num(best), num(s.o.pointslimit));
  if (s.o.roundslimit != CANOLIMIT) return f2("f_dialog_spiellisterunden1", num(deals), num(s.o.roundslimit));
  return num(deals) + f2(deals == 1 ? "f_dialog_spielgespielt" : "f_dialog_spielegespielt", "", "");
}

std::string canastaListRow(int32_t) { return cg ? cg->lastresult.message : std::string(); }

std::string canastaHighscore() {
  if (!cg) return "";
  constexpr int32_t LONGMATCH = 16;
  // Sixteen or more deals go into category 3 whether or not teams play; shorter matches are split
  // into teams (1) and single players (2).
  const int32_t category = cg->gs.sheet.sheetrows >= LONGMATCH ? 3 : caIsTeamGame() ? 1 : 2;
  const int32_t value = cg->gs.sheet.totals[1];
  // Only seat 1 is entered, and a total of 0 or less earns no place.
  if (value <= 0) return "";
  const std::string name = host().playername(1).substr(0, 100);
  const int32_t place = controller::inserthighscore(controller::highscores, gtCanasta, category, value, name, false);
  // Place 0 means the value did not make the list, so nothing is saved or announced.
  if (place == 0) return "";
  controller::savehighscores(controller::highscores, framework::host.appdatadir());
  const auto& f = host().fragment;
  return f("f_dialog_hs_habenplatz") + controller::ordinaltext(place, f) + f("f_dialog_hs_platz");
}

// ---- Comments ----

void caComment(int32_t kind, int32_t seat, int32_t number) {
  if (!::soundcontainer || seat < 1 || seat > anzspieler) return;
  // In a net game only the computer's seats speak from here.
  if (host().isnetgame() && cg->seatkind(seat) != skComputer) return;
  // About four in ten comments of kind 10 become kind 2. This has to happen before the switch,
  // which then handles them as such.
  if (kind == 10 && rnd() < 0.4) kind = 2;
  const auto emotion = [&](int32_t lo, int32_t hi, int32_t level) { ::soundcontainer->comment(seat, 0, lo, hi, level); };
  const TCanastaState s = canastaState();
  switch (kind) {
  case 1:
    if (s.haslaid[seat]) emotion(1, 3, 80);
    else emotion(3, 3, 90);
    break;
  case 2: emotion(2, 3, 90); break;
  case 3: emotion(1, 2, 60); break;
  case 4:
    // Both values rise in steps: 4 gives 1 at level 80, 6 gives 2 at 90, 9 gives 3 at 95, and from
    // 13 on it is 3 at 100. Below 4 the seat stays silent.
    if (number >= 4) emotion(number >= 9 ? 3 : number >= 6 ? 2 : 1, 0, number >= 13 ? 100 : number >= 9 ? 95 : number >= 6 ? 90 : 80);
    break;
  case 5:
    if (number >= 5)
      emotion(number >= 11 ? -3 : number >= 7 ? -2 : -1, 0, number >= 16 ? 95 : number >= 11 ? 90 : number >= 7 ? 80 : 60);
    break;
  case 10: ::soundcontainer->comment(seat, 1, 0, 0, 92); break;
  default: break;
  }
}

void canastaCommentPileTaken(int32_t taker, int32_t pilesize) {
  if (anzspieler < 2) return;
  int32_t seat = 1 + rndint(anzspieler);
  // The comment should come from the other side, so a seat on the taker's side passes it to one of
  // its neighbours, either way with equal chance.
  if (caSameTeam(seat, taker)) seat = rnd() < 0.5 ? caNextPlayer(seat) : caPrevPlayer(seat);
  // The number is one more than the pile: 10 cards give 11 and so the strongest value, -3, while a
  // pile of 3 gives 4 and no comment.
  if (seat != taker) caComment(5, seat, pilesize + 1);
}

// Kind 3 does not use the number, hence the 0.
void canastaCommentRed3(int32_t seat) { caComment(3, seat, 0); }

} // namespace games
