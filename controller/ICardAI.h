// The card-AI interface of the games that keep card-AI objects (Hearts, Go Fish, Old Maid).
#pragma once
#include <cstdint>

#include "cardtable/typen.h"
#include "controller/central.h"

namespace controller {

class TAbstractCardAIImpl {
public:
  virtual ~TAbstractCardAIImpl() = default;
  // A card landed on another stack; stacks as absolute numbers.
  virtual void karte_bewegt(int32_t fromstack, int32_t tostack, const cardtable::TCard& code) = 0;
};

// The card-AI object of a game, or none. The main form registers them when it starts.
TAbstractCardAIImpl* getCardAIByType(TGameType game);
void registercardai(TGameType game, TAbstractCardAIImpl* ai);

} // namespace controller
