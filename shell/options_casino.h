// The option dialogs of Poker, Blackjack, 17 und 4, Go Fish, Old Maid and War.
#pragma once

namespace shell {

void makepokerdialog();
void makeblackjackdialog(bool siebzehnundvier);
void makegofishdialog();
void makeoldmaiddialog();
void makewardialog();

} // namespace shell
