#include "platform/files.h"

#include "platform/cp1252.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace platform {

bool fileexists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool direxists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool forcedirectories(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return direxists(path);
}

namespace {
std::string selfpath() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./dezod";
  buf[n] = '\0';
  return buf;
}
} // namespace

std::string exefolder() {
  std::string p = selfpath();
  auto slash = p.rfind('/');
  return slash == std::string::npos ? "." : p.substr(0, slash);
}

std::string exename() {
  std::string p = selfpath();
  auto slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::string currentfolder() {
  char buf[PATH_MAX];
  return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string(".");
}

std::optional<std::string> getenvvar(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  if (!v) return std::nullopt;
  return std::string(v);
}

// The file in one read of its size (pictures of megabytes are read at every start); a file whose
// size the system does not tell, or that grows meanwhile, is read on to its end.
std::optional<std::string> readfile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::string data(::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? size_t(st.st_size) : 0, '\0');
  constexpr size_t CHUNK = 65536;
  size_t got = 0;
  for (;;) {
    if (got == data.size()) data.resize(got + CHUNK);
    const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    got += size_t(n);
  }
  ::close(fd);
  data.resize(got);
  return data;
}

namespace {

thread_local int writeerror = 0;

// Keeps the reason of a failed step, then cleans up after it.
bool failed(int fd, const std::string& tmp) {
  writeerror = errno;
  if (fd >= 0) ::close(fd);
  if (!tmp.empty()) ::unlink(tmp.c_str());
  return false;
}

// Writes the pieces one after the other; false (with errno) when a write fails.
bool writepieces(int fd, const std::vector<std::string_view>& pieces) {
  for (std::string_view piece : pieces) {
    size_t done = 0;
    while (done < piece.size()) {
      const ssize_t n = ::write(fd, piece.data() + done, piece.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return false;
      done += static_cast<size_t>(n);
    }
  }
  return true;
}

bool writeatomic(const std::string& path, const std::vector<std::string_view>& pieces, size_t stopafter, bool durable) {
  // The user's own files keep the protection he gave them; a cache is replaced regardless.
  if (durable && isreadonlyfile(path)) {
    writeerror = EACCES;
    return false;
  }
  // A name of its own per write, so two writers of one file never share a half-written copy.
  std::string tmp = path + ".XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return failed(-1, "");
  ::fchmod(fd, 0644);
  // A test's stop after so many bytes: the pieces are cut there.
  std::vector<std::string_view> cut;
  bool stopped = false;
  for (std::string_view piece : pieces) {
    if (piece.size() > stopafter) {
      cut.push_back(piece.substr(0, stopafter));
      stopped = true;
      break;
    }
    cut.push_back(piece);
    stopafter -= piece.size();
  }
  if (!writepieces(fd, cut)) return failed(fd, tmp);
  if (stopped) {
    ::close(fd); // as a killed process leaves it: the copy stays, nothing is renamed
    writeerror = EINTR;
    return false;
  }
  if (durable && ::fsync(fd) != 0) return failed(fd, tmp);
  if (::close(fd) != 0) return failed(-1, tmp);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return failed(-1, tmp);
  return true;
}

} // namespace

int lastwriteerror() { return writeerror; }

bool isreadonlyfile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

bool noroomerror(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG; }

bool renamefile(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

bool writefileatomic(const std::string& path, const std::string& data, size_t stopafter) {
  return writeatomic(path, {data}, stopafter, true);
}

bool writecachefile(const std::string& path, const std::string& data) { return writeatomic(path, {data}, SIZE_MAX, false); }

bool writecachefile(const std::string& path, const std::vector<std::string_view>& pieces) {
  return writeatomic(path, pieces, SIZE_MAX, false);
}

std::string filestamp(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "-";
  return std::to_string(st.st_size) + " " + std::to_string(int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec) +
         " " + std::to_string(st.st_ino);
}

TFileView::TFileView(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    // The pages are mapped in one go: the caller reads most of them at once.
    void* p = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (p != MAP_FAILED) {
      bytes = static_cast<const uint8_t*>(p);
      length = size_t(st.st_size);
    }
  }
  ::close(fd);
}

void TFileView::release(const uint8_t* from, size_t n) const {
  if (!bytes || from < bytes || from > bytes + length || n > size_t(bytes + length - from)) return;
  const uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE));
  const uintptr_t first = (uintptr_t(from) + page - 1) / page * page, end = (uintptr_t(from) + n) / page * page;
  if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

TFileView::~TFileView() {
  if (bytes) ::munmap(const_cast<uint8_t*>(bytes), length);
}

