// The single-instance claim: a silent peer never holds the program up, and the socket is the
// user's alone, also for a user folder whose path is too long for a socket file there.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/instance.h"
#include "support/testsupport.h"

namespace {

// A client that connects to the socket file and says nothing; -1 when it cannot connect.
int silentpeer(const std::string& socketfile) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, socketfile.c_str(), sizeof addr.sun_path - 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

double secondsto(const std::function<void()>& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace

TEST(Instance, ASilentPeerNeverKeepsTheProgramFromEnding) {
  testsupport::TempDir dir;
  ASSERT_FALSE(platform::isalreadyrunning(dir.path()));
  const std::string sock = dir.path() + "/dezod.sock";
  struct stat st {};
  ASSERT_EQ(::stat(sock.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "only the user may connect";
  const int peer = silentpeer(sock);
  ASSERT_GE(peer, 0);
  ::usleep(50 * 1000); // the listener has taken the peer and waits for its request
  EXPECT_LT(secondsto(platform::releaseinstance), 0.3);
  EXPECT_FALSE(std::filesystem::exists(sock));
  ::close(peer);
}

TEST(Instance, ALongFolderGetsASocketFileOfTheUsersOwn) {
  testsupport::TempDir dir;
  const std::string folder = dir.path() + "/" + std::string(120, 'v');
  std::filesystem::create_directories(folder);
  ASSERT_FALSE(platform::isalreadyrunning(folder));
  // The socket is a file, never an abstract name: it lies in a folder closed to every other user.
  std::string socketfile;
  const char* run = std::getenv("XDG_RUNTIME_DIR");
  for (const std::string& base : {std::string(run ? run : ""), "/tmp/dezod-" + std::to_string(::getuid())}) {
    if (base.empty() || !std::filesystem::is_directory(base)) continue;
    for (const auto& e : std::filesystem::directory_iterator(base))
      if (e.path().filename().string().rfind("dezod-", 0) == 0 && e.is_socket()) socketfile = e.path().string();
    if (!socketfile.empty()) break;
  }
  ASSERT_FALSE(socketfile.empty());
  struct stat st {};
  ASSERT_EQ(::stat(socketfile.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const int peer = silentpeer(socketfile);
  EXPECT_GE(peer, 0);
  EXPECT_LT(secondsto(platform::releaseinstance), 0.3);
  EXPECT_FALSE(std::filesystem::exists(socketfile));
  ::close(peer);
}
