// The sound wrapper: the device and its sample buffers as classes that turn every failing call into
// an exception with a readable text.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/sysutils.h"

namespace controller {

class ETrobError : public platform::Exception {
public:
  ETrobError(const std::string& msg, uint32_t c) : platform::Exception(msg), code(c) {}
  const char* classname() const override { return "ETrobError"; }
  uint32_t code;
};
class ETrobSoundError : public ETrobError {
public:
  using ETrobError::ETrobError;
  const char* classname() const override { return "ETrobSoundError"; }
};

// The readable text of a result code.
std::string soundresulttext(uint32_t result);

// Decoded PCM of one sound file.
struct TSoundData {
  platform::TPcmFormat format;
  std::string data;
};
// Reads a WAV file into PCM; nullptr when the file is no playable WAV (error tells why).
std::shared_ptr<const TSoundData> loadwavfile(const std::string& path, std::string* error = nullptr);

// The device: present when the platform has an audio output.
class TTrobSound {
public:
  TTrobSound();
  bool hasdevice() const { return present; }

private:
  bool present = false;
};

// One sound ready to play on its own channel, with volume and pan control. A sample made from
// nothing (a file that is no readable WAV) accepts every call and plays nothing.
class TTrobSoundFileSample {
public:
  TTrobSoundFileSample(TTrobSound& device, int32_t channel, std::shared_ptr<const TSoundData> data);
  ~TTrobSoundFileSample();
  TTrobSoundFileSample(const TTrobSoundFileSample&) = delete;
  TTrobSoundFileSample& operator=(const TTrobSoundFileSample&) = delete;

  void setvolume(int32_t v); // limited to -10000..0 hundredths of a decibel
  void setpan(int32_t p);    // limited to -10000..10000
  int32_t volume() const { return vol; }
  int32_t pan() const { return panning; }
  void play(bool looping);
  bool isplaying() const;
  // Bytes of the data still to play.
  int64_t bytesbeforeend() const;
  int32_t datasize() const;

private:
  void check(uint32_t result, const char* operation) const;
  int32_t channel;
  std::shared_ptr<const TSoundData> sound;
  std::unique_ptr<platform::TAudioChunk> chunk;
  int32_t vol = 0, panning = 0;
  bool started = false;
};

} // namespace controller
