#include "platform/audio.h"

#include <SDL.h>
#include <SDL_loadso.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// The mixer library with its codecs is loaded when the device first opens: linked to the program,
// its dozen libraries would be mapped and relocated before the first frame.
constexpr const char* MIXER_LIBRARY = "libSDL2_mixer-2.0.so.0";

#define MIXER_FUNCTIONS(X)                                                                                             \
  X(Mix_OpenAudio) X(Mix_Init) X(Mix_QuerySpec) X(Mix_AllocateChannels) X(Mix_QuickLoad_RAW) X(Mix_HaltChannel)      \
  X(Mix_CloseAudio) X(Mix_Quit) X(Mix_FreeChunk) X(Mix_UnregisterAllEffects) X(Mix_RegisterEffect) X(Mix_Volume)     \
  X(Mix_SetPanning) X(Mix_PlayChannelTimed) X(Mix_Playing) X(Mix_LoadMUS_RW) X(Mix_HaltMusic) X(Mix_FreeMusic)       \
  X(Mix_PlayMusic) X(Mix_SetMusicPosition) X(Mix_PauseMusic) X(Mix_ResumeMusic) X(Mix_PlayingMusic)                  \
  X(Mix_PausedMusic) X(Mix_MusicDuration) X(Mix_GetMusicPosition) X(Mix_VolumeMusic)

struct TMixer {
#define MIXER_POINTER(name) decltype(&::name) name = nullptr;
  MIXER_FUNCTIONS(MIXER_POINTER)
#undef MIXER_POINTER
};
TMixer mix; // filled once, under openlock, before the device counts as open

// True when every function of the library was found (the library stays loaded to the end).
bool loadmixer() {
  static void* library = nullptr;
  if (library) return true;
  void* lib = SDL_LoadObject(MIXER_LIBRARY);
  if (!lib) return false;
  TMixer m;
  bool all = true;
#define MIXER_LOAD(name)                                                                                                \
  m.name = reinterpret_cast<decltype(&::name)>(SDL_LoadFunction(lib, #name));                                           \
  all = all && m.name;
  MIXER_FUNCTIONS(MIXER_LOAD)
#undef MIXER_LOAD
  if (!all) {
    SDL_UnloadObject(lib);
    return false;
  }
  mix = m;
  library = lib;
  return true;
}

constexpr int DEVICE_RATE = 44100, DEVICE_CHANNELS = 2, DEVICE_BUFFER = 1024;
constexpr int MIXER_FULL = MIX_MAX_VOLUME;

std::mutex openlock;
int deviceusers = 0; // under openlock
bool devicemissing = false; // under openlock: the opener found no device, nobody asks again
std::function<void()> openhook; // under openlock
std::atomic<bool> deviceopen{false};
int devicerate = DEVICE_RATE, devicechannels = DEVICE_CHANNELS;
Uint16 deviceformat = AUDIO_S16SYS;

// What a channel plays: the audio thread only counts bytes, the owner reads the count.
struct TChannelState {
  std::atomic<int64_t> consumed{0};
  int64_t total = 0;   // device bytes of the chunk
  double ratio = 1;    // source bytes per device byte
};
TChannelState channels[AUDIO_CHANNELS];

void counteffect(int chan, void*, int len, void*) {
  if (chan >= 0 && chan < AUDIO_CHANNELS) channels[chan].consumed.fetch_add(len, std::memory_order_relaxed);
}

double nowms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool validchannel(int32_t c) { return deviceopen && c >= 0 && c < AUDIO_CHANNELS; }

int mixervolume(int32_t v) {
  return static_cast<int>(std::lround(gainofvolume(v) * MIXER_FULL));
}

void opendevice() {
  if (devicemissing) return;
  if (openhook) openhook();
  if (!loadmixer() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (mix.Mix_OpenAudio(DEVICE_RATE, AUDIO_S16SYS, DEVICE_CHANNELS, DEVICE_BUFFER) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  mix.Mix_Init(MIX_INIT_OGG);
  int freq = 0, chans = 0;
  Uint16 fmt = 0;
  mix.Mix_QuerySpec(&freq, &fmt, &chans);
  devicerate = freq;
  deviceformat = fmt;
  devicechannels = chans;
  mix.Mix_AllocateChannels(AUDIO_CHANNELS);
  deviceopen = true;
}

// Sample i of channel ch as a 16-bit value.
int32_t samplevalue(const TPcmFormat& fmt, const uint8_t* data, uint32_t frame, int32_t ch) {
  const uint8_t* p = data + frame * static_cast<uint32_t>(fmt.blockalign()) + ch * (fmt.bits / 8);
  return fmt.bits == 8 ? (p[0] - 128) * 256 : static_cast<int16_t>(p[0] | p[1] << 8);
}

// Whole-number rate steps to a 16-bit stereo device, done here in one pass: the general converter
// resamples with a long filter and costs a frame's time for a spoken sentence.
bool fastconvert(const TPcmFormat& fmt, const uint8_t* data, uint32_t bytes, std::string& out) {
  if (deviceformat != AUDIO_S16SYS || devicechannels != 2 || devicerate % fmt.rate != 0 || devicerate == fmt.rate)
    return false;
  const uint32_t step = static_cast<uint32_t>(devicerate / fmt.rate);
  const uint32_t frames = bytes / static_cast<uint32_t>(fmt.blockalign());
  std::vector<int16_t> pcm(static_cast<size_t>(frames) * step * 2);
  for (uint32_t f = 0; f < frames; ++f)
    for (int32_t ch = 0; ch < 2; ++ch) {
      const int32_t c = std::min(ch, fmt.channels - 1);
      const int32_t a = samplevalue(fmt, data, f, c), b = f + 1 < frames ? samplevalue(fmt, data, f + 1, c) : a;
      for (int32_t k = 0; k < static_cast<int32_t>(step); ++k)
        pcm[(f * step + static_cast<uint32_t>(k)) * 2 + ch] = static_cast<int16_t>(a + (b - a) * k / static_cast<int32_t>(step));
    }
  out.assign(reinterpret_cast<const char*>(pcm.data()), pcm.size() * sizeof(int16_t));
  return true;
}

bool sdlconvert(const TPcmFormat& fmt, const char* data, uint32_t bytes, std::string& out) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, fmt.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB, static_cast<Uint8>(fmt.channels), fmt.rate,
                        deviceformat, static_cast<Uint8>(devicechannels), devicerate) < 0)
    return false;
  out.assign(static_cast<size_t>(bytes) * std::max(1, cvt.len_mult), '\0');
  std::copy_n(data, bytes, out.data());
  cvt.buf = reinterpret_cast<Uint8*>(out.data());
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
  const int devframe = devicechannels * (SDL_AUDIO_BITSIZE(deviceformat) / 8);
  out.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt - cvt.len_cvt % devframe : static_cast<int>(bytes)));
  return true;
}

} // namespace

