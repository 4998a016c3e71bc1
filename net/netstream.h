// The two directions of a connection's byte stream, without the socket: bytes arrive in pieces
// of any size and are cut into 244-byte frames in arrival order; frames to send wait whole in a
// queue, and a send that takes only part of them keeps the rest in place.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "net/netmsg.h"

namespace net {

class TNetReassembler {
public:
  // Takes bytes up to the end of the frame being gathered and answers how many it took; the
  // caller hands the rest on after collecting the frame.
  size_t feed(std::span<const uint8_t> bytes);
  // The gathered frame once all its 244 bytes are there; the next frame starts empty.
  std::optional<TNetBytes> frame();
  int held() const { return count; }
  // Every frame in the bytes, in order; the tail of an unfinished one stays held.
  std::vector<TNetBytes> feedall(std::span<const uint8_t> bytes);

private:
  TNetBytes buffer{};
  int count = 0;
};

constexpr uint32_t SENDSTALLMS = 5000; // a queue that has not moved for this long is given up

class TNetOutbox {
public:
  // Queues a frame's 244 bytes behind the rest; nowms starts the stall clock of an idle queue.
  void queue(const TNetBytes& frame, uint32_t nowms);
  // What is waiting, from the first unsent byte: hand it to the socket as it is.
  std::span<const uint8_t> pending() const;
  // The socket took n bytes of pending().
  void sent(size_t n, uint32_t nowms);
  size_t waiting() const { return bytes.size() - start; }
  // True when bytes wait and none of them went out for SENDSTALLMS.
  bool stalled(uint32_t nowms) const;

private:
  std::vector<uint8_t> bytes;
  size_t start = 0;
  uint32_t lastprogress = 0;
};

} // namespace net
