#include "games/tricks/skatnet.h"

namespace games {

using controller::netoption;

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
  const auto rounds = [](const char* title, const char* none) {
    return netoption({title}, {{none}, {"f_nr_nach6060"}, {"f_nr_nachkontra"}, {"f_nr_nachgrandhand"},
                               {"f_nr_nachueber100"}});
  };
  r.options[6] = rounds("f_nr_bockrunde", "f_nr_keinebockrunden");
  r.options[7] = rounds("f_nr_ramschrunde", "f_nr_keineramschrunden");
  r.options[8] = netoption({"f_nr_sonderregeln"},
                           {{"f_nr_keinesonderregel"}, {"f_nr_mitrum"}, {"f_nr_mitspitze"}, {"f_nr_grandnur20"}});
  return r;
}

} // namespace games
