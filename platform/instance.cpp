#include "platform/instance.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <thread>

#include "platform/forms.h"

namespace platform {
namespace {

constexpr char RAISEREQUEST = 'R';
constexpr int CONNECTTRIES = 10;     // a first instance may be between its lock and its socket
constexpr int CONNECTPAUSEMS = 30;
constexpr int TERMSIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<bool> raiserequested{false};
std::atomic<bool> terminaterequested{false};
std::function<void()> terminatehandler;

// Wakes the message loop of the main thread (a no-op before the events are up).
void wakeloop() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  SDL_PushEvent(&e);
}

// The socket's address: a file in the folder, or an abstract name for a folder too long for one.
socklen_t socketaddress(const std::string& folder, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  const std::string path = folder + "/dezod.sock";
  if (path.size() < sizeof addr.sun_path) {
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
  }
  const std::string name = "dezod-" + std::to_string(std::hash<std::string>{}(path));
  std::memcpy(addr.sun_path + 1, name.data(), name.size());
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
}

class TInstanceClaim {
public:
  ~TInstanceClaim() { release(); }

  // True when this process holds the folder's lock now.
  bool claim(const std::string& folder) {
    if (lockfd >= 0) return true;
    const int fd = ::open((folder + "/dezod.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return true; // no lock file possible: never keep the program from starting
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return false;
    }
    lockfd = fd;
    listen(folder);
    return true;
  }

  void release() {
    if (listenfd >= 0) {
      ::shutdown(listenfd, SHUT_RDWR); // wakes the listener's accept
      if (listener.joinable()) listener.join();
      ::close(listenfd);
      listenfd = -1;
      if (!socketpath.empty()) ::unlink(socketpath.c_str());
    }
    if (lockfd >= 0) {
      ::close(lockfd);
      lockfd = -1;
    }
  }

private:
  void listen(const std::string& folder) {
    sockaddr_un addr;
    const socklen_t len = socketaddress(folder, addr);
    if (addr.sun_path[0]) {
      socketpath = addr.sun_path;
      ::unlink(socketpath.c_str()); // left behind by a crashed instance; we hold the lock now
    }
    listenfd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenfd < 0) return;
    if (::bind(listenfd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(listenfd, 4) != 0) {
      ::close(listenfd);
      listenfd = -1;
      return;
    }
    listener = std::thread([fd = listenfd] { hear(fd); });
  }

  // Every later start that connects asks for the window; nothing else is read from it.
  static void hear(int fd) {
    for (;;) {
      const int peer = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (peer < 0) {
        if (errno == EINTR) continue;
        return;
      }
      char request = 0;
      if (::read(peer, &request, 1) == 1 && request == RAISEREQUEST) {
        raiserequested = true;
        wakeloop();
      }
      ::close(peer);
    }
  }

  int lockfd = -1, listenfd = -1;
  std::string socketpath;
  std::thread listener;
};

TInstanceClaim instanceclaim;

void askrunninginstance(const std::string& folder) {
  sockaddr_un addr;
  const socklen_t len = socketaddress(folder, addr);
  for (int i = 0; i < CONNECTTRIES; ++i) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0) {
      const char request = RAISEREQUEST;
      (void)!::write(fd, &request, 1);
      ::close(fd);
      return;
    }
    ::close(fd);
    ::usleep(CONNECTPAUSEMS * 1000);
  }
}

void waitforsignals(sigset_t set) {
  for (;;) {
    int sig = 0;
    if (::sigwait(&set, &sig) != 0) continue;
    if (terminaterequested.exchange(true)) ::_exit(128 + sig); // asked twice: end now
    wakeloop();
  }
}

} // namespace

bool isalreadyrunning(const std::string& folder) {
  if (instanceclaim.claim(folder)) return false;
  askrunninginstance(folder);
  return true;
}

void releaseinstance() { instanceclaim.release(); }

void setterminatehandler(std::function<void()> handler) {
  static bool started = false;
  terminatehandler = std::move(handler);
  if (started) return;
  started = true;
  sigset_t set;
  sigemptyset(&set);
  for (int sig : TERMSIGNALS) sigaddset(&set, sig);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread(waitforsignals, set).detach();
}

void reportfirstframe() {
  static bool reported = false;
  if (reported) return;
  reported = true;
  const char* fd = std::getenv("DEZOD_FIRSTFRAME_FD");
  if (!fd || !*fd) return;
  const int n = std::atoi(fd);
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  const std::string line = std::to_string(int64_t(t.tv_sec) * 1000000000 + t.tv_nsec) + "\n";
  (void)!::write(n, line.data(), line.size());
  ::close(n);
}

void deliverinstancerequests() {
  if (raiserequested.exchange(false)) {
    if (TForm* form = Application.mainform) {
      form->restore();
      form->bringtofront();
    }
  }
  static bool terminatedelivered = false;
  if (terminaterequested && !terminatedelivered && terminatehandler) {
    terminatedelivered = true;
    terminatehandler();
  }
}

} // namespace platform
