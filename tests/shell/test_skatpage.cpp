// The Skat settings page and its sub-dialogs "Kontra", "Bock und Ramsch" and "Um Geld spielen" as a
// match takes them, and a match started from a changed page playing by it.
#include <gtest/gtest.h>

#include <string>

#include "controller/central.h"
#include "framework/dialogs.h"
#include "games/tricks/skatflow.h"
#include "platform/ticks.h"
#include "shell/dialogids.h"
#include "shell/gameoptions.h"
#include "shell/options_skat.h"
#include "tests/shell/optionbuild.h"
#include "tests/shell/shellform.h"

using namespace framework;
using namespace shell;

namespace {

// The element of dialog d whose caption is text.
template <typename TModel> int32_t captioned(TModel& m, int32_t d, const std::string& text) {
  for (int32_t e = 1; e <= m.dialog(d).count; ++e)
    if (m.gettext(d, e) == text) return e;
  ADD_FAILURE() << "no element \"" << text << "\"";
  return 0;
}

class SkatPage : public ::testing::Test {
protected:
  void SetUp() override {
    optionbuild::buildall(model, 3);
    page = di_gamesettings[controller::gtSkat];
  }
  void TearDown() override { optionhost() = TOptionHost(); }
  void tick(int32_t d, const std::string& caption, bool on = true) { model.setchecked(d, captioned(model, d, caption), on); }
  TTSROptions opt;
  TTSRDialogs model{opt};
  int32_t page = 0;
};

} // namespace

TEST_F(SkatPage, TheReaderTakesEveryRowOfThePageAndItsSubDialogs) {
  tick(page, "2. Spieler (Computer)");
  tick(page, "Turnierwertung");
  for (const char* c : {"Mit Rum", "Mit Spitze", "Grand zählt nur 20", "Bock/Ramsch", "Um Geld"}) tick(page, c);
  tick(di_kontra, "Mit Kontra, Re, Sup, Hirsch");
  tick(di_kontra, "Nach dem ersten Stich");
  model.settopindex(di_bockramsch, captioned(model, di_bockramsch, "Bockrunden") + 2, 3); // "Eine Runde"
  for (const char* c : {"Spieler ist Schneider", "Nach 60:60", "Durchmarsch erlaubt", "Gewinner des letzten Stichs",
                        "Ramsch, wenn keiner reizt"})
    tick(di_bockramsch, c);
  tick(di_umgeld, "1 Cent");
  const games::TSkatOptions o = readskatpage();
  EXPECT_EQ(o.firstdealer, 2);
  EXPECT_EQ(o.scoring, 2);
  EXPECT_EQ(o.rum + o.spitze + o.grand20 + o.bockramsch + o.money, 5);
  EXPECT_EQ(o.grandbase(), 20);
  EXPECT_EQ(o.kontra, 0);
  EXPECT_EQ(o.kontraall, 1);
  EXPECT_EQ(o.kontrare, 0);
  EXPECT_EQ(o.kontraafterdeclaration, 0);
  EXPECT_EQ(o.bockchoice, 3);
  EXPECT_EQ(o.ramschchoice, 1);
  EXPECT_EQ(o.onschneider + o.on6060 + o.durchmarsch + o.ramschnobid, 4);
  EXPECT_EQ(o.onpassed + o.onkontralost + o.ongrandhandwon + o.ongrandhandlost + o.over100 + o.onmatchend, 0);
  EXPECT_EQ(o.skattomost, 0);
  EXPECT_EQ(o.moneyamount, 4);
}

// The match's length: one of the three lengths, else the own number, which is cut to 200 and shown so.
TEST_F(SkatPage, TheGamesLimitComesFromTheLengthsOrTheOwnNumber) {
  struct TCase {
    const char* length; // the ticked length, or "" for none
    const char* typed;
    int32_t games;
    const char* shown;
  };
  const TCase cases[] = {{"1 Runde (3 Spiele)", "10", 3, "10"},   {"24 Runden (72 Spiele)", "500", 72, "500"},
                         {"Eigene:", "17", 17, "17"},              {"Eigene:", "500", 200, "200"},
                         {"Eigene:", "", 0, ""},                   {"", "200", 200, "200"}};
  const int32_t field = captioned(model, page, "Spiele") - 1; // the number beside "Eigene:"
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.length) + " " + c.typed);
    for (const char* l : {"1 Runde (3 Spiele)", "12 Runden (36 Spiele)", "24 Runden (72 Spiele)", "Eigene:"})
      tick(page, l, std::string(l) == c.length);
    model.settext(page, field, 0, c.typed);
    EXPECT_EQ(readskatpage().gameslimit, c.games);
    EXPECT_EQ(model.gettext(page, field), c.shown);
  }
}

class SkatPageMatch : public testsupport::ShellFormTest {};

// The first start's page plays 36 games with Kontra and Re; a page changed to one round with Rum and
// Bock rounds starts a match of those.
TEST_F(SkatPageMatch, AMatchStartedFromThePagePlaysByIt) {
  start();
  const uint8_t g = controller::gtSkat;
  const int32_t d = di_gamesettings[g];
  const auto startmatch = [&] {
    gametypecopy = g;
    cg->gametype = cardtable::TGameType(g);
    form->raiseevent(d, 2);
    return games::skatState().o;
  };
  const games::TSkatOptions first = startmatch();
  EXPECT_EQ(first.gameslimit, 36);
  EXPECT_EQ(first.kontra, 1);
  EXPECT_EQ(first.kontrare, 1);
  EXPECT_EQ(first.rum, 0);
  EXPECT_EQ(first.isko, 1);
  cg->setgamemode(0);
  Tglapp& m = *form;
  form->setchecked(d, captioned(m, d, "12 Runden (36 Spiele)"), 0);
  form->setchecked(d, captioned(m, d, "1 Runde (3 Spiele)"), 1);
  form->setchecked(d, captioned(m, d, "Mit Rum"), 1);
  form->setchecked(d, captioned(m, d, "Bock/Ramsch"), 1);
  const games::TSkatOptions changed = startmatch();
  EXPECT_EQ(changed.gameslimit, 3);
  EXPECT_EQ(changed.rum, 1);
  EXPECT_EQ(changed.bockramsch, 1);
}
