// The Canasta computer player.
#pragma once

namespace games {

void canastaki_step();
void caPrepareMinzug();

} // namespace games
