#include <GL/gl.h>

#include <string>

#include "cardfixture.h"
#include "cardtable/contexttexture.h"
#include "cardtable/hooks.h"
#include "cardtable/skat_1.h"
#include "framework/tessera.h"

using namespace cardtable;
using namespace cardtest;
using namespace controller;

namespace {

class Hooks : public CardTest {
protected:
  void TearDown() override {
    renderstate = 0;
    CardTest::TearDown();
  }
  void prompt(bool handcards) { cg->gs.bl.handinput = handcards; }
};

TEST_F(Hooks, PlayQuestionsAreGatedByTheHandCardEnable) {
  const TCard c = makecard(3, 1), target = makecard(5, 2);
  TTableCard tc;
  tc.code = c;
  for (int g = gtMaumau; g <= gtOldMaid; ++g) {
    game(TGameType(g));
    prompt(false);
    EXPECT_FALSE(canplayon(c, target, false)) << g;
    EXPECT_FALSE(canplaycard(tc)) << g;
    EXPECT_TRUE(anycardselectable()) << g; // no prompt restricts the selection
  }
  // Games whose rules accept every card, and games without a hook.
  for (TGameType g : {gtBlackjack, gt17und4, gtWar, gtGoFish, gtSchwimmen}) {
    game(g);
    prompt(true);
    EXPECT_TRUE(canplayon(c, target, false)) << int(g);
    EXPECT_TRUE(canplaycard(tc)) << int(g);
  }
  game(gtMaumau);
  prompt(true);
  EXPECT_FALSE(anycardselectable());
  game(gtSkat);
  EXPECT_FALSE(anycardselectable());
  cg->gs.phase = 7; // putting the skat away: every card
  EXPECT_TRUE(anycardselectable());
  EXPECT_TRUE(canplaycard(tc));
  cg->gs.phase = 4; // in the play only a card of the hand that follows the trick
  EXPECT_FALSE(canplaycard(tc));
  game(gtHearts);
  EXPECT_TRUE(anycardselectable());
}

TEST_F(Hooks, OpenHandsByGameAndPass) {
  struct Case {
    TGameType game;
    uint8_t phase;
    int32_t step;
    int32_t seat;
    bool open;
  } cases[] = {
      {gtMaumau, 0, 99, 2, true},     {gtMaumau, 0, 99, 1, false},    {gtMaumau, 0, 98, 2, false},
      {gtRomme, 2, 10, 3, true},      {gtGinRummy, 2, 10, 3, true},   {gtRomme, 3, 10, 3, false},
      {gtCanasta, 4, 10, 2, true},    {gtCanasta, 1, 10, 2, false},   {gtSchwimmen, 0, 31, 4, true},
      {gtHearts, 5, 0, 2, true},      {gtHearts, 5, 0, 5, false},     {gtSkat, 4, 0, 2, false},
      {gtBlackjack, 5, 99, 2, false}, {gtWar, 5, 99, 2, false},
  };
  for (const auto& c : cases) {
    game(c.game);
    cg->gs.phase = c.phase;
    cg->gs.phasestate = c.step;
    EXPECT_EQ(isopenhand(c.seat), c.open) << int(c.game) << " seat " << c.seat;
    renderstate = 2; // the shadow volumes show no face
    EXPECT_FALSE(isopenhand(c.seat));
    renderstate = 0;
  }
  // Old Maid shows the hands that still hold cards at the end.
  game(gtOldMaid);
  cg->gs.phase = 5;
  shell::spieler[2].anz = 1;
  EXPECT_TRUE(isopenhand(2));
  EXPECT_FALSE(isopenhand(3));
}

TEST_F(Hooks, StartCodesRunAsTheirGames) {
  game(gtSechsundsechzig);
  EXPECT_EQ(rulesgame(), gtSchnapsen);
  game(gt17und4);
  EXPECT_EQ(rulesgame(), gtBlackjack);
  game(gtGinRummy);
  EXPECT_EQ(rulesgame(), gtRomme);
  game(gtJass);
  EXPECT_EQ(rulesgame(), gtJass);
}

TEST_F(Hooks, TopSuitIsTheDisplayedCardsSuit) {
  shell::spieler[14].k[1].code = makecard(4, 3);
  game(gtMaumau);
  EXPECT_EQ(topsuit(), 3);
  cg->gs.maumau.setwishedsuit(1); // only a suit-choosing card brings the wish
  EXPECT_EQ(topsuit(), 3);
}

} // namespace

namespace {

// An offscreen context of the form, made current; else why none could be made.
std::string makecontext(framework::TTSRApplication& form) {
  if (platform::Application.mainform != &form) return "another form is the main form";
  try {
    form.createcontext(24, 8);
  } catch (const platform::EOSError& e) {
    return std::string("no OpenGL context: ") + e.what();
  }
  form.makecurrent();
  return {};
}

// The render-state helpers on a real (offscreen) context.
TEST(RenderState, DebugSwitchesKeepCapabilitiesOff) {
  framework::TTSRApplication form;
  if (const std::string why = makecontext(form); !why.empty()) GTEST_SKIP() << why;
  form.appopt.nolighting = 1;
  form.appopt.wireframe = 1;
  glEnable(GL_LIGHTING);
  glenable(GL_LIGHTING);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  glenable(GL_TEXTURE_2D);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  glenable(GL_DEPTH_TEST); // never turned into a disable
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  form.appopt.nolighting = 0;
  glenable(GL_LIGHTING);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));

  setcleargrey(99);
  float c[4] = {};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, c);
  EXPECT_FLOAT_EQ(c[0], 1);
  EXPECT_FLOAT_EQ(c[2], 1);
  EXPECT_FLOAT_EQ(c[3], 0);
  form.deletecontext();
}

// A texture name outlives no context: in a new one it is made anew, the old one left alone.
TEST(RenderState, ATextureNameBelongsToTheContextItWasMadeIn) {
  framework::TTSRApplication form;
  if (const std::string why = makecontext(form); !why.empty()) GTEST_SKIP() << why;
  TContextTexture tex;
  EXPECT_FALSE(tex.current());
  EXPECT_FALSE(tex.stale());
  const GLuint first = tex.name();
  EXPECT_NE(first, 0u);
  EXPECT_TRUE(tex.current());
  EXPECT_EQ(tex.name(), first) << "one name while the context lasts";
  form.deletecontext();
  form.createcontext(24, 8);
  form.makecurrent();
  EXPECT_TRUE(tex.stale());
  EXPECT_FALSE(tex.current());
  const GLuint second = tex.name();
  EXPECT_NE(second, 0u);
  EXPECT_TRUE(tex.current());
  EXPECT_FALSE(tex.stale());
  form.deletecontext();
}

} // namespace
