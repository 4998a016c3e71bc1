// The lobby service program (build/dezod-lobbyd) on the loopback address, on a pair of ports of the
// system's choice, for as long as the object lives.
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

class TLobbydProcess {
public:
  // Further arguments of the service, such as "--title" and its text.
  explicit TLobbydProcess(std::vector<std::string> args = {}) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    args.insert(args.begin(), {DEZOD_LOBBYD_EXE, "--port", "0"});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid = ::fork();
    if (pid == 0) {
      ::dup2(fds[1], 1);
      ::close(fds[0]);
      ::execv(DEZOD_LOBBYD_EXE, argv.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    FILE* f = ::fdopen(fds[0], "r");
    char line[256] = {};
    unsigned p = 0; // "dezod-lobbyd: ADDRESS:PORT (HTTP), ..."
    if (f && std::fgets(line, sizeof line, f) && std::sscanf(line, "dezod-lobbyd: %*[^:]:%u", &p) == 1) port = uint16_t(p);
    if (f) std::fclose(f);
  }
  ~TLobbydProcess() {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
  }
  TLobbydProcess(const TLobbydProcess&) = delete;
  TLobbydProcess& operator=(const TLobbydProcess&) = delete;
  // The server-list address the program's settings name.
  std::string listurl() const { return "http://127.0.0.1:" + std::to_string(port) + "/serverlist/romme/server.php"; }
  uint16_t port = 0; // 0 when the service did not start

private:
  pid_t pid = -1;
};

} // namespace testsupport
