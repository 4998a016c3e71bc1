#include "games/pagerows.h"

#include <limits>

#include "cardtable/typen.h"
#include "controller/central.h"

namespace games {

using namespace cardtable;
using controller::TOptionPage;

namespace {

// The page rows name their elements by number: the numbers the state files keep.
constexpr int32_t LASTELEMENT = std::numeric_limits<int32_t>::max();

// The games of two to six seats, who choose their number on the first page.
TOptionPage seatsfree() {
  TOptionPage P;
  P.players = controller::pcTwoToSix;
  return P;
}

// The rummy games' "Game Menü" title stands lower and smaller.
controller::TMenuTitle rummytitle() { return {2.1f, 22, {}}; }
// The partners' games keep their title where it stands, a little smaller.
controller::TMenuTitle partnertitle() { return {2.0f, controller::KEEPTITLEY, {}}; }

// A first start's values: selectors on their entries, then boxes ticked.
std::vector<controller::TElementFix> startvalues(std::initializer_list<std::pair<int32_t, int16_t>> entries,
                                                 std::initializer_list<int32_t> ticked) {
  std::vector<controller::TElementFix> out;
  for (auto [e, entry] : entries) out.push_back({e, entry, false, 0});
  for (int32_t e : ticked) out.push_back({e, 0, true, 0});
  return out;
}

} // namespace

TOptionPage maumauoptions() {
  TOptionPage P = seatsfree();
  P.refreshonopen = true;
  // "Farbe wählen" and "Nochmal ablegen" are never offered, Jack on Jack is always allowed; page 3
  // has no button in this dialog, so the rows (with their labels) stay out of sight.
  constexpr int32_t FARBE = 55, BUBE = 69, NOCHMAL = 50;
  P.editionfixes = {{FARBE, 13, false, 3}, {BUBE, 0, true, 3}, {NOCHMAL, 14, false, 3},
                    {FARBE - 1, 0, false, 3}, {NOCHMAL - 1, 0, false, 3}};
  P.lengthstart = {6, 7, false, true};
  P.startvalues = startvalues({{15, 3}, {35, 1}, {40, 2}, {45, 3}, {60, 2}}, {75, 76}); // 5 cards
  return P;
}

TOptionPage skatoptions() {
  TOptionPage P;
  // The rule-set row (3 to 5) is kept for the state files; the game-length block of the first page
  // runs from "Regelwerk" to the "Runden" choice, with the own number of games and its label.
  P.hiddenthrough = 5;
  P.firstpage = {{6, 12}, {19, 20}};
  P.playerframe = {44, 110};
  // Drawn over Skat's own "Spieldauer" frame, so the two read as one.
  P.lengthframe = {170, 150};
  P.lengthframealways = true;
  P.refreshonopen = true;
  P.refreshafterpresets = false;
  P.refreshitselfalways = true;
  // "Um Geld" and its "Optionen" button are on the rules page.
  constexpr int32_t UMGELD = 26, UMGELDOPTIONEN = 29;
  P.editionfixes = {{UMGELDOPTIONEN, 0, false, 2}, {UMGELD, 0, false, 2}};
  // 36 games, a random first dealer, Kontra/Re, standard scoring, ISkO; then "Kontra", "Bock und
  // Ramsch", "Um Geld spielen".
  P.startvalues = startvalues({}, {9, 17, 24, 31, 37});
  P.subdialogstartvalues = {startvalues({}, {5, 9}), startvalues({{15, 1}, {19, 1}}, {28}), startvalues({}, {4})};
  return P;
}

TOptionPage schwimmenoptions() {
  TOptionPage P = seatsfree();
  P.refreshholderalways = true;
  P.lengthstart = {6, 3, true, false};
  P.startvalues = startvalues({}, {24});
  return P;
}

TOptionPage rommeoptions() {
  TOptionPage P = seatsfree();
  P.voicerow = true;
  P.thirdtab = {"Mitspieler", 428, 125};
  P.title = rummytitle();
  P.resetnames = {"", "f_romme_name", "rummy", "rum"};
  P.playsvariant = [] { return cg && cg->isgin(); };
  P.variantcode = gtGinRummy;
  P.lengthstart = {6, 7, false, true};
  P.startvalues = startvalues({{10, 5}, {15, 2}, {20, 2}, {35, 2}, {40, 6}}, {46});
  return P;
}

TOptionPage canastaoptions() {
  TOptionPage P = seatsfree();
  // The teams check box stays on the first page, between the name row and the player count.
  constexpr int32_t TEAMS = 40;
  P.firstpage = {{TEAMS, TEAMS}};
  // "Abrechnung": from "Negative Wertung" to the last point value.
  P.thirdpage = {44, 61};
  P.thirdtab = {"Abrechnung", 426, 132};
  // The box goes further left; the rows stay at the common height, inside the lower frame.
  P.lengthboxshift = 20;
  P.rowsx = 110;
  P.playerframe = {44, 184};
  P.lengthframe = {238, 112};
  P.refreshonopen = true;
  P.lengthstart = {6, 7, false, true};
  P.startvalues = startvalues({{11, 5}, {16, 2}}, {40, 41});
  return P;
}

TOptionPage doppelkopfoptions() {
  TOptionPage P;
  // "Extra": from "Fuchs fangen" to "Dulle fangen".
  P.thirdpage = {22, 34};
  P.thirdtab = {"Extra", 426, 132};
  P.refreshonrulespages = true;
  P.rulesdialog = true;
  P.title = partnertitle();
  P.lengthstart = {11, 16, false, false};
  P.startvalues = startvalues({}, {20, 22, 23, 24, 27, 28, 35, 36, 37, 38, 39, 45, 46, 47, 48, 49});
  return P;
}

TOptionPage schafkopfoptions() {
  TOptionPage P;
  P.decks = controller::dcTwo;
  P.title = partnertitle();
  P.lengthstart = {11, 16, false, false};
  P.startvalues = startvalues({}, {19, 23, 24, 25, 38});
  return P;
}

TOptionPage schnapsenoptions() {
  TOptionPage P;
  P.resetnames = {"Schnapsen", "", "schnapsen", "snp"};
  P.playsvariant = [] { return cg && cg->is66(); };
  P.variantcode = gtSechsundsechzig;
  P.lengthstart = {3, 1, false, false};
  P.startvalues = startvalues({}, {14, 15});
  return P;
}

TOptionPage pokeroptions() {
  TOptionPage P = seatsfree();
  // From the terms check box on, the rows stay on the first page in their "Optionen" frame.
  constexpr int32_t TERMS = 24;
  P.firstpage = {{TERMS, LASTELEMENT}};
  P.optionsframe = true;
  P.playerframe = {44, 175}; // ends above "Optionen"
  P.playersentry = 5;        // best with six
  P.refreshonopen = true;
  P.decks = controller::dcNone;
  P.title.subtitle = std::string("Texas Hold") + '`' + "em Poker";
  // The variants' menu buttons follow the Poker button.
  P.variants = {{"No Limit Poker", "", "nlpoker", "nlp"},
                {"Pot Limit Poker", "", "plpoker", "plp"},
                {"Split Limit Poker", "", "slpoker", "slp"}};
  P.startvalues = startvalues({{15, 3}, {20, 2}}, {});
  return P;
}

TOptionPage blackjackoptions() {
  TOptionPage P;
  P.players = controller::pcOneToFive;
  P.playerframe = {59, 130}; // above "Spieldauer"
  P.lengthframe = {213, 95}; // round its one row
  P.refreshonopen = true;
  P.resetnames = {"", "f_blackjack_name", "blackjack", "bjk"};
  P.playsvariant = [] { return cg && cg->is17und4(); };
  P.variantcode = gt17und4;
  P.lengthstart = {10, 1, false, false};
  P.startvalues = startvalues({{5, 2}, {15, 2}, {20, 2}, {25, 4}, {30, 2}}, {34, 36});
  return P;
}

TOptionPage sechsundsechzigoptions() {
  TOptionPage P;
  P.lengthstart = {3, 1, false, false};
  P.startvalues = startvalues({}, {14, 15});
  return P;
}

TOptionPage siebzehnundvieroptions() {
  TOptionPage P = seatsfree();
  P.refreshonopen = true; // the money rows follow the chip set
  P.lengthstart = {10, 1, false, false};
  P.startvalues = startvalues({{15, 2}, {25, 3}, {30, 3}}, {34, 35});
  return P;
}

TOptionPage jassoptions() {
  TOptionPage P;
  P.refreshonopen = true;
  P.lengthstart = {16, 3, false, false};
  P.startvalues = startvalues({}, {15, 16, 23, 24});
  return P;
}

TOptionPage heartsoptions() {
  TOptionPage P;
  P.lengthstart = {16, 3, false, true};
  P.startvalues = startvalues({}, {14});
  return P;
}

TOptionPage ginrummyoptions() {
  TOptionPage P;
  P.title = rummytitle();
  P.lengthstart = {6, 5, false, true};
  P.startvalues = startvalues({}, {20});
  return P;
}

// Go Fish, Old Maid and War play three rounds unless the player asks for more.
constexpr controller::TLengthStart threerounds{3, 7, true, false};

TOptionPage waroptions() {
  TOptionPage P;
  P.difficultyaway = true;
  P.playerframe = {44, 110};
  P.lengthstart = threerounds;
  P.startvalues = startvalues({}, {14, 31});
  return P;
}

TOptionPage gofishoptions() {
  TOptionPage P = seatsfree();
  P.refreshonopen = true;
  P.lengthstart = threerounds;
  P.startvalues = startvalues({{15, 3}, {22, 2}}, {});
  return P;
}

TOptionPage oldmaidoptions() {
  TOptionPage P = seatsfree();
  P.lengthstart = threerounds;
  return P;
}

} // namespace games
