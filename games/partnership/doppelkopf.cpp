#include "games/partnership/doppelkopf.h"

#include "cardtable/tablestate.h"
#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/viewrows.h"

namespace games {

// Until the rules exist there is no trump list, no open hand and no restriction on play.
bool dokoIsTrump(const cardtable::TCard&) { return false; }
bool dokoIsOpenHand(int32_t) { return false; }
bool dokoCanPlayOn(const cardtable::TCard&, const cardtable::TCard&) { return true; }
bool dokoCanPlayCard(const cardtable::TTableCard&) { return true; }

float dokoTrickHeight() { return cardtable::isvonoben() ? 0.3f : 3.0f; }

float lastTrickFade() { return 0; }

int32_t dokoIconDoppelkopf(int32_t) { return 0; }
int32_t dokoIconFuchs(int32_t) { return 0; }
int32_t dokoIconFuchsLetzter(int32_t) { return 0; }
int32_t dokoIconKarlchen(int32_t) { return 0; }
int32_t dokoIconKarlchenGefangen(int32_t) { return 0; }
int32_t dokoIconDulle(int32_t) { return 0; }
int32_t dokoIconSchwein(int32_t) { return 0; }
int32_t dokoIconHochzeit(int32_t) { return 0; }

int32_t dokoSeatAfter(int32_t seat, int32_t n) {
  const int32_t players = cardtable::anzspieler > 0 ? cardtable::anzspieler : 1;
  int32_t r = (seat - 1 + n) % players;
  if (r < 0) r += players;
  return r + 1;
}

int32_t dokoPartei(int32_t, int32_t) { return 9; }

namespace {

// Five rows of small buttons: the picture buttons on the left, each with a companion beside it.
void arrangebuttons(std::vector<controller::TPanelButton>& list, int32_t second) {
  const int32_t companions[6] = {0, 9, 10, 16, 17, 18};
  for (int32_t k = 1; k <= 5; ++k) {
    const int32_t y = 590 - 55 * k;
    controller::panelbutton(list, 10 + k) = controller::smallpanelbutton(10 + k, k, 20, y, 15);
    controller::panelbutton(list, companions[k]) = controller::smallpanelbutton(companions[k], k == 1 ? 0 : k, 80, y, second);
  }
}

} // namespace

controller::TGameUnit doppelkopfunit() {
  controller::TGameUnit u;
  u.table.layout = partnershiplayout();
  u.table.flights = partnershipflights();
  u.table.draws = doppelkopfdraws();
  u.optionpage = doppelkopfoptions();
  u.table.hands.trumpsownsuit = true;
  u.table.moves = doppelkopfmoves();
  u.views = doppelkopfviews();
  u.table.isopenhand = dokoIsOpenHand;
  u.table.canplayon = [](const cardtable::TCard& c, const cardtable::TCard& t, bool) { return dokoCanPlayOn(c, t); };
  u.table.canplaycard = dokoCanPlayCard;
  u.table.istrump = dokoIsTrump;
  u.table.lasttrickfade = lastTrickFade;
  u.look.listlift = 8;
  u.look.listcolumns = framework::lcPlain;
  u.steps.pausetick = [](const cardtable::TTableRec& gs) { return gs.doppelkopf.pausetick(); };
  u.panels.buttonrow.shift = -55;
  u.panels.arrangebuttons = arrangebuttons;
  u.results.points.places = true;
  return u;
}

} // namespace games
