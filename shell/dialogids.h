// The numbers of every dialog the program builds, and the element and picture numbers the game code
// reads. Filled once by diagcreate; 0 means not built.
#pragma once
#include <array>
#include <cstdint>

namespace shell {

// Menus.
extern int32_t di_optionen0, di_gamemenue, di_optionen, di_spielmenue, di_mainmenu, di_neuesspiel, di_extras,
    di_tutorial, di_toolbar;
// In-game panels.
extern int32_t di_fpspanel, di_ipanel, di_helppanel, di_farbsortiermenue, di_farbpanel, di_ingamedialog,
    di_textpanel, di_buttonpanel, di_infopanel, di_chatpanel, di_pokerpanel, di_sortiermenue, di_clusterpanel,
    di_letzterstich;
// Saved games, the game list and the message dialog.
extern int32_t di_speichern, di_spielladen, di_spielliste, di_meldung;
// Network play.
extern int32_t di_netzwerkspiel, di_netzmenue, di_netzteilnehmen, di_netzspiele, di_internetinfo,
    di_internetspiel, di_netzeinleiten;
// Display options, help, credits, highscores and the tutorial panel.
extern int32_t di_anzeige, di_hilfe, di_credits, di_highscore, di_tutorialpanel;

// The main menu's button of each game type (0 = no button).
extern std::array<int32_t, 19> mainmenubuttons;
// "#ipanel": the contract picture buttons indexed by contract code minus 1 (suits 0..3, 4, Null,
// Grand, Ramsch at 9..11; 0 where there is none).
extern std::array<int32_t, 12> ipanelcontracts;
// The highscore dialog's list, caption, category buttons and reset button.
extern int32_t i_hsliste, i_hstitel, i_hsliste1, i_hsliste2, i_hsliste3, i_hsreset;
// The game room's seat rows 1..8 (8 repeats 7): seat kind, strength, name label; and its rule rows.
constexpr int NETSEATS = 7, NETRULES = 9;
extern std::array<int32_t, NETSEATS + 2> i_netseatkind, i_netstrength, i_netseatname;
extern std::array<int32_t, NETRULES + 1> i_netrulelabel, i_netrule;
extern std::array<int32_t, 3> i_netrulebox; // the game's rule boxes in the room, 0 where none
// The game room's elements after the rule rows (their numbers depend on the edition).
extern int32_t i_netremove1, i_netchatlist, i_netchatedit, i_netsend, i_netname, i_netgender, i_netready,
    i_netip, i_netinfo, i_netinfotext, i_netrules, i_netextra;

// Pictures of the panels, the credits and the display options.
extern int32_t tex_aussetz, tex_dran, tex_ziehen, tex_logo1, tex_logo2, tex_logo3, tex_hltische, tex_hlraeume,
    tex_hlkarten, tex_chips2, tex_chipk2;
// The two chip sets: cent chips (face, rim) and 25-cent chips (face, second face, rim).
extern int32_t tex_echips, tex_echipk, tex_chips, tex_chips_, tex_chipk;
extern std::array<int32_t, 3> tex_r;   // r1, r2 at 1, 2
extern std::array<int32_t, 13> tex_f1; // f110..f112 at 10..12
extern std::array<int32_t, 6> tex_fu;  // f_u0..f_u5
// Schwimmen's knock and pass marks; the suit pictures of the current deck at 1..4.
extern int32_t tex_klopfen, tex_schieben;
// The pictures of the games without trumps in place of a suit: Obenabe, Undenufe, Slalom at 1..3.
extern std::array<int32_t, 4> tex_notrump;
extern std::array<int32_t, 5> tex_suits;
// The focus button of "#ipanel" that stands for the talon.
extern int32_t i_stockfocusbutton;

} // namespace shell
