/*
 * Keeps one row of entry points and rules per game type and points the hooks of the card table and
 * the framework at the controller. The hooks capture nothing: they look up the row or object when
 * they fire, so a row registered after connecting still takes effect.
 */
#include "controller/gameunit.h"

#include <array>

#include "controller/ICardAI.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/k12.h"
#include "controller/randommove.h"
#include "controller/tutorial.h"

namespace controller {

namespace {
std::array<TGameUnit, cardtable::GAMETYPECOUNT>& units() {
  // Built on the first call, so a row registered during static initialisation finds the table
  // ready whatever the order of the source files.
  static std::array<TGameUnit, cardtable::GAMETYPECOUNT> table;
  return table;
}
} // namespace

void registergameunit(TGameType game, const TGameUnit& unit) {
  if (game >= gtNone) return; // "none" keeps the neutral row
  units()[game] = unit;
}

// A value above gtNone reads the gtNone row instead of indexing past it.
const TGameUnit& gameunit(TGameType game) { return units()[game <= gtNone ? game : gtNone]; }

void connectlayers() {
  cardtable::TTableHost& table = cardtable::tablehost;
  // The written return type keeps this a reference into the row; a deduced one would be a copy.
  table.rules = [](TGameType g) -> const cardtable::TTableRules& { return gameunit(g).table; };
  table.soundeffect = [](int32_t number, int32_t stack, int32_t index) {
    if (soundcontainer) soundcontainer->effect(number, stack, index);
  };
  table.tutorialcards = [] { tutshowcards(""); };
  table.cardmoved = [](int32_t fromstack, int32_t tostack, const cardtable::TCard& code) {
    if (TAbstractCardAIImpl* ai = getCardAIByType(currentgame())) ai->karte_bewegt(fromstack, tostack, code);
  };

  TControllerHost& own = controller::host();
  own.randommove = [](bool timeup) {
    if (cg) randommove(*cg, timeup);
  };
  own.rebuildmelds = [] {
    if (k12) k12->rebuild();
  };
  own.reseed = cardtable::rndclock;

  framework::THost& host = framework::host;
  host.tutorialrunning = [] { return tutorialrunning(); };
  controller::host().tutorialallows = [] { return tutstep(); };
  host.markinputactivity = [] { markinputactivity(); };
  // Without a controller object the answer is 0, outside the seats 1..6.
  host.activeseat = [] { return cg ? cg->gs.akspieler : 0; };
  host.pausemusic = [] {
    if (soundcontainer) soundcontainer->pausemusic();
  };
  host.resumemusicnow = [] {
    if (soundcontainer) soundcontainer->resumemusicnow();
  };
  host.resumemusic = [] {
    if (soundcontainer) soundcontainer->resumemusic();
  };
  host.gamelook = []() -> const framework::TGameLook& { return gameunit(currentgame()).look; };
}

} // namespace controller
