#include "matchdriver.h"

#include "cardtable/animation.h"
#include "cardtable/gtool.h"
#include "controller/ICardAI.h"
#include "controller/world.h"
#include "framework/achtung.h"
#include "platform/ticks.h"
#include "cardtable/tablestate.h"
#include "framework/host.h"

namespace testsupport {

namespace {
constexpr uint32_t DEALSEEDSTEP = 7919; // every deal of a run draws from its own seed
}

TMatchDriver::TMatchDriver(const TMatchSetup& s)
    : setup(s), game(std::make_unique<controller::TCG>()), previous(cg), savedhost(controller::host()),
      savedsettings(controller::stepsettings()), deals(s.dealsbefore) {
  cg = game.get();
  controller::host().reseed = [this] { cardtable::rndseed(setup.seed * DEALSEEDSTEP + deals++); };
  controller::TStepSettings& set = controller::stepsettings();
  set = controller::TStepSettings{};
  set.autoplay = true; // the computer plays the local seat too
  controller::resetworld();
  cardtable::anzspieler = setup.players;
  cardtable::fixedfps = float(setup.fps);
  platform::setmanualclock(true, 100000 + setup.seed);
  cardtable::rndseed(setup.seed);
  framework::clearachtung();
  framework::recordachtung(true);
}

TMatchDriver::~TMatchDriver() {
  framework::recordachtung(false);
  framework::clearachtung();
  controller::clearCardAIs();
  controller::host() = savedhost;
  controller::stepsettings() = savedsettings;
  framework::gamemode = 0;
  cardtable::fixedfps = 0;
  cardtable::movecount = 0;
  platform::setmanualclock(false);
  cg = previous;
}

void TMatchDriver::tick() {
  if (cardtable::movecount == 0)
    while (cardtable::arrivedmoves.anz > 0) {
      const cardtable::TArrivedMove m = cardtable::arrivedmoves.k[cardtable::arrivedmoves.anz];
      --cardtable::arrivedmoves.anz;
      game->movedone(m.fromstack, m.fromindex);
    }
  game->step();
  cardtable::animframe();
  if (setup.everyframe) setup.everyframe();
  platform::advanceclock(uint32_t(1000 / setup.fps));
  ++game->framecounter;
}

TMatchRun TMatchDriver::playmatch() {
  TMatchRun run;
  framework::gamemode = 1;
  game->gs.matchover = 0;
  game->startgame(setup.game, false);
  while (true) {
    if (!framework::achtungmessages().empty()) {
      run.reason = TStop::Achtung;
      break;
    }
    if (game->gs.matchover || framework::gamemode == 2) {
      run.reason = TStop::MatchOver;
      break;
    }
    if (run.ticks >= setup.tickbudget) {
      run.reason = TStop::Hang;
      break;
    }
    tick();
    ++run.ticks;
  }
  run.games = game->gs.sheet.sheetrows;
  run.messages = framework::achtungmessages();
  return run;
}

} // namespace testsupport
