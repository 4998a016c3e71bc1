// The main form's own globals. The table's state lives in cardtable/tablestate.h; its names stay
// reachable here for code that still spells them shell::.
#pragma once
#include <cstdint>

#include "cardtable/tablestate.h"
#include "framework/tessera.h"

namespace shell {

// The main form's own debug mode (switched by a typed access code).
extern uint8_t formdebugmode;

using cardtable::TEnvParam;
using cardtable::envparam;
using cardtable::anzspieler;
using cardtable::aStatus;
using cardtable::tablestackcount;
using cardtable::varx;
using cardtable::vary;
using cardtable::varz;
using cardtable::handslotelems;
using cardtable::isvonoben;
using cardtable::isseitlich;
using cardtable::spieler;
using cardtable::shadowstack;
using cardtable::stackof;
using cardtable::movelist;
using cardtable::movecount;
using cardtable::TArrivedMoves;
using cardtable::arrivedmoves;
using cardtable::raisedcard;
using cardtable::lastsorttick;
using cardtable::fixedfps;
using cardtable::animfps;
using framework::appoptions;

} // namespace shell