struct TAudioAccess {
  static TAudioChunk* make() { return new TAudioChunk(); }
  static Mix_Chunk* chunk(const TAudioChunk& c) { return static_cast<Mix_Chunk*>(c.chunk); }
  static void set(TAudioChunk& c, std::string&& samples, uint32_t srcbytes) {
    c.samples = std::move(samples);
    c.srcbytes = srcbytes;
    c.chunk = mix.Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.samples.data()), static_cast<Uint32>(c.samples.size()));
  }
};

double gainofvolume(int32_t v) {
  if (v <= AUDIO_VOLUME_MIN) return 0;
  return std::pow(10.0, std::min(v, 0) / 2000.0);
}

void pangains(int32_t pan, double& left, double& right) {
  pan = std::clamp(pan, -AUDIO_PAN_MAX, AUDIO_PAN_MAX);
  left = pan > 0 ? gainofvolume(-pan) : 1;
  right = pan < 0 ? gainofvolume(pan) : 1;
}

bool audioopen() {
  std::lock_guard<std::mutex> g(openlock);
  if (!deviceopen) opendevice();
  if (deviceopen) ++deviceusers;
  return deviceopen;
}

bool audioavailable() { return deviceopen; }

TAudioOpener::TAudioOpener()
    : thread([this] {
        opened = audioopen();
        if (!opened) {
          std::lock_guard<std::mutex> g(openlock);
          devicemissing = true;
        }
        endsoundthread();
        done.store(true, std::memory_order_release);
      }) {}

TAudioOpener::~TAudioOpener() {
  wait();
  if (opened) audioclose();
}

void TAudioOpener::wait() {
  if (thread.joinable()) thread.join();
}

void setaudioopenhook(std::function<void()> hook) {
  std::lock_guard<std::mutex> g(openlock);
  openhook = std::move(hook);
}

// SDL keeps per-thread data (its error text) for a thread it did not start.
void endsoundthread() { SDL_TLSCleanup(); }

