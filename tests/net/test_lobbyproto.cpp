/*
 * Follows the lobby's exchange in both directions: a query address becomes one request frame, and
 * the reply's frames are joined into a text of a code, a bar and items. That text goes through
 * lobbyReplyBody, which checks the code against the request, and then through parseLobbyList,
 * which fills the entries. A plain server list is first brought into the same form by
 * lobbyPlainList, and lobbySplitServer afterwards takes the port out of an entry's name. The last
 * test sends damaged texts down this path and checks that each ends as a valid list or as an empty
 * one with a reason.
 */
#include <gtest/gtest.h>

#include <random>

#include "net/lobbyproto.h"
#include "net/lobbyrequest.h"

using namespace net;

// The socket form's request frame: action, LOCAL and PARAM1 taken from the query, the host before "?".
TEST(LobbyQuery, RequestFrameFromUrl) {
  struct Case { const char* url; int8_t sub; int8_t local; const char* s; };
  // Upper and lower case of the action make no difference, and an unknown one becomes 0. LOCAL
  // counts when it is exactly 1, so 12 and x both give 0. PARAM1 is appended to the program's
  // name: "DEZOD" and "3!key" make "DEZOD3!key".
  const Case cases[] = {
    {"lobby.example?ACTION=get_roomlist&LOCAL=1&IDF=DEZOD", 2, 1, "DEZOD"},
    {"lobby.example?ACTION=GET_GAMELIST&PARAM1=3!key&LOCAL=12", 3, 0, "DEZOD3!key"},
    {"lobby.example?ACTION=NOSUCH", 0, 0, "DEZOD"},
    {"lobby.example?ACTION=GET_STATE2&LOCAL=x", 12, 0, "DEZOD"},
  };
  for (const Case& c : cases) {
    TNetMsg m;
    std::string host;
    ASSERT_TRUE(lobbyRequestFrame(c.url, "Anna", "DEZOD", m, host)) << c.url;
    EXPECT_EQ(host, "lobby.example");
    EXPECT_EQ(m.kind, SERVERREQ);
    EXPECT_EQ(m.sub, c.sub) << c.url;
    EXPECT_EQ(m.z[3], c.local) << c.url;
    EXPECT_EQ(m.s, c.s) << c.url;
    EXPECT_EQ(m.sht, "Anna");
    TNetBytes b;
    EXPECT_TRUE(encodeNetMsg(m, b).ok());
  }
  TNetMsg m;
  std::string host;
  // Seven parameters are refused, and the next line shows that six still pass.
  EXPECT_FALSE(lobbyRequestFrame("h?A=1&B=2&C=3&D=4&E=5&F=6&G=7", "x", "DEZOD", m, host));
  EXPECT_TRUE(lobbyRequestFrame("h?A=1&B=2&C=3&D=4&E=5&F=6", "x", "DEZOD", m, host));
  EXPECT_EQ(lobbyActionCode("get_state2"), 12);
  EXPECT_EQ(lobbyActionCode("ADDSERVER"), 11);
}

// The reply frames joined: items by "#", a long item goes on in the short text, "END" carries the code.
TEST(LobbyQuery, ReplyFramesJoinToTheReplyText) {
  EXPECT_EQ(lobbyReplyText(5, {}), "5|");
  // One frame per item and the closing "END" make 102 frames for 101 items.
  std::vector<std::string> items(101);
  for (size_t i = 0; i < items.size(); ++i) items[i] = "item" + std::to_string(i);
  items[7] = std::string(190, 'a');        // runs on into the short text
  items[8] = std::string(64, 'b');         // fits the text alone
  std::vector<TNetMsg> frames = lobbyReplyFrames(2, items);
  ASSERT_EQ(frames.size(), 102u);
  EXPECT_EQ(frames.back().s, "END");
  // The closing frame is no item and is taken off before joining; its text would otherwise end up
  // in the reply.
  frames.pop_back();
  std::string want = "2|";
  for (size_t i = 0; i < items.size(); ++i) want += (i ? "#" : "") + items[i];
  EXPECT_EQ(lobbyReplyText(2, frames), want);
  TNetMsg shortitem = initNetMsg();
  shortitem.s = "abc";
  // 64 is the most the text holds alone, so at this value the short text is left out even though
  // it is filled.
  shortitem.i1 = 64;
  shortitem.sht = "ignored";
  EXPECT_EQ(lobbyReplyText(3, {shortitem}), "3|abc");
}

