// Names and addresses of the machines on the local network, and the ICMP echo.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

constexpr size_t HOSTNAMEMAX = 64;

// The own IPv4 address: the host name's last address, or, where the name resolves only to the
// loopback or not at all, the first address of an interface that is up; empty when there is none.
std::string getLocalIP();
// The IPv4 text of a host name (its last address), empty when unknown.
std::string hostToIPText(const std::string& name);
// The name of an IPv4 text address, empty when unknown.
std::string ipToHostName(const std::string& ip);
// The address of a name or dotted address, the first one listed; nothing when unknown.
std::optional<uint32_t> hostToIP(const std::string& name);
// The addresses the machine talked to on its local networks lately (the neighbour table); nothing
// when the table cannot be read.
std::optional<std::vector<std::string>> neighbourAddresses();

enum class TEcho : uint8_t { reply, noreply, unavailable };
// One ICMP echo to the host, waiting up to ms for the reply; pump runs between slices of the wait
// so the frames go on. unavailable: this machine lets the program send no echo.
TEcho pingHost(const std::string& name, uint32_t ms, const std::function<void()>& pump);

} // namespace platform
