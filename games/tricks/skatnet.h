// Skat's rule options in a network game.
#pragma once
#include "controller/netoptions.h"

namespace games {

struct TSkatOptions;

// The catalogue, and the step that turns the agreed values into the match's options.
controller::TNetRules skatnetrules();

// The options the players of a network game agreed on (the first start's values before any).
TSkatOptions skatNetOptions(const controller::TNetAgreed& agreed);
// The options of the running network game, as the last agreement left them.
const TSkatOptions& skatAgreedOptions();
// Outside network play always; in a network game, whether rule option index (6 Bock, 7 Ramsch
// rounds) names this event code.
bool skatNetRuleMatches(int32_t index, int32_t code);

} // namespace games
