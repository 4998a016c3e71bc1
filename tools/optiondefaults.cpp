// Writes the installed state files of the games' option dialogs and their presets: the dialogs are
// built as the program builds them, set to what a first start shows, and saved as .dco files.
#include <cstdio>
#include <string>

#include "framework/dialogs.h"
#include "games/gameunits.h"
#include "platform/files.h"
#include "shell/optiondefaults.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: optiondefaults <data folder>\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/settings";
  framework::TTSROptions opt;
  framework::TTSRDialogs model(opt);
  model.reporterror = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
  // The pages are laid out from the games' rows.
  games::registerallgames();
  shell::buildoptiondialogsalone(model, 3);
  shell::setoptiondefaults(model);
  if (!platform::forcedirectories(folder)) {
    std::fprintf(stderr, "optiondefaults: cannot make %s\n", folder.c_str());
    return 1;
  }
  for (const shell::TStateFile& f : shell::optiondefaultfiles(model)) {
    if (!platform::writefileatomic(folder + "/" + f.name, f.text)) {
      std::fprintf(stderr, "optiondefaults: cannot write %s\n", f.name.c_str());
      return 1;
    }
  }
  return 0;
}
