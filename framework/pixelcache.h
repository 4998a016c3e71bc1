// Decoded texture pixels kept between runs in one file of the user's folder: a start hands them
// to GL as they are instead of decoding dozens of pictures again. An entry stands while every
// source file it was made from keeps its size, time and file number.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace framework {

// Pixels as GL takes them: rows bottom first, 3 (RGB) or 4 (RGBA) bytes per pixel, no row padding.
struct TPixels {
  TPixels() = default;
  TPixels(int32_t w, int32_t h, int32_t c, const uint8_t* bytes, std::shared_ptr<const void> keep = nullptr)
      : width(w), height(h), channels(c), data(bytes), owner(std::move(keep)) {}
  int32_t width = 0, height = 0, channels = 0;
  const uint8_t* data = nullptr;
  // Where set, it keeps the bytes alive (the cache file as read or a copy), also past the next save.
  std::shared_ptr<const void> owner;
  size_t size() const { return static_cast<size_t>(width) * height * channels; }
};

// What a cached texture is known by: a key of its own and the files its pixels come from.
struct TPixelKey {
  std::string key;
  std::vector<std::string> sources;
};

class TPixelCache {
public:
  // A file's bytes as read.
  struct TFileBytes {
    explicit TFileBytes(size_t n);
    ~TFileBytes();
    TFileBytes(const TFileBytes&) = delete;
    TFileBytes& operator=(const TFileBytes&) = delete;
    uint8_t* bytes = nullptr; // null when no memory could be had
    size_t size = 0;
  };

  // The cache file; it is read when first asked.
  void setfile(const std::string& path);
  const std::string& file() const { return path; }
  // The pixels stored under key while the sources are as they were; they stay valid until the next
  // save, and for as long as their owner is held. nullopt when there are none or a source changed.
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
    const uint8_t* data = nullptr;
    std::shared_ptr<const void> owner; // the file's bytes or a copy
    uint64_t checksum = 0;             // of the pixels, as written
    bool checked = false;              // the pixels were found to match it
    bool used = false;
  };
  void load();
  bool parse(const uint8_t* data, size_t size);

  std::string path;
  bool loaded = false;
  bool added = false;
  std::shared_ptr<const TFileBytes> view; // the file as read, which the entries point into
  std::unordered_map<std::string, TEntry> entries;
};

// The stamp of a set of source files as an entry keeps it.
std::string sourcestamp(const std::vector<std::string>& sources);

} // namespace framework
