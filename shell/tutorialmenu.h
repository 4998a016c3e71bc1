// "Spielschule": the tutorial menu with the script's chapters, the tutorial panel over the table and
// what the tutorial asks of the form (its texts, its message boxes, a new game, "Spielmenü").
#pragma once
#include <cstdint>

namespace shell {

class Tglapp;

// The tutorial menu's chapter buttons.
constexpr int32_t TUT_CHAPTER1 = 3;

// Points the tutorial at this form and registers the tutorial menu and panel.
void connecttutorial(Tglapp& form);
// The current game has a tutorial script.
bool hastutorial();
// Reads the script and opens the tutorial menu with its chapters.
void opentutorialmenu(Tglapp& form);
// Starts chapter 1..5 of the menu.
void starttutorialchapter(Tglapp& form, int32_t chapter);
// The game is left for the menus: a running tutorial ends; true when one ran.
bool endtutorial(Tglapp& form);

} // namespace shell
