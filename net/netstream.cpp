/*
 * Cuts received bytes into fixed-size frames and keeps outgoing bytes in a queue with a moving
 * start. On the receiving side feed fills one buffer, and frame must empty it before feed can take
 * more; feedall alternates the two.
 */
#include "net/netstream.h"

#include <algorithm>

namespace net {

size_t TNetReassembler::feed(std::span<const uint8_t> in) {
  const size_t n = std::min(in.size(), size_t(NETMSGSIZE - count));
  std::copy_n(in.begin(), n, buffer.begin() + count);
  count += int(n);
  return n;
}

std::optional<TNetBytes> TNetReassembler::frame() {
  if (count < NETMSGSIZE) return std::nullopt;
  count = 0;
  return buffer;
}

// With 200 bytes held, 300 more complete one frame after 44, then a second, and leave 12 held.
std::vector<TNetBytes> TNetReassembler::feedall(std::span<const uint8_t> in) {
  std::vector<TNetBytes> frames;
  while (!in.empty()) {
    in = in.subspan(feed(in));
    if (auto f = frame()) frames.push_back(*f);
  }
  return frames;
}

void TNetOutbox::queue(const TNetBytes& frame, uint32_t nowms) {
  if (waiting() == 0) {
    bytes.clear();
    start = 0;
    // The stall clock restarts only for an empty queue, so new frames cannot hide a peer that
    // takes nothing.
    lastprogress = nowms;
  }
  bytes.insert(bytes.end(), frame.begin(), frame.end());
}

std::span<const uint8_t> TNetOutbox::pending() const { return std::span(bytes).subspan(start); }

void TNetOutbox::sent(size_t n, uint32_t nowms) {
  n = std::min(n, waiting());
  if (n == 0) return;
  start += n;
  lastprogress = nowms;
  // The sent front is dropped once it outweighs what is left, so the queue does not grow forever.
  if (start >= NETMSGSIZE && start * 2 >= bytes.size()) {
    bytes.erase(bytes.begin(), bytes.begin() + std::ptrdiff_t(start));
    start = 0;
  }
}

bool TNetOutbox::stalled(uint32_t nowms) const {
  return waiting() > 0 && nowms - lastprogress >= SENDSTALLMS;
}

} // namespace net
