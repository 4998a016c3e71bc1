// What the program's own network session shows the player: error texts in a box or in the join
// dialog's status line, chat lines in the game room, seat rows, and the start of a network match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/central.h"
#include "cardtable/plates.h"
#include "net/netglue.h"
#include "net/netrules.h"
#include "net/netsession.h"
#include "platform/ticks.h"
#include "shell/dialogids.h"
#include "shell/gamenames.h"
#include "shell/netevents.h"
#include "shell/unit1.h"
#include "tests/net/session/sessionrig.h"
#include "tests/shell/netroom.h"

namespace {

using shell::di_netzteilnehmen;
using shell::di_netzwerkspiel;

TEST(NetChatRows, ASplitAtTheWidthLimit) {
  const auto unit = [](char) { return 1.0f; };
  struct TCase {
    std::string text;
    std::vector<std::string> rows;
  };
  const std::string forty(40, 'x'), sixty(60, 'y');
  const TCase cases[] = {
      {"Gut gespielt!", {"Gut gespielt!"}},
      {forty, {std::string(24, 'x'), std::string(16, 'x')}}, // no blank: split where the width runs out
      {"Das war ein schoenes Spiel heute", {"Das war ein schoenes", "Spiel heute"}}, // at the last blank
      {sixty, {std::string(24, 'y'), std::string(22, 'y') + ".."}}, // the second row cut to the width
  };
  for (const TCase& c : cases) EXPECT_EQ(shell::chatrows(c.text, unit), c.rows) << c.text;
}

class NetEvents : public testsupport::NetRoomTest {
protected:
  // The boxes the next frame shows, answered at once.
  std::vector<std::pair<std::string, std::string>> boxesshown() {
    std::vector<std::pair<std::string, std::string>> seen;
    form->answerhook = [&](const std::string& text, const std::string& title, int32_t) {
      seen.push_back({text, title});
      return 1;
    };
    for (int i = 0; i < 6; ++i) shell::netuiframe(*form);
    form->answerhook = nullptr;
    return seen;
  }
  int32_t statusline() { return shell::statuselement(*form); }
  std::vector<std::string> chatlist() {
    std::vector<std::string> rows;
    const framework::TTSRElement& el = form->element(di_netzwerkspiel, shell::i_netchatlist);
    for (int32_t i = 1; i <= el.stringcount; ++i) rows.push_back(form->getstring(di_netzwerkspiel, shell::i_netchatlist, i));
    return rows;
  }
  // The program's session as the host of a table on the loopback address, its room on screen.
  void hostinprogram(nettest::TRig& rig) {
    net::TNetz& s = net::netz();
    s.bindaddress = "127.0.0.1";
    s.port = rig.port;
    s.ownname = "Hanna";
    s.gameid = "rummy";
    s.open_seats();
    ASSERT_TRUE(s.h_create(1, false));
    form->opendialog(di_netzwerkspiel);
  }
};

TEST_F(NetEvents, EveryErrorCodeShowsItsTextInABoxOrTheStatusLine) {
  start();
  struct TCase {
    int32_t code;
    const char* key;
    bool inbox;
  };
  const TCase cases[] = {{net::neHostLost, "f_1", true},       {net::neNoSeat, "f_2", false},
                         {net::neRefused, "f_3", true},        {net::neRunning, "f_4", false},
                         {net::neLost, "f_5", true},           {net::neErsatzUnreachable, "f_6", true},
                         {net::neKicked, "f_7", true},         {net::neQueueFull, "f_8", true},
                         {net::neUnreachable, "f_101", false}, {net::neErsatzListen, "f_103", false}};
  const int32_t status = statusline();
  ASSERT_GT(status, 0);
  for (const TCase& c : cases) {
    const std::string text = form->getfragment(c.key);
    ASSERT_FALSE(text.empty()) << c.key << " has no text";
    form->settext(di_netzteilnehmen, status, 0, "");
    net::netz().show_error(c.code);
    const auto boxes = boxesshown();
    if (c.inbox) {
      using TBox = std::pair<std::string, std::string>;
      EXPECT_EQ(boxes, std::vector<TBox>{TBox(text, form->getfragment("f_netzwerkspiel"))}) << c.key;
    } else {
      EXPECT_TRUE(boxes.empty()) << c.key;
      EXPECT_EQ(form->gettext(di_netzteilnehmen, status), text) << c.key;
    }
  }
  // A join that never came through does not cover a text already shown.
  form->settext(di_netzteilnehmen, status, 0, form->getfragment("f_101"));
  net::netz().show_error(net::neNeverJoined);
  EXPECT_EQ(form->gettext(di_netzteilnehmen, status), form->getfragment("f_101"));
  form->settext(di_netzteilnehmen, status, 0, "");
  net::netz().show_error(net::neNeverJoined);
  EXPECT_EQ(form->gettext(di_netzteilnehmen, status), form->getfragment("f_102"));
}

TEST_F(NetEvents, AJoinFillsTheSeatRowsAndChatReachesTheGameRoom) {
  start();
  nettest::TRig rig;
  hostinprogram(rig);
  nettest::TPeer& nora = rig.add("Nora");
  nora->open_seats();
  ASSERT_TRUE(nora->c_create(rig.port, "127.0.0.1", false));
  ASSERT_TRUE(pumpwith(rig, [&] { return nora->own > 0 && net::netz().slots[2].status == net::ssClient; }));
  nora->send_playerinfo(false, 0);
  rig.settle();
  net::netz().poll(++rig.frame);
  // The host's own refresh after the join writes both rows.
  shell::netEvent(*form, net::evRefresh, "");
  EXPECT_EQ(form->gettext(di_netzwerkspiel, shell::i_netseatname[1]), "Host: Hanna \x12");
  EXPECT_EQ(form->gettext(di_netzwerkspiel, shell::i_netseatname[2]), "Client: Nora \x12");
  EXPECT_EQ(form->gettext(di_netzwerkspiel, shell::i_netseatname[3]), "");

  nora->send_chat("Hallo zusammen");
  ASSERT_TRUE(pumpwith(rig, [&] { return !chatlist().empty(); }));
  EXPECT_EQ(chatlist(), std::vector<std::string>{"Nora: Hallo zusammen"});
  net::netz().send_chat("Willkommen");
  EXPECT_EQ(chatlist().back(), "Hanna: Willkommen");
}

TEST_F(NetEvents, AJoinToAnAddressNobodyAnswersSaysSoInTheStatusLine) {
  start();
  net::TNetz& s = net::netz();
  s.ownname = "Nora";
  s.gameid = "rummy";
  const uint16_t nobody = nettest::freeport();
  s.open_seats();
  if (!s.c_create(nobody, "127.0.0.1", false)) GTEST_SKIP() << "the connect failed at once";
  const int32_t status = statusline();
  for (int i = 0; i < 2000 && form->gettext(di_netzteilnehmen, status).empty(); ++i) {
    s.poll(uint32_t(i));
    ::usleep(200);
  }
  EXPECT_EQ(form->gettext(di_netzteilnehmen, status), form->getfragment("f_101"));
}

TEST_F(NetEvents, ANoticeShowsOneBoxAtATimeOnTheFrame) {
  start();
  net::TNetz& s = net::netz();
  shell::netNotice(*form, "Bitte warten", "");
  s.noticeopen = true;
  using TBox = std::pair<std::string, std::string>;
  EXPECT_EQ(boxesshown(), std::vector<TBox>{TBox("Bitte warten", form->getfragment("f_netzwerkspiel"))});
  EXPECT_FALSE(s.noticeopen) << "a closed box lets the next notice through";
  for (int i = 0; i < 10; ++i) shell::netNotice(*form, "Nachricht " + std::to_string(i), "Titel");
  EXPECT_EQ(boxesshown().size(), 4u) << "a flood of notices keeps only a few boxes";
}

// The whole way through the dialogs: "Netzwerkspiel", "Einleiten", "OK" hosts; a second session
// joins on the loopback address; both are ready, "Start" counts down and the match begins on both.
TEST_F(NetEvents, HostThroughTheDialogsCountDownAndStartTheMatch) {
  start();
  nettest::TRig rig;
  net::TNetz& s = net::netz();
  s.bindaddress = "127.0.0.1";
  s.port = rig.port;
  form->elementclick(shell::di_neuesspiel, 5);
  ASSERT_TRUE(form->dialog(shell::di_netzmenue).visible);
  form->elementclick(shell::di_netzmenue, 3);
  ASSERT_TRUE(form->dialog(shell::di_netzeinleiten).visible);
  form->elementclick(shell::di_netzeinleiten, 6);
  ASSERT_TRUE(s.host);
  ASSERT_TRUE(form->dialog(di_netzwerkspiel).visible);
  EXPECT_EQ(s.gameid, net::gameId(cardtable::TGameType(shell::edition)));

  nettest::TPeer* joined = joinready(rig, "Nora");
  ASSERT_NE(joined, nullptr);
  nettest::TPeer& nora = *joined;
  form->elementclick(di_netzwerkspiel, shell::i_netready); // the click ticks the box
  ASSERT_EQ(form->getchecked(di_netzwerkspiel, shell::i_netready), 1);
  EXPECT_TRUE(s.slots[1].ready);
  EXPECT_EQ(form->gettext(di_netzwerkspiel, shell::i_netseatname[2]), "Client: Nora \x11");

  form->elementclick(di_netzwerkspiel, 3); // "Start"
  ASSERT_TRUE(s.countdown);
  shell::netuiframe(*form);
  EXPECT_EQ(form->gettext(di_netzwerkspiel, shell::i_netinfo),
            form->getfragment("f_gamestarts") + "3" + form->getfragment("f_sek"));
  EXPECT_FALSE(form->element(di_netzwerkspiel, 3).visible) << "no second start while it counts";
  ASSERT_TRUE(pumpwith(rig, [&] {
    platform::advanceclock(20);
    return net::isnetgame();
  }));
  EXPECT_FALSE(form->dialog(di_netzwerkspiel).visible);
  EXPECT_TRUE(pumpwith(rig, [&] { return nora->phase == net::spRunning; }));
}

// "Teilnehmen" with a typed address: the program joins a host on the loopback address, the game
// room opens in place of the join dialog, and the host's chat shows in it.
TEST_F(NetEvents, JoinByAddressOpensTheGameRoom) {
  start();
  nettest::TRig rig;
  nettest::TPeer& hanna = rig.openhost("Hanna");
  net::TNetz& s = net::netz();
  s.port = rig.port;
  form->elementclick(shell::di_netzmenue, 4);
  ASSERT_TRUE(form->dialog(di_netzteilnehmen).visible);
  form->settext(di_netzteilnehmen, 4, 0, "127.0.0.1");
  hanna->gameid = net::gameId(cardtable::TGameType(shell::edition));
  form->elementclick(di_netzteilnehmen, 5); // "Verbinden"
  EXPECT_EQ(form->gettext(di_netzteilnehmen, statusline()), form->getfragment("f_verbindunghs") + "127.0.0.1..");
  ASSERT_TRUE(pumpwith(rig, [&] { return form->dialog(di_netzwerkspiel).visible; }));
  EXPECT_FALSE(form->dialog(di_netzteilnehmen).visible);
  EXPECT_EQ(s.own, 2);
  hanna->send_chat("Hallo");
  ASSERT_TRUE(pumpwith(rig, [&] { return !chatlist().empty(); }));
  EXPECT_EQ(chatlist().back(), "Hanna: Hallo");
}

// A remote seat's time note starts its move time limit when that seat is to move; a note of a seat
// whose turn comes later waits for it.
TEST_F(NetEvents, ARemoteSeatsTimeNoteStartsItsLimitOnItsTurn) {
  start();
  net::TNetz& s = net::netz();
  const auto option = s.tloption;
  s.tloption = [] { return 3; }; // a limit is played
  cg->gs.akspieler = 2;
  cg->gs.inputstate = controller::isAwaiting;
  s.add_timenote(3, 50);
  s.add_timenote(2, 40);
  s.side.event(net::evClients, ""); // seat 3's note goes back behind seat 2's
  EXPECT_FALSE(s.tlrunning);
  s.side.event(net::evClients, "");
  EXPECT_TRUE(s.tlrunning);
  EXPECT_EQ(s.tllength, 4000u) << "the note gives tenths of a second";
  int32_t seat = 0, tenths = 0;
  ASSERT_TRUE(s.pop_timenote(seat, tenths));
  EXPECT_EQ(std::pair(seat, tenths), std::pair(3, 50)) << "the later seat's note is kept";
  s.tlrunning = false;
  s.tloption = option;
}

// While a deal's result is listed, the time warnings count down on the list's button; a match's
// last list keeps its "Ende".
TEST_F(NetEvents, TheTimeWarningCountsDownOnTheListsButton) {
  start();
  net::TNetz& s = net::netz();
  const auto option = s.tloption;
  s.tloption = [] { return 3; };
  form->opendialog(shell::di_spielliste);
  const int32_t button = 2;
  form->settext(shell::di_spielliste, button, 0, form->getfragment("f_dialog_weiter"));
  s.start_timelimit(10000);
  s.side.event(net::evTimeWarning, "5");
  EXPECT_EQ(form->gettext(shell::di_spielliste, button),
            cardtable::timerpietext(100) + " " + form->getfragment("f_weiter3"));
  platform::advanceclock(5000);
  s.side.event(net::evTimeWarning, "5");
  EXPECT_EQ(form->gettext(shell::di_spielliste, button),
            cardtable::timerpietext(50) + " " + form->getfragment("f_weiter3"));
  form->settext(shell::di_spielliste, button, 0, form->getfragment("f_dialog_ende"));
  s.side.event(net::evTimeWarning, "5");
  EXPECT_EQ(form->gettext(shell::di_spielliste, button), form->getfragment("f_dialog_ende"));
  s.tlrunning = false;
  s.tloption = option;
}

} // namespace
