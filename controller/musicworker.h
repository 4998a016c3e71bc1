// The music and narration worker: a thread of its own that owns the music player, so that opening
// and decoding long files never holds up a frame. The main thread only posts requests.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform {
class TMusicPlayer;
}

namespace controller {

// The music set that "Musiktitel" names: "xx" mixes the tracks, "1n" plays track n.
constexpr const char* MIXED_SET = "xx";

class TMPThread {
public:
  // folder: the music folder without a trailing "/".
  explicit TMPThread(const std::string& folder);
  ~TMPThread(); // stops and joins the worker; the player closes on the worker before it ends
  TMPThread(const TMPThread&) = delete;
  TMPThread& operator=(const TMPThread&) = delete;

  // Requests (main thread). start and end are per mille of the file's length.
  void setplayA(const std::string& name, int32_t start, int32_t end, bool reopen);
  void setplayB(const std::string& name, int32_t start, int32_t end, bool reopen);
  void nexttrackreq(const std::string& set);
  void pausereq();
  void resumereq();
  void volumereq(int32_t v); // 0..1000
  void closereq();
  // What the worker needs to know of the main thread's state.
  void setmusiclevel(int32_t level) { musiclevel = level; }
  void settutorial(bool running, bool narration) {
    tutorialmode = running;
    tutorialnarration = narration;
  }
  void stop();

  // What the worker reports (any thread).
  bool musicclosed() const { return closed; }
  bool musicbusy() const { return busy; }
  bool isplaying() const { return playingnow; }
  int32_t track() const { return currenttrack; }
  int32_t volume() const { return currentvolume; }
  double positionms() const { return position; }
  double lengthms() const { return length; }
  std::string currentfile() const;
  // Requests handled since the start (tests wait for it instead of sleeping blindly).
  uint32_t handled() const { return handledcount; }

  // The file of set s and track t, and the next track after current (track files that exist).
  static std::string musicfilename(const std::string& folder, int32_t set, int32_t track);
  static int32_t nexttrackof(const std::string& folder, const std::string& set, int32_t current);

private:
  struct TPlayRequest {
    bool pending = false;
    std::string name;
    int32_t start = 0, end = 1000;
    bool reopen = false;
  };
  // Everything the main thread posts, under lock.
  struct TRequests {
    bool nexttrack = false, pause = false, resume = false, close = false, terminate = false;
    std::string set = MIXED_SET;
    int32_t volume = -1;
    TPlayRequest playA, playB;
  };

  void post(const std::function<void(TRequests&)>& change);
  void run();
  bool handleone(TRequests& r);
  void nexttrack(const std::string& set);
  void startmusicfile(const TPlayRequest& p);
  bool openandplay(const std::string& path, double startpermille, double endpermille);
  void watch();
  void setfile(const std::string& path);

  std::string root;
  mutable std::mutex lock;
  std::condition_variable wake;
  TRequests requests;     // under lock
  std::string playingpath; // under lock
  std::atomic<int32_t> musiclevel{0}, currenttrack{1}, currentvolume{-1};
  std::atomic<bool> tutorialmode{false}, tutorialnarration{false};
  std::atomic<bool> closed{false}, busy{false}, playingnow{false};
  std::atomic<uint32_t> handledcount{0};
  std::atomic<double> position{0}, length{0};
  // Worker only.
  std::unique_ptr<platform::TMusicPlayer> player;
  bool watchend = false;
  double endms = 0;
  std::thread worker;
};

} // namespace controller
