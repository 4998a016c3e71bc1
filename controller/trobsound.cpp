/*
 * Loads WAV files into memory and plays them on numbered channels of the platform's audio.
 * loadwavfile makes the PCM that a TTrobSoundFileSample shares; the sample's constructor builds
 * the chunk, play starts it and the destructor stops it. Volume and pan set before play are kept
 * and handed over when the sound starts. Failing results go through check, which throws, while a
 * sample without a chunk ignores play and reports that nothing is playing.
 */
#include "controller/trobsound.h"

#include <algorithm>

#include "controller/wave.h"

namespace controller {

namespace {

struct TResultText {
  uint32_t result;
  const char* text;
};
const TResultText resulttexts[] = {
  {0x00000000, "The request completed successfully."},
  {0x80004001, "The function called is not supported at this time."},
  {0x80004002, "The requested COM interface is not available."},
  {0x80004005, "An undetermined error occurred inside the DirectSound subsystem."},
  {0x80040110, "The object does not support aggregation."},
  {0x8007000E, "The DirectSound subsystem could not allocate sufficient memory to complete the callers request."},
  {0x80070057, "An invalid parameter was passed to the returning function."},
  {0x8878000A, "The request failed because resources, such as a priority level, were already in use by another caller."},
  {0x8878001E, "The control (volume, pan, and so forth) requested by the caller is not available."},
  {0x88780032, "This function is not valid for the current state of this object."},
  {0x88780046, "The caller does not have the priority level required for the function to succeed."},
  {0x88780064, "The specified wave format is not supported."},
  {0x88780078, "No sound driver is available for use."},
  {0x88780082, "The object is already initialized."},
  {0x88780096, "The buffer memory has been lost and must be restored."},
  {0x887800A0, "Another application has a higher priority level, preventing this call from succeeding."},
  {0x887800AA, "The IDirectSound::Initialize method has not been called or has not been called successfully before "
               "other methods were called."},
};

} // namespace

std::string soundresulttext(uint32_t result) {
  for (const TResultText& r : resulttexts)
    if (r.result == result) return r.text;
  return "Unrecognized Error";
}

std::shared_ptr<const TSoundData> loadwavfile(const std::string& path, std::string* error) {
  TWave w;
  if (!wavopen(path, w)) {
    if (error) *error = waveerrortext(w.error);
    return nullptr;
  }
  auto d = std::make_shared<TSoundData>();
  d->format = {w.format.samplespersec, w.format.channels, w.format.bitspersample};
  d->data.resize(static_cast<size_t>(w.datasize));
  // Cut to what was really read: a file that announces 1000 bytes and yields 600 keeps 600, and a
  // negative count becomes 0 instead of a huge size_t.
  d->data.resize(static_cast<size_t>(std::max(0, wavread(w, w.datasize, d->data.data()))));
  wavclose(w);
  return d;
}

TTrobSound::TTrobSound() : present(platform::audioopen()) {}

TTrobSoundFileSample::TTrobSoundFileSample(TTrobSound& device, int32_t ch, std::shared_ptr<const TSoundData> data)
    : channel(ch), sound(std::move(data)) {
  // The chunk stays null without a device or data, and the methods that touch the channel test it
  // first. If makechunk fails, check throws and no sample exists.
  if (!device.hasdevice() || !sound || sound->data.empty()) return;
  check(platform::makechunk(sound->format, sound->data.data(), static_cast<uint32_t>(sound->data.size()), chunk),
        "Create");
}

TTrobSoundFileSample::~TTrobSoundFileSample() {
  // Runs before the members are released, so the channel stops while chunk and data still exist. A
  // sample that never started leaves the channel to whoever plays on it.
  if (started && chunk) platform::haltchannel(channel);
}

void TTrobSoundFileSample::check(uint32_t result, const char* operation) const {
  if (result != platform::arOk)
    throw ETrobSoundError(std::string("TTrobSoundFileSample.") + operation + ":\r" + soundresulttext(result), result);
}

void TTrobSoundFileSample::setvolume(int32_t v) {
  // Stored even when nothing plays yet, since play passes it on; a value of 500 is limited to 0.
  vol = std::clamp(v, platform::AUDIO_VOLUME_MIN, 0);
  if (started && chunk) check(platform::setchannelvolume(channel, vol), "SetVol");
}

void TTrobSoundFileSample::setpan(int32_t p) {
  panning = std::clamp(p, -platform::AUDIO_PAN_MAX, platform::AUDIO_PAN_MAX);
  if (started && chunk) check(platform::setchannelpan(channel, panning), "SetPan");
}

void TTrobSoundFileSample::play(bool looping) {
  if (!chunk) return;
  check(platform::playchannel(channel, *chunk, vol, panning, looping), "Play");
  // Set after check, so a first play that threw leaves the sample unstarted and its destructor
  // does not halt the channel.
  started = true;
}

bool TTrobSoundFileSample::isplaying() const { return started && chunk && platform::channelplaying(channel); }

int64_t TTrobSoundFileSample::bytesbeforeend() const {
  return started && chunk ? platform::channelbytesleft(channel) : 0;
}

int32_t TTrobSoundFileSample::datasize() const { return sound ? static_cast<int32_t>(sound->data.size()) : 0; }

} // namespace controller