// Lists: fields in order, empty numbers 0, records cut short keep the rest empty, values cut to length.
TEST(LobbyReply, ListsAreReadFieldByField) {
  TLobbyList l;
  std::string body;
  // The "#" at the end closes the second record and does not open a third. That record stops after
  // its name, so its numbers read as 0.
  ASSERT_TRUE(lobbyReplyBody("3|10.0.0.2||||Anna#10.0.0.3|#", liGames, body).ok());
  ASSERT_TRUE(parseLobbyList(body, l).ok());
  ASSERT_EQ(l.entries.size(), 2u);
  EXPECT_EQ(l.entries[0].name, "10.0.0.2");
  EXPECT_EQ(l.entries[0].text, "Anna");
  EXPECT_EQ(l.entries[1].int1, 0);
  // Fields after the sixth are passed over, and the two overlong texts are cut where the record
  // would otherwise be refused.
  ASSERT_TRUE(parseLobbyList("r|7|||" + std::string(300, 't') + "|" + std::string(40, 'e') + "|more|more", l).ok());
  EXPECT_EQ(l.entries[0].int1, 7);
  EXPECT_EQ(l.entries[0].text.size(), LOBBYTEXTLEN);
  EXPECT_EQ(l.entries[0].extra.size(), LOBBYEXTRALEN);
  // A letter in a number field refuses the whole list, not just its record. The list object is
  // reused, so the entries of the previous call must be gone as well.
  EXPECT_FALSE(parseLobbyList("a|x1#", l).ok());
  EXPECT_FALSE(l.valid);
  std::string many;
  for (int i = 0; i < 202; ++i) many += "g#";
  EXPECT_FALSE(parseLobbyList(many, l).ok());
  EXPECT_TRUE(l.entries.empty());
  // A well-formed reply to a different request: its code 2 is not the one the games list is asked
  // with.
  EXPECT_FALSE(lobbyReplyBody("2|rooms", liGames, body).ok());
  EXPECT_FALSE(lobbyReplyBody("garbage", liGames, body).ok());
  EXPECT_FALSE(lobbyReplyBody("12345678901|x", liGames, body).ok());
}

TEST(LobbyReply, ServersPlainListsAddressesAndTheCommandLine) {
  TLobbyList l;
  std::string body;
  // Rows separated by line breaks and without a code in front; the conversion adds what
  // lobbyReplyBody expects.
  std::string plain = lobbyPlainList("lobby.example:5000|3|9|5000|Lobby/Z\nnotice|20|11|0|Closed");
  ASSERT_TRUE(lobbyReplyBody(plain, liServerList, body).ok());
  ASSERT_TRUE(parseLobbyList(body, l).ok());
  ASSERT_GE(l.entries.size(), 2u);
  lobbySplitServer(l.entries[0]);
  EXPECT_EQ(l.entries[0].name, "lobby.example");
  EXPECT_EQ(l.entries[0].int3, 5000);
  EXPECT_EQ(l.entries[1].int1, 20);
  EXPECT_EQ(l.entries[1].int2, 11);
  // A name that is a full web address stays whole: its 8080 is not split off into the port field.
  TLobbyEntry url{1, 9, 80, 80, "http://lobby.example:8080/x", "", ""};
  lobbySplitServer(url);
  EXPECT_EQ(url.name, "http://lobby.example:8080/x");

  EXPECT_EQ(lobbyCheckIp("192.168.1.20"), "192.168.1.20");
  EXPECT_EQ(lobbyCheckIp("host.example.org"), "");
  EXPECT_EQ(lobbyCheckIp("1.2.3"), "");

  // A server named on the command line becomes a record in list form, so it takes the same parser
  // and the same splitting as a server from the list.
  TLobbyTarget t = lobbyTargetFromArg("server:10.0.0.5:5000", "http://x/serverlist/dezod/server.php");
  ASSERT_TRUE(t.direct);
  ASSERT_TRUE(parseLobbyList(t.directrecord, l).ok());
  lobbySplitServer(l.entries[0]);
  EXPECT_EQ(l.entries[0].name, "10.0.0.5");
  EXPECT_EQ(l.entries[0].int1, 3);
  EXPECT_EQ(l.entries[0].int2, 9);
  EXPECT_EQ(l.entries[0].int3, 5000);
  EXPECT_EQ(lobbyTargetFromArg("serverlist:http://y/list", "d").serverlist, "http://y/list");
  EXPECT_EQ(lobbyTargetFromArg("", "d").serverlist, "d");
  EXPECT_EQ(lobbyServerListAddress(""), "http://127.0.0.1:8272/serverlist/dezod/server.php");
  EXPECT_EQ(lobbyServerListAddress("http://lobby.example/list"), "http://lobby.example/list");
}