void audioclose() {
  std::lock_guard<std::mutex> g(openlock);
  if (!deviceopen || --deviceusers > 0) return;
  deviceopen = false;
  mix.Mix_HaltChannel(-1);
  mix.Mix_CloseAudio();
  mix.Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TAudioChunk::~TAudioChunk() {
  // Freeing halts every channel that still plays the chunk.
  if (chunk && deviceopen) mix.Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

TAudioResult makechunk(const TPcmFormat& fmt, const void* data, uint32_t bytes, std::unique_ptr<TAudioChunk>& out) {
  out.reset();
  if (!deviceopen) return arNoDriver;
  if ((fmt.bits != 8 && fmt.bits != 16) || fmt.channels < 1 || fmt.channels > 2 || fmt.rate < 1000 ||
      fmt.rate > 192000)
    return arBadFormat;
  const uint32_t usable = bytes - bytes % static_cast<uint32_t>(fmt.blockalign());
  if (usable == 0) return arInvalidParam;
  std::string buf;
  if (!fastconvert(fmt, static_cast<const uint8_t*>(data), usable, buf) &&
      !sdlconvert(fmt, static_cast<const char*>(data), usable, buf))
    return arBadFormat;
  if (buf.empty()) return arInvalidParam;
  std::unique_ptr<TAudioChunk> c(TAudioAccess::make());
  TAudioAccess::set(*c, std::move(buf), usable);
  if (!TAudioAccess::chunk(*c)) return arOutOfMemory;
  out = std::move(c);
  return arOk;
}

TAudioResult playchannel(int32_t channel, const TAudioChunk& chunk, int32_t volume, int32_t pan, bool looping) {
  if (!validchannel(channel)) return arInvalidCall;
  Mix_Chunk* c = TAudioAccess::chunk(chunk);
  mix.Mix_HaltChannel(channel);
  mix.Mix_UnregisterAllEffects(channel);
  TChannelState& s = channels[channel];
  s.consumed = 0;
  s.total = c->alen;
  s.ratio = static_cast<double>(chunk.sourcebytes()) / c->alen;
  mix.Mix_RegisterEffect(channel, counteffect, nullptr, nullptr);
  mix.Mix_Volume(channel, mixervolume(volume));
  setchannelpan(channel, pan);
  if (mix.Mix_PlayChannelTimed(channel, c, looping ? -1 : 0, -1) < 0) return arInvalidCall;
  return arOk;
}

TAudioResult setchannelvolume(int32_t channel, int32_t volume) {
  if (!validchannel(channel)) return arInvalidCall;
  mix.Mix_Volume(channel, mixervolume(volume));
  return arOk;
}

TAudioResult setchannelpan(int32_t channel, int32_t pan) {
  if (!validchannel(channel)) return arInvalidCall;
  double l = 1, r = 1;
  pangains(pan, l, r);
  mix.Mix_SetPanning(channel, static_cast<Uint8>(std::lround(l * 255)), static_cast<Uint8>(std::lround(r * 255)));
  return arOk;
}

void haltchannel(int32_t channel) {
  if (validchannel(channel)) mix.Mix_HaltChannel(channel);
}

bool channelplaying(int32_t channel) { return validchannel(channel) && mix.Mix_Playing(channel) != 0; }

int64_t channelbytesleft(int32_t channel) {
  if (!channelplaying(channel)) return 0;
  const TChannelState& s = channels[channel];
  const int64_t left = std::max<int64_t>(0, s.total - s.consumed.load(std::memory_order_relaxed));
  return static_cast<int64_t>(std::llround(left * s.ratio));
}

TMusicPlayer::~TMusicPlayer() { close(); }

bool TMusicPlayer::open(const std::string& path) {
  close();
  if (!deviceopen) return false;
  // Known by its contents, not by its name.
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (file) music = mix.Mix_LoadMUS_RW(file, 1);
  return music != nullptr;
}

void TMusicPlayer::close() {
  if (!music) return;
  if (deviceopen) {
    mix.Mix_HaltMusic();
    mix.Mix_FreeMusic(static_cast<Mix_Music*>(music));
  }
  music = nullptr;
  ispaused = false;
}

bool TMusicPlayer::play(double startms) {
  if (!music || !deviceopen) return false;
  ispaused = false;
  if (mix.Mix_PlayMusic(static_cast<Mix_Music*>(music), 0) != 0) return false;
  fromms = startms > 0 && mix.Mix_SetMusicPosition(startms / 1000.0) == 0 ? startms : 0;
  startedat = nowms();
  return true;
}

void TMusicPlayer::pause() {
  if (!music || !playing()) return;
  mix.Mix_PauseMusic();
  ispaused = true;
  pausedat = nowms();
}

void TMusicPlayer::resume() {
  if (!music || !ispaused) return;
  mix.Mix_ResumeMusic();
  ispaused = false;
  startedat += nowms() - pausedat;
}

bool TMusicPlayer::playing() const { return music && deviceopen && mix.Mix_PlayingMusic() && !mix.Mix_PausedMusic(); }
bool TMusicPlayer::paused() const { return music && ispaused; }

double TMusicPlayer::lengthms() const {
  if (!music) return 0;
  const double s = mix.Mix_MusicDuration(static_cast<Mix_Music*>(music));
  return s > 0 ? s * 1000 : 0;
}

double TMusicPlayer::positionms() const {
  if (!music) return 0;
  const double s = mix.Mix_GetMusicPosition(static_cast<Mix_Music*>(music));
  return s >= 0 ? s * 1000 : clockms();
}

double TMusicPlayer::clockms() const { return fromms + (ispaused ? pausedat : nowms()) - startedat; }

void TMusicPlayer::setvolume(int32_t v) {
  if (!deviceopen) return;
  mix.Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(v, 0, 1000) * MIX_MAX_VOLUME / 1000.0)));
}

} // namespace platform
