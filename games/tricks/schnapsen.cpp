#include "games/tricks/schnapsen.h"

#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/tricks/skat.h"
#include "games/viewrows.h"

namespace games {

// Until the rules exist: no restriction on play, the common table layout, no open card.
bool schnapsenCanPlayOn(const cardtable::TCard&, const cardtable::TCard&) { return true; }
bool schnapsenCanPlayCard(const cardtable::TTableCard&) { return true; }
void schnapsenTrickLanding() {}
void schnapsenTableLayout() {}
void schnapsenMarriagePartner(int32_t, int32_t) {}
bool schnapsenCardOpen(int32_t, int32_t) { return false; }
void schnapsenPilePointsText(int32_t, std::string& text) { text.clear(); }

controller::TGameUnit schnapsenunit() {
  controller::TGameUnit u;
  u.table.layout = schnapsenlayout();
  u.table.flights = schnapsenflights();
  u.table.draws = schnapsendraws();
  u.optionpage = schnapsenoptions();
  u.table.hands.anysuitfollows = true;
  u.table.moves = schnapsenmoves();
  u.views = schnapsenviews();
  u.table.canplayon = [](const cardtable::TCard& c, const cardtable::TCard& t, bool) {
    return schnapsenCanPlayOn(c, t);
  };
  u.table.canplaycard = schnapsenCanPlayCard;
  u.table.tricklanding = schnapsenTrickLanding;
  u.table.tablelayout = schnapsenTableLayout;
  u.table.handcardshown = schnapsenCardOpen;
  u.table.cardlifted = [] { schnapsenMarriagePartner(2, 0); };
  u.table.istrump = skatContractTrump;
  // A match counts its totals down from the Bummerl's start value.
  u.starts.starttotal = [](const cardtable::TTableRec& gs) { return gs.schnapsen.bummerlstart(); };
  u.results.points.signs = controller::psPlain;
  return u;
}

} // namespace games
