// The option dialogs' events: page tabs, start, presets with their page filter, and each change routed
// to the refresh of the game whose dialog it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "controller/central.h"
#include "controller/gameunit.h"
#include "framework/dialogs.h"
#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "framework/host.h"
#include "games/rummy/maumau.h"
#include "games/rummy/romme.h"
#include "shell/dialogids.h"
#include "shell/gameoptions.h"
#include "shell/optioncommands.h"
#include "tests/shell/shellform.h"

using namespace framework;
using namespace shell;
using cardtable::TGameType;

namespace {

// (handler game, element, direction) of every refresh call.
std::vector<std::array<int32_t, 3>> refreshes;
// The callback receives only an element and a direction, so the game is built into each instance
// as the template argument; that tells the recorded calls apart.
template <uint8_t G> void recordrefresh(int32_t e, int32_t direction) { refreshes.push_back({G, e, direction}); }

// Puts recorders in place of the refresh handlers of six games, so a test can see which handler a
// click reaches without running the real one.
class OptionCommands : public testsupport::ShellFormTest {
protected:
  void SetUp() override {
    ShellFormTest::SetUp();
    start();
    // Every unit is saved before the first recorder goes in, because record() builds on the saved
    // copy and TearDown registers all of them again.
    for (uint8_t g = 0; g < controller::gtNone; ++g) saved[g] = controller::gameunit(TGameType(g));
    record<0>(), record<1>(), record<2>(), record<3>(), record<4>(), record<14>();
    // The list is global and outlives a single test, so each test has to start with it empty.
    refreshes.clear();
  }
  // The real units go back before the base class tears down, so no recorder is left registered for
  // a later test.
  void TearDown() override {
    for (uint8_t g = 0; g < controller::gtNone; ++g) controller::registergameunit(TGameType(g), saved[g]);
    ShellFormTest::TearDown();
  }
  // Only the refresh handler is exchanged; the rest of the unit stays as it was saved.
  template <uint8_t G> void record() {
    controller::TGameUnit u = saved[G];
    u.optionsrefresh = recordrefresh<G>;
    controller::registergameunit(TGameType(G), u);
  }
  void click(int32_t d, int32_t e) {
    form->raiseevent(d, e); // as the framework raises it
  }
  void current(uint8_t g) { cg->gametype = TGameType(g); }
  const TTSRElement& el(int32_t d, int32_t e) const { return form->element(d, e); }
  // The first element of a kind whose parent is p (any parent for p < 0).
  int32_t find(int32_t d, uint8_t kind, int32_t p) const {
    for (int32_t e = 1; e <= form->dialog(d).count; ++e)
      if (el(d, e).kind == kind && (p < 0 || el(d, e).parent == p)) return e;
    // Elements count from 1, so 0 can mean that none was found; callers assert a result above 0
    // before clicking.
    return 0;
  }
  std::array<controller::TGameUnit, controller::gtNone> saved;
};

TEST_F(OptionCommands, TabButtonsTurnThePages) {
  const uint8_t g = controller::gtRomme;
  const int32_t d = di_gamesettings[g];
  // Page 1 comes last, so that its button too has to turn a page, from 3 back to 1.
  for (auto [button, page] : {std::pair{i_regeln[g], 2}, {i_seite3[g], 3}, {i_allgemein[g], 1}}) {
    click(d, button);
    EXPECT_EQ(el(d, i_reiter[g]).page, page);
  }
  EXPECT_TRUE(refreshes.empty()) << "a page turn is no change";
}

TEST_F(OptionCommands, ChangesReachTheRefreshOfTheDialogsGame) {
  current(controller::gtMaumau);
  const int32_t maumau = di_gamesettings[controller::gtMaumau];
  const int32_t selector = find(maumau, ekSelector, -1);
  ASSERT_GT(selector, 0);
  ASSERT_EQ(el(maumau, selector + 1).parent, selector) << "its arrows follow the selector";
  const int32_t box = find(maumau, ekCheckbox, i_reiter[controller::gtMaumau]);
  ASSERT_GT(box, 0);
  click(maumau, selector + 1);
  click(maumau, selector + 2);
  click(maumau, box);
  using R = std::array<int32_t, 3>;
  // Both arrows report the selector's number rather than their own, the first with direction 1 and
  // the second with 0. The checkbox reports itself with direction 0.
  EXPECT_EQ(refreshes, (std::vector<R>{{0, selector, 1}, {0, selector, 0}, {0, box, 0}}));

  refreshes.clear();
  current(controller::gtSchwimmen);
  const int32_t schwimmen = di_gamesettings[controller::gtSchwimmen];
  const int32_t tabs = i_reiter[controller::gtSchwimmen];
  const int32_t onpage = find(schwimmen, ekCheckbox, tabs);
  ASSERT_GT(onpage, 0);
  click(schwimmen, onpage);
  // For a checkbox on a page, Schwimmen's handler therefore gets the parent, the tab element,
  // instead of the box. The direction is 1 only if the box directly follows that parent, in the
  // place where a selector has its first arrow.
  EXPECT_EQ(refreshes, (std::vector<R>{{2, tabs, tabs == onpage - 1}})) << "Schwimmen tests only for no parent";

  refreshes.clear();
  current(controller::gtGinRummy);
  const int32_t gin = di_gamesettings[controller::gtGinRummy];
  click(gin, find(gin, ekCheckbox, -1));
  // The size is asserted first, because reading entry 0 of an empty list would be undefined.
  ASSERT_EQ(refreshes.size(), 1u);
  EXPECT_EQ(refreshes[0][0], controller::gtGinRummy) << "a Gin Rummy change reaches its own handler";
  click(gin, i_standardregeln[controller::gtGinRummy]);
  ASSERT_EQ(refreshes.size(), 2u);
  EXPECT_EQ(refreshes[1][0], controller::gtGinRummy) << "so do its presets";
  // The saved unit is examined, since the registered one holds the recorder at this point.
  EXPECT_EQ(saved[controller::gtGinRummy].optionsrefresh, &games::rommeGinOptionsRefresh);
}

TEST_F(OptionCommands, SkatRefreshesAfterEveryChangeButNotAfterItsPresets) {
  current(controller::gtSkat);
  const int32_t skat = di_gamesettings[controller::gtSkat];
  click(skat, i_standardregeln[controller::gtSkat]);
  EXPECT_TRUE(refreshes.empty());
  // Opening the sub-dialog counts as a change as well, hence the one refresh recorded below.
  click(skat, 28);
  EXPECT_TRUE(form->dialog(di_bockramsch).visible) << "an \"Optionen\" button opens its sub-dialog";
  ASSERT_EQ(refreshes.size(), 1u);
  EXPECT_EQ(refreshes[0][0], controller::gtSkat);
  click(di_bockramsch, 2);
  EXPECT_FALSE(form->dialog(di_bockramsch).visible);
}

// Every element of the presets' page comes back; the other pages keep what the player set.
TEST_F(OptionCommands, PresetsRestoreTheirPageOnly) {
  const uint8_t g = controller::gtRomme;
  const int32_t d = di_gamesettings[g];
  current(g);
  // Loading the presets once gives a known state to record; the values the dialog opened with need
  // not match them.
  click(d, i_standardregeln[g]);
  struct TState {
    int16_t top;
    uint8_t checked;
  };
  std::vector<TState> preset;
  const int32_t count = form->dialog(d).count;
  for (int32_t e = 1; e <= count; ++e) preset.push_back({el(d, e).TopIndex, el(d, e).checked});
  int changed = 0;
  for (int32_t e = 1; e <= count; ++e) {
    TTSRElement& x = form->element(d, e);
    // Moves each selector to its next entry and wraps at the end: with three entries 1 becomes 2
    // and 3 becomes 1. The lower bound of 1 avoids a division by zero for a selector without
    // entries; one with a single entry ends at 1.
    if (x.kind == ekSelector) x.TopIndex = static_cast<int16_t>(x.TopIndex % std::max<int16_t>(1, x.stringcount) + 1);
    if (x.kind == ekCheckbox) x.checked = !x.checked;
    changed += x.kind == ekSelector || x.kind == ekCheckbox;
  }
  ASSERT_GT(changed, 10);
  // Taken before the presets are loaded again, as the expected state of the pages they must leave
  // alone.
  const std::vector<TState> scrambled = [&] {
    std::vector<TState> s;
    for (int32_t e = 1; e <= count; ++e) s.push_back({el(d, e).TopIndex, el(d, e).checked});
    return s;
  }();
  click(d, i_standardregeln[g]);
  int restored = 0;
  for (int32_t e = 1; e <= count; ++e) {
    // Page 2 must be back at the presets and every other page still scrambled. The vectors start
    // at 0 and the elements at 1, hence e - 1.
    const TState& want = el(d, e).page == 2 ? preset[static_cast<size_t>(e - 1)] : scrambled[static_cast<size_t>(e - 1)];
    EXPECT_EQ(el(d, e).TopIndex, want.top) << "element " << e << " on page " << el(d, e).page;
    EXPECT_EQ(el(d, e).checked, want.checked) << "element " << e << " on page " << el(d, e).page;
    restored += el(d, e).page == 2;
  }
  // Without enough elements on page 2 the comparison above would prove little about restoring.
  EXPECT_GT(restored, 5);

  // The presets button of a dialog that is not the current game's loads nothing.
  current(controller::gtMaumau);
  const std::vector<int16_t> before = [&] {
    std::vector<int16_t> v;
    for (int32_t e = 1; e <= count; ++e) v.push_back(el(d, e).TopIndex);
    return v;
  }();
  click(d, i_standardregeln[g]);
  for (int32_t e = 1; e <= count; ++e) EXPECT_EQ(el(d, e).TopIndex, before[static_cast<size_t>(e - 1)]);
}

TEST_F(OptionCommands, StartHidesTheDialogAndStartsANewMatch) {
  const uint8_t g = controller::gtRomme;
  const int32_t d = di_gamesettings[g];
  // Selects the game whose settings dialog CallEinzelspielDialog opens.
  gametypecopy = g;
  CallEinzelspielDialog(*form);
  EXPECT_TRUE(form->dialog(d).visible);
  EXPECT_EQ(el(d, i_reiter[g]).page, 1);
  // Both flags are set beforehand so that the zeros expected after the start prove a reset.
  cg->gs.romme.setisgin(1);
  cg->gs.tutorialmode = 1;
  current(g);
  click(d, 2);
  // The start closes the menus as well as the settings dialog; one left visible would still cover
  // the table.
  for (int32_t menu : {d, di_neuesspiel, di_gamemenue, di_mainmenu})
    EXPECT_FALSE(form->dialog(menu).visible) << form->dialog(menu).name << " gives the table the window";
  EXPECT_EQ(gamemode, 1);
  EXPECT_EQ(cg->gametype, controller::gtRomme);
  EXPECT_EQ(cg->gs.romme.isgin(), 0);
  EXPECT_EQ(cg->gs.tutorialmode, 0);
  EXPECT_EQ(cg->gs.sheet.sheetrows, 0);
}

TEST_F(OptionCommands, TheTutorialStartsOnlyTypesOneAndThree) {
  current(controller::gtRomme);
  start_neuesspiel(*form, 2, false);
  // Forcing does not help a type that cannot be started: type 4 leaves gamemode at 0 as well.
  start_neuesspiel(*form, 4, true);
  EXPECT_EQ(gamemode, 0);
  start_neuesspiel(*form, 3, false);
  EXPECT_EQ(gamemode, 1);
  // The 7 serves as a marker: it survives when the call leaves the match alone and is gone after a
  // forced restart.
  cg->gs.phase = 7;
  start_neuesspiel(*form, 3, false);
  EXPECT_EQ(cg->gs.phase, 7) << "a running game is left alone unless forced";
  start_neuesspiel(*form, 3, true);
  EXPECT_NE(cg->gs.phase, 7);
}

} // namespace

