// The automatic move: an answer to the open prompt (with the game's selection when it asks for
// one), else a legal card of the hand, else a draw,
// for the seat to act. It plays the computer seats of the games without a player of their own and
// the local player whose move time ran out.
#pragma once

namespace controller {

class TCG;

// timeup: the local player's move time ran out (the first legal card, the last option).
void randommove(TCG& game, bool timeup);

} // namespace controller
