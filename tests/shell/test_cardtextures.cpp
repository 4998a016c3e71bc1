// The card pictures when the texture set lacks its sheets: the program goes on, names the files in
// the error log and shows the blank face where a face is missing.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <filesystem>

#include "cardtable/tablestate.h"
#include "framework/textureupload.h"
#include "platform/files.h"
#include "shell/cardtextures.h"
#include "shell/entry.h"
#include "shell/exceptions.h"
#include "support/formfixture.h"
#include "support/testsupport.h"

namespace {

class CardTextures : public testsupport::FormFixture {};

TEST_F(CardTextures, MissingSheetsAreNamedAndShowTheBlankFace) {
  const std::string log = shell::appdatadir() + "/errors.txt";
  platform::writefileatomic(log, "");
  shell::setlogfile(log);
  form->appopt.textureset = 97; // a texture set that does not exist
  cardtable::envparam.deckpicture = 0; // taken as deck 1
  EXPECT_NO_THROW(shell::kbladen(*form));
  EXPECT_EQ(cardtable::envparam.deckpicture, 1);
  const std::string text = platform::readfile(log).value_or("");
  for (const char* file : {"kb0.dat", "kbp.dat", "j2.dat", "a.bmp"}) EXPECT_NE(text.find(file), std::string::npos) << file;
  EXPECT_EQ(cardtable::tex_cards[1][1], cardtable::tex_s0);
  EXPECT_EQ(cardtable::tex_cards[3][14], cardtable::tex_cards[1][14]);
}

// A damaged face mask is told once, by its own name, and the faces are still made (with square
// corners): before, each of the 53 cells brought up a box naming its cache file.
TEST_F(CardTextures, ADamagedMaskIsToldOnceByItsName) {
  const std::string sets = shell::installdir() + "/data/bilder/";
  const std::string dir = sets + "96/"; // a texture set of this test's own
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(platform::forcedirectories(dir));
  for (const char* file : {"kb0.dat", "kbp0.dat", "kbp.dat", "j2.dat", "s0.jpg", "ha.bmp"})
    if (platform::fileexists(sets + "5/" + file)) std::filesystem::create_symlink(sets + "5/" + file, dir + file);
  ASSERT_TRUE(platform::writefileatomic(dir + "a.bmp", "BM damaged"));
  const std::string log = shell::appdatadir() + "/errors.txt";
  platform::writefileatomic(log, "");
  shell::setlogfile(log);
  form->appopt.textureset = 96;
  cardtable::envparam.deckpicture = 1;
  testsupport::clearmessages();
  shell::kbladen(*form);
  const auto shown = testsupport::messages();
  std::filesystem::remove_all(dir);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find(dir + "a.bmp"), std::string::npos) << shown[0].text;
  EXPECT_NE(platform::readfile(log).value_or("").find(dir + "a.bmp"), std::string::npos) << "kept in the log";
  EXPECT_NE(cardtable::tex_cards[1][1], cardtable::tex_s0) << "the face is made without its mask";
}

// Every face as GL holds it, suit by suit and rank by rank.
std::vector<std::vector<uint8_t>> faces() {
  std::vector<std::vector<uint8_t>> out;
  for (int32_t s = 1; s <= 4; ++s)
    for (int32_t r = 1; r <= 14; ++r) {
      framework::bindtexture(static_cast<uint32_t>(cardtable::tex_cards[s][r]));
      GLint w = 0, h = 0;
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
      out.emplace_back(static_cast<size_t>(w) * h * 4);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.back().data());
    }
  return out;
}

TEST_F(CardTextures, TheNextStartTakesTheCellsFromThePixelCache) {
  testsupport::TempDir user;
  const std::string cache = user.path() + "/textures.cache";
  form->pixelcache.setfile(cache);
  form->appopt.textureset = 5;
  cardtable::envparam.deckpicture = 1;
  platform::writefileatomic(shell::appdatadir() + "/kbcache.txt", "stale");
  shell::kbladen(*form); // cut from the sheets
  const auto cut = faces();
  EXPECT_GT(cut[0].size(), 0u);
  EXPECT_NE(cut[0], cut[1]);
  form->savepixelcache();
  const std::string saved = platform::filestamp(cache);
  form->pixelcache.setfile(user.path() + "/other.cache"); // as a new start: nothing held
  form->pixelcache.setfile(cache);
  for (int32_t s = 1; s <= 4; ++s)
    for (int32_t r = 1; r <= 14; ++r) cardtable::tex_cards[s][r] = 0;
  shell::kbladen(*form);
  EXPECT_EQ(faces(), cut);
  // Nothing was cut, so there is nothing new to keep.
  form->savepixelcache();
  EXPECT_EQ(platform::filestamp(cache), saved);
}

} // namespace
