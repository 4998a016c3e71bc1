// The program as a user starts it, against a bare SDL2 OpenGL window started the same way (this
// benchmark re-run with "--bare-window"): exec to the first presented main-loop frame, and the
// CPU time (from /proc/PID/stat) that each uses over 10 s afterwards, the bare window presenting at
// 60 Hz. The program is measured twice: at a Dezod table waiting for the player's move, where
// nothing moves, and at the main menu, whose flying cards move for ever. Both run on SDL's
// offscreen driver unless SDL_VIDEODRIVER says otherwise. The program's runs start a bare window
// beside them and measure it over the same seconds: "ratio" is the program's cores over the bare
// window's, "rss_ratio" its resident memory at the end over the bare window's (within 2 is the
// goal of both).
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::string selfpath;

int64_t nowns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The reference: a GL window that clears and presents at 60 Hz; the first present is reported.
int barewindow() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (!w || !SDL_GL_CreateContext(w)) return 1;
  const char* fd = std::getenv("DEZOD_FIRSTFRAME_FD");
  for (bool first = true;; first = false) {
    const uint32_t start = SDL_GetTicks();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glClearColor(0.2f, 0.2f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(w);
    if (first && fd) {
      const std::string line = std::to_string(nowns()) + "\n";
      if (::write(std::atoi(fd), line.data(), line.size()) < 0) return 1;
    }
    const uint32_t spent = SDL_GetTicks() - start;
    if (spent < 16) SDL_Delay(16 - spent);
  }
}

// The user folder of the runs: made once, so that the program starts as it does for a user who
// has started it before (its caches exist).
struct TUserFolder {
  std::string path;
  TUserFolder() {
    char tmpl[] = "/tmp/benchstartXXXXXX";
    if (::mkdtemp(tmpl)) path = tmpl;
  }
  ~TUserFolder() {
    if (!path.empty()) std::system(("rm -rf '" + path + "'").c_str());
  }
};

enum class TRun { Bare, Menu, Table };

// The test switches that deal a seeded Dezod game from the menu and log the prompts to the player.
constexpr const char* TABLELOG = "/table.log";
constexpr uint32_t TABLESEED = 7;

struct TChild {
  pid_t pid = -1;
  int64_t started = 0, firstframe = 0;
  std::string home;

