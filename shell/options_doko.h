// The option dialogs of Doppelkopf and Schafkopf.
#pragma once

namespace shell {

void makedoppelkopfdialog();
void makeschafkopfdialog();

} // namespace shell
