// The decoded-pixel cache between runs: what a start finds again, when a changed picture is
// decoded anew, damaged files, and textures drawn the same from the cache as from the picture.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <numeric>

#include <fcntl.h>
#include <unistd.h>

#include "framework/pixelcache.h"
#include "framework/tessera.h"
#include "framework/textureupload.h"
#include "platform/files.h"
#include "support/formfixture.h"
#include "support/testsupport.h"

using namespace framework;

namespace {

std::vector<uint8_t> ramp(size_t n, uint8_t from) {
  std::vector<uint8_t> v(n);
  std::iota(v.begin(), v.end(), from);
  return v;
}

// The pixels as they are read: those of the cache file through their checked copy.
std::vector<uint8_t> bytesof(const TPixels& p) {
  const std::optional<TPixels> m = inmemory(p);
  return m ? std::vector<uint8_t>(m->data, m->data + m->size()) : std::vector<uint8_t>{};
}

class PixelCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    file = dir.path() + "/pixels.cache";
    pic = dir.path() + "/p.bmp";
    mask = dir.path() + "/pa.bmp";
    ASSERT_TRUE(platform::writefileatomic(pic, "picture"));
    ASSERT_TRUE(platform::writefileatomic(mask, "mask"));
  }
  testsupport::TempDir dir;
  std::string file, pic, mask;
};

TEST_F(PixelCacheTest, ANextRunFindsWhatWasSavedAndDropsWhatItDidNotUse) {
  const std::vector<uint8_t> rgb = ramp(5 * 3 * 3, 1), rgba = ramp(2 * 7 * 4, 100);
  {
    TPixelCache c;
    c.setfile(file);
    EXPECT_FALSE(c.find({"rgb", {pic}})); // no file yet
    c.add({"rgb", {pic}}, {5, 3, 3, rgb.data()});
    c.add({"rgba", {pic, mask}}, {2, 7, 4, rgba.data()});
    // Before the save the copies answer already.
    ASSERT_TRUE(c.find({"rgb", {pic}}));
    EXPECT_EQ(bytesof(*c.find({"rgb", {pic}})), rgb);
    ASSERT_TRUE(c.save());
    ASSERT_TRUE(c.find({"rgba", {pic, mask}}));
    EXPECT_EQ(bytesof(*c.find({"rgba", {pic, mask}})), rgba);
  }
  {
    TPixelCache c;
    c.setfile(file);
    const auto p = c.find({"rgba", {pic, mask}});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, 2);
    EXPECT_EQ(p->height, 7);
    EXPECT_EQ(p->channels, 4);
    EXPECT_EQ(bytesof(*p), rgba);
    EXPECT_FALSE(c.find({"rgba", {pic}})) << "the same key from other sources";
    const std::vector<uint8_t> more = ramp(4 * 3, 7);
    c.add({"new", {mask}}, {1, 4, 3, more.data()});
    ASSERT_TRUE(c.save()); // "rgb" was not asked for in this run
  }
  TPixelCache c;
  c.setfile(file);
  EXPECT_FALSE(c.find({"rgb", {pic}}));
  EXPECT_TRUE(c.find({"rgba", {pic, mask}}));
  ASSERT_TRUE(c.find({"new", {mask}}));
  EXPECT_EQ(bytesof(*c.find({"new", {mask}})), ramp(4 * 3, 7));
}

// The resident kB of the process's mappings of a file (from /proc/self/smaps).
size_t residentkb(const std::string& path) {
  std::ifstream smaps("/proc/self/smaps");
  size_t kb = 0;
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' '))
      inside = line.size() >= path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0;
    else if (inside && line.rfind("Rss:", 0) == 0)
      kb += std::strtoul(line.c_str() + 4, nullptr, 10);
  }
  return kb;
}

// Pixels read out of the mapped file leave the process's memory: their copy serves, and a second
// read takes them from the file again.
TEST_F(PixelCacheTest, PixelsReadFromTheFileLeaveTheMemory) {
  const std::vector<uint8_t> px = ramp(256 * 256 * 4, 3);
  {
    TPixelCache c;
    c.setfile(file);
    c.add({"big", {pic}}, {256, 256, 4, px.data()});
    ASSERT_TRUE(c.save());
  }
  TPixelCache c;
  c.setfile(file);
  const auto p = c.find({"big", {pic}});
  ASSERT_TRUE(p);
  EXPECT_GE(residentkb(file), 200u) << "the file is read in one go";
  EXPECT_EQ(bytesof(*p), px);
  EXPECT_LE(residentkb(file), 16u);
  EXPECT_EQ(bytesof(*p), px) << "read again from the file";
  c.add({"more", {pic}}, {256, 256, 4, px.data()});
  ASSERT_TRUE(c.save());
  EXPECT_LE(residentkb(file), 16u) << "the file written anew waits until it is asked";
  EXPECT_EQ(bytesof(*c.find({"more", {pic}})), px);
}

