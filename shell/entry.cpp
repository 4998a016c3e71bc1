#include "shell/entry.h"

#include <memory>

#include "platform/files.h"
#include "platform/forms.h"
#include "shell/unit1.h"

namespace shell {
namespace {
std::string product() { return "VOVARER" + std::to_string(productnumber); }

// A trailing NUL that an environment lookup may leave is dropped.
std::string envfolder(const char* name) {
  auto v = platform::getenvvar(name);
  if (!v) return "";
  std::string s = *v;
  if (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}
} // namespace

std::string appdatadir() {
  std::string base = envfolder("APPDATA");
  if (base.empty()) base = platform::xdgdatahome();
  return base + "/" + product();
}

std::string savegamedir() {
  std::string profile = envfolder("USERPROFILE");
  if (profile.empty()) return platform::xdgdatahome() + "/" + product() + "/Saved Games";
  if (platform::direxists(profile + "/Saved Games")) return profile + "/Saved Games/" + product();
  if (platform::direxists(profile + "/Eigene Dateien/My Games")) {
    std::string dir = profile + "/Eigene Dateien/My Games/" + product();
    return platform::forcedirectories(dir) ? dir : appdatadir();
  }
  return profile;
}

std::string gettempdir() {
  std::string v = platform::regreadvalue("tempdir");
  if (!v.empty() && v != "-") return v;
  return installdir() + "/data/";
}

std::string installdir() { return platform::exefolder(); }

int programentry(int argc, char** argv) {
  std::string first = argc > 1 ? argv[1] : "";
  if (first == "/install") return 0; // no codec filters to check on this system

  platform::forcedirectories(savegamedir());
  platform::forcedirectories(appdatadir());
  if (!platform::appendtofile(appdatadir() + "/errors.txt", "")) {
    platform::messagebox("Fehler: Dateizugriff verweigert. Entfernen Sie den Schreibschutz oder führen Sie die "
                         "Anwendung als Administrator aus.",
                         "Dezod", platform::MB_OK | platform::MB_ICONERROR);
    return 1;
  }

  try {
    platform::Application.initialize();
  } catch (const std::exception& e) {
    platform::messagebox(e.what(), "Dezod", platform::MB_OK | platform::MB_ICONERROR);
    return 1;
  }
  platform::Application.Title = "Dezod";
  connectlayers();
  auto form = std::make_unique<Tglapp>(argc, argv);
  platform::Application.run(*form);
  int code = form->exitaftererror ? 1 : 0;
  form.reset();
  return code;
}

} // namespace shell