// The private key travels in the query; it never reaches a message or a log line.
TEST(LobbyReply, PrivateKeyIsPaddedAndMasked) {
  // Six letters and four blanks fill the ten places after the exclamation mark.
  EXPECT_EQ(lobbyPrivateParam("geheim"), "!geheim    ");
  const std::string url = lobbyQuery("http://l/x", "GET_GAMELIST", "3" + lobbyPrivateParam("geheim"), "&LOCAL=0");
  EXPECT_NE(url.find("geheim"), std::string::npos);
  EXPECT_EQ(lobbyRedactedUrl(url).find("geheim"), std::string::npos);
}

// Random and mutated replies: every one is read or refused with a reason, none crashes or overruns.
TEST(LobbyReply, FuzzedRepliesAreReadOrRefused) {
  // The fixed seed repeats the same 20000 texts on every run, so a failure can be reproduced.
  std::mt19937 rng(272);
  const std::string seeds[] = {"2|Dezod|1|||3||#Gin|2|||0||#", "3|10.0.0.2||||Anna#", "1|h:5|3|9|5|T/Z|#",
                               "5|OK", "12|Hallo"};
  const std::string alphabet = "0123456789|#-+ aZ!~\n\xe4\xff";
  int refused = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string r = seeds[round % 5];
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits; ++e) {
      // The position may be one past the last character. Inserting there is allowed, while erasing
      // and replacing check it first.
      const size_t at = r.empty() ? 0 : rng() % (r.size() + 1);
      const char c = alphabet[rng() % alphabet.size()];
      switch (rng() % 4) {
      case 0: r.insert(at, 1, c); break;
      case 1: if (at < r.size()) r.erase(at, 1); break;
      case 2: if (at < r.size()) r[at] = c; break;
      // A run of up to 299 equal characters pushes fields past their length limits.
      default: r.insert(at, std::string(rng() % 300, c)); break;
      }
    }
    // Now and then the text is replaced by 500 random bytes, which have nothing of a reply's form
    // left.
    if (round % 97 == 0) { r.clear(); for (int i = 0; i < 500; ++i) r += static_cast<char>(rng()); }
    std::string body;
    // The expected code runs from 0 to 12 while the seeds repeat every five rounds, so each seed
    // meets every code, matching or not.
    TLobbyParse p = lobbyReplyBody(lobbyPlainList(r), static_cast<int32_t>(round % 13), body);
    TLobbyList l;
    // Parsed even when the code was refused, so the parser also has to cope with whatever the body
    // holds then.
    TLobbyParse q = parseLobbyList(body, l);
    if (!p.ok() || !q.ok()) ++refused;
    // Nothing in between is allowed: a refused list may not keep the records read before the
    // error.
    EXPECT_TRUE(q.ok() ? l.valid : !l.valid && l.entries.empty() && !q.error.empty());
    for (const TLobbyEntry& e : l.entries) {
      EXPECT_LE(e.name.size(), LOBBYNAMELEN);
      EXPECT_LE(e.text.size(), LOBBYTEXTLEN);
      EXPECT_LE(e.extra.size(), LOBBYEXTRALEN);
      EXPECT_LE(std::abs(e.int1), LOBBYNUMBERMAX);
    }
    lobbyCheckIp(r);
  }
  // Makes sure the damage really led to refusals; with none, the checks on refused lists would
  // have tested nothing.
  EXPECT_GT(refused, 0);
}
