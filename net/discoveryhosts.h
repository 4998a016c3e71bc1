// The candidate hosts of the fallback search, used once the UDP discovery failed: the machines of
// the neighbour table and the addresses next to the own one, in the order the probe tries them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace net {

using THostList = std::vector<std::string>;

bool listHas(const THostList& list, const std::string& text);
// Names lose a leading "\\" and become addresses where they resolve; empty entries and the own
// address go.
void cleanHostList(THostList& list);
void cleanHostList(THostList& list, const std::string& ownip);
// The 64 addresses around the own one, nearest first (v-1, v+1, v-2, ...), appended where they are
// not listed yet; nothing without an own address. Every call counts a scan.
void addNearbyIPs(THostList& list);
void addNearbyIPs(THostList& list, const std::string& ownip);
// The machines this one talked to on its networks lately, appended where not listed; false when
// the table cannot be read.
bool netNeighbours(THostList& list);
// The servers a browsable network announces. Linux keeps no such list: nothing is added.
void enumServers(THostList& list);
// The fallback search's list: the four builders above in that order on one list.
THostList fallbackHostList();

// The scans so far; its parity picks the waits of the echo and of a probe.
uint32_t scanCount();

} // namespace net
