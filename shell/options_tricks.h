// The option dialogs of Schnapsen and Sechsundsechzig, Jass and Hearts.
#pragma once

namespace shell {

// Schnapsen and Sechsundsechzig number their elements alike; only the trump exchange differs.
void makeschnapsendialog(bool sechsundsechzig);
void makejassdialog();
void makeheartsdialog();
// Gives the Schnapsen unit its settings page reader.
void connectschnapsenpage();
// Gives the Hearts unit its settings page reader.
void connectheartspage();
void connectjasspage();

} // namespace shell
