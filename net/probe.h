// The LAN game probe: connects to each candidate host on the game port and reads the first frame a
// host sends every newcomer. A host whose network game is being set up answers with its rules
// text, which becomes the found game's line. Used when the UDP discovery cannot be, and for the
// lobby's game lists that only name addresses.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cardtable/typen.h"
#include "net/discovery.h"
#include "net/netsocket.h"

namespace net {

constexpr uint32_t FALLBACKSEARCHMS = 6000; // the main form's fallback search
constexpr int PROBEHOSTSAFTERFIND = 8;      // hosts tried at most once a game was found

// One probe connection.
class TSimpleConnector {
public:
  explicit TSimpleConnector(cardtable::TGameType game) : game(game) {}
  // The found game's line, or empty: no connection, no answer within ms, or an answer that is not
  // a host in its setup phase. The frames go on while it waits.
  std::string probe(const std::string& host, uint16_t port, uint32_t ms);
  // The sender tag of the last accepted answer.
  const std::string& sender() const { return lastsender; }

private:
  cardtable::TGameType game;
  std::string lastsender;
};

// probeHosts: tries the hosts in order, one at a time, and lists the games found; the whole probe
// takes at most 3 x ms, and stops after ms or 8 hosts once something was found. A host that does
// not answer the echo is skipped where the echo can be sent at all. False when nothing could run.
bool probeHosts(cardtable::TGameType game, TFoundGames& out, const std::vector<std::string>& hosts, uint32_t ms,
                uint16_t port = GAMEPORT);

} // namespace net
