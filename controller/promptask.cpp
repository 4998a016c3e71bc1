// Asking a seat: the prompt is built from the catalogue, waited for, and shown to the local player.
#include <vector>

#include "cardtable/gtool.h"
#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "controller/promptcatalogue.h"
#include "platform/ticks.h"

namespace controller {

bool TCG::buildprompt(int32_t code) {
  const bool known =
      controller::buildprompt(gs.bl, TGameType(gametype), code, gameunit(TGameType(gametype)).prompts, host().fragment,
                              [](const std::string& key, const std::string& arg) { return host().fragment2(key, arg, ""); });
  prompthelp();
  return known;
}

void TCG::prompthelp() {
  const bool here = gs.akspieler == 1 && !gs.tutorialmode;
  const std::string hint = here ? host().hintchapter(gs.bl.promptcode) : std::string();
  if (hint.empty()) host().showhint(THintDisplay::none);
  else host().showhint(cardtable::envparam.helphints ? THintDisplay::shown : THintDisplay::offered);
}

void TCG::ask(int32_t code) {
  buildprompt(code);
  gs.subphase = 3;
  gs.inputstate = isAwaiting;
  showprompt(false, false);
}

void TCG::showprompt(bool nodialog, bool refresh) {
  mouseused = 0; // no card is picked under a pointer that has not moved since the prompt opened
  stepsettings().prompttick = platform::gettickcount();
  const bool hidden = stepsettings().fastplay || seatkind(gs.akspieler) != skLocal || gs.tutorialmode;
  if (hidden) {
    if (!refresh) {
      gs.blcopy = gs.bl;
      gs.res_ii = 0;
    }
  } else {
    host().showingamedialog(gs.bl, nodialog, refresh);
  }
  // The focus buttons follow every prompt, also one nobody sees.
  if (!refresh) enablehandbuttons();
}

namespace {

// res_i of a choice: what the game's choices carry beside their code.
int32_t choicevalue(TGameType game, int32_t option) {
  const TGameUnit& unit = gameunit(game);
  switch (unit.dialog.choicevalue) {
  case cvRaise: return unit.prompts.value(TPromptFact::pokerraise, 0);
  case cvOptionIndex: return option;
  default: return 0;
  }
}

} // namespace

bool TCG::randomanswer(TAction& answer) const {
  const TPrompt& bl = gs.bl;
  std::vector<TAction> moves;
  if (bl.optionsshown)
    for (int32_t k = 1; k <= bl.optioncount; ++k) {
      TAction a;
      a.kind = akChoice, a.res_i = choicevalue(TGameType(gametype), k), a.res_ii = bl.optioncodes[k];
      moves.push_back(a);
    }
  if (bl.handinput) {
    // The hand cards come from the pick hand: the own hand, or where the game draws out of the
    // others' hands the hand drawn from, which may be empty when nobody else holds cards.
    const int32_t owner = gameunit(gametype).table.picks.drawfromseats ? pickhand() : gs.akspieler;
    const cardtable::TSpieler& hand = cardtable::stackof(owner);
    for (int32_t i = 1; i <= hand.anz; ++i)
      if (cardtable::tablerules().canplaycard(hand.k[i])) {
        TAction a;
        a.kind = akHandCard, a.res_i = owner, a.res_ii = i;
        moves.push_back(a);
      }
  }
  if (bl.tableinput)
    for (int32_t stack : {bl.tablestack1, bl.tablestack2})
      if (stack >= 1 && stack <= cardtable::STACKCOUNT && cardtable::stackof(stack).anz > 0) {
        TAction a;
        a.kind = akTableCard, a.res_i = stack, a.res_ii = cardtable::stackof(stack).anz;
        moves.push_back(a);
      }
  if (moves.empty()) return false;
  answer = moves[size_t(cardtable::rndint(int32_t(moves.size())))];
  return true;
}

} // namespace controller
