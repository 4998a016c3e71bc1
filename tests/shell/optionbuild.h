// Builds every option dialog in its place among the program's dialogs, with stand-ins for the
// dialogs other builders make, headless or inside a form.
#pragma once
#include <string>

#include "framework/dialogs.h"
#include "shell/gameoptions.h"
#include "shell/optiondialogs.h"

namespace optionbuild {

// The display names of the games, as the game-name tables give them in German.
inline std::string gamename(uint8_t g) {
  static const char* const names[] = {"Mau Mau",        "Skat",     "Schwimmen",   "Dezod",         "Canasta",
                                      "Doppelkopf",     "Schafkopf", "Schnapsen",  "Texas Hold`em Poker",
                                      "Blackjack",      "Sechsundsechzig", "17 und 4", "Jass", "Hearts",
                                      "Gin Rummy",      "War",      "Go Fish",     "Old Maid",      ""};
  return g < 19 ? names[g] : "";
}

// Stand-ins up to dialog number last (panels, so the shift of titled dialogs leaves them).
inline void fillupto(framework::TTSRDialogs& m, int32_t last) {
  while (m.diags.count < last) m.newdialog(0, 0, 100, 100, 0, "#standin", 0, 0, "", 1.0f);
}

inline void hostfor(framework::TTSRDialogs& m, uint8_t edition) {
  shell::TOptionHost& host = shell::optionhost();
  host = shell::TOptionHost();
  host.model = &m;
  host.edition = edition;
  host.displayname = gamename;
  host.fragment = [](const std::string& key) { return key == "f_unbegrenzt" ? std::string("Unbegrenzt") : ""; };
}

// The build as diagcreate runs it; a bare model gets stand-ins for the framework's own dialogs too.
inline void buildall(framework::TTSRDialogs& m, uint8_t edition) {
  hostfor(m, edition);
  fillupto(m, 7);
  if (m.options().di_tsrfps == 0) m.options().di_tsrfps = 5;
  fillupto(m, 15);
  shell::makeskatmaumaudialogs();
  fillupto(m, 32);
  shell::makeoptiondialogs1();
  fillupto(m, 52);
  shell::makeoptiondialogs2();
  fillupto(m, 66);
  shell::ziehrunter();
  shell::makedokoregeln();
}

} // namespace optionbuild
