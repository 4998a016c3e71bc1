#include "shell/entry.h"

#include <memory>

#include "platform/files.h"
#include "platform/forms.h"
#include "platform/instance.h"
#include "shell/testhooks.h"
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
  const std::string v = platform::regreadvalue("tempdir");
  if (isuserfolder(v)) return v;
  return installdir() + "/data/";
}

bool isuserfolder(const std::string& path) {
  if (path.empty() || path[0] != '/') return false;
  // No step out of a folder, and nothing a shell or the format strings of a path could read.
  for (size_t p = 0; (p = path.find("..", p)) != std::string::npos; ++p) {
    const bool stepstart = p == 0 || path[p - 1] == '/';
    const bool stepend = p + 2 == path.size() || path[p + 2] == '/';
    if (stepstart && stepend) return false;
  }
  for (unsigned char c : path)
    if (c < 32 || c == 127) return false;
  const std::string home = platform::getenvvar("HOME").value_or("");
  const auto inside = [&](const std::string& base) {
    return !base.empty() && base != "/" && path.compare(0, base.size(), base) == 0 &&
           (path.size() == base.size() || path[base.size()] == '/' || base.back() == '/');
  };
  return inside(home) || inside(appdatadir()) || inside("/tmp") || inside(platform::xdgdatahome());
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

  // A session's end signal closes the program as its window would, without the exit question.
  platform::setterminatehandler([] {
    if (auto* form = dynamic_cast<Tglapp*>(platform::Application.mainform)) form->endsession();
  });
  if (platform::isalreadyrunning(appdatadir())) return 0;

  int code = 1;
  try {
    platform::Application.initialize();
    platform::Application.Title = "Dezod";
    connectlayers();
    readtestswitches();
    auto form = std::make_unique<Tglapp>(argc, argv);
    platform::Application.run(*form);
    code = form->exitaftererror ? 1 : 0;
    form.reset();
  } catch (const std::exception& e) {
    // No display, or a file the program cannot start without: one clear message, a clean end.
    platform::messagebox(e.what(), "Dezod", platform::MB_OK | platform::MB_ICONERROR);
  }
  platform::releaseinstance();
  return code;
}

} // namespace shell
