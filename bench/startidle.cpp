// The program as a user starts it, against a bare SDL2 OpenGL window started the same way (this
// benchmark re-run with "--bare-window"): exec to the first presented main-loop frame, and the
// CPU time (from /proc/PID/stat) that each uses over 10 s of rest afterwards, the window presenting
// at 60 Hz. Both run on SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise.
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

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

struct TChild {
  pid_t pid = -1;
  int64_t started = 0, firstframe = 0;
  std::string home;

  // Starts the program (or the bare window) and waits for its first frame.
  bool start(bool program, const std::string& userfolder) {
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

void startup(benchmark::State& state, bool program) {
  TUserFolder user;
  {
    TChild warm; // the first start writes the caches
    warm.start(program, user.path);
  }
  for (auto _ : state) {
    TChild c;
    if (!c.start(program, user.path)) {
      state.SkipWithError("the child did not show a frame");
      return;
    }
    state.SetIterationTime(double(c.firstframe - c.started) / 1e9);
  }
}

void idle(benchmark::State& state, bool program) {
  TUserFolder user;
  for (auto _ : state) {
    TChild c;
    if (!c.start(program, user.path)) {
      state.SkipWithError("the child did not show a frame");
      return;
    }
    ::sleep(3); // the start-up settles
    const double a = c.cpuseconds();
    const int64_t t0 = nowns();
    ::sleep(10);
    const double b = c.cpuseconds();
    const double seconds = double(nowns() - t0) / 1e9;
    state.SetIterationTime(seconds);
    state.counters["cores"] = (b - a) / seconds;
  }
}

void BM_StartBareWindow(benchmark::State& s) { startup(s, false); }
void BM_StartProgram(benchmark::State& s) { startup(s, true); }
void BM_IdleBareWindow(benchmark::State& s) { idle(s, false); }
void BM_IdleProgram(benchmark::State& s) { idle(s, true); }

} // namespace

BENCHMARK(BM_StartBareWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartProgram)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleBareWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleProgram)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  selfpath = argv[0];
  if (argc > 1 && std::strcmp(argv[1], "--bare-window") == 0) return barewindow();
  if (selfpath.find('/') == std::string::npos) selfpath = "./" + selfpath;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
