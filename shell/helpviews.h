// "Hilfe": the rules of the current game with a contents list and a search page above a text
// view, or one topic alone in the tall view; a chapter laid out line by line into a text view,
// wrapped to its width, with a search word marked.
#pragma once
#include <cstdint>
#include <string>

#include "controller/helpcontainer.h"

namespace framework {
class TTSRApplication;
}

namespace shell {

class Tglapp;

// The text views of "Hilfe": below the contents and search pages, and the tall one alone.
constexpr int32_t HILFE_VIEW = 20, HILFE_TALLVIEW = 24;

// Prepares "Hilfe" for a topic: an empty name gives the current game's rules, a name ("eula") that
// topic alone in the tall view. The caller opens the dialog.
void buildhelp(framework::TTSRApplication& form, const std::string& name);
// Lays a chapter out into a view of "Hilfe"; an empty word marks nothing.
void writehelptext(framework::TTSRApplication& form, int32_t view, const std::string& heading,
                   const std::string& title, const std::string& text, const std::string& word);
// The container's chapters into the contents list, and its first leaf topic into the view.
void showchapters(framework::TTSRApplication& form, const controller::THelpContainer& help, int32_t view);
// Searches the leaf topics for the word and shows the results, the best one laid out.
void showsearch(framework::TTSRApplication& form, controller::THelpContainer& help, const std::string& word);
// The dialog commands of "Hilfe".
void hilfeclick(Tglapp& form, int32_t e);

} // namespace shell
