// The in-game controls the controller computes and the form shows: the picture buttons of
// "#ipanel", the suit buttons of "#ingamedialog", the focus buttons over the hand and the piles, and
// the panels made ready at each deal.
#pragma once

namespace shell {

class Tglapp;

// Points the controller's panel hooks at this form (its dialogs exist).
void connectgamecontrols(Tglapp& form);

} // namespace shell
