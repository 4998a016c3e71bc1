// Decoded texture pixels kept between runs in one file of the user's folder: a start hands them
// to GL as they are instead of decoding dozens of pictures again. An entry stands while every
// source file it was made from keeps its size, time and file number.
#pragma once
#include <cstdint>
#include <functional>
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
  // Where set, it keeps the bytes alive (the mapped cache file or a copy), also past the next save.
  std::shared_ptr<const void> owner;
  // Pixels still in the mapped cache file are read only through this: it copies them into `into`
  // (size() bytes) and checks them; false when the file was cut under them or they are damaged,
  // and the entry is dropped. Null for pixels in memory.
  std::function<bool(uint8_t* into)> fetch;
  size_t size() const { return static_cast<size_t>(width) * height * channels; }
};

// The pixels in memory of their own: fetched and checked where they come from the cache file;
// nullopt when that failed.
std::optional<TPixels> inmemory(const TPixels& pixels);
// Makes a picture's pixels anew from its files; nullopt when they cannot be read.
using TDecodeAgain = std::function<std::optional<TPixels>()>;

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
    std::shared_ptr<const void> owner; // the mapped file or a copy
    uint64_t checksum = 0;             // of the pixels, as written
    std::shared_ptr<bool> dropped = std::make_shared<bool>(false); // a fetch found them cut or damaged
    bool used = false;
  };
  void load();
  bool parse(const uint8_t* data, size_t size);

  std::string path;
  bool loaded = false;
  bool added = false;
  std::shared_ptr<platform::TFileView> view;
  std::unordered_map<std::string, TEntry> entries;
};

// The stamp of a set of source files as an entry keeps it.
std::string sourcestamp(const std::vector<std::string>& sources);

} // namespace framework
