// Doppelkopf's info panel, its opponents' voice comments and its rules beside the network rules
// text, as plain functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/partnership/dokoend.h"
#include "games/partnership/dokonet.h"
#include "games/partnership/dokopanel.h"

using namespace games;

namespace {

TDokoState parties(int32_t view0, int32_t view1) {
  TDokoState s;
  for (int32_t p = 1; p <= DKSEATS; ++p) s.parteitab[0][p] = view0, s.parteitab[1][p] = view1;
  return s;
}

cardtable::TIconPictures pictures() {
  cardtable::TIconPictures p;
  p.party = {90, 100, 110};
  for (int32_t k = 1; k <= 4; ++k) p.suitsolo[size_t(k)] = 10 + k;
  for (int32_t d = 1; d <= 3; ++d)
    for (int32_t k = 5; k <= 8; ++k) p.solo[size_t(d)][size_t(k)] = 10 * d + k;
  return p;
}

} // namespace

// Each plate shows what seat 1 knows: the party, in a solo the soloist's solo (by the deck's
// words) and nothing for his opponents.
TEST(DokoPanel, EachSeatShowsItsPartyOrTheSoloAsSeatOneKnowsIt) {
  struct TCase {
    int32_t spielart, party, deck, picture;
  };
  const TCase cases[] = {{dkNormal, dpOpen, 1, 90},    {dkNormal, dpRe, 1, 100},   {dkNormal, dpKontra, 1, 110},
                         {dkHearts, dpRe, 2, 13},      {dkDiamonds, dpRe, 1, 14},  {dkBuben, dpRe, 2, 25},
                         {dkBubenDamen, dpRe, 3, 38},  {dkFleischlos, dpRe, 1, 17}, {dkDamen, dpKontra, 1, 0},
                         {dkDamen, dpOpen, 1, 90}};
  for (const TCase& c : cases) {
    TDokoState s = parties(dpOpen, c.party);
    s.spielart = c.spielart;
    EXPECT_EQ(dokoPanelOf(s, pictures(), c.deck).picture[1], c.picture) << c.spielart << " " << c.party;
  }
}

// A party's marks run up to the level it reached: "Keine 90" shows both the call and the 90.
TEST(DokoPanel, TheMarksShowEveryLevelEachPartyReached) {
  TDokoState s = parties(dpOpen, dpOpen);
  s.seat[0].ansagere = 2;
  const TDokoPanel panel = dokoPanelOf(s, pictures(), 1);
  EXPECT_EQ(std::vector<bool>(panel.re.begin() + 1, panel.re.end()), std::vector<bool>({true, true, false, false, false}));
  EXPECT_EQ(std::vector<bool>(panel.kontra.begin() + 1, panel.kontra.end()), std::vector<bool>(5, false));
  // Kontra's column stands left in the buttons 11..15, Re's beside it.
  std::vector<int32_t> kontra, re;
  for (int32_t l = 0; l <= 6; ++l) kontra.push_back(dokoMarkElement(true, l)), re.push_back(dokoMarkElement(false, l));
  EXPECT_EQ(kontra, std::vector<int32_t>({0, 11, 12, 13, 14, 15, 0}));
  EXPECT_EQ(re, std::vector<int32_t>({0, 9, 10, 16, 17, 18, 0}));
}

TEST(DokoPanel, CommentsGoByTheTricksPointsAndTheAnnouncedLevel) {
  struct TCase {
    int32_t type, seat, value;
    TDokoCommentCall call;
  };
  const TCase cases[] = {{1, 2, 0, {0, 2, 3, 90}},   {2, 2, 0, {0, -3, -2, 90}},  {3, 2, 29, {}},
                         {3, 2, 30, {0, 1, 2, 60}},  {3, 2, 35, {0, 2, 3, 80}},   {3, 2, 36, {0, 2, 3, 90}},
                         {4, 3, 32, {0, -2, -1, 60}}, {4, 3, 33, {0, -3, -2, 80}}, {4, 3, 40, {0, -3, -2, 90}},
                         {5, 2, 1, {2, 1, 0, 75}},   {5, 2, 4, {2, 1, 0, 95}},    {6, 4, 3, {2, 2, 0, 90}},
                         {5, 1, 2, {}},              {7, 2, 40, {}}};
  for (const TCase& c : cases) {
    const TDokoCommentCall got = dokoCommentOf(c.type, c.seat, c.value);
    EXPECT_EQ(std::vector({got.kind, got.from, got.to, got.chance}),
              std::vector({c.call.kind, c.call.from, c.call.to, c.call.chance}))
        << c.type << " " << c.seat << " " << c.value;
  }
}

