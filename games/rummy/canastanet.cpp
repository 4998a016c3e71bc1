/*
 * Builds the list of rule choices for a network game, each a title key with the text keys and
 * values offered for it.
 */
#include "games/rummy/canastanet.h"

namespace games {

using controller::netoption;

controller::TNetRules canastanetrules() {
  // The options are filled by fixed index; 2 is skipped and keeps whatever a fresh TNetRules
  // holds. Numbers are passed as text beside their key.
  controller::TNetRules r;
  r.options[1] = netoption({"f_nr_spielerzahl"}, {{"f_nr_spieler", "2"}, {"f_nr_spieler", "3"}, {"f_nr_spieler", "4"},
                                                  {"f_nr_spieler", "5"}, {"f_nr_spieler", "6"}});
  r.options[3] = netoption({"f_nr_spielenbis"},
                           {{"f_nr_punkte", "2500"}, {"f_nr_punkte", "4000"}, {"f_nr_punkte", "5000"},
                            {"f_nr_punkte", "6000"}, {"f_nr_punkte", "7500"}, {"f_nr_punkte", "10000"},
                            {"f_nr_punkte", "15000"}});
  r.options[4] = netoption({"f_nr_teammodus"}, {{"f_nr_ohneteams"}, {"f_nr_zweierteams"}});
  r.options[5] = netoption({"f_nr_sonderregeln"}, {{"f_nr_ohnesonderregel"}, {"f_nr_wildecanastas"},
                                                   {"f_nr_rote3positiv"}, {"f_nr_negohnecanasta"},
                                                   {"f_nr_ablageeingefroren"}});
  // The third text splits the deck into plain cards and jokers: two packs are 2 * 52 = 104 and 4
  // jokers, the same 108 cards that caDeckCards(2) builds.
  r.options[6] = netoption({"f_nr_kartensaetze"}, {{"f_nr_saetze", "2", "104+4"}, {"f_nr_saetze", "3", "156+6"}});
  r.options[7] = netoption({"f_nr_naechstergeber"},
                           {{"f_nr_letzterspieler"}, {"f_nr_gewinner"}, {"f_nr_verlierer"}, {"f_nr_uhrzeigersinn"},
                            {"f_nr_gegenuhrzeigersinn"}, {"f_nr_wieerstergeber"}});
  return r;
}

} // namespace games
