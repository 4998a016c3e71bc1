/*
 * Turns the rule values agreed on in a network game into Skat match options, and builds the
 * catalogue those values are picked from. skatnetrules hands out the catalogue with two hooks:
 * applyagreed, which keeps the agreement both raw and converted in file-level state, and
 * checksumdeclarer. skatAgreedOptions returns the converted copy, while skatNetRuleMatches
 * compares against the raw one. Choices count from 1, so the catalogue's order, the enums and the
 * tests in skatNetOptions have to change together.
 */
#include "games/tricks/skatnet.h"

#include <algorithm>

#include "controller/host.h"
#include "games/tricks/skatflow.h"
#include "games/tricks/skatrules.h"
#include "games/tricks/skatstate.h"

namespace games {

using controller::netoption;

namespace {

// The rounds options' values: 1 none, 2 after 60:60, 3 a Kontra lost, 4 a Grand Hand, 5 a game over 100.
enum : int32_t { nrNone = 1, nr6060 = 2, nrKontraLost = 3, nrGrandHand = 4, nrOver100 = 5 };
enum : int32_t { kontraNone = 1, kontraOnly = 2, kontraRe = 3, kontraAll = 4 };
enum : int32_t { ruleNone = 1, ruleRum = 2, ruleSpitze = 3, ruleGrand20 = 4 };
constexpr int32_t NIEMANDREIZTRAMSCH = 2;
constexpr int32_t ONEGAMECHOICE = 2; // "Ein Spiel" of the Bock and Ramsch lists

controller::TNetAgreed agreedrules;
TSkatOptions agreedoptions = skatNetOptions(controller::TNetAgreed{});

// Flags are set but not cleared, so a call for Bock and one for Ramsch add up: codes 2 and 4 leave
// on6060 and both Grand Hand flags on. Which list asked for an event can then be told only from
// the raw values, through skatNetRuleMatches.
void roundevent(TSkatOptions& o, int32_t value) {
  if (value == nr6060) o.on6060 = 1;
  if (value == nrKontraLost) o.onkontralost = 1;
  if (value == nrGrandHand) o.ongrandhandwon = o.ongrandhandlost = 1;
  if (value == nrOver100) o.over100 = 1;
}

// Both copies are replaced together, or the options and skatNetRuleMatches would answer from
// different agreements.
void applyagreed(const controller::TNetAgreed& agreed) {
  agreedrules = agreed;
  agreedoptions = skatNetOptions(agreed);
}

// The state checksum names the declarer of the last game; a game passed in has none.
int32_t checksumdeclarer() {
  const TSkatState s = skatState();
  return s.contract == stPassed ? 0 : s.declarer;
}

} // namespace

TSkatOptions skatNetOptions(const controller::TNetAgreed& agreed) {
  const auto& r = agreed.option;
  TSkatOptions o;
  o.firstdealer = 1;
  o.isko = 1, o.scoring = 1;
  // This is the number of games itself, not a position in the list: 18 stays 18, 0 becomes 1, 500
  // becomes 200.
  o.gameslimit = std::clamp(agreed.optionnumber3, 1, 200);
  o.kontra = o.kontraonly = o.kontrare = o.kontraall = o.kontraafterdeclaration = 0;
  // The levels are cumulative: value 3 passes the first two tests, giving Kontra and Re but not
  // kontraall.
  if (r[4] >= kontraOnly) o.kontra = o.kontraonly = o.kontraafterdeclaration = 1;
  if (r[4] >= kontraRe) o.kontrare = 1;
  if (r[4] >= kontraAll) o.kontraall = 1;
  o.ramschnobid = r[5] == NIEMANDREIZTRAMSCH;
  o.bockchoice = o.ramschchoice = 0;
  if (r[6] > nrNone) {
    o.bockchoice = ONEGAMECHOICE, o.bockramsch = 1;
    roundevent(o, r[6]);
  }
  if (r[7] > nrNone) {
    o.ramschchoice = ONEGAMECHOICE, o.bockramsch = 1;
    o.pushjacks = o.jungfrau = o.grandhand = o.durchmarsch = o.skattomost = 1;
    roundevent(o, r[7]);
  }
  // One option carries all three rules, so at most one of them is on.
  o.rum = r[8] == ruleRum, o.spitze = r[8] == ruleSpitze, o.grand20 = r[8] == ruleGrand20;
  o.money = 0, o.moneyamount = 0;
  return o;
}

const TSkatOptions& skatAgreedOptions() { return agreedoptions; }

bool skatNetRuleMatches(int32_t index, int32_t code) {
  if (!controller::host().isnetgame()) return true;
  // The range test comes first because it guards the array access.
  return index >= 1 && index <= controller::NETOPTIONS && agreedrules.option[size_t(index)] == code;
}

controller::TNetRules skatnetrules() {
  controller::TNetRules r;
  r.options[1] = netoption({"f_nr_spielerzahl"}, {{"f_nr_spieler", "3"}});
  r.options[3] = netoption({"f_nr_anzahlspiele"},
                           {{"f_nr_spiel", "1"}, {"f_nr_spiele", "3"}, {"f_nr_spiele", "6"}, {"f_nr_spiele", "12"},
                            {"f_nr_spiele", "18"}, {"f_nr_spiele", "24"}, {"f_nr_spiele", "30"},
                            {"f_nr_spiele", "48"}, {"f_nr_spiele", "60"}});
  r.options[4] = netoption({"f_nr_kontraerlauben"},
                           {{"f_nr_ohnekontra"}, {"f_nr_mitkontra"}, {"f_nr_mitkontrare"}, {"f_nr_kontresuphirsch"}});
  r.options[5] = netoption({"f_nr_niemandreizt"}, {{"f_nr_einpassen"}, {"f_nr_ramsch"}});
  // Bock and Ramsch rounds share the order of the nr codes, which lets roundevent decode both.
  const auto rounds = [](const char* title, const char* none) {
    return netoption({title}, {{none}, {"f_nr_nach6060"}, {"f_nr_nachkontra"}, {"f_nr_nachgrandhand"},
                               {"f_nr_nachueber100"}});
  };
  r.options[6] = rounds("f_nr_bockrunde", "f_nr_keinebockrunden");
  r.options[7] = rounds("f_nr_ramschrunde", "f_nr_keineramschrunden");
  r.options[8] = netoption({"f_nr_sonderregeln"},
                           {{"f_nr_keinesonderregel"}, {"f_nr_mitrum"}, {"f_nr_mitspitze"}, {"f_nr_grandnur20"}});
  r.apply = applyagreed;
  r.checksumseat = checksumdeclarer;
  return r;
}

} // namespace games
