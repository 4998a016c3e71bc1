// The Old Maid computer player: it keeps nothing and draws at random.
#pragma once
#include <memory>

#include "controller/ICardAI.h"

namespace games {

class TOldMaidAI : public controller::TAbstractCardAIImpl {
public:
  TOldMaidAI() : TAbstractCardAIImpl("Old Maid KI", controller::gtOldMaid) {}
  void cleanup() override { log("done"); }
  void karte_bewegt(int32_t, int32_t, const cardtable::TCard&) override {}
  // Lays a pair when asked; otherwise draws a card at random out of the seat it may draw from.
  void play() override;
};

std::unique_ptr<controller::TAbstractCardAIImpl> oldmaidki_create();
// The seat a computer draws from: with any seat allowed the first seat holding cards from a random
// start, otherwise the nearest previous one.
int32_t oldmaidAiSource(int32_t seat, int32_t players, bool anyseat);

} // namespace games
