/*
 * Settles a finished Skat game, words its result and supplies the texts of the score list.
 * skatEndGame leads: it collects the facts from the state, has them settled, writes the outcome
 * back, builds the texts, queues special games, then saves the state and passes the result to
 * cg->gameend. The two result text builders get their words through TSkatTexts and so need no
 * host; programtexts connects them to the running program. The list, high score and settlement
 * functions read the stored state and the sheet instead of the settlement.
 */
#include "games/tricks/skatend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/highscores.h"
#include "controller/host.h"
#include "controller/scoresheet.h"
#include "framework/host.h"
#include "games/tricks/skatflow.h"
#include "games/tricks/skatnet.h"

namespace games {

using cardtable::THand;

namespace {

std::string num(int32_t v) { return std::to_string(v); }

// Covers the steps printed with a plain word. lsGame, lsHand and lsBock have wordings of their own
// in the callers and would give an empty key here.
const char* stepkey(TSkatLineStep k) {
  switch (k) {
  case lsSchneider: return "f_skat_stufe_schneider";
  case lsSchneiderAnnounced: return "f_skat_schneiderangesagt";
  case lsSchwarz: return "f_skat_stufe_schwarz";
  case lsSchwarzAnnounced: return "f_skat_schwarzangesagt";
  case lsOuvert: return "f_skat_offen";
  case lsSpitze: return "f_skat_spitze";
  case lsRum: return "f_skat_rumliste";
  case lsKontra: return "f_skat_kontra";
  case lsRe: return "f_skat_re";
  case lsSup: return "f_skat_sup";
  case lsHirsch: return "f_skat_hirsch";
  default: return "";
  }
}

const char* nullkey(const TSkatGameFacts& g) {
  const bool ouvert = g.announced == alOuvert;
  if (g.hand) return ouvert ? "f_skat_nullhandoffen" : "f_skat_nullhand";
  return ouvert ? "f_skat_nulloffen" : "f_skat_null";
}

// Lists the steps in the order the settlement recorded them, each with its running value, and
// closes with the contract and the game value. The test against lsBock relies on the enum's order:
// kinds from lsBock on are doublings and are left to doublingtexts.
std::string suitline(const TSkatGameFacts& g, const TSkatSettlement& r, const TSkatTexts& t) {
  std::string line = t.fragment(g.with ? "f_skat_mit" : "f_skat_ohne") + num(g.matadors) + " ";
  for (const TSkatStep& st : r.steps) {
    if (st.kind == lsGame) line += t.fragment("f_skat_spiel") + num(st.value) + " ";
    else if (st.kind == lsHand) line += t.fragment("f_skat_hand") + " " + num(st.value) + " ";
    else if (st.kind < lsBock) line += "- " + t.fragment(stepkey(st.kind)) + " " + num(st.value) + " ";
  }
  line += t.fragment("f_skat_mal") + t.contractname(g.contract) + " " + t.fragment("f_skat_ergibt") + num(r.gamevalue);
  return line;
}

// The second half of the split in suitline: Bock and the kinds from lsKontra on. It is separate
// because Null and overbid games have no suit line but can still be doubled.
void doublingtexts(const TSkatSettlement& r, const TSkatTexts& t, std::string& line) {
  for (const TSkatStep& st : r.steps) {
    if (st.kind == lsBock) line += t.fragment("f_skat_bbock") + num(st.value);
    else if (st.kind >= lsKontra) line += " - " + t.fragment(stepkey(st.kind)) + " " + num(st.value);
  }
}

} // namespace

TSkatResultText skatGameResultText(const TSkatGameFacts& g, const TSkatSettlement& r, const TSkatTexts& t) {
  TSkatResultText out;
  std::string sentence = t.name(g.declarer) + " ";
  // A passed-in game has no declarer to speak of, so the sentence begun above is dropped and
  // nothing of the settlement is read.
  if (g.contract == stPassed) {
    out.message = t.fragment("f_skat_spieleingepasst") + ".";
    out.line = t.fragment("f_skat_eingepasst");
    return out;
  }
  std::string line;
  // Overbidding shows in the settlement's contract, while g.contract still holds the game that was
  // played. It is tested first so that it takes precedence over the wording for Null and point
  // games.
  if (r.contract == stOverbid) {
    sentence += t.fragment("f_skat_hatüberreizt");
    line = t.fragment("f_skat_gereizt") + num(g.bid);
  } else if (g.contract == stNull) {
    sentence += t.fragment(r.won ? "f_skat_gewinntnullspiel" : "f_skat_verliertnullspiel");
    line = t.fragment(nullkey(g)) + " " + num(r.gamevalue);
  } else {
    sentence += t.fragment(r.won ? "f_dialog_gewinntmit" : "f_dialog_verliertmit") + num(g.declarerpoints) +
                t.fragment("f_skat_augen");
    if (g.spitzefailed) sentence += ". " + t.name(g.declarer) + " " + t.fragment("f_skat_spitzefalsch");
    line = suitline(g, r, t);
  }
  doublingtexts(r, t, line);
  // The value is negated for the text: a settlement of -48 reads as 48 after the word for lost.
  if (!r.won) line += " " + t.fragment("f_skat_verloren") + num(-r.value);
  out.line = line;
  out.message = sentence + ".\r\r" + line + ".";
  return out;
}

// Rebuilds the doublings step by step so that the line can show each intermediate value. With 50
// points, two pushes and one doubling seat it shows 50, 200 and 400. The running value v serves
// the text alone; the score comes from r.value.
TSkatResultText skatRamschResultText(const TSkatRamschFacts& f, const TSkatRamschResult& r, bool schieberamsch,
                                     const TSkatTexts& t) {
  const std::string loser = t.name(r.loser);
  std::string sentence = loser + " " + t.fragment("f_skat_verliertramsch") + num(r.points) + t.fragment("f_skat_augen");
  if (f.failedjungfrau) sentence += ". " + loser + " " + t.fragment("f_skat_verliertjungfrau");
  std::string line = t.fragment(schieberamsch ? "f_skat_schieberamsch" : "f_skat_ramsch") + " " + num(r.points);
  int32_t v = r.points;
  // In a Durchmarsch r.loser is the seat that made it, so the same name is used for the win. The
  // line is started afresh here, replacing the Ramsch wording.
  if (r.durchmarsch) {
    sentence += ". " + loser + " " + t.fragment("f_skat_gewinntdurchmarsch");
    line = t.fragment("f_skat_durchmarsch") + " " + num(v);
  }
  // All pushes share one entry with their number and the value after the last doubling: 50 points
  // pushed three times show 400.
  if (f.pushes > 0) {
    for (int32_t i = 0; i < f.pushes; ++i) v *= 2;
    line += " - " + num(f.pushes) + t.fragment("f_skat_geschoben") + " " + num(v);
  }
  if (!r.durchmarsch && f.failedjungfrau) {
    v *= 2;
    line += " - " + loser + " " + t.fragment("f_skat_hat_jungfrau_angesagt") + " " + num(v);
  }
  // Entries below 10 are seats and are printed by name; larger ones mark an announced Jungfrau and
  // are printed without a name.
  for (int32_t d : r.doubledby) {
    v *= 2;
    if (d < 10) line += " - " + t.name(d) + t.fragment("f_skat_istjungfrau") + " " + num(v);
    else line += " - " + t.fragment("f_skat_jungfrau_angesagt") + " " + num(v);
  }
  sentence += ".\r(";
  for (int32_t p = 1; p <= 3; ++p) sentence += t.name(p) + ": " + num(f.trickpoints[size_t(p)]) + ", ";
  sentence += t.fragment("f_skat_skat") + " " + num(f.skatpoints) + ")";
  TSkatResultText out;
  out.line = line;
  out.message = sentence + "\r\r" + line + ".";
  return out;
}

namespace {

TSkatTexts programtexts() {
  TSkatTexts t;
  t.fragment = controller::host().fragment;
  t.name = controller::host().playername;
  // Suits take their names from the deck in use, with the deck number clamped to the table's 1..3.
  // Any contract other than a suit, Grand or Null gets the Ramsch word.
  t.contractname = [](int32_t c) -> std::string {
    if (c >= 1 && c <= 4) return cardtable::suitnames[std::clamp(cardtable::envparam.deckpicture, 1, 3)][c];
    if (c == stGrand) return controller::host().fragment("f_skat_grand");
    if (c == stNull) return controller::host().fragment("f_skat_null");
    return controller::host().fragment("f_skat_ramsch");
  };
  return t;
}

// The events' codes a network game's rounds options name.
enum : int32_t { evAny = 0, ev6060 = 2, evKontraLost = 3, evGrandHand = 4, evOver100 = 5 };
constexpr int32_t NETBOCK = 6, NETRAMSCH = 7;

// Adds one event's special games to the queue and its announcement to the text. Choices 1 to 5
// mean 0, 1, 3, 6 and 9 games; the clamp keeps index 0 out of use. If both rules match, Bock
// choice 3 and Ramsch choice 2 append "BBBR".
void addspecial(TSkatState& s, std::string& text, const std::string& reason, int32_t code) {
  if (!s.o.bockramsch) return;
  static const int32_t games[] = {0, 0, 1, 3, 6, 9};
  const auto add = [&](int32_t choice, char marker, const char* one, const char* many) {
    const int32_t n = games[std::clamp(choice, 1, 5)];
    if (n == 0) return;
    text += "\r" + reason + controller::host().fragment(n == 1 ? one : many) + ". ";
    s.queue.append(size_t(n), marker);
  };
  if (skatNetRuleMatches(NETBOCK, code)) add(s.o.bockchoice, 'B', "f_skat_neuesbockspiel", "f_skat_neuebockspiele");
  if (skatNetRuleMatches(NETRAMSCH, code))
    add(s.o.ramschchoice, 'R', "f_skat_neuesramschspiel", "f_skat_neueramschspiele");
  // The queue has a fixed upper length; what exceeds it is dropped from the end, so games queued
  // earlier keep their places.
  if (s.queue.size() > size_t(SKATQUEUEMAX)) s.queue.resize(size_t(SKATQUEUEMAX));
}

} // namespace

// Bock and Ramsch games of one event together: choices 3 and 2 give 3 + 1 = 4.
int32_t skatSpecialGamesPerTrigger(const TSkatOptions& o) {
  static const int32_t games[] = {0, 0, 1, 3, 6, 9};
  return games[std::clamp(o.bockchoice, 1, 5)] + games[std::clamp(o.ramschchoice, 1, 5)];
}

// Each trigger is tested on its own, so one game can set off several, and their games queue up in
// the order of the tests. Without a settlement the game counts as not won with value 0. The points
// are read from s, so the caller must have stored declarerpoints before this call.
std::string skatCheckBockTriggers(TSkatState& s, const TSkatSettlement* g, int32_t gamesplayed) {
  std::string text;
  const auto f = [](const char* key) { return controller::host().fragment(key); };
  const bool ramsch = s.ramsch != 0;
  const bool pointgame = !ramsch && s.contract != stNull && s.contract != stRamsch;
  const bool won = g && g->won;
  const int32_t value = g ? g->value : 0;
  if (s.o.onpassed && s.contract == stPassed && !ramsch) addspecial(s, text, f("f_skat_spieleingepasst"), evAny);
  if (s.o.onkontralost && s.kontralevel > 0 && !won && !ramsch) addspecial(s, text, f("f_skat_kontra"), evKontraLost);
  if (s.o.ongrandhandwon && s.hand && s.contract == stGrand && won) addspecial(s, text, f("f_skat_grandhandwin"), evGrandHand);
  if (s.o.ongrandhandlost && s.hand && s.contract == stGrand && !won) addspecial(s, text, f("f_skat_grandhandlose"), evGrandHand);
  // The bounds are strict and apply to both signs: 100 does not trigger, 120 and -120 do. Ramsch
  // games are included.
  if (s.o.over100 && (value > 100 || value < -100)) addspecial(s, text, f("f_skat_spielüber"), evOver100);
  if (s.o.on6060 && pointgame && s.declarerpoints == 60) addspecial(s, text, f("f_skat_unentschieden"), ev6060);
  // pointgame does not exclude passed-in and overbid games, so they are ruled out here; otherwise
  // their low points could pass for a Schneider.
  if (s.o.onschneider && pointgame && s.declarerpoints <= 30 && s.contract != stPassed && s.contract != stOverbid)
    addspecial(s, text, f("f_skat_spielerschneider"), evAny);
  const int32_t left = s.o.gameslimit - gamesplayed;
  // Fires only when the games left equal exactly what one event adds. With 4 per event and a limit
  // of 36, that is at 32 games played.
  if (s.o.onmatchend && skatSpecialGamesPerTrigger(s.o) == left)
    addspecial(s, text, controller::host().fragment2("f_skat_spielabschluss", num(left), ""), evAny);
  return text;
}

// Collects what the settlement needs without changing the state. The declarer is clamped wherever
// it serves as an index, as a passed-in game need not have a valid one.
TSkatGameFacts skatFactsOf(const TSkatState& s) {
  TSkatGameFacts g;
  g.contract = s.contract;
  g.declarer = s.declarer;
  g.bid = s.bidword[std::clamp(s.declarer, 1, 3)];
  g.hand = s.hand;
  g.announced = s.announce;
  g.spitze = s.spitze;
  g.spitzefailed = s.spitzefailed;
  g.rum = s.rum;
  // Matadors are counted on the cards as dealt, hand and skat together, because the hand has been
  // played out by now. skatMatadors also sets g.with.
  const THand h = handJoin(s.dealt[std::clamp(s.declarer, 1, 3)], s.dealtskat);
  g.matadors = skatMatadors(h, s.contract, g.with);
  // The skat counts towards the declarer's points but not the tricks, which are taken from the
  // trick pile alone at three cards each.
  THand decl = handJoin(s.declarertricks, s.skatcopy);
  g.declarerpoints = skatPoints(decl);
  g.defenderpoints = skatPoints(s.defendertricks);
  g.declarertricks = s.declarertricks.anz / 3;
  g.defendertricks = s.defendertricks.anz / 3;
  g.earlyend = s.earlyend;
  g.bock = s.bock;
  g.kontra = s.o.kontra ? s.kontralevel : 0;
  g.scoring = s.o.scoring;
  g.grandbase = s.o.grandbase();
  return g;
}

// The skat's points stay apart from the seats' trick points; the last trick's winner and the
// skattomost option go along so that the settlement can assign them.
TSkatRamschFacts skatRamschFactsOf(const TSkatState& s, int32_t lastwinner) {
  TSkatRamschFacts r;
  for (int32_t p = 1; p <= 3; ++p) {
    r.trickpoints[size_t(p)] = skatPoints(s.seattricks[p]);
    r.virgin[size_t(p)] = s.virgin[p];
    r.announced[size_t(p)] = s.jungfrau[p];
  }
  r.skatpoints = skatPoints(s.skatcopy);
  r.lasttrickwinner = lastwinner;
  r.skattomost = s.o.skattomost;
  r.durchmarschallowed = s.o.durchmarsch;
  r.failedjungfrau = s.failedjungfrau;
  r.pushes = s.pushes;
  return r;
}

// Expects the state of a game whose play is over. Both branches fill s, result and text; the
// shared end then stores and reports them.
void skatEndGame(TSkatState& s) {
  controller::TGameResult result;
  result.kind = controller::rkPlayed;
  const TSkatTexts t = programtexts();
  // Taken before gameend, so it is the number of rows on the sheet before this result is handed
  // over.
  const int32_t played = cg->gs.sheet.sheetrows;
  TSkatResultText text;
  if (s.contract == stRamsch) {
    // The seat to move is passed as the winner of the last trick.
    const TSkatRamschFacts f = skatRamschFactsOf(s, cg->gs.akspieler);
    const TSkatRamschResult r = skatSettleRamsch(f);
    // Ramsch has no declarer, so the settled seat takes that role in the state and is the only one
    // given points.
    s.declarer = s.playdeclarer = r.loser;
    s.value = r.value;
    s.won = r.durchmarsch;
    result.winner = r.loser;
    result.points[size_t(r.loser)] = r.value;
    text = skatRamschResultText(f, r, s.schieberamsch, t);
    // The trigger check expects a game settlement but reads only its value and won, so these two
    // are enough for Ramsch.
    TSkatSettlement asgame;
    asgame.value = r.value, asgame.won = r.durchmarsch;
    const std::string reasons = skatCheckBockTriggers(s, &asgame, played);
    if (!reasons.empty()) text.message += "\r" + reasons;
  } else {
    // Must be set before skatFactsOf, which copies it into the facts. Passed-in and overbid games
    // are not counted as Bock even when the marker is 'B'.
    s.bock = s.o.bockramsch && s.marker == 'B' && s.contract != stPassed && s.contract != stOverbid;
    TSkatGameFacts g = skatFactsOf(s);
    const TSkatSettlement r = skatSettleGame(g);
    // Written back before skatCheckBockTriggers, whose tests for 60 points and Schneider read them
    // from s.
    s.declarerpoints = g.declarerpoints;
    s.defenderpoints = g.defenderpoints;
    if (r.overbid) s.keptcontract = s.contract;
    s.level = r.level;
    s.value = r.value;
    s.won = r.won;
    // A passed-in game has no declarer, so seat 1 is entered to keep the field a valid seat.
    result.winner = s.contract == stPassed ? 1 : s.declarer;
    result.won = r.won;
    result.extra = g.declarerpoints;
    for (int32_t p = 1; p <= 3; ++p) result.points[size_t(p)] = r.points[size_t(p)];
    text = skatGameResultText(g, r, t);
    const std::string reasons = skatCheckBockTriggers(s, &r, played);
    if (!reasons.empty()) text.message += "\r" + reasons;
  }
  result.spare = s.contract; // the game played: a contract, Ramsch or passed in
  result.rowtext = text.line;
  result.message = text.message;
  // Saved before gameend because the list functions below read skatState() and not this s.
  skatSaveState(s);
  cg->gameend(result, false);
}

bool skatListOver() { return cg && cg->gs.sheet.sheetrows >= skatState().o.gameslimit; }

std::string skatListHead() {
  if (!cg) return "";
  const TSkatState s = skatState();
  const int32_t n = cg->gs.sheet.sheetrows;
  const auto& f2 = controller::host().fragment2;
  std::string head = std::to_string(n) + f2(n == 1 ? "f_skat_spielgespielt" : "f_skat_spielegespielt",
                                            std::to_string(s.o.gameslimit), "");
  if (s.o.bockramsch) {
    std::string q = s.queue.empty() ? controller::host().fragment("f_skat_keine") : s.queue;
    // Up to 22 markers are shown whole; from 23 on, the first 21 and two dots, so the text stays
    // within 23 characters.
    if (q.size() >= 23) q = q.substr(0, 21) + "..";
    head += " " + controller::host().fragment("f_skat_sonderspiele") + ": " + q;
  }
  return head;
}

// The row number is ignored: whichever row is asked for, the last result's message is returned.
std::string skatListRow(int32_t) { return cg ? cg->lastresult.message : std::string(); }

// More than a query: a positive total of seat 1 is entered into the high scores, and the list is
// saved if it wins a place. It returns an empty text when there is no place to announce.
std::string skatHighscore() {
  if (!cg) return "";
  const TSkatState s = skatState();
  const int32_t played = cg->gs.sheet.sheetrows;
  // Matches of more than 12 games share category 3 whatever isko says; shorter ones are divided by
  // it.
  const int32_t category = played > 12 ? 3 : s.o.isko ? 1 : 2;
  const int32_t value = cg->gs.sheet.totals[1];
  if (value <= 0) return "";
  const std::string name = controller::host().playername(1).substr(0, 100);
  const int32_t place = controller::inserthighscore(controller::highscores, cardtable::gtSkat, category, value, name, false);
  if (place == 0) return "";
  controller::savehighscores(controller::highscores, framework::host.appdatadir());
  const auto& f = controller::host().fragment;
  return f("f_dialog_hs_habenplatz") + controller::ordinaltext(place, f) + f("f_dialog_hs_platz");
}

// s.announce holds a single level, so at most one of the three announcements is named; Hand and
// Spitze are added independently.
std::string skatGameText(const TSkatState& s) {
  const TSkatTexts t = programtexts();
  std::string text = t.contractname(s.contract);
  if (s.hand) text += " " + t.fragment("f_skat_hand");
  if (s.announce == alOuvert) text += " " + t.fragment("f_skat_offen");
  else if (s.announce == alSchwarzAnnounced) text += " " + t.fragment("f_skat_stufe_schwarz");
  else if (s.announce == alSchneiderAnnounced) text += " " + t.fragment("f_skat_stufe_schneider");
  if (s.spitze) text += " " + t.fragment("f_skat_spitze");
  return text;
}

} // namespace games

