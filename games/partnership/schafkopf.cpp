#include "games/partnership/schafkopf.h"

#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/partnership/doppelkopf.h"
#include "games/viewrows.h"

namespace games {

// Until the rules exist: no trumps and no restriction on play.
bool schafkopfIsTrump(const cardtable::TCard&) { return false; }
bool schafkopfCanPlayOn(const cardtable::TCard&, const cardtable::TCard&) { return true; }
bool schafkopfCanPlayCard(const cardtable::TTableCard&) { return true; }

controller::TGameUnit schafkopfunit() {
  controller::TGameUnit u;
  u.table.layout = partnershiplayout();
  u.table.flights = partnershipflights();
  u.table.draws = schafkopfdraws();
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
  return u;
}

} // namespace games
