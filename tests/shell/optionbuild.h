// Builds every option dialog in its place among the program's dialogs, with stand-ins for the
// dialogs other builders make, headless or inside a form.
#pragma once
#include <string>

#include "framework/dialogs.h"
#include "shell/gameoptions.h"
#include "shell/optiondefaults.h"

namespace optionbuild {

inline std::string gamename(uint8_t g) { return shell::standardgamename(g); }

// A fresh host for the model, as diagcreate fills it.
inline void hostfor(framework::TTSRDialogs& m, uint8_t edition) {
  shell::TOptionHost& host = shell::optionhost();
  host = shell::TOptionHost();
  host.model = &m;
  host.edition = edition;
  host.displayname = gamename;
  host.fragment = [](const std::string& key) { return key == "f_unbegrenzt" ? std::string("Unbegrenzt") : ""; };
}

inline void buildall(framework::TTSRDialogs& m, uint8_t edition) {
  hostfor(m, edition);
  shell::buildoptiondialogsalone(m, edition);
}

} // namespace optionbuild
