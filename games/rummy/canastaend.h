// Canasta's settings page and its reading, the deal's result with its texts, the game list, the
// highscore and the opponents' comments.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "cardtable/typen.h"
#include "games/rummy/canastastate.h"

namespace games {

// The settings page as its reader takes it: entries count from 1; the values a first start shows.
struct TCanastaPage {
  int32_t playersentry = 3, firstdealerentry = 1, nextdealerentry = 5, packsentry = 2;
  std::string roundscaption = "10 Runden", pointscaption = "5000 Punkte";
  bool roundschosen = false;
  int32_t startcardsentry = 1, drawentry = 1;
  bool teams = false, wildcanasta = false, frozenpile = false, negnocanasta = false, red3positive = false;
  // "Joker", "Fertigmachen Bonus", "Hand fertigmachen Bonus", "Rote 3 Bonus", "4x Rote 3 Bonus",
  // "Unechter Canasta", "Echter Canasta", "Wilder Canasta".
  std::array<std::string, 8> edits{"50", "100", "200", "100", "800", "300", "500", "1000"};
  bool teamsenabled = true;      // the team check box may be changed
  bool wildvalueenabled = false; // the "Wilder Canasta" value may be edited
  int32_t playersrow = 0, firstdealerrow = 0, packsrow = 0, teamsrow = 0; // their element numbers; 0 unknown
};
extern TCanastaPage (*canastapage)();
extern void (*canastapagewrite)(const TCanastaPage& page);
TCanastaPage canastaDefaultPage();
// The page after a change of element (0: the dialog opens, every rule applies): the first dealer
// names a seated player, two or three players play with two packs and four to six with two or
// three, teams only with four or six players and not in a running game, and the wild canasta's
// value stays as it is. down: the change stepped towards the previous entry.
TCanastaPage caRefreshPage(const TCanastaPage& page, int32_t element, bool down, bool gamerunning);
void caOptionsRefresh(int32_t element, int32_t direction);

// An edit's number; an empty edit or one outside 0..9999 takes its first-start value.
constexpr int32_t CAEDITMAX = 9999;
int32_t caEditValue(const std::string& text, int32_t fallback);
// The page into the options; players gets the seat count.
void canastaReadPage(const TCanastaPage& page, TCaOptions& o, int32_t& players);
void canastaReadOptions(TCanastaState& s);

// One block of the result per seat or side.
struct TCaResultTexts {
  std::function<std::string(const std::string&)> fragment;
  std::function<std::string(int32_t)> name;
};
std::string caScoreText(const TCaScore& score, bool concealed, const TCaResultTexts& t);
void canastaResult();
bool canastaListOver();
std::string canastaListHead();
std::string canastaListRow(int32_t row);
std::string canastaHighscore();

void canastaCommentPileTaken(int32_t taker, int32_t pilesize);
void canastaCommentRed3(int32_t seat);
void caComment(int32_t kind, int32_t seat, int32_t number);

} // namespace games
