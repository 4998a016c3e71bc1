// The human's clicks on his own hand while he selects cards for a meld.
#pragma once

namespace games {

// After a card of the selection went up or down: the selection is sent on. In Dezod a right click
// on a single selected card asks for the closing button (true) when it shows; otherwise a right
// click drops the whole selection.
bool rommeSelectionClick(bool rightbutton, bool closevisible);

} // namespace games
