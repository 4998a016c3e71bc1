#include "shell/optiondialogs.h"

namespace shell {

// The builders are filled in with the option dialogs; until then the program has none.
void makeskatmaumaudialogs() {}
void makeoptiondialogs1() {}
void makeoptiondialogs2() {}
void makedokoregeln() {}
void ziehrunter() {}
void selectgame(uint8_t) {}

} // namespace shell
