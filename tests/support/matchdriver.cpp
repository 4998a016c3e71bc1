#include "matchdriver.h"

#include <iterator>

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
  if (!setup.seededrun) controller::host().reseed = [this] { cardtable::rndseed(setup.seed * DEALSEEDSTEP + deals++); };
  cardtable::rndseededrun(setup.seededrun);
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
  cardtable::rndseededrun(false);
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

namespace {

// The game's step: seat, phase, sub-state, prompt, input state and the last accepted answer.
std::vector<int32_t> stepof(const cardtable::TTableRec& gs) {
  return {gs.akspieler, gs.phase, gs.phasestate, gs.bl.promptcode, gs.inputstate, gs.res_kind, gs.res_i, gs.res_ii};
}

std::string steptext(const std::vector<int32_t>& step) {
  static const char* const names[] = {"seat ", " phase ", ".", " prompt ", " input ", " answer ", ",", ","};
  std::string s;
  for (size_t i = 0; i < step.size() && i < std::size(names); ++i) s += names[i] + std::to_string(step[i]);
  return s;
}

// The step with what the table shows moving: flights under way and every stack's count.
std::vector<int32_t> stillof(std::vector<int32_t> step) {
  step.push_back(cardtable::movecount);
  for (int32_t i = 1; i <= cardtable::STACKCOUNT; ++i) step.push_back(cardtable::spieler[i].anz);
  return step;
}

} // namespace

void TMatchDriver::watch(TMatchRun& run) {
  const std::vector<int32_t> step = stepof(game->gs);
  if (step != laststep) run.steps.push_back(steptext(step));
  const std::vector<int32_t> now = stillof(step);
  still = now == laststill ? still + 1 : 0;
  laststep = step;
  laststill = now;
  if (still > run.longeststill) {
    run.longeststill = still;
    run.stillat = steptext(step);
  }
}

TMatchRun TMatchDriver::playmatch() {
  TMatchRun run;
  laststep.clear();
  laststill.clear();
  still = 0;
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
    watch(run);
    ++run.ticks;
  }
  run.games = game->gs.sheet.sheetrows;
  run.messages = framework::achtungmessages();
  return run;
}

} // namespace testsupport
