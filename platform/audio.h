// The audio device: short sounds on numbered channels with volume and pan, and one music player.
// Without a device everything here is silent and answers "not playing"; nothing ever waits for sound.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace platform {

// Result codes of the audio calls, named after the errors the sound wrapper reports.
enum TAudioResult : uint32_t {
  arOk = 0,
  arInvalidParam = 0x80070057,
  arBadFormat = 0x88780064,
  arNoDriver = 0x88780078,
  arInvalidCall = 0x88780032,
  arOutOfMemory = 0x8007000E
};

// Uncompressed PCM as read from a file: little-endian, 8-bit unsigned or 16-bit signed samples.
struct TPcmFormat {
  int32_t rate = 22050, channels = 1, bits = 16;
  int32_t blockalign() const { return channels * bits / 8; }
};

// Channels of the device, numbered 0..AUDIO_CHANNELS-1.
constexpr int32_t AUDIO_CHANNELS = 16;
// Volumes in hundredths of a decibel (0 loudest, -10000 silent); pans -10000 (left) .. 10000 (right).
constexpr int32_t AUDIO_VOLUME_MIN = -10000, AUDIO_PAN_MAX = 10000;

// Linear gain of a volume in hundredths of a decibel: 10^(v/2000).
double gainofvolume(int32_t v);
// Gains of the left and right side for a pan: the far side is attenuated by |pan| hundredths of a dB.
void pangains(int32_t pan, double& left, double& right);

// Opens the default device unless it is open (true when there is one); every successful call is
// paired with one audioclose, and the last of them closes the device.
bool audioopen();
bool audioavailable();
// The last user halts everything and closes the device; its music player must be closed before.
void audioclose();
// Called last on a thread of the program's own that used the sound: frees SDL's data for the thread.
void endsoundthread();

// Opens the device on a thread of its own: the first opening (the mixer's libraries, asking for a
// sound server) can take longer than a frame. The opener holds one audioopen until it is destroyed.
// When its open fails, later audioopen calls answer false at once instead of asking again.
class TAudioOpener {
public:
  TAudioOpener();
  // Waits for an open that still runs, then gives its own use of the device back.
  ~TAudioOpener();
  TAudioOpener(const TAudioOpener&) = delete;
  TAudioOpener& operator=(const TAudioOpener&) = delete;
  bool finished() const { return done.load(std::memory_order_acquire); } // never waits
  void wait();

private:
  std::atomic<bool> done{false};
  bool opened = false; // written by the thread before done
  std::thread thread;
};

// Test hook: runs inside the device's opening, before the device is asked (a slow device).
void setaudioopenhook(std::function<void()> hook);

// A sound converted to the device's format, ready to play on any channel.
class TAudioChunk {
public:
  ~TAudioChunk();
  TAudioChunk(const TAudioChunk&) = delete;
  TAudioChunk& operator=(const TAudioChunk&) = delete;
  // Bytes of the source data (in the format it was made from).
  uint32_t sourcebytes() const { return srcbytes; }

private:
  friend struct TAudioAccess;
  TAudioChunk() = default;
  void* chunk = nullptr;     // the mixer's chunk
  std::string samples;       // device-format samples the chunk points into
  uint32_t srcbytes = 0;
};

// Converts PCM into a chunk; result arOk, or an error with out left empty (no device: arNoDriver).
TAudioResult makechunk(const TPcmFormat& fmt, const void* data, uint32_t bytes,
                       std::unique_ptr<TAudioChunk>& out);
// Starts the chunk on the channel (stopping what played there) at volume and pan, once or looping.
TAudioResult playchannel(int32_t channel, const TAudioChunk& chunk, int32_t volume, int32_t pan, bool looping);
TAudioResult setchannelvolume(int32_t channel, int32_t volume);
TAudioResult setchannelpan(int32_t channel, int32_t pan);
void haltchannel(int32_t channel);
bool channelplaying(int32_t channel);
// Source bytes the channel has still to play (0 when it is silent).
int64_t channelbytesleft(int32_t channel);

// The music player: one long compressed file at a time. Used from one thread only (its owner).
class TMusicPlayer {
public:
  TMusicPlayer() = default;
  ~TMusicPlayer();
  TMusicPlayer(const TMusicPlayer&) = delete;
  TMusicPlayer& operator=(const TMusicPlayer&) = delete;

  bool open(const std::string& path); // false when the file cannot be decoded or there is no device
  void close();
  bool isopen() const { return music != nullptr; }
  // Plays from startms; the owner pauses at the end it wants.
  bool play(double startms);
  void pause();
  void resume();
  bool playing() const; // playing and not paused
  bool paused() const;
  double lengthms() const; // 0 when unknown
  double positionms() const;
  void setvolume(int32_t v); // 0..1000

private:
  double clockms() const; // where the clock says playback is, for decoders that cannot tell
  void* music = nullptr;
  bool ispaused = false;
  double startedat = 0, pausedat = 0, fromms = 0; // steady clock ms; the start position
};

} // namespace platform
