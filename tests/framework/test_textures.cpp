// The texture list and making textures: caching by file, fresh ids above the atlas cells, the
// folder fallback, the end of the program for a missing picture, and the glass texture.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "framework/host.h"
#include "framework/tessera.h"
#include "platform/files.h"
#include "platform/sysutils.h"
#include "platform/ticks.h"
#include "support/formfixture.h"
#include "support/testsupport.h"

using namespace framework;

namespace {
std::string tinybmp() {
  std::string s(58, '\0');
  s[0] = 'B';
  s[1] = 'M';
  s[10] = 54;
  s[14] = 40;
  s[18] = 1;
  s[22] = 1;
  s[26] = 1;
  s[28] = 24;
  s[54] = '\x10';
  return s;
}

class TextureTest : public testsupport::FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    for (const char* f : {"/a.bmp", "/b.bmp"}) ASSERT_TRUE(platform::writefileatomic(dir.path() + f, tinybmp()));
  }
  testsupport::TempDir dir;
};
} // namespace

TEST_F(TextureTest, LoadTextureCachesByFileAndReusesTheId) {
  const int32_t before = form->texlist.count; // the framework's own pictures
  int32_t id = 0;
  const int32_t first = form->loadtexture(id, dir.path() + "/a.bmp");
  EXPECT_GE(first, FIRSTTEXTUREID);
  EXPECT_EQ(form->texlist.count, before + 1);
  EXPECT_EQ(form->loadtexture(id, dir.path() + "/a.bmp"), first);
  EXPECT_EQ(form->loadtexture(id, dir.path() + "/b.bmp"), first); // another file in the same place
  EXPECT_EQ(form->texlist.count, before + 1);
  EXPECT_EQ(form->texlist.names[static_cast<size_t>(before + 1)], dir.path() + "/b.bmp");
  int32_t other = 0;
  EXPECT_NE(form->loadtexture(other, dir.path() + "/a.bmp"), first);
  EXPECT_EQ(form->texlist.count, before + 2);
}

TEST_F(TextureTest, SmallIdsGetAFreshIdAboveTheAtlasCells) {
  int32_t id = 7;
  EXPECT_GE(form->maketexture(id, dir.path() + "/a.bmp", "", false, false), FIRSTTEXTUREID);
  int32_t again = id;
  EXPECT_EQ(form->maketexture(again, dir.path() + "/b.bmp", "", false, false), id);
  EXPECT_EQ(form->deletetexture(-3), 0);
}

TEST_F(TextureTest, MissingPictureLooksInTheNextFolderThenEndsTheProgram) {
  EXPECT_EQ(fallbackfolder("/x/bilder/1/tisch.jpg"), "/x/bilder/2/tisch.jpg");
  EXPECT_EQ(fallbackfolder("/x/2/y/10/z.jpg"), "/x/3/y/10/z.jpg");
  EXPECT_EQ(fallbackfolder("/x/y.jpg"), "/x/y.jpg");
  ASSERT_TRUE(platform::forcedirectories(dir.path() + "/2"));
  ASSERT_TRUE(platform::writefileatomic(dir.path() + "/2/p.bmp", tinybmp()));
  int32_t id = 0;
  EXPECT_GE(form->maketexture(id, dir.path() + "/1/p.bmp", "", false, false), FIRSTTEXTUREID);
  try {
    form->maketexture(id, dir.path() + "/none.bmp", "", false, false);
    FAIL() << "a missing picture must end the program";
  } catch (const platform::EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find("none.bmp not found"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find(dir.path()), std::string::npos);
  }
}

// A picture that cannot be decoded is told once and kept in the log; the program goes on.
TEST_F(TextureTest, ADamagedPictureIsToldAndLogged) {
  const std::string bad = dir.path() + "/kaputt.bmp";
  ASSERT_TRUE(platform::writefileatomic(bad, "BM kaputt"));
  std::vector<std::string> reported;
  const auto keep = host.reportexception;
  host.reportexception = [&](const std::exception& e, const std::string&) {
    reported.push_back(e.what());
    return std::string(e.what());
  };
  testsupport::clearmessages();
  int32_t id = 0;
  EXPECT_GE(form->maketexture(id, bad, "", false, false), FIRSTTEXTUREID);
  form->savepixelcache(); // the start waits here for the pictures it decodes on the side
  host.reportexception = keep;
  ASSERT_EQ(testsupport::messages().size(), 1u);
  EXPECT_NE(testsupport::messages()[0].text.find(bad), std::string::npos);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find(bad), std::string::npos);
}

namespace {
GLint storedwidth(uint32_t name) {
  glBindTexture(GL_TEXTURE_2D, name);
  GLint w = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  return w;
}
} // namespace

// The glass texture is as large as the window once the glass is drawn, holding what lay behind it,
// also after the window took a new size; until then it takes no storage.
TEST_F(TextureTest, TheGlassTextureGetsItsStorageWhenTheGlassIsFirstDrawn) {
  for (const int32_t w : {form->width(), form->width() / 2}) {
    form->setsize(w, form->height());
    form->setprojection(form->width(), form->height());
    ASSERT_NE(form->effecttex[1], 0u);
    EXPECT_EQ(storedwidth(form->effecttex[1]), 0) << w;
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    form->drawglass(100, 100, 200, 150, 1);
    EXPECT_EQ(storedwidth(form->effecttex[1]), form->effectw);
    EXPECT_EQ(form->effectw, form->width());
    std::vector<uint8_t> texel(static_cast<size_t>(form->effectw) * form->effecth * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texel.data());
    EXPECT_EQ(texel[0], 255) << w; // the red behind the glass
  }
}
