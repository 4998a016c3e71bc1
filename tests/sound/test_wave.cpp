/*
 * Runs the WAV reader over files built in memory and compares what it returns with the bytes and
 * header values that went in. A test parses bytes into a TWave with wavreadheader, then drains it
 * through readall and expects the pattern that the data chunk was made of. The refusal tests look
 * only at the error code left in the TWave. One test goes through wavopen and a real folder
 * instead.
 */
#include <gtest/gtest.h>

#include "controller/wave.h"
#include "sound/soundfixture.h"

using namespace controller;
using soundtest::Chunk;
using soundtest::fmtchunk;
using soundtest::pattern;
using soundtest::riff;

namespace {

// Reads the whole data through wavread in small steps, as a buffer fill would.
std::string readall(TWave& w) {
  std::string out;
  // 97 is no multiple of the 2- or 4-byte frames of 16-bit sound, so the requested steps do not
  // line up with frame borders.
  char buf[97];
  // Both 0 (end of data) and -1 (no file open) end the loop. A read that breaks off early
  // therefore shows up as a string too short for the caller's comparison.
  for (int32_t n; (n = wavread(w, sizeof buf, buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  return out;
}

// Parses bytes with a TWave of its own, so no error from an earlier case can leak into the result.
TWaveError headererror(std::string bytes) {
  TWave w;
  wavreadheader(std::move(bytes), w);
  return w.error;
}

} // namespace

TEST(WaveReader, ReadsThePcmOfEveryShape) {
  for (int32_t bits : {8, 16})
    for (int32_t channels : {1, 2})
      for (int32_t rate : {11025, 22050, 44100, 48000}) {
        SCOPED_TRACE(std::to_string(bits) + " bit, " + std::to_string(channels) + " ch, " + std::to_string(rate));
        // An odd count gives the 8-bit mono files an odd data length of 1001 bytes, while 16-bit
        // stereo gives 1001 * 2 * 16 / 8 = 4004.
        const int32_t frames = 1001;
        TWave w;
        ASSERT_TRUE(wavreadheader(soundtest::pcmwav(rate, channels, bits, frames), w)) << waveerrortext(w.error);
        EXPECT_EQ(w.format.samplespersec, rate);
        EXPECT_EQ(w.format.channels, channels);
        EXPECT_EQ(w.format.bitspersample, bits);
        EXPECT_EQ(w.samplecount, frames);
        EXPECT_EQ(readall(w), pattern(static_cast<size_t>(frames * channels * bits / 8)));
        // The null buffer is allowed here because neither call has bytes to deliver: 0 means the
        // data is used up, and -1 after wavclose means there is no file.
        EXPECT_EQ(wavread(w, 100, nullptr), 0) << "nothing after the data";
        EXPECT_TRUE(wavclose(w));
        EXPECT_EQ(wavread(w, 100, nullptr), -1) << "no file open";
        EXPECT_EQ(w.error, weEmpty);
      }
}

TEST(WaveReader, FindsTheDataBehindOtherChunksAndPadBytes) {
  const std::string data = pattern(300);
  struct Case {
    const char* what;
    std::vector<Chunk> chunks;
  };
  // The strings with zero bytes inside are given an explicit length, or they would end at the
  // first zero. In the 2048 case the 44 bytes are 12 of RIFF header, 24 of the fmt chunk with its
  // header and 8 of JUNK's header.
  const Case cases[] = {
    {"LIST before data",
     {{"fmt ", fmtchunk(22050, 1, 16)}, {"LIST", std::string("INFOISFT\x05\0\0\0abcde", 17)}, {"data", data}}},
    {"odd chunk before fmt", {{"junk", std::string(5, 'j')}, {"fmt ", fmtchunk(22050, 1, 16)}, {"data", data}}},
    // The chunk before the data ends exactly at byte 2048.
    {"data after byte 2048", {{"fmt ", fmtchunk(22050, 1, 16)}, {"JUNK", std::string(2048 - 44, 'x')}, {"data", data}}},
    {"data far behind", {{"fmt ", fmtchunk(22050, 1, 16)}, {"JUNK", std::string(5000, 'x')}, {"data", data}}},
    {"fmt after data", {{"data", data}, {"fmt ", fmtchunk(22050, 1, 16)}}},
    {"fact with PCM", {{"fmt ", fmtchunk(22050, 1, 16)}, {"fact", std::string("\x10\0\0\0", 4)}, {"data", data}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TWave w;
    ASSERT_TRUE(wavreadheader(riff(c.chunks), w)) << waveerrortext(w.error);
    // 300 bytes of 16-bit mono are 150 frames, wherever the data chunk stands.
    EXPECT_EQ(w.samplecount, 150);
    EXPECT_EQ(readall(w), data);
  }
}

TEST(WaveReader, OddDataKeepsWholeFramesAndNeverReadsThePad) {
  TWave w;
  ASSERT_TRUE(wavreadheader(riff({{"fmt ", fmtchunk(22050, 1, 16)}, {"data", pattern(301)}, {"LIST", "ab"}}), w));
  // A frame is 2 bytes here, so byte 301 is half a frame and is dropped. The LIST chunk behind it
  // puts a pad byte and more content right after the data, which a reader running too far would
  // return.
  EXPECT_EQ(w.datasize, 300);
  EXPECT_EQ(readall(w), pattern(300));
  // An 8-bit file of odd length plays every byte.
  ASSERT_TRUE(wavreadheader(riff({{"fmt ", fmtchunk(11025, 1, 8)}, {"data", pattern(301)}}), w));
  EXPECT_EQ(readall(w), pattern(301));
}

TEST(WaveReader, FormatChunkSizes) {
  TWave w;
  ASSERT_TRUE(wavreadheader(riff({{"fmt ", fmtchunk(22050, 2, 16, 1, 16)}, {"data", pattern(8)}}), w));
  // A 16-byte fmt chunk ends before the field for the extra size, so the reader has to report 0
  // for it.
  EXPECT_EQ(w.format.extrasize, 0);
  // 40 bytes: the record takes 18, the scan skips the other 22 and still finds the data.
  ASSERT_TRUE(wavreadheader(riff({{"fmt ", fmtchunk(22050, 2, 16, 1, 40)}, {"data", pattern(8)}}), w));
  EXPECT_EQ(w.format.extrasize, 22);
  EXPECT_EQ(readall(w), pattern(8));
}

TEST(WaveReader, RefusesWhatItCannotPlay) {
  const std::string fmt = fmtchunk(22050, 1, 16), data = pattern(64);
  std::string short1 = riff({{"fmt ", fmt}, {"data", data}});
  // Byte 4 is the lowest byte of the little-endian RIFF size. The size is 4 + 24 + 72 = 100, so
  // taking one off gives 99 without a borrow from the next byte.
  short1[4] = static_cast<char>(short1[4] - 1);
  struct Case {
    const char* what;
    std::string bytes;
    TWaveError error;
  };
  // Each case breaks one thing, so its error code is unambiguous. Format tag 3 gives weFormat,
  // whereas PCM with a depth, rate or channel count that cannot be played gives weUnplayable.
  const Case cases[] = {
    {"empty", "", weEmpty},
    {"no RIFF", "RIFX" + riff({{"fmt ", fmt}, {"data", data}}).substr(4), weNoRiff},
    {"no WAVE", std::string("RIFF\x04\0\0\0AVI ", 12), weNoWave},
    {"RIFF size one short", short1, weFormat},
    {"no data chunk", riff({{"fmt ", fmt}, {"LIST", "abc"}}), weNoData},
    {"no fmt chunk", riff({{"data", data}}), weNoFormat},
    {"fmt too short", riff({{"fmt ", fmt.substr(0, 12)}, {"data", data}}), weNoFormat},
    {"ADPCM", riff({{"fmt ", fmtchunk(22050, 1, 4, 2, 20)}, {"fact", std::string("\x10\0\0\0", 4)}, {"data", data}}),
     weAdpcm},
    {"float", riff({{"fmt ", fmtchunk(22050, 1, 32, 3)}, {"data", data}}), weFormat},
    {"24 bit", riff({{"fmt ", fmtchunk(22050, 1, 24)}, {"data", data}}), weUnplayable},
    {"no rate", riff({{"fmt ", fmtchunk(0, 1, 16)}, {"data", data}}), weUnplayable},
    {"six channels", riff({{"fmt ", fmtchunk(22050, 6, 16)}, {"data", data}}), weUnplayable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(int(headererror(c.bytes)), int(c.error));
    EXPECT_FALSE(waveerrortext(c.error).empty());
  }
}

TEST(WaveReader, EveryTruncationIsRefused) {
  const std::string whole =
      riff({{"fmt ", fmtchunk(22050, 2, 16)}, {"LIST", "INFOabc"}, {"data", pattern(40)}, {"cue ", "12"}});
  // The cuts run from the empty file to one byte short of the whole. Those inside the trailing cue
  // chunk must fail too, although all the sound data is there by then.
  for (size_t n = 0; n < whole.size(); ++n) {
    TWave w;
    EXPECT_FALSE(wavreadheader(whole.substr(0, n), w)) << "cut at " << n;
    EXPECT_NE(w.error, weNone) << "cut at " << n;
  }
  // A file whose sizes agree but whose last chunk claims more than there is ends the scan at the
  // end of the file, and plays no byte it does not have.
  std::string lying = riff({{"fmt ", fmtchunk(22050, 1, 16)}, {"data", pattern(40)}});
  // Byte 40 is the lowest byte of the data chunk's size, after 12 + 24 bytes and the chunk's name.
  // The chunk now claims 127 bytes where 40 follow, and the RIFF size still agrees with the file.
  lying[40] = '\x7F';
  TWave w;
  ASSERT_TRUE(wavreadheader(std::move(lying), w));
  EXPECT_EQ(readall(w), pattern(40));
}

TEST(WaveReader, OpensFilesFromDisk) {
  soundtest::ProgramFolder f;
  f.add("a.wav", soundtest::pcmwav(44100, 2, 16, 10));
  TWave w;
  ASSERT_TRUE(wavopen(f.sound() + "/a.wav", w));
  EXPECT_EQ(w.samplecount, 10);
  // The same TWave is used again, so the failed open must replace the state of the file opened
  // before it.
  EXPECT_FALSE(wavopen(f.sound() + "/missing.wav", w));
  EXPECT_EQ(w.error, weEmpty);
}