// "Bube darf auf Bube gelegt werden" names the suit-choice card, the Eight, and changes only
// between matches; the "Farbe wählen" entry 9 binds no suit choice and leaves the box off.
TEST_F(OptionCommands, TheJackBoxNamesTheSuitChoiceCard) {
  constexpr int32_t JACKBOX = 69, SUITCHOICE = 55;
  const int32_t d = di_gamesettings[controller::gtMaumau];
  // The clamp keeps the deck number within 1 to 3 before it is used as an index into the rank
  // names.
  const std::string eight = cardtable::ranknames[std::clamp(cardtable::envparam.deckpicture, 1, 3)][2];
  // Called directly, because the registered Maumau unit holds the recorder, which would not touch
  // the dialog.
  games::maumauOptionsRefresh(0, 0);
  EXPECT_EQ(form->gettext(d, JACKBOX), eight + form->getfragment("f_maumauoption1") + eight);
  EXPECT_TRUE(el(d, JACKBOX).enabled);
  framework::gamemode = 1;
  games::maumauOptionsRefresh(0, 0);
  EXPECT_FALSE(el(d, JACKBOX).enabled) << "not while a game runs";
  // Back to no running match, so that entry 9 alone can be what disables the box below.
  framework::gamemode = 0;
  form->settopindex(d, SUITCHOICE, 9);
  games::maumauOptionsRefresh(0, 0);
  EXPECT_EQ(form->gettext(d, JACKBOX), form->getfragment("f_maumauoption2"));
  EXPECT_FALSE(el(d, JACKBOX).enabled);
}
