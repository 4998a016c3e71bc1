// The card under the pointer: when it is looked for, the pointer's key, and the hover lift.
#pragma once
#include <cstdint>

namespace framework {
class TTSRApplication;
}

namespace shell {

// Frames between two pick tests at the smoothed frame rate fps: 4 above 105, 3 above 65, 2 above 45, else 1.
int32_t picktestinterval(double fps);
// Does the frame numbered frame run the pick test at fps?
bool picktestdue(int64_t frame, double fps);
// The pointer at two-pixel steps as one key; no two places of a window up to 131,070 by 65,534
// pixels share one.
int32_t cursorkey(int32_t x, int32_t y);

// The pick test of a frame: the card under the pointer (window pixels x, y), when the pointer
// moved or the frame rate leaves room; the answer lands in the table's pick globals.
void performseltests(framework::TTSRApplication& form, int32_t x, int32_t y);
// Raises the card under the pointer and lowers the one it left, with the hover sound.
void checkupdownmoves();
// A press on the table that no element took, the pointer at window pixels x, y: a table card or a
// hand card is submitted, or in a selecting prompt the hand card is raised or lowered.
void tablepress(framework::TTSRApplication& form, int32_t x, int32_t y, bool rightbutton);

} // namespace shell
