// The option dialogs of Skat (with its sub-dialogs "Kontra", "Bock und Ramsch", "Um Geld spielen") and
// of Mau Mau.
#pragma once

namespace shell {

void makeskatsubdialogs();
void makeskatdialog();
void makemaumaudialog();

} // namespace shell
