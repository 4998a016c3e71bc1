// How each game's option page is laid out, one page row per game, kept together so the pages can
// be read side by side. Each game's unit takes its row.
#pragma once
#include "controller/optionpage.h"

namespace games {

controller::TOptionPage maumauoptions();
controller::TOptionPage skatoptions();
controller::TOptionPage schwimmenoptions();
controller::TOptionPage rommeoptions();
controller::TOptionPage canastaoptions();
controller::TOptionPage doppelkopfoptions();
controller::TOptionPage schafkopfoptions();
controller::TOptionPage schnapsenoptions();
controller::TOptionPage pokeroptions();
controller::TOptionPage blackjackoptions();
controller::TOptionPage sechsundsechzigoptions();
controller::TOptionPage siebzehnundvieroptions();
controller::TOptionPage jassoptions();
controller::TOptionPage heartsoptions();
controller::TOptionPage ginrummyoptions();
controller::TOptionPage waroptions();
controller::TOptionPage gofishoptions();
controller::TOptionPage oldmaidoptions();

} // namespace games
