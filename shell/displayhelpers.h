// Small services of the main form for the display options: the card scale, changes in "Anzeige",
// enabling an option dialog, the perspective and the debugging card swap.
#pragma once
#include <cstdint>

#include "controller/central.h"

namespace framework {
class TTSRApplication;
}

namespace shell {

// What the card scale depends on.
struct TCardSizeInput {
  int32_t size = 2; // 1 "Mini", 2 "Klein", 3 "Groß"
  controller::TGameType game = controller::gtNone;
  bool gin = false;          // Dezod runs as Gin Rummy
  bool topview = false, sideview = false;
  int32_t meldcards = 0;     // cards on stack 12
  int32_t ownmelds = 0, othermelds = 0; // slot counts of the meld table
};
struct TCardSize {
  int32_t size = 2; // after the crowded-table reduction
  float cardscale = 1, chipscale = 1;
};
TCardSize cardsizefor(const TCardSizeInput& in);

// Recomputes the card size, the card scale of the game state and the chip scale from "Anzeige".
void setksize(framework::TTSRApplication& form);
// Applies a change of element e of "Anzeige" at once.
void anzactualize(framework::TTSRApplication& form, int32_t e);
// Enables the elements of an option dialog (every call enables; hidden stay the elements tagged 777).
void endis(framework::TTSRApplication& form, int32_t d, bool enable);
// Swaps the first card a with the first card b over all hands (rank in the low byte, suit in the high).
void ktausch(uint16_t a, uint16_t b);
// Reads the perspective of "Anzeige" (side view forced while the tutorial runs) and lays the table
// out again when it changed.
void syncperspective(framework::TTSRApplication& form);

// The choice (TopIndex) of the selector that follows the label captioned label in "Anzeige"; fallback
// when the dialog or the row is missing.
int32_t anzeigechoice(framework::TTSRApplication& form, const char* label, int32_t fallback);
// The element number of that selector, 0 when missing.
int32_t anzeigeselector(framework::TTSRApplication& form, const char* label);

// The dialog builders mark elements that endis hides, and name the last element endis enables in the
// option dialogs of Dezod and Poker (the rest there is left as it is).
void hideonendis(int32_t d, int32_t e);
extern int32_t di_rommeoptions, endis_rommelimit, di_pokeroptions, endis_pokerlimit;

} // namespace shell
