// Writes the installed option files of the framework's two option dialogs: the dialogs are built
// as the program builds them, set to the states a first start shows, and saved as .dco files.
#include <cstdio>
#include <string>

#include "framework/dco.h"
#include "framework/tsroptions.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: dcodefaults <data folder>\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/tessera";
  framework::TTSROptions opt;
  framework::TTSRDialogs model(opt);
  model.reporterror = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
  // No display here: the mode list is filled by the program from the machine it runs on.
  framework::buildtsrdialogs(model, {});
  framework::settsrdefaults(model);
  if (!platform::forcedirectories(folder) ||
      !platform::writefileatomic(folder + "/tsropt.dco", framework::dcotext(model, opt.di_tsropt)) ||
      !platform::writefileatomic(folder + "/tsrgraph.dco", framework::dcotext(model, opt.di_tsrgrafik))) {
    std::fprintf(stderr, "dcodefaults: cannot write into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
