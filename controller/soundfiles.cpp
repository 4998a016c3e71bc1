/*
 * Indexes the sound folder once and serves WAV data from it. Files directly in the folder are
 * decoded once and kept in a cache shared by callers and the preloader thread under lock; files in
 * subfolders are loaded anew on each get, and the preloader merely warms the system's cache for
 * them. The index is not changed after construction, so both threads read it without the lock.
 */
#include "controller/soundfiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/files.h"

namespace controller {

namespace {

std::mutex loglock;
std::string logpath;          // under loglock
std::set<std::string> reported; // under loglock

bool iswav(const std::string& path) {
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".wav") == 0;
}

// Asks the system to bring the file into its cache now, so that a read later finds it there.
void readahead(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
  ::close(fd);
}

} // namespace

void setsoundlog(const std::string& path) {
  std::lock_guard<std::mutex> g(loglock);
  logpath = path;
}

void reportsoundfile(const std::string& path, const std::string& why) {
  std::lock_guard<std::mutex> g(loglock);
  // The log path is tested first, so a file that fails before a log is set is not yet marked as
  // reported. Afterwards each path is logged once.
  if (logpath.empty() || !reported.insert(path).second) return;
  platform::appendtofile(logpath, "Sound: " + path + ": " + why + "\r\n");
}

TSoundFiles::TSoundFiles(const std::string& folder) : root(folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Errors end the walk quietly, leaving the files found so far.
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.insert(it->path().string());
}

TSoundFiles::~TSoundFiles() {
  // The preloader looks at this flag between files, so the join waits for at most the file in
  // hand.
  stopping = true;
  if (preloader.joinable()) preloader.join();
}

bool TSoundFiles::exists(const std::string& path) const { return files.count(path) != 0; }

std::shared_ptr<const TSoundData> TSoundFiles::load(const std::string& path) {
  std::string why;
  std::shared_ptr<const TSoundData> d = loadwavfile(path, &why);
  if (!d) reportsoundfile(path, why);
  return d;
}

// No further slash after the root means top level: root/a.wav is kept, root/1/a.wav is not.
bool TSoundFiles::kept(const std::string& path) const { return path.find('/', root.size() + 1) == std::string::npos; }

std::shared_ptr<const TSoundData> TSoundFiles::get(const std::string& path) {
  if (!exists(path) || !iswav(path)) return nullptr;
  if (!kept(path)) return load(path);
  {
    std::lock_guard<std::mutex> g(lock);
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
  }
  // Loaded without the lock so that other threads aren't held up. If two load the same file,
  // emplace keeps the first result and both use it. A failed load is cached as null and not tried
  // again.
  std::shared_ptr<const TSoundData> d = load(path);
  std::lock_guard<std::mutex> g(lock);
  return cache.emplace(path, d).first->second;
}

void TSoundFiles::preloadall() {
  if (preloader.joinable()) return;
  preloader = std::thread([this] {
    for (const std::string& f : files) {
      if (stopping) break;
      if (!iswav(f)) continue;
      if (!kept(f)) {
        readahead(f);
        continue;
      }
      {
        std::lock_guard<std::mutex> g(lock);
        if (cache.count(f)) continue;
      }
      std::shared_ptr<const TSoundData> d = load(f);
      std::lock_guard<std::mutex> g(lock);
      cache.emplace(f, d);
    }
    preloaddone = true;
  });
}

} // namespace controller
