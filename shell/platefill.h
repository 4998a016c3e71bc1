// The player plates in a running game: "#ipanel"'s per-seat elements (plate text, chat, status
// picture, seat marker), which the games and the speech bubbles write, read into the table's plates
// every frame; the seat tags' names and fades; the seat markers under the pointer.
#pragma once
#include <cstdint>
#include <string>

#include "platform/sysutils.h"

namespace framework {
class TTSRApplication;
}

namespace shell {

// Element numbers in "#ipanel", by seat (0 is the table's own bubble).
extern platform::TRangeArray<int32_t, 0, 10> ipanelplatetext, ipanelchat, ipanelplatepic;
extern platform::TRangeArray<int32_t, 1, 6> ipanelseat;

// The plate elements of "#ipanel": group g of the three elements from first on (text block, text
// block, label) is seat g's plate text, chat and status picture; the six seat markers follow
// from firstmarker. The overlay never draws them: the plates do.
void assignplateelements(framework::TTSRApplication& form, int32_t first, int32_t firstmarker);
// Shows text on the seat's plate (an empty text hides it, fading).
void setplatetext(framework::TTSRApplication& form, int32_t seat, const std::string& text);
void setplatepicture(framework::TTSRApplication& form, int32_t seat, int32_t texture);
// Every frame of a game: the plates' contents from the elements, the picture of the seat to move
// where the game leaves it to us, the chat lines of network play.
void fillplates(framework::TTSRApplication& form);
// Every frame: the marker of the seat whose plate is under the pointer (as the game finds it, where
// it asks itself) shows, and with it that seat's tag.
void updateseatmarkers(framework::TTSRApplication& form, int32_t pointerx, int32_t pointery);
// Hides the markers of the seats at the table.
void hideseatmarkers(framework::TTSRApplication& form);
// Points the plates' hooks (names, fades, texts, the controller's plate calls) at this form.
void connectplates(framework::TTSRApplication& form);

} // namespace shell
