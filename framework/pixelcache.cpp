#include "framework/pixelcache.h"

#include <algorithm>
#include <cstring>

namespace framework {
namespace {

// The file: the magic, the entry count, then per entry its fixed header, key, stamp, padding to
// DATAALIGN and the pixels. Numbers are little-endian.
constexpr char MAGIC[8] = {'D', 'Z', 'P', 'I', 'X', 'E', 'L', '1'};
constexpr size_t FILEHEADER = sizeof MAGIC + 4;
constexpr size_t ENTRYHEADER = 4 + 4 + 4 + 4 + 4 + 8; // key and stamp lengths, width, height, channels, data length
constexpr size_t DATAALIGN = 64;
constexpr uint32_t MAXTEXT = 4096;
constexpr int32_t MAXSIDE = 16384;

void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}
void put64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}
uint64_t get(const uint8_t* p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}
size_t padding(size_t at) { return (DATAALIGN - at % DATAALIGN) % DATAALIGN; }

} // namespace

std::string sourcestamp(const std::vector<std::string>& sources) {
  std::string stamp;
  for (const std::string& f : sources) stamp += f + " " + platform::filestamp(f) + "\n";
  return stamp;
}

void TPixelCache::setfile(const std::string& file) {
  if (file == path) return;
  path = file;
  loaded = added = false;
  entries.clear();
  view.reset();
}

void TPixelCache::load() {
  if (loaded) return;
  loaded = true;
  if (path.empty()) return;
  view = std::make_shared<platform::TFileView>(path);
  // A damaged or foreign file counts as empty; the next save writes it anew.
  if (!view->data() || !parse(view->data(), view->size())) {
    entries.clear();
    view.reset();
  }
}

bool TPixelCache::parse(const uint8_t* data, size_t size) {
  if (size < FILEHEADER || std::memcmp(data, MAGIC, sizeof MAGIC) != 0) return false;
  const uint64_t count = get(data + sizeof MAGIC, 4);
  size_t at = FILEHEADER;
  for (uint64_t i = 0; i < count; ++i) {
    if (size - at < ENTRYHEADER) return false;
    const uint8_t* h = data + at;
    const uint32_t keylen = uint32_t(get(h, 4)), stamplen = uint32_t(get(h + 4, 4));
    TEntry e;
    e.width = int32_t(get(h + 8, 4));
    e.height = int32_t(get(h + 12, 4));
    e.channels = int32_t(get(h + 16, 4));
    const uint64_t datalen = get(h + 20, 8);
    if (keylen > MAXTEXT || stamplen > MAXTEXT || e.width < 1 || e.height < 1 || e.width > MAXSIDE ||
        e.height > MAXSIDE || (e.channels != 3 && e.channels != 4) ||
        datalen != uint64_t(e.width) * uint64_t(e.height) * uint64_t(e.channels))
      return false;
    at += ENTRYHEADER;
    if (size - at < uint64_t(keylen) + stamplen) return false;
    std::string key(reinterpret_cast<const char*>(data + at), keylen);
    e.stamp.assign(reinterpret_cast<const char*>(data + at + keylen), stamplen);
    at += keylen + stamplen;
    at += padding(at);
    if (at > size || size - at < datalen) return false;
    e.data = data + at;
    e.owner = view;
    at += size_t(datalen);
    entries[std::move(key)] = std::move(e);
  }
  return at == size;
}

std::optional<TPixels> TPixelCache::find(const TPixelKey& key) {
  load();
  const auto it = entries.find(key.key);
  if (it == entries.end() || it->second.stamp != sourcestamp(key.sources)) return std::nullopt;
  TEntry& e = it->second;
  e.used = true;
  return TPixels{e.width, e.height, e.channels, e.data, e.owner};
}

void TPixelCache::add(const TPixelKey& key, const TPixels& pixels) {
  if (!pixels.data || pixels.width < 1 || pixels.height < 1 || pixels.width > MAXSIDE || pixels.height > MAXSIDE ||
      (pixels.channels != 3 && pixels.channels != 4) || key.key.size() > MAXTEXT)
    return;
  TEntry e;
  e.stamp = sourcestamp(key.sources);
  if (e.stamp.size() > MAXTEXT) return;
  load();
  e.width = pixels.width;
  e.height = pixels.height;
  e.channels = pixels.channels;
  auto copy = std::make_shared<const std::vector<uint8_t>>(pixels.data, pixels.data + pixels.size());
  e.data = copy->data();
  e.owner = std::move(copy);
  e.used = true;
  entries[key.key] = std::move(e);
  added = true;
}

bool TPixelCache::save() {
  if (!added || path.empty()) return true;
  added = false;
  // Every piece of the file: the headers made here, the pixels from where they already are.
  std::vector<std::string> heads;
  std::vector<std::pair<size_t, const TEntry*>> order; // head index, entry
  std::string first(MAGIC, sizeof MAGIC);
  uint32_t count = 0;
  for (const auto& [key, e] : entries) count += e.used ? 1 : 0;
  put32(first, count);
  heads.push_back(std::move(first));
  size_t at = heads.back().size();
  for (const auto& [key, e] : entries) {
    if (!e.used) continue;
    std::string h;
    put32(h, uint32_t(key.size()));
    put32(h, uint32_t(e.stamp.size()));
    put32(h, uint32_t(e.width));
    put32(h, uint32_t(e.height));
    put32(h, uint32_t(e.channels));
    put64(h, uint64_t(e.width) * uint64_t(e.height) * uint64_t(e.channels));
    h += key;
    h += e.stamp;
    h.append(padding(at + h.size()), '\0');
    at += h.size() + static_cast<size_t>(e.width) * e.height * e.channels;
    heads.push_back(std::move(h));
    order.emplace_back(heads.size() - 1, &e);
  }
  std::vector<std::string_view> pieces{heads[0]};
  for (const auto& [head, e] : order) {
    pieces.emplace_back(heads[head]);
    pieces.emplace_back(reinterpret_cast<const char*>(e->data), static_cast<size_t>(e->width) * e->height * e->channels);
  }
  if (!platform::writecachefile(path, pieces)) return false;
  // The copies give way to the file just written.
  entries.clear();
  view.reset();
  loaded = false;
  load();
  for (auto& [key, e] : entries) e.used = true;
  return true;
}

} // namespace framework
