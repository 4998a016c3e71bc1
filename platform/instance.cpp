#include "platform/instance.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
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
constexpr int REQUESTWAITMS = 500;   // a later start sends its request at once; a silent peer is dropped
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

// A folder of this user's alone for the socket of a user folder whose path is too long for one:
// the session's runtime folder, else one made in /tmp and checked to be ours and closed to others.
std::string privatefolder() {
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run == '/') return run;
  const std::string dir = "/tmp/dezod-" + std::to_string(::getuid());
  ::mkdir(dir.c_str(), 0700);
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0)
    return {};
  return dir;
}

// The socket's file: in the user folder, or for a folder too long for that under a name made from
// its path in a private folder. False when neither fits.
bool socketaddress(const std::string& folder, sockaddr_un& addr, socklen_t& len) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  std::string path = folder + "/dezod.sock";
  if (path.size() >= sizeof addr.sun_path) {
    const std::string dir = privatefolder();
    if (dir.empty()) return false;
    path = dir + "/dezod-" + std::to_string(std::hash<std::string>{}(folder + "/dezod.sock")) + ".sock";
    if (path.size() >= sizeof addr.sun_path) return false;
  }
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
  return true;
}

// The peer runs as this user.
bool ownpeer(int peer) {
  ucred cred{};
  socklen_t n = sizeof cred;
  return ::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &cred, &n) == 0 && cred.uid == ::getuid();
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
      (void)!::write(stopfds[1], "x", 1); // wakes the listener wherever it waits
      if (listener.joinable()) listener.join();
      ::close(listenfd);
      listenfd = -1;
      for (int& fd : stopfds) ::close(fd), fd = -1;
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
    socklen_t len = 0;
    if (!socketaddress(folder, addr, len) || ::pipe2(stopfds, O_CLOEXEC) != 0) return;
    socketpath = addr.sun_path;
    ::unlink(socketpath.c_str()); // left behind by a crashed instance; we hold the lock now
    listenfd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const bool bound = listenfd >= 0 && ::bind(listenfd, reinterpret_cast<sockaddr*>(&addr), len) == 0;
    // Only the user may connect; the peer's credentials are checked all the same.
    if (!bound || ::chmod(socketpath.c_str(), 0600) != 0 || ::listen(listenfd, 4) != 0) {
      if (listenfd >= 0) ::close(listenfd);
      listenfd = -1;
      for (int& fd : stopfds) ::close(fd), fd = -1;
      if (bound) ::unlink(socketpath.c_str());
      socketpath.clear();
      return;
    }
    listener = std::thread([fd = listenfd, stop = stopfds[0]] { hear(fd, stop); });
  }

  // Waits for fd to be readable, at most ms (-1: without end); false when the stop came or time ran out.
  static bool await(int fd, int stop, int ms) {
    pollfd p[2] = {{fd, POLLIN, 0}, {stop, POLLIN, 0}};
    for (;;) {
      const int n = ::poll(p, 2, ms);
      if (n < 0 && errno == EINTR) continue;
      return n > 0 && (p[1].revents & POLLIN) == 0 && p[0].revents != 0;
    }
  }

  // Every later start of this user that connects asks for the window with one byte; nothing else is
  // read, and a peer that stays silent is dropped after a moment.
  static void hear(int fd, int stop) {
    while (await(fd, stop, -1)) {
      const int peer = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (peer < 0) continue;
      char request = 0;
      if (ownpeer(peer) && await(peer, stop, REQUESTWAITMS) && ::read(peer, &request, 1) == 1 &&
          request == RAISEREQUEST) {
        raiserequested = true;
        wakeloop();
      }
      ::close(peer);
    }
  }

  int lockfd = -1, listenfd = -1;
  int stopfds[2] = {-1, -1};
  std::string socketpath;
  std::thread listener;
};

TInstanceClaim instanceclaim;

void askrunninginstance(const std::string& folder) {
  sockaddr_un addr;
  socklen_t len = 0;
  if (!socketaddress(folder, addr, len)) return;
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
