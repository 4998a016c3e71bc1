/*
 * Plays music and narration on a worker thread that creates, drives and destroys the player. The
 * public calls only enter wishes into a shared request record under the lock and wake the worker.
 * Each round of run() takes out at most one request, carries it out without the lock, lets watch()
 * look for the end of a range or track, and then refreshes the position, length and playing state.
 * stop() ends the loop and joins the thread.
 */
#include "controller/musicworker.h"

#include <chrono>

#include "controller/soundfiles.h"
#include "platform/audio.h"
#include "platform/files.h"

namespace controller {

namespace {

constexpr int32_t TUTORIAL_POLL_MS = 30, MUSIC_POLL_MS = 100;
constexpr int32_t MUSIC_SET = 1, FIRST_TRACK = 1, MAX_TRACK = 9;
constexpr double PER_MILLE = 1000;

// A negative volume means no request, while 0 is a real one. Serves both the shared record and the
// worker's single request.
bool anypending(const auto& r) {
  return r.terminate || r.nexttrack || r.pause || r.resume || r.close || r.volume >= 0 || r.playA.pending ||
         r.playB.pending;
}

} // namespace

// The thread starts in the body, when all members are initialised, because run() uses them at
// once.
TMPThread::TMPThread(const std::string& folder) : root(folder) {
  worker = std::thread([this] { run(); });
}

TMPThread::~TMPThread() { stop(); }

// Can be called again, as the destructor does, since a joined thread is no longer joinable. It
// must not be called on the worker, which cannot join itself.
void TMPThread::stop() {
  post([](TRequests& r) { r.terminate = true; });
  if (worker.joinable()) worker.join();
}

// change runs with the lock held, so it must not call post() or currentfile(), which take the same
// non-recursive mutex.
void TMPThread::post(const std::function<void(TRequests&)>& change) {
  {
    std::lock_guard<std::mutex> g(lock);
    change(requests);
  }
  wake.notify_one();
}

// There is one place per kind of request, so a newer one replaces an older one not yet taken.
// start and end are thousandths of the file's length.
void TMPThread::setplayA(const std::string& name, int32_t start, int32_t end, bool reopen) {
  post([&](TRequests& r) { r.playA = {true, name, start, end, reopen}; });
}
void TMPThread::setplayB(const std::string& name, int32_t start, int32_t end, bool reopen) {
  post([&](TRequests& r) { r.playB = {true, name, start, end, reopen}; });
}
void TMPThread::nexttrackreq(const std::string& set) {
  post([&](TRequests& r) {
    r.nexttrack = true;
    r.set = set;
  });
}
// Pause and resume cancel each other, so the later call wins; with both set, handleone would serve
// resume first whatever the order of the calls.
void TMPThread::pausereq() {
  post([](TRequests& r) {
    r.pause = true;
    r.resume = false;
  });
}
void TMPThread::resumereq() {
  post([](TRequests& r) {
    r.resume = true;
    r.pause = false;
  });
}
void TMPThread::volumereq(int32_t v) {
  // The clamp also keeps a negative value from reading as "no request": -5 becomes 0.
  post([v](TRequests& r) { r.volume = v < 0 ? 0 : v > 1000 ? 1000 : v; });
}
void TMPThread::closereq() {
  post([](TRequests& r) { r.close = true; });
}

std::string TMPThread::currentfile() const {
  std::lock_guard<std::mutex> g(lock);
  return playingpath;
}

void TMPThread::setfile(const std::string& path) {
  std::lock_guard<std::mutex> g(lock);
  playingpath = path;
}

std::string TMPThread::musicfilename(const std::string& folder, int32_t set, int32_t track) {
  return folder + "/" + std::to_string(set) + std::to_string(track) + ".ogg";
}

// "Gemischt" plays the tracks in turn; "Musiktitel n" stays on track n while it exists.
int32_t TMPThread::nexttrackof(const std::string& folder, const std::string& set, int32_t current) {
  // "13" chooses track 3, or track 1 when that file is absent. Any other text moves on by one and
  // returns to 1 after track 9 or at the first gap in the numbering.
  if (set.size() == 2 && set[0] == '1' && set[1] >= '1' && set[1] <= '9') {
    const int32_t chosen = set[1] - '0';
    return platform::fileexists(musicfilename(folder, MUSIC_SET, chosen)) ? chosen : FIRST_TRACK;
  }
  const int32_t next = current + 1;
  return next <= MAX_TRACK && platform::fileexists(musicfilename(folder, MUSIC_SET, next)) ? next : FIRST_TRACK;
}

void TMPThread::run() {
  const bool device = platform::audioopen();
  player = std::make_unique<platform::TMusicPlayer>();
  for (;;) {
    TRequests one;
    {
      std::unique_lock<std::mutex> g(lock);
      const auto poll = std::chrono::milliseconds(tutorialmode ? TUTORIAL_POLL_MS : MUSIC_POLL_MS);
      // The condition is tested before sleeping, so requests left over from the last round are
      // served without delay. The timeout lets watch() run regularly even when nobody asks for
      // anything.
      wake.wait_for(g, poll, [this] { return anypending(requests); });
      // Termination goes before all other requests; whatever is still pending is dropped.
      if (requests.terminate) break;
      if (anypending(requests)) handleone(one);
    }
    if (anypending(one)) {
      // Carry out outside the lock: opening a file may take a while.
      if (one.resume && player->paused()) {
        watchend = true;
        player->resume();
      }
      if (one.pause) player->pause();
      if (one.volume >= 0) {
        player->setvolume(one.volume);
        currentvolume = one.volume;
      }
      if (one.playB.pending) startmusicfile(one.playB);
      if (one.playA.pending) startmusicfile(one.playA);
      if (one.nexttrack) nexttrack(one.set);
      if (one.close) {
        // Clearing watchend keeps the closing from counting as a track's end. closed then holds
        // back music until nexttrack() finds a file to play; narration is still let through.
        player->close();
        watchend = false;
        setfile("");
        closed = true;
      }
      ++handledcount;
    }
    watch();
    position = player->positionms();
    length = player->lengthms();
    playingnow = player->playing();
  }
  // The player closes here, on its own thread, before the worker ends.
  player.reset();
  playingnow = false;
  if (device) platform::audioclose();
  platform::endsoundthread();
}

// Moves the most urgent request out of the shared record (called under the lock).
bool TMPThread::handleone(TRequests& one) {
  TRequests& r = requests;
  // The order of the tests is the priority. Swapping with the fresh record takes the request and
  // clears the shared entry in one step.
  if (r.resume) std::swap(one.resume, r.resume);
  else if (r.pause) std::swap(one.pause, r.pause);
  else if (r.volume >= 0) std::swap(one.volume, r.volume);
  else if (r.playB.pending) std::swap(one.playB, r.playB);
  else if (r.playA.pending) std::swap(one.playA, r.playA);
  else if (r.nexttrack) {
    std::swap(one.nexttrack, r.nexttrack);
    // The set is copied and stays in the shared record, because watch() asks for the next track
    // without naming a set.
    one.set = r.set;
  } else if (r.close) std::swap(one.close, r.close);
  else return false;
  return true;
}

// The end of a range pauses the player; the end of a music track starts the next one.
void TMPThread::watch() {
  if (!watchend || !player->isopen()) return;
  // endms 0 means no range end. Pausing keeps the file open, so startmusicfile can go on from this
  // place.
  if (player->playing() && endms > 0 && player->positionms() >= endms) player->pause();
  if (player->playing() || player->paused()) return;
  // Reached only when playback has stopped by itself; clearing the flag makes one end count once.
  watchend = false;
  if (musiclevel > 0 && !closed && !tutorialnarration) {
    std::lock_guard<std::mutex> g(lock);
    requests.nexttrack = true;
  }
}

bool TMPThread::openandplay(const std::string& path, double startpermille, double endpermille) {
  if (!player->open(path)) return false;
  const double length = player->lengthms();
  // With a length of 200000 ms, start 250 and end 500 play from 50000 to 100000 ms; an end of 1000
  // sets endms to 0 and the file runs out.
  endms = endpermille < PER_MILLE ? length / PER_MILLE * endpermille : 0;
  if (!player->play(length / PER_MILLE * startpermille)) return false;
  setfile(path);
  watchend = true;
  return true;
}

void TMPThread::nexttrack(const std::string& set) {
  currenttrack = nexttrackof(root, set, currenttrack);
  const std::string path = musicfilename(root, MUSIC_SET, currenttrack);
  if (!platform::fileexists(path)) {
    reportsoundfile(path, "missing music file");
    return;
  }
  busy = true;
  closed = false;
  if (!openandplay(path, 0, PER_MILLE)) reportsoundfile(path, "the music file cannot be played");
  busy = false;
}

void TMPThread::startmusicfile(const TPlayRequest& p) {
  if (!(tutorialnarration || (musiclevel >= 1 && !closed))) return;
  busy = true;
  std::string path = root + "/" + p.name + ".ogg";
  if (!platform::fileexists(path)) path = root + "/" + p.name + ".mp3";
  const bool same = path == currentfile() && player->isopen();
  // The same file, paused and without reopen, continues where it stands: only the range end moves
  // and p.start is not used.
  if (same && !p.reopen && player->paused()) {
    const double length = player->lengthms();
    endms = p.end < PER_MILLE ? length / PER_MILLE * p.end : 0;
    watchend = true;
    player->resume();
  } else if (!openandplay(path, p.start, p.end)) {
    reportsoundfile(path, "the narration file cannot be played");
  }
  busy = false;
}

} // namespace controller
