#include "net/netfuzz.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "net/netlog.h"
#include "net/netstream.h"

namespace net {

namespace {

constexpr size_t CUTS[] = {1, 7, 61, 244, 13, 200, 3};

void retake(const TNetMsg& m) {
  TNetBytes again;
  TNetMsg back;
  if (!encodeNetMsg(m, again).ok() || !receiveNetMsg(again, m.connection, back).ok() || !(back == m)) std::abort();
}

} // namespace

int fuzzNetBytes(const uint8_t* data, size_t size) {
  TNetReassembler stream;
  std::span<const uint8_t> rest(data, size);
  int taken = 0;
  for (size_t cut = 0; !rest.empty(); ++cut) {
    const auto piece = rest.first(std::min(rest.size(), CUTS[cut % std::size(CUTS)]));
    rest = rest.subspan(piece.size());
    for (const TNetBytes& f : stream.feedall(piece)) {
      TNetMsg m;
      // A frame refused for its payload is still logged: the log line must bear any field.
      if (decodeNetMsg(f, m).ok() && netMsgText(m).empty()) std::abort();
      const TNetVerdict v = receiveNetMsg(f, 1, m);
      if (verdictText(v).empty()) std::abort();
      if (!v.ok()) continue;
      retake(m);
      ++taken;
    }
  }
  return taken;
}

} // namespace net
