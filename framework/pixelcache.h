// Decoded texture pixels kept between runs in one file of the user's folder: a start hands them
// to GL as they are instead of decoding dozens of pictures again. An entry stands while every
// source file it was made from keeps its size, time and file number.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/files.h"

namespace framework {

// Pixels as GL takes them: rows bottom first, 3 (RGB) or 4 (RGBA) bytes per pixel, no row padding.
struct TPixels {
  int32_t width = 0, height = 0, channels = 0;
  const uint8_t* data = nullptr;
  size_t size() const { return static_cast<size_t>(width) * height * channels; }
};

// What a cached texture is known by: a key of its own and the files its pixels come from.
struct TPixelKey {
  std::string key;
  std::vector<std::string> sources;
};

class TPixelCache {
public:
  // The cache file; it is read when first asked.
  void setfile(const std::string& path);
  const std::string& file() const { return path; }
  // The pixels stored under key while the sources are as they were; they stay valid until the next
  // save. nullopt when there are none or a source changed.
  std::optional<TPixels> find(const TPixelKey& key);
  // Keeps a copy of the pixels for the next save.
  void add(const TPixelKey& key, const TPixels& pixels);
  // When anything was added: writes the entries used since the start to a fresh file (what the
  // last runs did not ask for is dropped) and reads it back. True when nothing had to be written
  // or the write worked.
  bool save();

private:
  struct TEntry {
    std::string stamp;
    int32_t width = 0, height = 0, channels = 0;
    const uint8_t* data = nullptr; // in the mapped file or in `owned`
    std::vector<uint8_t> owned;
    bool used = false;
  };
  void load();
  bool parse(const uint8_t* data, size_t size);

  std::string path;
  bool loaded = false;
  bool added = false;
  std::unique_ptr<platform::TFileView> view;
  std::unordered_map<std::string, TEntry> entries;
};

// The stamp of a set of source files as an entry keeps it.
std::string sourcestamp(const std::vector<std::string>& sources);

} // namespace framework
