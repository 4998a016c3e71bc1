// Switches for the tests that drive the real program under an X server, read from the
// environment at start-up. Without them nothing changes.
//   DEZOD_TESTSEED=n    every match started from the menus plays from seed n: the program never takes
//                       the clock for its random numbers, so a test knows the hands it is dealt and
//                       the computer's answers, deal after deal;
//   DEZOD_TESTLOG=file  the program appends one line per event a test waits for: each prompt shown
//                       to the local player (with his hand and the places of its option buttons), an
//                       option switched on or off, the pick result at each new pointer place, and the
//                       game list at a deal's end with each seat's total and the human's name;
//   DEZOD_TESTDEAL=1    once the main menu is up, its buttons are clicked through to a Dezod single
//                       deal with the settings page as it stands (for measuring the program at a
//                       table without an X server);
//   DEZOD_TESTGAME=code the same for the game of that code name ("crazyeights", "schwimmen", ...),
//                       with DEZOD_TESTSEATS=n seats and DEZOD_TESTOPTIONS="35=10,76=off" setting
//                       elements of its settings page (an entry, or a check box on or off);
//   DEZOD_TESTFRAMES=file  every frame's time, one line a frame (framework/framegaps.h).
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/gamerecord.h"

namespace framework {
class TTSRApplication;
}

namespace shell {

// Reads them (anew: a test that changes the environment calls it again).
void readtestswitches();
// Before a match starts from the menus.
void seedtestmatch();
bool testlogging();
// The clicks of DEZOD_TESTDEAL, once, from a main-menu frame.
void starttestdeal(framework::TTSRApplication& form);
void testlog(const std::string& line);

// "prompt <code> seat <s> hand <n> <rank>.<suit> ..." then one line "button <option> <code> <x> <y>
// <enabled>" per shown button, its middle in window pixels.
void testlogprompt(const framework::TTSRApplication& form, const cardtable::TPrompt& bl);
// "pointer <x> <y> slot <s> stack <t> index <i>" for a pointer place at window pixels x, y.
void testlogpointer(int32_t x, int32_t y, int32_t slot, int32_t stack, int32_t index);

} // namespace shell
