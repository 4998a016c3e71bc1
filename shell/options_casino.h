// The option dialogs of Poker, Blackjack, 17 und 4, Go Fish, Old Maid and War.
#pragma once

namespace shell {

void makepokerdialog();
void makeblackjackdialog(bool siebzehnundvier);
void makegofishdialog();
void makeoldmaiddialog();
void makewardialog();
// The chips' saved record, the poker terms and the money texts of the option pages.
void connectcasinohooks();

} // namespace shell
