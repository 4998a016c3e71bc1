// The Dezod and Gin Rummy settings pages as the rules read them, and the Dezod page's own
// corrections after a change.
#include <gtest/gtest.h>

#include "controller/central.h"
#include "framework/dialogs.h"
#include "framework/host.h"
#include "games/rummy/romme.h"
#include "shell/gameoptions.h"
#include "shell/options_rummy.h"
#include "tests/shell/optionbuild.h"

using namespace framework;
using namespace shell;

namespace {

class RommePage : public ::testing::Test {
protected:
  void SetUp() override { optionbuild::buildall(model, 3); }
  void TearDown() override { optionhost() = TOptionHost(); }
  TTSROptions opt;
  TTSRDialogs model{opt};
  // The element of dialog d whose caption is text.
  int32_t captioned(int32_t d, const std::string& text) {
    for (int32_t e = 1; e <= model.dialog(d).count; ++e)
      if (model.gettext(d, e) == text) return e;
    return 0;
  }
};

} // namespace

TEST_F(RommePage, TheReaderTakesEveryRowOfItsPage) {
  const int32_t d = di_gamesettings[controller::gtRomme];
  const uint8_t g = controller::gtRomme;
  model.settopindex(d, i_spielerzahl[g], 3);
  model.settopindex(d, i_rundenzahl[g], 3);
  model.setchecked(d, i_rundenzahlbox[g], 1);
  model.setchecked(d, captioned(d, "Anlegen an fremde Sätze erlauben"), 1);
  const games::TRommePage p = readrommepage(false);
  EXPECT_EQ(p.playersentry, 3);
  EXPECT_EQ(p.roundscaption, "3 Runden");
  EXPECT_TRUE(p.roundschosen) << "the rounds row's own check box";
  EXPECT_TRUE(p.layoffothers);
  EXPECT_FALSE(p.aroundcorner);
  EXPECT_EQ(p.playersrow, i_spielerzahl[g]);

  const int32_t gd = di_gamesettings[controller::gtGinRummy];
  model.setchecked(gd, captioned(gd, "Oklahoma Gin"), 1);
  const games::TRommePage gin = readrommepage(true);
  EXPECT_TRUE(gin.oklahoma);
  EXPECT_FALSE(gin.layoffgin);
}

// Five players: the first dealer "Spieler 6" steps back to a seated player, and one pack becomes two.
TEST_F(RommePage, AChangedPageKeepsItsFirstDealerAndPacksSound) {
  const int32_t d = di_gamesettings[controller::gtRomme];
  games::TRommePage p = readrommepage(false);
  struct Case {
    int32_t players, firstdealer, packs;
    bool direction;
    int32_t wantdealer, wantpacks;
  };
  const Case cases[] = {
      {3, 7, 1, true, 5, 2},  // four players: "Spieler 6" steps down to "Spieler 4"
      {1, 7, 1, false, 1, 1}, // two players: stepping up wraps to "Zufall"; one pack stays
      {4, 4, 1, true, 4, 2},
  };
  for (const Case& c : cases) {
    p.playersentry = c.players, p.firstdealerentry = c.firstdealer, p.packsentry = c.packs;
    const games::TRommePage q = games::rommeRefreshPage(p, p.playersrow, c.direction);
    EXPECT_EQ(q.firstdealerentry, c.wantdealer) << c.players;
    EXPECT_EQ(q.packsentry, c.wantpacks) << c.players;
  }
  p.packsentry = 3;
  p.firstdealerentry = 2;
  writerommepage(p);
  int32_t n = 0;
  EXPECT_EQ(model.gettopindex(d, p.packsrow, n), 3);
  EXPECT_EQ(model.gettopindex(d, p.firstdealerrow, n), 2);
}

// The Canasta page as a player changes it: three players take the team box away and walk the first
// dealer "Spieler 6" down to "Spieler 3"; the wild canasta's value stays locked beside its caption.
TEST_F(RommePage, TheCanastaPageKeepsItselfSoundAsItChanges) {
  const uint8_t g = controller::gtCanasta;
  const int32_t d = di_gamesettings[g];
  const auto reader = games::canastapage;
  const auto writer = games::canastapagewrite;
  const uint8_t mode = framework::gamemode;
  framework::gamemode = 0; // the main menu: the team box may change
  games::canastapage = readcanastapage;
  games::canastapagewrite = writecanastapage;
  const int32_t teams = captioned(d, "In Zweierteams spielen (gegenübersitzende Spieler)");
  const int32_t wild = captioned(d, "Wilder Canasta");
  const games::TCanastaPage before = readcanastapage();
  ASSERT_GT(teams, 0);
  ASSERT_GT(wild, 0);
  model.setchecked(d, teams, 1);
  model.settopindex(d, before.firstdealerrow, 7);
  model.settopindex(d, i_spielerzahl[g], 2); // "3 Spieler"
  games::caOptionsRefresh(i_spielerzahl[g], 1);
  int32_t n = 0;
  EXPECT_EQ(model.gettopindex(d, before.firstdealerrow, n), 4);
  EXPECT_EQ(model.getchecked(d, teams), 0);
  EXPECT_EQ(model.element(d, teams).enabled, 0);
  EXPECT_EQ(model.element(d, wild + 1).enabled, 0) << "the wild canasta's value";
  EXPECT_EQ(model.element(d, wild).enabled, 1) << "its caption";
  model.settopindex(d, i_spielerzahl[g], 3); // "4 Spieler": the box comes back, unchecked
  games::caOptionsRefresh(i_spielerzahl[g], 0);
  EXPECT_EQ(model.element(d, teams).enabled, 1);
  EXPECT_EQ(model.getchecked(d, teams), 0);
  games::canastapage = reader;
  games::canastapagewrite = writer;
  framework::gamemode = mode;
}
