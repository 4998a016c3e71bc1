// The option dialogs of Schnapsen and Sechsundsechzig, Jass and Hearts.
#pragma once

namespace shell {

// Schnapsen and Sechsundsechzig number their elements alike; only the trump exchange differs.
void makeschnapsendialog(bool sechsundsechzig);
void makejassdialog();
void makeheartsdialog();

} // namespace shell
