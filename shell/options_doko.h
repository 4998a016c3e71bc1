// The option dialogs of Doppelkopf and Schafkopf.
#pragma once

namespace shell {

void makedoppelkopfdialog();
void makeschafkopfdialog();
// Gives the Doppelkopf unit its settings page reader and the page's refresh.
void connectdoppelkopfpage();
// The Schafkopf settings page read by the rules.
void connectschafkopfpage();

} // namespace shell
