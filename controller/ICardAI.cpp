#include "controller/ICardAI.h"

namespace controller {

namespace {
TAbstractCardAIImpl* cardais[gtNone + 1] = {};
} // namespace

TAbstractCardAIImpl* getCardAIByType(TGameType game) { return game <= gtNone ? cardais[game] : nullptr; }

void registercardai(TGameType game, TAbstractCardAIImpl* ai) {
  if (game <= gtNone) cardais[game] = ai;
}

} // namespace controller