namespace games {

// Divides the points by the tariff's points per cent: 125 points at tariff 2 are 31.25, shown as
// "0,31 €". Entry 0 of the table only fills the index below tariff 1.
std::string skatMoneyText(int32_t final, int32_t tariff) {
  constexpr std::array<double, 5> POINTSPERCENT{10, 10, 4, 2, 1}; // by tariff 1..4: 1/10, 1/4, 1/2, 1 cent a point
  const double cents = std::nearbyint(double(final) / POINTSPERCENT[size_t(std::clamp(tariff, 1, 4))]); // halves to even
  // The sign is printed separately because -31 / 100 is 0 and would lose it. A small loss that
  // rounds to zero shows no minus.
  const long long c = std::llabs((long long)cents);
  char text[48];
  std::snprintf(text, sizeof text, "%s%lld,%02lld €", cents < 0 ? "-" : "", c / 100, c % 100);
  return text;
}

// Names the tariff only when playing for money. It clamps moneyamount to 1..4 just as
// skatMoneyText does, so the caption and the amounts below it refer to the same tariff.
std::string skatSettlementCaption() {
  const auto& f = controller::host().fragment;
  if (!cg || !skatState().o.money) return f("f_dialog_gewinnverlust");
  static constexpr std::array<const char*, 5> TARIFFS{"", "f_skat_tarif1", "f_skat_tarif2", "f_skat_tarif3",
                                                      "f_skat_tarif4"};
  return f("f_dialog_gewinn") + " " + f(TARIFFS[size_t(std::clamp(skatState().o.moneyamount, 1, 4))]);
}

// Follows the same money test as the caption, so plain points appear under the plain heading and
// euros under the tariff.
std::string skatSettlementCell(int32_t final) {
  if (!cg || !skatState().o.money) return controller::pointstext(controller::TPointsStyle{}, final, true);
  return skatMoneyText(final, skatState().o.moneyamount);
}

} // namespace games