TEST_F(PixelCacheTest, AChangedOrNewSourceFileIsDecodedAgain) {
  const std::vector<uint8_t> px = ramp(2 * 2 * 4, 0);
  const std::string later = dir.path() + "/later.bmp";
  {
    TPixelCache c;
    c.setfile(file);
    c.add({"a", {pic, mask}}, {2, 2, 4, px.data()});
    c.add({"b", {pic, later}}, {2, 2, 4, px.data()}); // made while its mask was missing
    ASSERT_TRUE(c.save());
  }
  // Same size, new contents (a new file under the old name).
  ASSERT_TRUE(platform::writefileatomic(mask, "MASK"));
  ASSERT_TRUE(platform::writefileatomic(later, "mask"));
  TPixelCache c;
  c.setfile(file);
  EXPECT_FALSE(c.find({"a", {pic, mask}}));
  EXPECT_FALSE(c.find({"b", {pic, later}}));
}

TEST_F(PixelCacheTest, ADamagedFileCountsAsEmptyAndIsWrittenAnew) {
  const std::vector<uint8_t> px = ramp(3 * 2 * 3, 9);
  {
    TPixelCache c;
    c.setfile(file);
    c.add({"a", {pic}}, {3, 2, 3, px.data()});
    ASSERT_TRUE(c.save());
  }
  const std::string whole = platform::readfile(file).value();
  std::string badsize = whole;
  badsize[sizeof "DZPIXEL2" - 1 + 4 + 8] = 9; // the width no longer fits the data length
  for (const std::string& damaged : {whole.substr(0, whole.size() - 1), whole + "x", std::string("DZPIXEL2"),
                                     std::string("foreign file"), badsize}) {
    ASSERT_TRUE(platform::writefileatomic(file, damaged));
    TPixelCache c;
    c.setfile(file);
    EXPECT_FALSE(c.find({"a", {pic}})) << damaged.size();
    c.add({"a", {pic}}, {3, 2, 3, px.data()});
    ASSERT_TRUE(c.save());
    TPixelCache again;
    again.setfile(file);
    ASSERT_TRUE(again.find({"a", {pic}}));
    EXPECT_EQ(bytesof(*again.find({"a", {pic}})), px);
  }
}

// Changed in place while the program runs (cut, or a pixel damaged), the mapped file never ends the
// program with a bus error: reading the pixels fails their check, and the entry is dropped to be
// decoded again and written anew.
TEST_F(PixelCacheTest, AFileCutOrDamagedWhileRunningDropsItsPixels) {
  const std::vector<uint8_t> px = ramp(64 * 64 * 4, 3);
  const std::pair<const char*, std::function<void()>> damages[] = {
      {"cut", [&] { ASSERT_EQ(::truncate(file.c_str(), 0), 0); }},
      {"pixel", [&] {
         const int fd = ::open(file.c_str(), O_RDWR);
         const char bad = 0x55;
         ASSERT_EQ(::pwrite(fd, &bad, 1, ::lseek(fd, 0, SEEK_END) - 10), 1); // in the last entry's pixels
         ::close(fd);
       }},
  };
  for (const auto& [what, damage] : damages) {
    SCOPED_TRACE(what);
    {
      TPixelCache c;
      c.setfile(file);
      c.add({"a", {pic}}, {64, 64, 4, px.data()});
      ASSERT_TRUE(c.save());
    }
    TPixelCache c;
    c.setfile(file);
    const auto found = c.find({"a", {pic}});
    ASSERT_TRUE(found);
    damage();
    EXPECT_FALSE(inmemory(*found));
    EXPECT_FALSE(c.find({"a", {pic}}));
    c.add({"a", {pic}}, {64, 64, 4, px.data()}); // decoded again
    ASSERT_TRUE(c.save());
    TPixelCache again;
    again.setfile(file);
    ASSERT_TRUE(again.find({"a", {pic}}));
    EXPECT_EQ(bytesof(*again.find({"a", {pic}})), px);
  }
}

// The pixels of a texture as GL holds them, once it is bound to be drawn with.
std::vector<uint8_t> texturebytes(int32_t id) {
  bindtexture(static_cast<uint32_t>(id));
  GLint w = 0, h = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  return out;
}

class CachedTextureTest : public testsupport::FormFixture {};

TEST_F(CachedTextureTest, ATextureFromTheCacheHoldsThePicturesPixels) {
  testsupport::TempDir pictures;
  const std::string tessera = platform::exefolder() + "/data/tessera/";
  // A picture with its mask, one keyed by pure red, and one without alpha.
  struct TCase {
    std::string file;
    bool forcealpha;
  };
  const TCase cases[] = {{tessera + "elem.bmp", false}, {tessera + "font.bmp", true}, {tessera + "load0.jpg", false}};
  std::vector<std::vector<uint8_t>> decoded;
  form->pixelcache.setfile(pictures.path() + "/cold.cache");
  for (const TCase& c : cases) {
    int32_t id = 0;
    form->maketexture(id, c.file, "", false, c.forcealpha);
    decoded.push_back(texturebytes(id));
    EXPECT_GT(decoded.back().size(), 0u);
  }
  form->savepixelcache();
  const std::string saved = platform::filestamp(pictures.path() + "/cold.cache");
  form->pixelcache.setfile(pictures.path() + "/other.cache"); // forgets what it holds
  form->pixelcache.setfile(pictures.path() + "/cold.cache");
  for (size_t i = 0; i < std::size(cases); ++i) {
    int32_t id = 0;
    form->maketexture(id, cases[i].file, "", false, cases[i].forcealpha);
    EXPECT_EQ(texturebytes(id), decoded[i]) << cases[i].file;
  }
  // Nothing was decoded, so there is nothing new to write.
  form->savepixelcache();
  EXPECT_EQ(platform::filestamp(pictures.path() + "/cold.cache"), saved);
}

