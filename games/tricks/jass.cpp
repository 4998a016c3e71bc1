#include "games/tricks/jass.h"

#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/tricks/skat.h"
#include "games/viewrows.h"

namespace games {

// Until the rules exist: no restriction on play and no points on the piles.
bool jassCanPlayOn(const cardtable::TCard&, const cardtable::TCard&) { return true; }
bool jassCanPlayCard(const cardtable::TTableCard&) { return true; }
void jassPilePointsText(int32_t, std::string& text) { text.clear(); }

controller::TGameUnit jassunit() {
  controller::TGameUnit u;
  u.table.layout = jasslayout();
  u.table.flights = jassflights();
  u.table.draws = jassdraws();
  u.optionpage = jassoptions();
  u.table.moves = jassmoves();
  u.views = jassviews();
  u.table.canplayon = [](const cardtable::TCard& c, const cardtable::TCard& t, bool) { return jassCanPlayOn(c, t); };
  u.table.canplaycard = jassCanPlayCard;
  u.table.istrump = skatContractTrump;
  return u;
}

} // namespace games
