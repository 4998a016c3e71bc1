// The sound folder as the program found it at start: which files exist, and the decoded PCM of the
// effects (the files at the folder's top). The voices in its subfolders are many megabytes: they are
// read when played, from the system's file cache, which the preloader fills. Looking a name up never
// touches the disk, and no file outside the folder is ever opened.
#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "controller/trobsound.h"

namespace controller {

class TSoundFiles {
public:
  // Indexes every file under folder (the sound folder, without a trailing "/").
  explicit TSoundFiles(const std::string& folder);
  ~TSoundFiles();
  TSoundFiles(const TSoundFiles&) = delete;
  TSoundFiles& operator=(const TSoundFiles&) = delete;

  const std::string& folder() const { return root; }
  bool exists(const std::string& path) const;
  // The decoded sound (an effect read now when the preloader has not reached it yet, a voice read
  // every time); nullptr when the file is missing, outside the folder or no playable WAV.
  std::shared_ptr<const TSoundData> get(const std::string& path);
  // On a thread of its own: decodes every effect and reads every voice ahead into the file cache.
  void preloadall();
  bool preloaded() const { return preloaddone; }

private:
  std::shared_ptr<const TSoundData> load(const std::string& path);
  // An effect, kept decoded; a voice (in a subfolder) is not.
  bool kept(const std::string& path) const;
  std::string root;
  std::set<std::string> files; // written only by the constructor
  std::mutex lock;
  std::map<std::string, std::shared_ptr<const TSoundData>> cache; // effects, under lock; nullptr = unreadable
  std::thread preloader;
  std::atomic<bool> stopping{false}, preloaddone{false};
};

// Reports a missing or unreadable sound file once per path in the error log (any thread).
void reportsoundfile(const std::string& path, const std::string& why);
// The error log the reports go to; empty keeps them silent.
void setsoundlog(const std::string& path);

} // namespace controller
