// Start-up time: from exec to the first frame of the main loop on the screen, paired in each
// iteration with a bare SDL2 program that only opens a GL window and presents once. The counter
// "ratio" is the program's time over the bare window's (within 2 is the goal): a start that finds
// the decoded pictures of the start before it in textures.cache, and a cold one that decodes them
// all (the cache deleted before each start).
#include <benchmark/benchmark.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int FIRSTFRAMEWAITMS = 30000;

// Seconds from exec until the program reports its first presented frame; negative when it never does.
double timetofirstframe(const char* exe, const std::string& userfolder) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("APPDATA", userfolder.c_str(), 1);
    ::setenv("DEZOD_FIRSTFRAME_FD", std::to_string(fds[1]).c_str(), 1);
    ::execl(exe, exe, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  pollfd p{fds[0], POLLIN, 0};
  char frame = 0;
  const bool got = ::poll(&p, 1, FIRSTFRAMEWAITMS) == 1 && ::read(fds[0], &frame, 1) == 1;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ::close(fds[0]);
  ::kill(pid, SIGKILL); // the measure ends here; the next start must cope with what is left
  ::waitpid(pid, nullptr, 0);
  return got ? seconds : -1;
}

void startups(benchmark::State& state, bool cold) {
  const std::string folder = (std::filesystem::temp_directory_path() / ("dezodbench-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(folder);
  // The first start writes the user's files and caches; the measured ones are the starts after it.
  timetofirstframe(DEZOD_EXE, folder);
  double program = 0, bare = 0;
  const std::string cache = folder + "/VOVARER272/textures.cache";
  for (auto _ : state) {
    if (cold) std::filesystem::remove(cache);
    const double b = timetofirstframe(BAREWINDOW_EXE, folder);
    const double t = timetofirstframe(DEZOD_EXE, folder);
    if (t < 0 || b < 0) {
      state.SkipWithError("a start showed no frame");
      break;
    }
    state.SetIterationTime(t);
    program += t;
    bare += b;
  }
  const double n = static_cast<double>(state.iterations());
  if (n > 0 && bare > 0) {
    state.counters["program_ms"] = program / n * 1000;
    state.counters["bare_ms"] = bare / n * 1000;
    state.counters["ratio"] = program / bare;
  }
  std::filesystem::remove_all(folder);
}

void BM_StartupToFirstFrame(benchmark::State& s) { startups(s, false); }
void BM_StartupToFirstFrameWithoutTexturesCache(benchmark::State& s) { startups(s, true); }
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToFirstFrameWithoutTexturesCache)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
