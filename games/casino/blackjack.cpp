#include "games/casino/blackjack.h"

#include "games/casino/blackjackki.h"
#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/tricks/skat.h"
#include "games/viewrows.h"

namespace games {

// Until the rules exist: no card is open, stacks keep the common layout, every seat sits at the
// dealer's place and holds nothing.
bool bjCardOpen(int32_t, int32_t) { return false; }
void bjPlaceStack(cardtable::TSpieler&) {}
int32_t bjSeatOffset(int32_t) { return 0; }
float bjSeatAngle(int32_t) { return 95; }
int32_t bjHandValue(int32_t, int32_t) { return 0; }
bool bjIsBlackjack(int32_t) { return false; }
bool bjNoPlayerLeft() { return false; }

controller::TGameUnit blackjackunit() {
  controller::TGameUnit u;
  u.table.layout = blackjacklayout();
  u.table.flights = blackjackflights();
  u.table.draws = blackjackdraws();
  u.optionpage = blackjackoptions();
  u.table.moves = blackjackmoves();
  u.views = blackjackviews();
  u.table.cardfaceup = bjCardOpen;
  u.table.seatoffset = bjSeatOffset;
  u.table.placestack = bjPlaceStack;
  u.table.cardseen = bjKICardSeen;
  u.table.chipgame = true;
  u.table.istrump = skatContractTrump;
  u.look.listshift = 30;
  u.look.listcolumns = framework::lcBlackjack;
  u.look.blackjacklist = true;
  u.dialog.arrows = controller::daBet;
  // The house deals from its own seat.
  u.starts.dealerseat = [](const cardtable::TTableRec& gs) { return gs.blackjack.dealer(); };
  u.starts.dealername = "f_blackjack_dealer";
  u.panels.buttonrow.offset = -23;
  u.results.applause = false;
  return u;
}

} // namespace games
