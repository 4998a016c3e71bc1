#include "games/casino/gofish.h"

#include "games/drawrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/tricks/skat.h"
#include "games/viewrows.h"

namespace games {

// Any hand card may be asked for.
bool gofishCanPlayCard(const cardtable::TTableCard&) { return true; }

// Until the rules exist: the common layout stands and no pile holds a book.
void gofishTableLayout() {}
void gofishTrickLanding() {}
int32_t gofishBookCount(int32_t) { return 0; }

controller::TGameUnit gofishunit() {
  controller::TGameUnit u;
  u.table.layout = gofishlayout();
  u.table.draws = askingdraws();
  u.optionpage = gofishoptions();
  u.table.moves = askingmoves();
  u.views = gofishviews();
  u.table.canplaycard = gofishCanPlayCard;
  u.table.tablelayout = gofishTableLayout;
  u.table.tricklanding = gofishTrickLanding;
  u.table.istrump = skatContractTrump;
  u.results.finals = controller::fnTotals;
  return u;
}

} // namespace games