  // Starts the program (or the bare window) and waits for its first frame.
  bool start(TRun run, const std::string& userfolder) {
    const bool program = run != TRun::Bare;
    home = userfolder;
    int p[2];
    if (::pipe(p) != 0) return false;
    started = nowns();
    pid = ::fork();
    if (pid == 0) {
      ::close(p[0]);
      ::setenv("DEZOD_FIRSTFRAME_FD", std::to_string(p[1]).c_str(), 1);
      ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
      ::setenv("HOME", home.c_str(), 1);
      ::setenv("APPDATA", home.c_str(), 1);
      if (run == TRun::Table) {
        ::setenv("DEZOD_TESTDEAL", "1", 1);
        ::setenv("DEZOD_TESTSEED", std::to_string(TABLESEED).c_str(), 1);
        ::setenv("DEZOD_TESTLOG", (home + TABLELOG).c_str(), 1);
      }
      const std::string dir = selfpath.substr(0, selfpath.find_last_of('/'));
      const std::string exe = program ? dir + "/dezod" : selfpath;
      if (program) ::execl(exe.c_str(), exe.c_str(), nullptr);
      else ::execl(exe.c_str(), exe.c_str(), "--bare-window", nullptr);
      ::_exit(127);
    }
    ::close(p[1]);
    char buf[64] = {};
    const ssize_t n = ::read(p[0], buf, sizeof buf - 1);
    ::close(p[0]);
    if (n <= 0) return false;
    firstframe = std::strtoll(buf, nullptr, 10);
    return true;
  }
  // The lines "prompt ..." the program has logged: each is a prompt to the player.
  int prompts() const {
    std::ifstream f(home + TABLELOG);
    int n = 0;
    for (std::string line; std::getline(f, line);) n += line.rfind("prompt ", 0) == 0;
    return n;
  }
  // Waits up to 60 s for the first prompt to the player.
  bool waitprompt() const {
    for (int i = 0; i < 600; ++i) {
      if (prompts() > 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  // The resident memory in MB (VmRSS of /proc/PID/status).
  double residentmb() const {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(f, line);)
      if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024;
    return 0;
  }
  // utime + stime in seconds.
  double cpuseconds() const {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const size_t close = all.rfind(')');
    if (close == std::string::npos) return 0;
    std::string rest = all.substr(close + 2);
    long long v[15] = {};
    char state = 0;
    std::sscanf(rest.c_str(), "%c %lld %lld %lld %lld %lld %lld %lld %lld %lld %lld %lld %lld", &state, &v[0], &v[1],
                &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]);
    return double(v[10] + v[11]) / double(sysconf(_SC_CLK_TCK)); // fields 14 and 15
  }
  ~TChild() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
};

void startup(benchmark::State& state, TRun run) {
  TUserFolder user;
  {
    TChild warm; // the first start writes the caches
    warm.start(run, user.path);
  }
  for (auto _ : state) {
    TChild c;
    if (!c.start(run, user.path)) {
      state.SkipWithError("the child did not show a frame");
      return;
    }
    state.SetIterationTime(double(c.firstframe - c.started) / 1e9);
  }
}

void idle(benchmark::State& state, TRun run) {
  TUserFolder user, bareuser;
  {
    TChild warm; // the first start writes the caches
    warm.start(run, user.path);
  }
  for (auto _ : state) {
    TChild c, bare;
    const bool paired = run != TRun::Bare;
    if (!c.start(run, user.path) || (paired && !bare.start(TRun::Bare, bareuser.path))) {
      state.SkipWithError("the child did not show a frame");
      return;
    }
    if (run == TRun::Table && !c.waitprompt()) {
      state.SkipWithError("no prompt to the player at the table");
      return;
    }
    ::sleep(3); // the start-up (or the deal's last flights) settles
    const int prompts = c.prompts();
    const double a = c.cpuseconds(), barea = paired ? bare.cpuseconds() : 0;
    const int64_t t0 = nowns();
    ::sleep(10);
    const double b = c.cpuseconds(), bareb = paired ? bare.cpuseconds() : 0;
    const double seconds = double(nowns() - t0) / 1e9;
    state.SetIterationTime(seconds);
    state.counters["cores"] = (b - a) / seconds;
    state.counters["rss_mb"] = c.residentmb();
    if (paired) {
      const double barecores = (bareb - barea) / seconds, baremb = bare.residentmb();
      state.counters["bare_cores"] = barecores;
      state.counters["bare_rss_mb"] = baremb;
      if (barecores > 0) state.counters["ratio"] = (b - a) / seconds / barecores;
      if (baremb > 0) state.counters["rss_ratio"] = c.residentmb() / baremb;
    }
    if (run == TRun::Table && c.prompts() != prompts) state.SkipWithError("the table did not wait for the player");
  }
}

void BM_StartBareWindow(benchmark::State& s) { startup(s, TRun::Bare); }
void BM_StartProgram(benchmark::State& s) { startup(s, TRun::Menu); }
void BM_IdleBareWindow(benchmark::State& s) { idle(s, TRun::Bare); }
void BM_IdleProgramAtTheTable(benchmark::State& s) { idle(s, TRun::Table); }
void BM_IdleProgramAtTheMenuFlyingCards(benchmark::State& s) { idle(s, TRun::Menu); }

} // namespace

BENCHMARK(BM_StartBareWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartProgram)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleBareWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleProgramAtTheTable)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleProgramAtTheMenuFlyingCards)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  selfpath = argv[0];
  if (argc > 1 && std::strcmp(argv[1], "--bare-window") == 0) return barewindow();
  if (selfpath.find('/') == std::string::npos) selfpath = "./" + selfpath;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