// The winner's opponent answers: the first seat after, then before him by one, two, ... whose
// public party is known and not the winner's; the partner never, nobody while the winner's party
// is open.
TEST(DokoPanel, TheFirstKnownOpponentAnswersATrick) {
  TDokoState s = parties(dpOpen, dpOpen);
  s.parteitab[0][1] = dpRe, s.parteitab[0][2] = dpRe, s.parteitab[0][4] = dpKontra;
  EXPECT_EQ(dokoOpponentOf(s, 1, 2), 4) << "seat 2 is the partner, seat 4 the seat before";
  EXPECT_EQ(dokoOpponentOf(s, 3, 2), 0) << "the winner's own party is not known";
  s.parteitab[0][3] = dpKontra;
  EXPECT_EQ(dokoOpponentOf(s, 2, 2), 3);
  EXPECT_EQ(dokoOpponentOf(s, 4, 1), 1);
}

// What the chef's rules page says reaches every machine: each option survives the thirteen
// characters, a damaged text keeps every value in its range, and a short one is refused.
// The game list's Pflichtsolo line breaks once, before the first name that follows a list already
// wider than twelve text units. Here two characters make a unit.
TEST(DokoPanel, ThePflichtsoloNamesBreakOnceByWidth) {
  const auto width = [](const std::string& t) { return float(t.size()) / 2; };
  struct TCase {
    std::vector<std::string> names;
    std::string list;
  } cases[] = {
      {{}, ""},
      {{"Anna", "Bert", "Carla"}, "Anna, Bert, Carla"},
      {{"Anna-Lena Oberhuber-Ott", "Bert"}, "Anna-Lena Oberhuber-Ott, \n\rBert"},
      {{"Anna-Lena Oberhauserin", "Bert"}, "Anna-Lena Oberhauserin, Bert"}, // twelve units exactly stay on the line
      {{"Anna-Lena Oberhuber-Ott", "Bertram Schulze", "Carla Maier", "Dieter Roth"},
       "Anna-Lena Oberhuber-Ott, \n\rBertram Schulze, Carla Maier, Dieter Roth"},
      {{"Anna Huber", "Bert Schulz", "Carla Maier", "Dieter Roth"}, "Anna Huber, Bert Schulz, \n\rCarla Maier, Dieter Roth"},
  };
  for (const TCase& c : cases) EXPECT_EQ(dokoPflichtsoloNames(c.names, width), c.list);
}

TEST(DokoNetRules, TheRulesTextCarriesEveryOptionOfThePage) {
  TDokoOptions o;
  o.dealer = 4, o.ziehtan = 3, o.pflichtsologames = 12, o.schweine = 3;
  o.fuchs = 0, o.karlchen = 1, o.doppelkopf = 0, o.fuchsletzter = 1, o.karlchenfangen = 0, o.dullefangen = 1;
  o.bubendamen = 0, o.zweitedulle = 1, o.ansage[2] = o.ansage[4] = 0, o.ohneneunen = 1, o.pflichtsolo = 1;
  o.fleischlos = 0, o.bubensolo = 1, o.damensolo = 0, o.farbsolo = 1, o.schmeissen = 0, o.armut = 1;
  const std::string text = dokoRulesText(o);
  ASSERT_EQ(text.size(), DKRULESCHARS);
  TDokoOptions read;
  ASSERT_TRUE(dokoReadRules(text, read));
  EXPECT_EQ(dokoRulesText(read), text);
  EXPECT_EQ(std::vector({read.dealer, read.ziehtan, read.pflichtsologames, read.schweine}), std::vector({4, 3, 12, 3}));
  EXPECT_EQ(std::vector<int>({read.fuchs, read.fuchsletzter, read.dullefangen, read.ansage[2], read.ansage[5],
                              read.ohneneunen, read.farbsolo, read.schmeissen, read.armut}),
            std::vector<int>({0, 1, 1, 0, 1, 1, 1, 0, 1}));

  TDokoOptions damaged;
  ASSERT_TRUE(dokoReadRules(std::string(DKRULESCHARS, char(0xff)), damaged));
  EXPECT_EQ(std::vector({damaged.dealer, damaged.ziehtan, damaged.pflichtsologames, damaged.schweine}),
            std::vector({5, 3, 99, 3}));
  std::string nosolo(DKRULESCHARS, '\0');
  nosolo[7] = 2; // the Pflichtsolo's flag
  ASSERT_TRUE(dokoReadRules(nosolo, damaged));
  EXPECT_EQ(std::vector<int>({damaged.dealer, damaged.pflichtsologames, damaged.pflichtsolo}), std::vector<int>({1, 4, 0}))
      << "no solo kind left: no Pflichtsolo";

  TDokoOptions kept;
  kept.dealer = 3;
  EXPECT_FALSE(dokoReadRules(text.substr(0, 9), kept));
  EXPECT_EQ(kept.dealer, 3);
}
