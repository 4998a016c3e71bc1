// dezod-lobbyd: the lobby service for internet play. Players point their settings file's server-list
// address at it (or start the program with "server:host:port"); it keeps rooms and announced games
// in memory and answers the HTTP form on its port and the frame form on port + 1.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include "net/lobbyproto.h"
#include "net/lobbyservice.h"

namespace {

volatile std::sig_atomic_t stopping = 0;
void onsignal(int) { stopping = 1; }

constexpr int STEPMS = 20;
constexpr uint16_t DEFAULTPORT = net::LOBBYDEFAULTPORT;

void usage() {
  std::fprintf(stderr,
    "usage: dezod-lobbyd [--address A] [--public HOST] [--port P] [--type 1|3] [--title T] [--welcome TEXT] [--room NAME]...\n"
    "  listens on A:P (HTTP) and A:P+1 (frames); default 127.0.0.1:%u, type 1 (HTTP); port 0: any free pair;\n"
    "  the server list names HOST (default A) as the lobby's address\n", DEFAULTPORT);
}

bool readargs(int argc, char** argv, net::TLobbyServiceConfig& cfg) {
  bool rooms = false;
  cfg.port = DEFAULTPORT;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (i + 1 >= argc) return false;
    const std::string v = argv[++i];
    if (a == "--address") cfg.address = v;
    else if (a == "--public") cfg.publicname = v;
    else if (a == "--port") cfg.port = static_cast<uint16_t>(std::strtoul(v.c_str(), nullptr, 10));
    else if (a == "--type" && (v == "1" || v == "3")) cfg.type = v[0] - '0';
    else if (a == "--title") cfg.title = v;
    else if (a == "--welcome") cfg.welcome = v;
    else if (a == "--room") { if (!rooms) cfg.rooms.clear(); rooms = true; cfg.rooms.push_back(v); }
    else return false;
  }
  return cfg.port < 65535; // 0: a free pair of ports, named on the first line
}

} // namespace

int main(int argc, char** argv) {
  net::TLobbyServiceConfig cfg;
  if (!readargs(argc, argv, cfg)) { usage(); return 2; }
  net::TLobbyService service(cfg);
  if (!service.start()) { std::fprintf(stderr, "dezod-lobbyd: %s\n", service.lasterror.c_str()); return 1; }
  std::signal(SIGINT, onsignal);
  std::signal(SIGTERM, onsignal);
  std::printf("dezod-lobbyd: %s:%u (HTTP), %s:%u (frames), type %d\n", cfg.address.c_str(), service.port(),
              cfg.address.c_str(), service.port() + 1u, cfg.type);
  std::fflush(stdout);
  while (!stopping) service.step(STEPMS);
  return 0;
}
