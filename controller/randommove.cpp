#include "controller/randommove.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/hooks.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/prompts.h"

namespace controller {

namespace {

bool answersprompt(const TCG& game) {
  const cardtable::TPrompt& bl = game.gs.bl;
  if (!bl.optionsshown || bl.optioncount < 1) return false;
  return gameunit(game.gametype).steps.automoveanswers || cardtable::rnd() > 0.5;
}

void answer(TCG& game, bool timeup) {
  const cardtable::TPrompt& bl = game.gs.bl;
  const int32_t n = std::min(bl.optioncount, MAXOPTIONS);
  const int32_t option = timeup ? n : 1 + cardtable::rndint(n);
  game.input(akChoice, 0, bl.optioncodes[option]);
}

// A prompt that asks for a selection is answered with the game's own selection made first.
bool selectandanswer(TCG& game, bool timeup) {
  const auto select = gameunit(game.gametype).steps.autoselection;
  const cardtable::TPrompt& bl = game.gs.bl;
  if (!select || !bl.selectmode || !bl.optionsshown || bl.optioncount < 1) return false;
  const cardtable::THand selection = select();
  game.input(akSelection, 0, 0, &selection);
  answer(game, timeup);
  return true;
}

// A card of the seat's hand that may be played: each tried with a chance rising along the hand
// (every card when the time is up), then the first legal one.
bool playcard(TCG& game, int32_t seat, bool timeup) {
  const int32_t n = cardtable::spieler[seat].anz;
  for (int32_t i = 1; i <= n; ++i) {
    const bool tried = timeup || cardtable::rnd() < double(i) / (2.0 * n);
    if (tried && cardtable::canplaycard(cardtable::spieler[seat].k[i])) {
      game.input(akHandCard, 0, i);
      return true;
    }
  }
  for (int32_t i = 1; i <= n; ++i)
    if (cardtable::canplaycard(cardtable::spieler[seat].k[i])) {
      game.input(akHandCard, 0, i);
      return true;
    }
  return false;
}

// A card of the prompt's table stack: the draw.
void draw(TCG& game) {
  const int32_t stack = game.gs.bl.tablestack1;
  if (stack < 1 || stack > cardtable::STACKCOUNT) return;
  const int32_t count = cardtable::spieler[stack].anz;
  if (count > 0) game.input(akTableCard, stack, 1 + cardtable::rndint(count));
}

} // namespace

void randommove(TCG& game, bool timeup) {
  const cardtable::TPrompt& bl = game.gs.bl;
  if (selectandanswer(game, timeup)) return;
  if (answersprompt(game)) {
    answer(game, timeup);
    return;
  }
  const int32_t seat = game.gs.akspieler;
  if (bl.handinput && seat >= 1 && seat <= cardtable::STACKCOUNT && playcard(game, seat, timeup)) return;
  if (bl.tableinput) draw(game);
}

} // namespace controller
