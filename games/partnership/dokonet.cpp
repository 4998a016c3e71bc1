#include "games/partnership/dokonet.h"

namespace games {

using controller::netoption;
using controller::TNetLabel;

namespace {

TNetLabel spiele(const char* n) { return {"f_nr_spiele", n}; }

} // namespace

controller::TNetRules doppelkopfnetrules() {
  controller::TNetRules r;
  r.options[1] = netoption({"f_nr_spielerzahl"}, {{"f_nr_spieler", "4"}});
  r.options[3] = netoption({"f_nr_anzahlspiele"}, {{"f_nr_spiel", "1"}, spiele("3"), spiele("6"), spiele("12"),
                                                   spiele("16"), spiele("24"), spiele("32"), spiele("48"), spiele("60")});
  r.options[4] = netoption({"f_nr_solospiele"},
                           {{"f_nr_ohnesolospiele"}, {"f_nr_allesoli"}, {"f_nr_nurfarbsoli"}, {"f_nr_farbsolifleischlos"},
                            {"f_nr_bubendamensoli"}, {"f_nr_ohnebubendamen"}, {"f_nr_ohnefleischlos"}});
  r.options[5] = netoption({"f_nr_pflichtsolo"},
                           {{"f_nr_ohne"}, {"f_nr_allespiele", "8"}, {"f_nr_allespiele", "12"}, {"f_nr_allespiele", "16"},
                            {"f_nr_allespiele", "20"}, {"f_nr_allespiele", "24"}, {"f_nr_allespiele", "32"},
                            {"f_nr_allespiele", "48"}, {"f_nr_allespiele", "60"}});
  r.options[6] = netoption({"f_nr_sonderpunkte", "1"},
                           {{"f_nr_ohne"}, {"f_nr_karlchen"}, {"f_nr_fuchs"}, {"f_nr_doppelkopf"}, {"f_nr_karlfuchsdopp"}});
  r.options[7] = netoption({"f_nr_sonderpunkte", "2"}, {{"f_nr_ohne"}, {"f_nr_letzterfuchs"}, {"f_nr_karlchenfangen"},
                                                        {"f_nr_dullefangen"}, {"f_nr_alle"}});
  r.options[8] = netoption({"f_nr_armutschmeissen"},
                           {{"f_nr_ohne"}, {"f_nr_mitarmut"}, {"f_nr_mitschmeissen"}, {"f_nr_armutundschmeissen"}});
  r.options[9] = netoption({"f_nr_sonderregeln"}, {{"f_nr_ohne"}, {"f_nr_mitschwein"}, {"f_nr_ohne9er"},
                                                   {"f_nr_ohneansagen"}, {"f_nr_zweitedulle"}});
  return r;
}

controller::TNetRules schafkopfnetrules() {
  controller::TNetRules r;
  r.options[1] = netoption({"f_nr_spielerzahl"}, {{"f_nr_spieler", "4"}});
  r.options[3] = netoption({"f_nr_anzahlspiele"}, {{"f_nr_spiel", "1"}, spiele("3"), spiele("6"), spiele("12"),
                                                   spiele("18"), spiele("24"), spiele("32"), spiele("48"), spiele("60")});
  r.options[4] = netoption({"f_nr_kontraundre"}, {{"f_nr_ohne"}, {"f_nr_mitkontra"}, {"f_nr_mitkontrare"}});
  r.options[5] = netoption({"f_nr_tout"}, {{"f_nr_ohne"}, {"f_nr_mittout"}});
  r.options[6] = netoption({"f_nr_farbgeierwenz"},
                           {{"f_nr_ohne"}, {"f_nr_mitfarbgeier"}, {"f_nr_mitfarbwenz"}, {"f_nr_geierwenz"}});
  r.options[7] = netoption({"f_nr_bettelundsie"}, {{"f_nr_ohne"}, {"f_nr_mitbettel"}, {"f_nr_mitsie"}, {"f_nr_bettelsie"}});
  r.options[8] = netoption({"f_nr_stillessolo"}, {{"f_nr_erlaubt"}, {"f_nr_nichterlaubt"}});
  r.options[9] = netoption({"f_nr_wennkeinerwill"}, {{"f_nr_einpassen"}, {"f_nr_ramsch"}});
  return r;
}

} // namespace games
