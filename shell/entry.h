// The program's entry and the per-user folders.
#pragma once
#include <string>

namespace shell {

constexpr int productnumber = 272;

// Per-user data: $APPDATA/VOVARER272, or ${XDG_DATA_HOME:-~/.local/share}/VOVARER272. Creates nothing.
std::string appdatadir();
// Saved games: by the profile folder in USERPROFILE when set, else a folder under the user data.
std::string savegamedir();
// Texture cache: the "tempdir" setting when it names a user folder, else the installation's data folder.
std::string gettempdir();
// An absolute folder in the user's own space (home, user data, /tmp) without ".." steps: a setting
// naming any other place is not used as a path.
bool isuserfolder(const std::string& path);
// The installation folder: the executable's folder.
std::string installdir();

// Runs the program; answers the process exit code.
int programentry(int argc, char** argv);

} // namespace shell
