#include <algorithm>

#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "controller/tutorial.h"

namespace controller {

using namespace cardtable;

namespace {

constexpr int32_t APPLAUSE = 17; // sound effect of a game the local player won

int32_t seatcount() { return std::clamp(cardtable::anzspieler, 1, MAXSEATS); }

// The best lead over any other seat, never below 0.
void bestlead(TScoreSheet& sheet, int32_t seats) {
  for (int32_t p = 1; p <= seats; ++p) {
    int32_t lead = 0;
    for (int32_t q = 1; q <= seats; ++q)
      if (q != p) lead = std::max(lead, platform::addchecked(sheet.totals[p], -sheet.totals[q]));
    sheet.finals[p] = lead;
  }
}

// The totals become the finals only once the list's texts are made.
void computefinals(TFinals finals, TScoreSheet& sheet, int32_t seats) {
  if (finals == fnBestLead) bestlead(sheet, seats);
  else if (finals == fnSettled) settle(sheet, seats);
}

// The computer plays every seat, or the tutorial leads: nobody presses the list's button.
bool nobodywaits(const TGs& gs) { return stepsettings().autoplay || gs.tutorialmode != 0; }

} // namespace

void TCG::gameend(const TGameResult& result, bool) {
  lastresult = result;
  const TGameUnit& unit = gameunit(gametype);
  const TResultRules& rules = gameunit(TGameType(startcode())).results; // a variant books as its own row says
  const int32_t seats = seatcount();
  if (result.winner == 1 && rules.applause && soundcontainer) soundcontainer->effect(APPLAUSE, 0, 0);
  gs.phase = 5;
  if (result.kind == rkPlayed) {
    int32_t points[MAXSEATS + 1] = {};
    std::copy(result.points.begin(), result.points.end(), points);
    bookgame(gs.sheet, points, seats, result.rowtext);
    computefinals(rules.finals, gs.sheet, seats);
  }
  gameendview.message = unit.listrow(gs.sheet.sheetrows);
  gs.matchover = unit.listover() ? 1 : 0;
  gameendview.heading = unit.listhead();
  gameendview.heading2 = unit.listhead2 ? unit.listhead2() : std::string();
  if (rules.finals == fnTotals)
    for (int32_t p = 1; p <= seats; ++p) gs.sheet.finals[p] = gs.sheet.totals[p];
  std::vector<TBonusRow> bonuses;
  if (gs.matchover && rules.bonusrows) bonuses = rules.bonusrows(gs.sheet, seats);
  addbonuses(gs.sheet, seats, bonuses);

  std::vector<std::string> names{""};
  for (int32_t p = 1; p <= seats; ++p) names.push_back(host().playername(p));
  std::string settlement;
  if (rules.settlementrow)
    settlement = rules.settlementcaption ? rules.settlementcaption() : host().fragment("f_dialog_gewinnverlust");
  if (rules.settlementrow && gs.matchover && rules.settlementnote) settlement += rules.settlementnote();
  gameendview.cells = rules.scoretable ? rules.scoretable(gs.sheet, seats, names)
                                       : gamelistcells(gs.sheet, seats, pointsstyle(), names,
                                                       host().fragment("f_dialog_summe"), settlement, bonuses,
                                                       rules.settlementcell);
  listbutton = gameendview.button = gs.matchover ? TListButton::matchover : TListButton::nextgame;

  if (result.kind != rkReloaded && !stepsettings().autoplay && !rules.keepsseatmarkers) hideseatmarkers();
  if (!gs.matchover && (result.kind == rkReloaded || nobodywaits(gs))) {
    continuematch();
    return;
  }
  setgamemode(2);
  host().showgameend();
}

// A variant writes its points as its own row says.
TPointsStyle TCG::pointsstyle() const { return gameunit(TGameType(startcode())).results.points; }

void TCG::continuematch() {
  if (listbutton != TListButton::nextgame) return; // a second press, or the match is over
  listbutton = TListButton::none;
  setgamemode(1);
  startgame(gametype, true);
}

} // namespace controller
