/*
 * Describes the options players can agree on for a network game of Dezod or Gin Rummy, and writes
 * the agreed values into the shared game state. rommenetrules hands out the option labels together
 * with the matching apply function. That function loads cg->gs.romme, resets the fields through
 * netdefaults, lays the agreed options over them and stores the state back. Options are addressed
 * by number, and the same number can mean different things in the two games.
 */
#include "games/rummy/rommenet.h"

#include "cardtable/tablegame.h"
#include "controller/central.h"
#include "games/rummy/rommedeal.h"

namespace games {

namespace {

using controller::netoption;
using controller::TNetLabel;

// The entries must stay in the order of the labels of the matching option in dezodrules and
// ginrules, because the agreed value is a position and not the amount: choice 3 in Dezod reads
// "500" and picks 500 here.
constexpr int32_t DEZODPOINTS[] = {100, 300, 500, 750, 1000, 1500, 2000, 5000, 10000};
constexpr int32_t GINPOINTS[] = {20, 40, 60, 80, 100, 200, 300, 500, 1000};
constexpr int32_t FIRSTMELD[] = {0, 20, 25, 30, 35, 40};

// Value v (1-based) of a table; the table's first entry for a value outside it.
template <size_t N> int32_t pick(const int32_t (&table)[N], int32_t v) {
  return v >= 1 && v <= int32_t(N) ? table[v - 1] : table[0];
}

const TNetLabel PLAYERS[] = {{"f_nr_spieler", "2"}, {"f_nr_spieler", "3"}, {"f_nr_spieler", "4"},
                             {"f_nr_spieler", "5"}, {"f_nr_spieler", "6"}};
const TNetLabel ALLOWED[] = {{"f_nr_nichterlaubt"}, {"f_nr_erlaubt"}};

controller::TNetRules dezodrules() {
  controller::TNetRules r;
  r.options[1] = netoption({"f_nr_spielerzahl"}, {PLAYERS[0], PLAYERS[1], PLAYERS[2], PLAYERS[3], PLAYERS[4]});
  r.options[3] = netoption({"f_nr_spielenbis"},
                           {{"f_nr_punkte", "100"}, {"f_nr_punkte", "300"}, {"f_nr_punkte", "500"},
                            {"f_nr_punkte", "750"}, {"f_nr_punkte", "1000"}, {"f_nr_punkte", "1500"},
                            {"f_nr_punkte", "2000"}, {"f_nr_punkte", "5000"}, {"f_nr_punkte", "10000"}});
  r.options[4] = netoption({"f_nr_punktewertung"}, {{"f_nr_positiv"}, {"f_nr_negativ"}});
  r.options[5] = netoption({"f_nr_kartenblatt"},
                           {{"f_nr_satz", "1", "52+3"}, {"f_nr_saetze", "2", "104+6"}, {"f_nr_saetze", "3", "156+9"}});
  r.options[6] = netoption({"f_nr_eckedoppanlegen"},
                           {{"", "000"}, {"", "001"}, {"", "010"}, {"", "011"}, {"", "100"}, {"", "101"},
                            {"", "110"}, {"", "111"}},
                           9);
  r.options[7] = netoption({"f_nr_umdieecke"}, {ALLOWED[0], ALLOWED[1]});
  r.options[8] = netoption({"f_nr_erstersatz"},
                           {{"f_nr_punkte", "0"}, {"f_nr_punkte", "20"}, {"f_nr_punkte", "25"},
                            {"f_nr_punkte", "30"}, {"f_nr_punkte", "35"}, {"f_nr_punkte", "40"}});
  // Bit n of the mask stands for option n.
  r.hidden = (1u << 6) | (1u << 7); // option 6 is three check boxes; 7 goes with them
  // Positions in the label lists, not amounts: option 3 starts at its third label, 500 points, and
  // option 5 at two packs.
  r.initial[1] = 3, r.initial[3] = 3, r.initial[5] = 2;
  r.boxesoption = 6;
  // More than three players never play with a single pack.
  r.constrain = [](std::array<int32_t, controller::NETOPTIONS + 1>& o, int32_t players) {
    // With four players a choice of 1 becomes 2, two packs; two or three players keep the single
    // pack.
    if (players > 3 && o[5] == 1) o[5] = 2;
  };
  return r;
}

controller::TNetRules ginrules() {
  controller::TNetRules r;
  const TNetLabel two{"f_nr_spieler", "2"};
  // All nine labels read the same, so whichever position is chosen still means two players.
  r.options[1] = netoption(two, {two, two, two, two, two, two, two, two, two}, 1);
  r.options[3] = netoption({"f_nr_spielenbis"},
                           {{"f_nr_punkte", "20"}, {"f_nr_punkte", "40"}, {"f_nr_punkte", "60"},
                            {"f_nr_punkte", "80"}, {"f_nr_punkte", "100"}, {"f_nr_punkte", "200"},
                            {"f_nr_punkte", "300"}, {"f_nr_punkte", "500"}, {"f_nr_punkte", "1000"}});
  r.options[4] = netoption({"f_nr_oklahoma"}, {{"f_nr_nein"}, {"f_nr_ja"}});
  r.options[5] = netoption({"f_nr_klopferanlegen"}, {ALLOWED[0], ALLOWED[1]}, 3);
  r.options[6] = netoption({"f_nr_ginanlegen"}, {ALLOWED[0], ALLOWED[1]}, 3);
  r.initial[1] = 1, r.initial[3] = 5, r.initial[5] = 2;
  return r;
}

// The fields every network deal of the two games starts from, before the agreed options.
void netdefaults(TRommeState& s, bool gin) {
  s.ginrummy = gin ? 1 : 0;
  s.firstdealer = 1, s.nextdealer = 5;
  s.posscore = gin ? 0 : 1;
  s.packs = gin ? 1 : 2;
  s.roundslimit = 99999, s.pointslimit = 500, s.firstmeldmin = 0;
  s.jokervalue = gin ? 0 : 15;
  s.aroundcorner = gin ? 0 : 1;
  s.dupsuits = 0, s.layoffothers = gin ? 1 : 0, s.sortbyrank = gin ? 1 : 0;
  s.handsize = gin ? 10 : 13;
  s.oklahoma = 0, s.layoffknock = gin ? 1 : 0, s.layoffgin = 0;
}

void applydezod(const controller::TNetAgreed& a) {
  TRommeState s = rommeLoadState(cg->gs.romme);
  netdefaults(s, false);
  s.pointslimit = pick(DEZODPOINTS, a.option[3]);
  // Only choice 1 gives positive scoring; any other value, an unset 0 included, gives the negative
  // one.
  s.posscore = a.option[4] == 1 ? 1 : 0;
  // A value outside 1 to 3 falls back to two packs, the same number netdefaults sets for Dezod.
  s.packs = a.option[5] >= 1 && a.option[5] <= 3 ? a.option[5] : 2;
  // Option 6 packs three switches into one number, read bit by bit: 5 is 4 + 1, so aroundcorner
  // and layoffothers are on and dupsuits is off. layoffothers also needs the value to be at most
  // 7, so 9 turns on aroundcorner alone.
  s.aroundcorner = (a.option[6] & 1) ? 1 : 0;
  s.dupsuits = (a.option[6] & 2) ? 1 : 0;
  s.layoffothers = a.option[6] >= 4 && a.option[6] <= 7 ? 1 : 0;
  s.firstmeldmin = pick(FIRSTMELD, a.option[8]);
  rommeStoreState(cg->gs.romme, s);
}

void applygin(const controller::TNetAgreed& a) {
  TRommeState s = rommeLoadState(cg->gs.romme);
  netdefaults(s, true);
  s.pointslimit = pick(GINPOINTS, a.option[3]);
  // The yes or no options of Gin count from 1, so 2 is the "yes" or "allowed" label and anything
  // else switches the rule off, even where netdefaults had it on, as with layoffknock.
  s.oklahoma = a.option[4] == 2 ? 1 : 0;
  s.layoffknock = a.option[5] == 2 ? 1 : 0;
  s.layoffgin = a.option[6] == 2 ? 1 : 0;
  rommeStoreState(cg->gs.romme, s);
}

} // namespace

controller::TNetRules rommenetrules(bool ginrummy) {
  controller::TNetRules r = ginrummy ? ginrules() : dezodrules();
  // Rules and apply function must come from the same game: option 4 is the scoring in Dezod but
  // oklahoma in Gin, so a mixed pair would set the wrong fields.
  r.apply = ginrummy ? applygin : applydezod;
  return r;
}

} // namespace games