// The texture GL holds under a name right now, without handing it waiting pixels.
GLint heldwidth(uint32_t name) {
  glBindTexture(GL_TEXTURE_2D, name);
  GLint w = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  return w;
}

// A cached picture gets its GL storage only when it is drawn with; what it then holds is the
// picture, also when the cache file was written anew in between.
// A cached picture whose pixels were damaged in the file is decoded again when it is first drawn:
// it shows the picture, and the next save writes it anew.
TEST_F(CachedTextureTest, DamagedCachedPixelsAreDecodedAgainAtTheFirstDraw) {
  testsupport::TempDir pictures;
  const std::string file = platform::exefolder() + "/data/tessera/load0.jpg";
  const std::string cache = pictures.path() + "/damaged.cache";
  form->pixelcache.setfile(cache);
  int32_t id = 0;
  form->maketexture(id, file, "", false, false);
  const std::vector<uint8_t> decoded = texturebytes(id);
  form->savepixelcache();
  std::string bytes = platform::readfile(cache).value();
  for (size_t i = bytes.size() - 4000; i < bytes.size(); ++i) bytes[i] = char(~bytes[i]);
  ASSERT_TRUE(platform::writefileatomic(cache, bytes));
  form->pixelcache.setfile(pictures.path() + "/other.cache");
  form->pixelcache.setfile(cache);
  int32_t again = 0;
  form->maketexture(again, file, "", false, false);
  EXPECT_EQ(texturebytes(again), decoded);
  form->savepixelcache();
  EXPECT_NE(platform::readfile(cache).value(), bytes) << "written anew";
}

TEST_F(CachedTextureTest, ACachedTextureWaitsForItsFirstDrawAndOutlivesACacheSave) {
  testsupport::TempDir pictures;
  const std::string elem = platform::exefolder() + "/data/tessera/elem.bmp";
  const std::string load0 = platform::exefolder() + "/data/tessera/load0.jpg";
  form->pixelcache.setfile(pictures.path() + "/warm.cache");
  int32_t decodedid = 0;
  form->maketexture(decodedid, elem, "", false, false);
  EXPECT_EQ(heldwidth(static_cast<uint32_t>(decodedid)), 0) << "a decoded picture waits for its first draw as well";
  const std::vector<uint8_t> decoded = texturebytes(decodedid);
  EXPECT_GT(decoded.size(), 0u);
  form->savepixelcache();

  const size_t before = waitingtextures();
  int32_t id = 0;
  form->maketexture(id, elem, "", false, false);
  EXPECT_EQ(heldwidth(static_cast<uint32_t>(id)), 0);
  EXPECT_EQ(waitingtextures(), before + 1);
  int32_t other = 0;
  form->maketexture(other, load0, "", false, false); // something new: the next save writes the file again
  form->savepixelcache();
  EXPECT_EQ(waitingtextures(), before + 2) << "the new picture waits for its first draw too";
  EXPECT_EQ(texturebytes(id), decoded);
  EXPECT_EQ(waitingtextures(), before + 1);
}

// Waiting pixels are dropped with their texture and never land in a name that a new context gave
// to another texture; the upload in the idle time leaves the bound texture bound.
TEST_F(CachedTextureTest, WaitingPixelsGoOnlyToTheirOwnTexture) {
  testsupport::TempDir pictures;
  const std::string elem = platform::exefolder() + "/data/tessera/elem.bmp";
  form->pixelcache.setfile(pictures.path() + "/warm.cache");
  int32_t id = 0;
  form->maketexture(id, elem, "", false, false);
  form->savepixelcache();
  const auto waitingname = [&] {
    int32_t fresh = 0;
    form->maketexture(fresh, elem, "", false, false);
    return static_cast<uint32_t>(fresh);
  };

  const size_t before = waitingtextures();
  const uint32_t deleted = waitingname();
  form->deletetexture(static_cast<int32_t>(deleted));
  EXPECT_EQ(waitingtextures(), before);

  const uint32_t oldcontext = waitingname();
  form->doneogl();
  form->createglcontext(form->width(), form->height());
  GLuint reused = 0;
  do glGenTextures(1, &reused); while (reused != 0 && reused < oldcontext);
  ASSERT_EQ(reused, oldcontext);
  bindtexture(reused);
  EXPECT_EQ(heldwidth(reused), 0);

  const uint32_t kept = waitingname(), drawn = waitingname();
  bindtexture(drawn);
  EXPECT_TRUE(uploadwaitingtextures(1000));
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<uint32_t>(bound), drawn);
  EXPECT_GT(heldwidth(kept), 0);
}

} // namespace
