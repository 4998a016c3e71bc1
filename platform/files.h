// Files, folders, the environment and the read-only "registry" values of the program.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

bool fileexists(const std::string& path);
bool direxists(const std::string& path);
// Creates the folder with all missing parents; true when it exists afterwards.
bool forcedirectories(const std::string& path);

// Folder of the running executable, without a trailing "/".
std::string exefolder();
// File name of the running executable (no folder).
std::string exename();
std::string currentfolder();

std::optional<std::string> getenvvar(const std::string& name);

// Whole file as bytes; nullopt when it cannot be read.
std::optional<std::string> readfile(const std::string& path);
// Writes to a temporary file in the same folder and renames it over the old one, so an interrupted
// write never leaves a damaged file behind. False when any step fails (the old file stays).
// stopafter is for tests: the write stops after that many bytes as a killed process would.
bool writefileatomic(const std::string& path, const std::string& data, size_t stopafter = SIZE_MAX);
// True for a file its owner may not write (made read-only): writefileatomic and writefilesatomic
// leave it as it is and fail.
bool isreadonlyfile(const std::string& path);
// Why the last failed write of this thread failed (an errno value; 0 before any failure).
int lastwriteerror();
// True when that reason is a full disk, a used-up quota or a file-size limit: no room to write.
bool noroomerror(int err);
// Renames from to to (replacing to); false when it cannot.
bool renamefile(const std::string& from, const std::string& to);
// The same for a cache that is made again whenever it is lost: no flush to the disk first.
bool writecachefile(const std::string& path, const std::string& data);
// The same in pieces written one after the other, so a large cache is never copied into one string.
bool writecachefile(const std::string& path, const std::vector<std::string_view>& pieces);
// What tells a changed file from the one seen before: size, modification time and file number;
// "-" when there is no such file.
std::string filestamp(const std::string& path);
// A whole file mapped read-only, for as long as the view lives; empty when it cannot be mapped.
// The file is replaced by renaming a new one over it, never changed in place, so the view stays whole.
class TFileView {
public:
  explicit TFileView(const std::string& path);
  ~TFileView();
  TFileView(const TFileView&) = delete;
  TFileView& operator=(const TFileView&) = delete;
  const uint8_t* data() const { return bytes; }
  size_t size() const { return length; }
  // The whole pages of [from, from + n) leave the process's memory; a later read takes them from
  // the file again.
  void release(const uint8_t* from, size_t n) const;

private:
  const uint8_t* bytes = nullptr;
  size_t length = 0;
};
// Modification time in nanoseconds since the epoch; 0 when the file does not exist.
int64_t filetime(const std::string& path);
// One file of a set written together: its contents, or nullopt to remove it.
struct TFileWrite {
  std::string path;
  std::optional<std::string> data;
};
// Writes every file of the set to a temporary name in its folder first, then renames them over the
// old files (removing those without contents) in the given order; when any step fails the old
// files all stay as they were. stopafter stops the writing after that many bytes of the whole set.
bool writefilesatomic(const std::vector<TFileWrite>& files, size_t stopafter = SIZE_MAX);
// A fresh empty file of its own beside path (path + tag + six free characters), so that two
// programs at work on one file never share it; its name, or "" when none can be made.
std::string uniquename(const std::string& path, const char* tag);
// Appends (creating the file when missing); false when the file cannot be written.
bool appendtofile(const std::string& path, const std::string& data);
bool copyfile(const std::string& from, const std::string& to);

// Read-only values of the program's settings key ("tempdir", "Username", "Computername", ...):
// name=value lines of ${XDG_CONFIG_HOME:-~/.config}/vezozez/kartenspiele272.ini, then the system
// for Username and Computername. Empty when there is none.
std::string regreadvalue(const std::string& name);

// ${XDG_DATA_HOME:-~/.local/share}, the base of per-user data when APPDATA is not set.
std::string xdgdatahome();

} // namespace platform
