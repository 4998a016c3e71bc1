/*
 * Builds one list of hosts to probe by passing it through several builders that each append or
 * filter in place. The list order is the probing order, so neighbours come ahead of guessed
 * addresses. The overloads without an address take the own one from the platform.
 */
#include "net/discoveryhosts.h"

#include <algorithm>

#include "platform/lannames.h"

namespace net {

namespace {

constexpr int NEARBY = 32;
constexpr int LASTBYTE = 255;
uint32_t scans = 0;

bool startsdigit(const std::string& s) { return !s.empty() && s[0] >= '0' && s[0] <= '9'; }

int wrapped(int v) {
  if (v <= 0) return v + LASTBYTE;
  if (v > LASTBYTE) return v - LASTBYTE;
  return v;
}

} // namespace

bool listHas(const THostList& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

void cleanHostList(THostList& list) { cleanHostList(list, platform::getLocalIP()); }

void cleanHostList(THostList& list, const std::string& ownip) {
  // An entry that starts with a digit is taken as an address already; a name that does not resolve
  // stays as it is.
  for (std::string& entry : list) {
    if (startsdigit(entry)) continue;
    if (entry.rfind("\\\\", 0) == 0) entry.erase(0, 2);
    const std::string ip = platform::hostToIPText(entry);
    if (!ip.empty()) entry = ip;
  }
  std::erase_if(list, [&](const std::string& e) { return e.empty() || e == ownip; });
}

void addNearbyIPs(THostList& list) { addNearbyIPs(list, platform::getLocalIP()); }

void addNearbyIPs(THostList& list, const std::string& ownip) {
  ++scans;
  const size_t dot = ownip.rfind('.');
  if (dot == std::string::npos) return;
  const std::string prefix = ownip.substr(0, dot + 1);
  int v = 0;
  for (char c : ownip.substr(dot + 1)) v = c >= '0' && c <= '9' && v < 1000 ? v * 10 + (c - '0') : v;
  const size_t at = list.size();
  // Inserting the farthest first at one fixed place pushes it back behind the nearer ones: for a
  // last byte of 10 the result starts 9, 11, 8, 12.
  for (int d = NEARBY; d >= 1; --d)
    for (int n : {v + d, v - d}) {
      const std::string candidate = prefix + std::to_string(wrapped(n));
      if (candidate != ownip && !listHas(list, candidate)) list.insert(list.begin() + std::ptrdiff_t(at), candidate);
    }
}

bool netNeighbours(THostList& list) {
  const auto found = platform::neighbourAddresses();
  if (!found) return false;
  for (const std::string& ip : *found)
    if (!listHas(list, ip)) list.push_back(ip);
  return true;
}

void enumServers(THostList&) {}

THostList fallbackHostList() {
  THostList list;
  enumServers(list);
  netNeighbours(list);
  // Cleaning comes before the nearby addresses because their duplicate test compares text and
  // would miss a neighbour still listed by name.
  cleanHostList(list);
  addNearbyIPs(list);
  return list;
}

uint32_t scanCount() { return scans; }

} // namespace net
