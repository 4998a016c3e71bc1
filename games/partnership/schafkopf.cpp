#include "games/partnership/schafkopf.h"

#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/partnership/doppelkopf.h"
#include "games/viewrows.h"

namespace games {

// Until the rules exist: no trumps and no restriction on play.
bool schafkopfIsTrump(const cardtable::TCard&) { return false; }
bool schafkopfCanPlayOn(const cardtable::TCard&, const cardtable::TCard&) { return true; }
bool schafkopfCanPlayCard(const cardtable::TTableCard&) { return true; }

namespace {

// The companions' two buttons stand small in the second column, the first picture button lower.
void arrangebuttons(std::vector<controller::TPanelButton>& list, int32_t second) {
  controller::panelbutton(list, 9) = controller::smallpanelbutton(9, 1, second, 535, second);
  controller::panelbutton(list, 10) = controller::smallpanelbutton(10, 0, second, 480, second);
  controller::panelbutton(list, 11).y = 525;
  controller::panelbutton(list, 11).basex = 10;
}

} // namespace

controller::TGameUnit schafkopfunit() {
  controller::TGameUnit u;
  u.table.layout = partnershiplayout();
  u.table.flights = partnershipflights();
  u.table.draws = schafkopfdraws();
  u.optionpage = schafkopfoptions();
  u.table.hands.trumpsownsuit = true;
  u.table.moves = schafkopfmoves();
  u.views = schafkopfviews();
  u.table.canplayon = [](const cardtable::TCard& c, const cardtable::TCard& t, bool) {
    return schafkopfCanPlayOn(c, t);
  };
  u.table.canplaycard = schafkopfCanPlayCard;
  u.table.istrump = schafkopfIsTrump;
  u.table.lasttrickfade = lastTrickFade;
  u.look.listlift = 8;
  u.dialog.choicevalue = controller::cvOptionIndex; // a choice names its option's place too
  u.look.listcolumns = framework::lcPlain;
  u.steps.pausetick = [](const cardtable::TTableRec& gs) { return gs.schafkopf.pausetick(); };
  u.panels.buttonrow.shift = -55;
  u.panels.arrangebuttons = arrangebuttons;
  u.panels.suitbuttons = u.panels.germansuitbuttons = {{{105, -80}, {105, 30}, {105, 140}, {105, 250}}};
  u.results.points.places = true;
  return u;
}

} // namespace games
