/*
 * Holds the storage for the numbers that dialog construction fills in and the game code reads.
 * Everything starts as a constant 0, so code that runs before construction reads "not built"
 * instead of a stray number. Several arrays are longer than their count of entries because their
 * indexes start at 1 or follow a picture's number.
 */
#include "shell/dialogids.h"

namespace shell {

int32_t di_optionen0 = 0, di_gamemenue = 0, di_optionen = 0, di_spielmenue = 0, di_mainmenu = 0, di_neuesspiel = 0,
        di_extras = 0, di_tutorial = 0, di_toolbar = 0;
int32_t di_fpspanel = 0, di_ipanel = 0, di_helppanel = 0, di_farbsortiermenue = 0, di_farbpanel = 0,
        di_ingamedialog = 0, di_textpanel = 0, di_buttonpanel = 0, di_infopanel = 0, di_chatpanel = 0,
        di_pokerpanel = 0, di_sortiermenue = 0, di_clusterpanel = 0, di_letzterstich = 0;
int32_t di_speichern = 0, di_spielladen = 0, di_spielliste = 0, di_meldung = 0;
int32_t di_netzwerkspiel = 0, di_netzmenue = 0, di_netzteilnehmen = 0, di_netzspiele = 0, di_internetinfo = 0,
        di_internetspiel = 0, di_netzeinleiten = 0;
int32_t di_anzeige = 0, di_hilfe = 0, di_credits = 0, di_highscore = 0, di_tutorialpanel = 0;

std::array<int32_t, 19> mainmenubuttons{};
std::array<int32_t, 12> ipanelcontracts{};
int32_t i_hsliste = 0, i_hstitel = 0, i_hsliste1 = 0, i_hsliste2 = 0, i_hsliste3 = 0, i_hsreset = 0;
// Two more than NETSEATS gives the indexes 0..8, so that rows 1..8 can be used directly as
// indexes.
std::array<int32_t, NETSEATS + 2> i_netseatkind{}, i_netstrength{}, i_netseatname{};
std::array<int32_t, NETRULES + 1> i_netrulelabel{}, i_netrule{};
std::array<int32_t, 3> i_netrulebox{};
int32_t i_netremove1 = 0, i_netchatlist = 0, i_netchatedit = 0, i_netsend = 0, i_netname = 0, i_netgender = 0,
        i_netready = 0, i_netip = 0, i_netinfo = 0, i_netinfotext = 0, i_netrules = 0, i_netextra = 0;

int32_t tex_aussetz = 0, tex_dran = 0, tex_ziehen = 0, tex_logo1 = 0, tex_logo2 = 0, tex_logo3 = 0, tex_hltische = 0,
        tex_hlraeume = 0, tex_hlkarten = 0, tex_chips2 = 0, tex_chipk2 = 0;
int32_t tex_echips = 0, tex_echipk = 0, tex_chips = 0, tex_chips_ = 0, tex_chipk = 0;
std::array<int32_t, 3> tex_r{};
// The index is the end of the picture's number, 10..12, so the places below stay 0.
std::array<int32_t, 13> tex_f1{};
std::array<int32_t, 6> tex_fu{};
int32_t tex_klopfen = 0, tex_schieben = 0;
std::array<int32_t, 4> tex_notrump{};
std::array<int32_t, 5> tex_suits{};
int32_t i_stockfocusbutton = 0;

} // namespace shell
