// A small game for the controller's tests: one card is dealt to each seat, each seat plays it,
// the highest card wins the game, three games make a match.
#pragma once
#include "controller/central.h"
#include "controller/gameunit.h"

namespace cardduel {

constexpr controller::TGameType TYPE = controller::gtMaumau;
constexpr int32_t GAMESPERMATCH = 3;

// The unit, registered under TYPE while the object lives; withcardai plays through a card-AI object.
class TRegistration {
public:
  explicit TRegistration(bool withcardai = false);
  ~TRegistration();
};

// Card-AI objects alive now and made so far.
int32_t liveais();
int32_t madeais();

} // namespace cardduel
