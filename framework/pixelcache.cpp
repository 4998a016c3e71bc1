#include "framework/pixelcache.h"

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace framework {
namespace {

// The file: the magic, the entry count, then per entry its fixed header, key, stamp, padding to
// DATAALIGN and the pixels. Numbers are little-endian.
constexpr char MAGIC[8] = {'D', 'Z', 'P', 'I', 'X', 'E', 'L', '2'};
constexpr size_t FILEHEADER = sizeof MAGIC + 4;
// Key and stamp lengths, width, height, channels, data length, the pixels' checksum.
constexpr size_t ENTRYHEADER = 4 + 4 + 4 + 4 + 4 + 8 + 8;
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

// A checksum of the pixels in four lanes of eight bytes: quick enough to take at every first use.
uint64_t checksum(const uint8_t* p, size_t n) {
  constexpr uint64_t MUL = 0x9E3779B97F4A7C15ull;
  constexpr size_t LANES = 4, STEP = 8 * LANES;
  uint64_t lane[LANES] = {n, n ^ MUL, n + MUL, ~n};
  size_t i = 0;
  for (; i + STEP <= n; i += STEP)
    for (size_t l = 0; l < LANES; ++l) {
      uint64_t w;
      std::memcpy(&w, p + i + 8 * l, 8);
      lane[l] = (lane[l] ^ w) * MUL;
      lane[l] ^= lane[l] >> 29;
    }
  uint64_t h = lane[0] ^ (lane[1] * 3) ^ (lane[2] * 5) ^ (lane[3] * 7);
  for (; i < n; ++i) h = (h ^ p[i]) * MUL;
  return h ^ (h >> 32);
}

// Copies n mapped bytes: a page the file no longer covers (it was cut while mapped) fails the copy
// instead of raising a bus error. Where the system refuses the call, a plain copy it is.
bool safecopy(uint8_t* into, const uint8_t* from, size_t n) {
  const iovec local{into, n}, remote{const_cast<uint8_t*>(from), n};
  const ssize_t got = ::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0);
  if (got < 0 && (errno == ENOSYS || errno == EPERM)) {
    std::memcpy(into, from, n);
    return true;
  }
  return got == ssize_t(n);
}

} // namespace

std::optional<TPixels> inmemory(const TPixels& pixels) {
  if (!pixels.fetch) return pixels;
  auto copy = std::make_shared<std::vector<uint8_t>>(pixels.size());
  if (!pixels.fetch(copy->data())) return std::nullopt;
  return TPixels{pixels.width, pixels.height, pixels.channels, copy->data(), std::move(copy)};
}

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
    e.checksum = get(h + 28, 8);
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
  if (it != entries.end() && *it->second.dropped) { // found cut or damaged: made anew by the caller
    entries.erase(it);
    return std::nullopt;
  }
  if (it == entries.end() || it->second.stamp != sourcestamp(key.sources)) return std::nullopt;
  TEntry& e = it->second;
  e.used = true;
  TPixels p{e.width, e.height, e.channels, e.data, e.owner};
  if (e.owner == view) // in the mapped file: read only through the checked copy
    p.fetch = [from = e.data, n = p.size(), sum = e.checksum, dropped = e.dropped, keep = view](uint8_t* into) {
      if (!*dropped && safecopy(into, from, n) && checksum(into, n) == sum) {
        keep->release(from, n); // the copy serves now; the file pages need no memory
        return true;
      }
      *dropped = true;
      return false;
    };
  return p;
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
  e.checksum = checksum(e.data, copy->size());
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
  const auto kept = [](const TEntry& e) { return e.used && !*e.dropped; };
  for (const auto& [key, e] : entries) count += kept(e) ? 1 : 0;
  put32(first, count);
  heads.push_back(std::move(first));
  size_t at = heads.back().size();
  for (const auto& [key, e] : entries) {
    if (!kept(e)) continue;
    std::string h;
    put32(h, uint32_t(key.size()));
    put32(h, uint32_t(e.stamp.size()));
    put32(h, uint32_t(e.width));
    put32(h, uint32_t(e.height));
    put32(h, uint32_t(e.channels));
    put64(h, uint64_t(e.width) * uint64_t(e.height) * uint64_t(e.channels));
    put64(h, e.checksum);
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
  // What this run drew from is in GL already; the rest is read from the file when it is asked for.
  if (view) view->release(view->data(), view->size());
  return true;
}

} // namespace framework