int64_t filetime(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

std::string uniquename(const std::string& path, const char* tag) {
  std::string name = path + tag + "XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return std::string();
  ::close(fd);
  return name;
}

namespace {
// A file of the set on its way: where it goes, its written copy and the old file kept aside.
struct TStaged {
  const TFileWrite* file = nullptr;
  std::string tmp, backup;
  bool done = false;
};

// Writes data to a fresh temporary file beside path; at most budget bytes (then it fails).
bool stage(TStaged& s, size_t& budget) {
  s.tmp = s.file->path + ".XXXXXX";
  const int fd = ::mkstemp(s.tmp.data());
  if (fd < 0) return (s.tmp.clear(), false);
  ::fchmod(fd, 0644);
  const std::string& data = *s.file->data;
  const size_t total = std::min(data.size(), budget);
  size_t written = 0;
  while (written < total) {
    const ssize_t n = ::write(fd, data.data() + written, total - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  budget -= written;
  bool ok = written == data.size() && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok;
}

// Keeps the old file under a second name, so a failed set can put it back.
bool keepold(TStaged& s) {
  if (!fileexists(s.file->path)) return true;
  if (isreadonlyfile(s.file->path)) return false;
  s.backup = uniquename(s.file->path, ".old");
  if (s.backup.empty()) return false;
  ::unlink(s.backup.c_str());
  if (::link(s.file->path.c_str(), s.backup.c_str()) == 0) return true;
  s.backup.clear();
  return false;
}

bool commit(TStaged& s) {
  if (s.file->data) return s.done = ::rename(s.tmp.c_str(), s.file->path.c_str()) == 0;
  s.done = ::unlink(s.file->path.c_str()) == 0 || errno == ENOENT;
  return s.done;
}

void rollback(std::vector<TStaged>& set) {
  for (TStaged& s : set) {
    if (s.done && !s.backup.empty()) ::rename(s.backup.c_str(), s.file->path.c_str());
    else if (s.done && s.file->data) ::unlink(s.file->path.c_str());
  }
}

void cleanup(std::vector<TStaged>& set) {
  for (TStaged& s : set) {
    if (!s.tmp.empty()) ::unlink(s.tmp.c_str());
    if (!s.backup.empty()) ::unlink(s.backup.c_str());
  }
}
} // namespace

bool writefilesatomic(const std::vector<TFileWrite>& files, size_t stopafter) {
  std::vector<TStaged> set(files.size());
  bool ok = true;
  for (size_t i = 0; i < files.size() && ok; ++i) {
    set[i].file = &files[i];
    ok = (!files[i].data || stage(set[i], stopafter)) && keepold(set[i]);
  }
  for (size_t i = 0; i < set.size() && ok; ++i) ok = commit(set[i]);
  if (!ok) rollback(set);
  for (TStaged& s : set)
    if (s.done && s.file->data) s.tmp.clear(); // renamed into place
  cleanup(set);
  return ok;
}

bool appendtofile(const std::string& path, const std::string& data) {
  FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

bool copyfile(const std::string& from, const std::string& to) {
  auto data = readfile(from);
  return data && writefileatomic(to, *data);
}

std::string xdgdatahome() {
  if (auto v = getenvvar("XDG_DATA_HOME"); v && !v->empty()) return *v;
  auto home = getenvvar("HOME");
  return (home ? *home : std::string(".")) + "/.local/share";
}

namespace {
std::string configfile() {
  std::string base;
  if (auto v = getenvvar("XDG_CONFIG_HOME"); v && !v->empty())
    base = *v;
  else
    base = (getenvvar("HOME") ? *getenvvar("HOME") : std::string(".")) + "/.config";
  return base + "/vezozez/kartenspiele272.ini";
}

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}
} // namespace

namespace {
std::string readvalue(const std::string& name) {
  if (auto text = readfile(configfile())) {
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
      auto eq = line.find('=');
      if (eq != std::string::npos && trim(line.substr(0, eq)) == name) return trim(line.substr(eq + 1));
    }
  }
  if (name == "Username") {
    if (const passwd* pw = ::getpwuid(::getuid())) {
      std::string gecos = pw->pw_gecos ? pw->pw_gecos : "";
      gecos = gecos.substr(0, gecos.find(','));
      return gecos.empty() ? std::string(pw->pw_name) : gecos;
    }
    return getenvvar("USER").value_or("");
  }
  if (name == "Computername") {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0) return host;
  }
  return "";
}
} // namespace

std::string regreadvalue(const std::string& name) { return utf8tocp1252(readvalue(name)); }

} // namespace platform
