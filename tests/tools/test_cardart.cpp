// The generated card and table pictures, read back as the program reads them: sizes, cell layout, masks and
// the table parameter files.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "framework/images.h"
#include "platform/files.h"
#include "support/testsupport.h"

using namespace framework;

namespace {

const std::string tex = std::string(DEZOD_DATA_DIR) + "/bilder/5";

struct picture {
  TTexture t;
  // Colour at (x, y) counted from the top, as 0..1.
  void at(int x, int y, double c[3]) const {
    size_t i = (static_cast<size_t>(t.height - 1 - y) * t.width + x) * 3;
    for (int k = 0; k < 3; k++) c[k] = t.rgb[i + k] / 255.0;
  }
};

picture load(const std::string& file) {
  picture p;
  std::string error;
  EXPECT_EQ(loadimage(file, "", false, p.t, error), TImageResult::ok) << file << ": " << error;
  return p;
}

// Average colour of the block, and whether it is noticeably away from the paper white.
bool inked(const picture& p, int x0, int y0, int w, int h, double avg[3]) {
  avg[0] = avg[1] = avg[2] = 0;
  for (int y = y0; y < y0 + h; y++)
    for (int x = x0; x < x0 + w; x++) {
      double c[3];
      p.at(x, y, c);
      for (int k = 0; k < 3; k++) avg[k] += c[k] / (w * h);
    }
  return avg[0] + avg[1] + avg[2] < 2.75;
}

const int cellw = 200, cellh = 256;

TEST(CardArt, SheetsHaveTheirCellGrids) {
  struct sheet {
    const char* file;
    int rows;
  };
  for (sheet s : {sheet{"kb0.dat", 8}, {"kb1.dat", 8}, {"kb2.dat", 8}, {"kbp0.dat", 5}, {"kbp1.dat", 5},
                  {"kbp2.dat", 5}, {"kbp.dat", 5}}) {
    picture p = load(tex + "/" + s.file);
    ASSERT_EQ(p.t.width, 4 * cellw) << s.file;
    ASSERT_EQ(p.t.height, s.rows * cellh) << s.file;
    // Every cell carries an index in its upper left corner.
    for (int col = 0; col < 4; col++)
      for (int row = 0; row < s.rows; row++) {
        double avg[3];
        EXPECT_TRUE(inked(p, col * cellw + 18, row * cellh + 16, 30, 34, avg)) << s.file << " " << col << "," << row;
      }
  }
  for (const char* joker : {"j0.dat", "j2.dat"}) {
    picture p = load(tex + "/" + joker);
    EXPECT_GE(p.t.width, cellw);
    EXPECT_GE(p.t.height, std::lround(cellh * 0.94));
  }
}

// Diamonds leftmost, Clubs rightmost; the rows from the top Ace, 10, K, Q, J, 9, 8, 7 and 6, 5, 4, 3, 2. The
// centre of a card is printed exactly for the Ace, the court cards and the odd pip counts up to 9.
TEST(CardArt, CellsFollowSuitColumnsAndRankRows) {
  picture kb = load(tex + "/kb0.dat"), kbp = load(tex + "/kbp0.dat");
  for (int col = 0; col < 4; col++) {
    double avg[3];
    inked(kb, col * cellw + 18, 16, 30, 34, avg);
    bool red = avg[0] > avg[1] + 0.15;
    EXPECT_EQ(red, col < 2) << "column " << col;
    const bool centre8[8] = {true, false, true, true, true, true, false, false};
    for (int row = 0; row < 8; row++)
      EXPECT_EQ(inked(kb, col * cellw + 97, row * cellh + 126, 5, 5, avg), centre8[row]) << col << "," << row;
    const bool centre5[5] = {false, true, false, true, false};
    for (int row = 0; row < 5; row++)
      EXPECT_EQ(inked(kbp, col * cellw + 97, row * cellh + 126, 5, 5, avg), centre5[row]) << col << "," << row;
  }
}

TEST(CardArt, MasksMatchTheirPictures) {
  struct pair {
    const char *mask, *picture;
  };
  for (pair m : {pair{"a.bmp", ""}, {"ha.bmp", "h0.jpg"}}) {
    picture p = load(tex + "/" + m.mask);
    if (*m.picture) {
      picture q = load(tex + "/" + m.picture);
      EXPECT_EQ(p.t.width, q.t.width);
      EXPECT_EQ(p.t.height, q.t.height);
    } else {
      EXPECT_EQ(p.t.width, cellw);
      EXPECT_EQ(p.t.height, cellh);
    }
    // The blue channel is the alpha: opaque inside the card, clear in its rounded corners and in
    // the face cells' margins that the table crops away.
    const int w = p.t.width, h = p.t.height;
    auto alpha = [&](int x, int y) { return p.t.rgb[(size_t(y) * w + x) * 3 + 2]; };
    const bool face = !*m.picture;
    const int left = face ? w * 5 / 100 + 1 : 0, right = face ? w * 94 / 100 - 2 : w - 1;
    EXPECT_EQ(alpha(w / 2, h / 2), 255) << m.mask;
    for (int y : {0, h - 1}) {
      EXPECT_EQ(alpha(w / 2, y), 255) << m.mask << " edge middle, row " << y;
      EXPECT_EQ(alpha(left, y), 0) << m.mask << " corner, row " << y;
      EXPECT_EQ(alpha(right, y), 0) << m.mask << " corner, row " << y;
      EXPECT_EQ(alpha(left + 3, h / 2 + (y ? 3 : -3)), 255) << m.mask;
    }
    if (face) {
      EXPECT_EQ(alpha(1, h / 2), 0) << "margin";
      EXPECT_EQ(alpha(w - 2, h / 2), 0) << "margin";
    }
  }
  picture h0 = load(tex + "/h0.jpg");
  for (int k = 0; k < 9; k++) {
    for (std::string f : {"/h", "/hr"}) {
      picture b = load(tex + f + std::to_string(k) + ".jpg");
      EXPECT_EQ(b.t.width, h0.t.width);
      EXPECT_EQ(b.t.height, h0.t.height);
    }
  }
}

// The reader searches each key from where the last value ended and takes the next two characters as a number.
TEST(CardArt, EnvironmentsAreComplete) {
  const char* keys[] = {"rund=",   "reflection=", "tbreite=", "thoehe=", "kbreite=", "bbreite=",     "bhoehe=",
                        "blight=", "wbreite=",    "whoehe=",  "wlight=", "gray=",    "transparenz=", "ref_weg="};
  for (int e = 1; e <= 5; e++) {
    std::string dir = tex + "/env" + std::to_string(e);
    auto text = platform::readfile(dir + "/param.txt");
    ASSERT_TRUE(text) << dir;
    size_t pos = 0;
    int values[14];
    for (int k = 0; k < 14; k++) {
      size_t at = text->find(keys[k], pos);
      ASSERT_NE(at, std::string::npos) << dir << " " << keys[k];
      pos = at + std::string(keys[k]).size();
      ASSERT_LE(pos + 2, text->size());
      ASSERT_TRUE(isdigit((unsigned char)(*text)[pos]) && isdigit((unsigned char)(*text)[pos + 1])) << keys[k];
      values[k] = std::stoi(text->substr(pos, 2));
      pos += 2;
    }
    EXPECT_LE(values[0], 6) << "table shape";
    EXPECT_GE(values[2], 1) << "cloth repetitions";
    EXPECT_GE(values[3], 1);
    EXPECT_GE(values[13], 1) << "reflection fade distance divides";
    for (const char* f : {"/tisch.jpg", "/tisch3.jpg", "/tischlm.jpg", "/out.jpg", "/boden.jpg"}) {
      picture p = load(dir + f);
      EXPECT_GT(p.t.width, 0) << dir << f;
    }
  }
}

// Without the faces the cards are set in, the generator stops with the font's name and draws
// nothing, instead of setting the indices in whatever face fontconfig offers.
TEST(CardArt, AMissingFontStopsTheBuildWithItsName) {
  testsupport::TempDir dir;
  const std::string conf = dir.path() + "/fonts.conf";
  ASSERT_TRUE(platform::writefileatomic(conf, "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + dir.path() +
                                                  "/nofonts</dir><cachedir>" + dir.path() + "/cache</cachedir></fontconfig>\n"));
  const std::string command = "FONTCONFIG_FILE='" + conf + "' '" + std::string(DEZOD_BUILD_DIR) + "/tools/cardart' '" +
                              dir.path() + "/data' 2>&1";
  FILE* run = ::popen(command.c_str(), "r");
  ASSERT_NE(run, nullptr);
  std::string said;
  char buf[256];
  while (std::fgets(buf, sizeof buf, run)) said += buf;
  const int status = ::pclose(run);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(said.find("\"DejaVu Serif Condensed\""), std::string::npos) << said;
  EXPECT_FALSE(platform::fileexists(dir.path() + "/data/bilder/5/h0.jpg"));
}

}  // namespace
