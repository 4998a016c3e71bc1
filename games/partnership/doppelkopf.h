// Doppelkopf: the game's row, its settings page and what the card table asks of it.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/drawrules.h"
#include "cardtable/plates.h"
#include "cardtable/typen.h"
#include "controller/gameunit.h"
#include "games/partnership/dokostate.h"

namespace games {

// The settings page as its reader takes it (elements by their numbers in the dialog); the values
// are those of a first start.
enum TDokoRow : int32_t {
  prDealer = 6, prZweiteDulle = 20, prOhneNeunen = 21, prFuchs = 22, prKarlchen = 23, prDoppelkopf = 24,
  prFuchsLetzter = 25, prKarlchenFangen = 26, prSchmeissen = 27, prArmut = 28, prSchweine = 30, prDulleFangen = 34,
  prAnsage = 35, prLeadLabel = 40, prZiehtAn = 41, prFarbsolo = 45, prBubensolo = 46, prDamensolo = 47,
  prBubenDamen = 48, prFleischlos = 49, prPflichtsolo = 50, prPflichtLabel = 51, prPflichtGames = 52
};
struct TDokoPage {
  int32_t dealerentry = 1;
  std::string gamescaption = "Keine Grenze", pointscaption = "Keine Grenze";
  bool gameschosen = true;
  bool zweitedulle = true, ohneneunen = false, fuchs = true, karlchen = true, doppelkopf = true;
  bool fuchsletzter = false, karlchenfangen = false, dullefangen = false, schmeissen = true, armut = true;
  int32_t schweineentry = 1;
  bool ansage[5] = {true, true, true, true, true};
  int32_t ziehtanentry = 1;
  bool farbsolo = true, bubensolo = true, damensolo = true, bubendamen = true, fleischlos = true;
  bool pflichtsolo = false;
  std::string pflichtgames = "4";
};
// The page read into the options: one of the two limits applies, the Pflichtsolo cycle lasts at
// least four games, and without any solo kind there is no Pflichtsolo.
TDokoOptions dokoReadPage(const TDokoPage& page);
// The page after a change: the Schmeißen caption names the nines or kings, the lead label the
// Lustsolo, the cycle field at least 4.
struct TDokoPageLook {
  std::string schmeissencaption, leadcaption, pflichtgames;
  bool cycleenabled = false, soloenabled = false;
};
TDokoPageLook dokoPageLook(const TDokoPage& page, const std::function<std::string(const std::string&)>& fragment);

// Set by the shell: the settings page as its dialog shows it, and its look written back.
extern TDokoPage (*doppelkopfpage)();
extern void (*doppelkopfpagewrite)(const TDokoPageLook& look);
void dokoReadOptions(TDokoOptions& o);
void dokoOptionsRefresh(int32_t element, int32_t direction);

bool dokoIsTrump(const cardtable::TCard& c);
bool dokoIsOpenHand(int32_t player);
bool dokoCanPlayOn(const cardtable::TCard& card, const cardtable::TCard& target);
bool dokoCanPlayCard(const cardtable::TTableCard& card);
// The human's focus buttons over the hand: only over the cards he may play.
void dokoHandMarkers(const TDokoState& s);
// Height step between stacked trick cards.
float dokoTrickHeight();
// The trick's cards laid at their seats' landing spots again (after a change of the table's layout).
void dokoTrickLayout();
// Fade level 0..1 of the last-trick panel (Doppelkopf and Schafkopf).
float lastTrickFade();
// Plate icons of a seat: 0 none, above 0 drawn, 2 drawn crossed out.
int32_t dokoIconDoppelkopf(int32_t seat);
int32_t dokoIconFuchs(int32_t seat);
int32_t dokoIconFuchsLetzter(int32_t seat);
int32_t dokoIconKarlchen(int32_t seat);
int32_t dokoIconKarlchenGefangen(int32_t seat);
int32_t dokoIconDulle(int32_t seat);
int32_t dokoIconSchwein(int32_t seat);
int32_t dokoIconHochzeit(int32_t seat);
// The icon row of a seat's plate, in drawing order, with the pictures p: its count.
int32_t dokoPlateIconsOf(const TDokoState& s, int32_t seat, const cardtable::TIconPictures& p,
                         cardtable::TPlateIcons& out);
// The seat n places after seat, wrapped into 1..players.
int32_t dokoSeatAfter(int32_t seat, int32_t n);
// 9 unknown, 10 or 11 the two parties.
int32_t dokoPartei(int32_t seat, int32_t view);

// The game's row of the unit table.
controller::TGameUnit doppelkopfunit();

} // namespace games
