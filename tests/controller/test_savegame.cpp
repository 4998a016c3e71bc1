// Saved games: the three files written all or none, read back field by field, and every damaged
// or interrupted save refused with a message while the running game stays as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/savegame.h"
#include "controllerfixture.h"
#include "platform/files.h"

namespace sr = controller::saverecord;
using namespace controller;
using controllertest::ControllerTest;

namespace {

class SaveGameTest : public ControllerTest {
protected:
  void SetUp() override {
    ControllerTest::SetUp();
    char pattern[] = "/tmp/savegameXXXXXX";
    folder = ::mkdtemp(pattern);
    savehost() = TSaveHost{};
    savehost().filecode = [] { return std::string("rum"); };
    savehost().panelimage = [this] { return panel; };
    savehost().loadpanel = [this](const std::string& p) {
      if (p.rfind("PANEL", 0) != 0) return false;
      loadedpanel = p;
      return true;
    };
    savehost().message = [this](int32_t id, const std::string&) {
      messages.push_back(id);
      return answer;
    };
    playsomething(*cg, 1);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    savehost() = TSaveHost{};
    ControllerTest::TearDown();
  }

  // A Dezod deal in progress; variant changes the cards and the values.
  static void playsomething(TCG& g, int variant) {
    g.gametype = gtRomme;
    g.playercount = 3;
    cardtable::anzspieler = 3;
    for (int s = 1; s <= cardtable::STACKCOUNT; ++s) {
      cardtable::TSpieler& st = cardtable::spieler[s];
      st.anz = (s * variant) % 7;
      st.nr = s;
      for (int i = 1; i <= st.anz; ++i) st.k[i].code = {uint8_t(1 + (i + variant) % 13), uint8_t(1 + (s + i) % 4), int16_t(i)};
    }
    g.seats[2].seatkind = skComputer;
    g.gs.phase = uint8_t(2 + variant);
    g.gs.akspieler = 1 + variant % 3;
    g.gs.inputstate = isAwaiting;
    g.gs.sheet.sheetrows = variant;
    g.gs.sheet.totals[2] = 40 * variant;
    g.gs.opponents[2].name = "Gegner " + std::to_string(variant);
    g.gs.opponents[2].voice = 2;
    g.gs.romme.bytes[100] = uint8_t(variant);
    g.gs.dealdirection = 1;
    for (int p = 1; p <= 3; ++p) g.gs.seatsettings[p][TGs::STRENGTH] = 2;
  }

  std::vector<uint8_t> image() const { return sr::write(*cg, sr::TChipRecord{}); }
  std::string path(const std::string& name = "partie") const { return folder + "/" + name; }
  std::string contents(const std::string& file) const { return platform::readfile(file).value_or("<missing>"); }
  std::set<std::string> folderfiles() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
  }

  std::string folder, panel = "PANEL one", loadedpanel;
  std::vector<int32_t> messages;
  int32_t answer = MSG_YES;
};

} // namespace

// The save is the three files by name; the main file is one record read back field by field.
TEST_F(SaveGameTest, SaveWritesTheRecordAndLoadPutsTheStateBack) {
  ASSERT_EQ(savegame(*cg, path(), "partie", false), TSaveOutcome::saved);
  EXPECT_EQ(messages, std::vector<int32_t>{MSG_SAVED});
  EXPECT_EQ(folderfiles(), (std::set<std::string>{"partie.rum", "partie._rum"}));
  const std::string main = contents(path() + ".rum");
  ASSERT_EQ(main.size(), size_t(sr::RECORDSIZE));
  EXPECT_EQ(uint8_t(main[0]), gtRomme);
  EXPECT_EQ(uint8_t(main[sr::PLAYERCOUNT]), 3);
  EXPECT_EQ(uint8_t(main[sr::AKSPIELER]), cg->gs.akspieler);
  EXPECT_EQ(uint8_t(main[sr::PHASE]), 3);
  EXPECT_EQ(uint8_t(main[sr::SEATS + 4 * sr::SEATSIZE + 664]), cardtable::spieler[4].anz);
  EXPECT_EQ(uint8_t(main[sr::regionoffset(7) + 100]), 1);
  const std::vector<uint8_t> saved = image();

  const int handcards = cardtable::spieler[3].anz;
  playsomething(*cg, 2);
  cg->gs.tutorialmode = 0;
  loadedpanel.clear();
  ASSERT_TRUE(loadgame(*cg, path()));
  EXPECT_EQ(image(), saved);
  EXPECT_EQ(loadedpanel, "PANEL one");
  EXPECT_EQ(cardtable::spieler[3].anz, handcards);
  EXPECT_EQ(cardtable::shadowstack[3].anz, handcards);
  EXPECT_EQ(cardtable::spieler[3].k[1].code.t, cg->seats[3].cards[1].t);
  EXPECT_EQ(cardtable::anzspieler, 3);
  resumegame(*cg);
  EXPECT_EQ(cg->seatnames[2].str(), "Gegner 1");
  EXPECT_EQ(cg->voices[2], 2);
}

// A loaded Gin Rummy deal puts its names over Dezod's again, as its start did; Dezod copies none.
TEST_F(SaveGameTest, ALoadedVariantTakesItsNamesAgain) {
  std::vector<std::pair<uint8_t, uint8_t>> copied;
  host().copyvariantnames = [&](uint8_t v, uint8_t b) { copied.push_back({v, b}); };
  ASSERT_EQ(savegame(*cg, path(), "partie", true), TSaveOutcome::saved);
  ASSERT_TRUE(loadgame(*cg, path()));
  restoretable(*cg);
  EXPECT_TRUE(copied.empty());
  cg->gs.romme.setisgin(1);
  ASSERT_EQ(savegame(*cg, path("gin"), "gin", true), TSaveOutcome::saved);
  ASSERT_TRUE(loadgame(*cg, path("gin")));
  restoretable(*cg);
  EXPECT_EQ(copied, (std::vector<std::pair<uint8_t, uint8_t>>{{gtGinRummy, gtRomme}}));
}

// Loading never takes the tutorial flag from the file.
TEST_F(SaveGameTest, LoadKeepsTheTutorialFlag) {
  cg->gs.tutorialmode = 0;
  ASSERT_EQ(savegame(*cg, path(), "partie", true), TSaveOutcome::saved);
  EXPECT_TRUE(messages.empty()); // silent: no confirmation
  cg->gs.tutorialmode = 1;
  ASSERT_TRUE(loadgame(*cg, path()));
  EXPECT_EQ(cg->gs.tutorialmode, 1);
}

// Saving over a save asks first; "no" leaves the old files as they were.
TEST_F(SaveGameTest, DeclinedOverwriteKeepsTheOldSave) {
  ASSERT_EQ(savegame(*cg, path(), "partie", true), TSaveOutcome::saved);
  const std::string before = contents(path() + ".rum");
  playsomething(*cg, 3);
  answer = 7; // "no"
  EXPECT_EQ(savegame(*cg, path(), "partie", false), TSaveOutcome::declined);
  EXPECT_EQ(messages, std::vector<int32_t>{MSG_OVERWRITE});
  EXPECT_EQ(contents(path() + ".rum"), before);
}

// A save broken off after any number of bytes leaves the earlier save whole, tells the player and
// leaves no stray file behind.
TEST_F(SaveGameTest, InterruptedSaveKeepsTheEarlierOne) {
  ASSERT_EQ(savegame(*cg, path(), "partie", true), TSaveOutcome::saved);
  const std::string mainbefore = contents(path() + ".rum"), panelbefore = contents(path() + "._rum");
  const std::vector<uint8_t> first = image();
  playsomething(*cg, 2);
  panel = "PANEL two, a longer image";
  const size_t total = panel.size() + size_t(sr::RECORDSIZE);
  std::vector<size_t> stops = {0, 1, panel.size() - 1, panel.size(), panel.size() + 1, total - 1};
  for (size_t k = 3; k < total; k += 9973) stops.push_back(k);
  for (size_t k : stops) {
    messages.clear();
    EXPECT_EQ(savegame(*cg, path(), "partie", true, k), TSaveOutcome::failed) << k;
    EXPECT_EQ(messages, std::vector<int32_t>{MSG_SAVEFAILED}) << k;
    EXPECT_EQ(contents(path() + ".rum"), mainbefore) << k;
    EXPECT_EQ(contents(path() + "._rum"), panelbefore) << k;
    EXPECT_EQ(folderfiles(), (std::set<std::string>{"partie.rum", "partie._rum"})) << k;
  }
  ASSERT_TRUE(loadgame(*cg, path()));
  EXPECT_EQ(image(), first);
  EXPECT_EQ(loadedpanel, "PANEL one");
}

namespace {
// A card-AI object whose memory is a line of text, or which cannot write it.
std::string loadedmemory;
class TMemoryAI : public TAbstractCardAIImpl {
public:
  explicit TMemoryAI(bool canwrite) : TAbstractCardAIImpl("memory", gtRomme), canwrite(canwrite) {}
  void cleanup() override {}
  bool savetofile(const std::string& file) override { return canwrite && platform::writefileatomic(file, "MEMORY"); }
  bool loadfromfile(const std::string& file) override {
    loadedmemory = platform::readfile(file).value_or("");
    return loadedmemory == "MEMORY";
  }

private:
  bool canwrite;
};
} // namespace

// The card-AI memory joins the save and is loaded into a fresh object, which replaces the running
// one only when the whole save was sound; a failed memory write is a failed save, and a save
// without an object drops an older memory file so that no later load applies it.
TEST_F(SaveGameTest, CardAiMemoryGoesWithTheSave) {
  TGameUnit unit;
  unit.createcardai = []() -> std::unique_ptr<TAbstractCardAIImpl> { return std::make_unique<TMemoryAI>(true); };
  registergameunit(gtRomme, unit);
  addCardAI(std::make_unique<TMemoryAI>(true));
  // The memory passes through a scratch file of this save's own: another one beside it stays.
  ASSERT_TRUE(platform::writefileatomic(path() + ".tmp", "ANOTHER"));
  ASSERT_EQ(savegame(*cg, path(), "partie", true), TSaveOutcome::saved);
  EXPECT_EQ(contents(path() + ".xrum"), "MEMORY");
  EXPECT_EQ(contents(path() + ".tmp"), "ANOTHER");
  TAbstractCardAIImpl* running = getCardAIByType(gtRomme);
  loadedmemory.clear();
  ASSERT_TRUE(loadgame(*cg, path()));
  EXPECT_EQ(loadedmemory, "MEMORY");
  EXPECT_NE(getCardAIByType(gtRomme), running);
  EXPECT_EQ(cardaicount(), 1);

  running = getCardAIByType(gtRomme);
  ASSERT_TRUE(platform::writefileatomic(path() + ".xrum", "DAMAGED"));
  EXPECT_FALSE(loadgame(*cg, path()));
  EXPECT_EQ(getCardAIByType(gtRomme), running);
  ASSERT_TRUE(platform::writefileatomic(path() + ".xrum", "MEMORY"));

  clearCardAIs();
  addCardAI(std::make_unique<TMemoryAI>(false));
  const std::string before = contents(path() + ".rum");
  playsomething(*cg, 2);
  messages.clear();
  EXPECT_EQ(savegame(*cg, path(), "partie", true), TSaveOutcome::failed);
  EXPECT_EQ(messages, std::vector<int32_t>{MSG_SAVEFAILED});
  EXPECT_EQ(contents(path() + ".rum"), before);
  EXPECT_EQ(contents(path() + ".xrum"), "MEMORY");

  clearCardAIs();
  ASSERT_EQ(savegame(*cg, path(), "partie", true), TSaveOutcome::saved);
  EXPECT_FALSE(platform::fileexists(path() + ".xrum"));
}

// Every kind of damage is refused with a message, and the running game is exactly as it was.
TEST_F(SaveGameTest, DamagedSavesAreRefusedAndChangeNothing) {
  struct Case {
    const char* what;
    std::function<void(std::string& main, std::string& panel)> damage;
  };
  auto at = [](std::string& s, int offset, uint8_t v) { s[size_t(offset)] = char(v); };
  auto at32 = [](std::string& s, int offset, int32_t v) { std::memcpy(s.data() + offset, &v, sizeof v); };
  constexpr int OPTIONCOUNT = 16, TABLESTACK1 = 4; // in a prompt record
  constexpr int RESKIND = sr::RESI + 4, STARTSPIELER = sr::AKSPIELER + 4, CARDSCALE = sr::GS + 4;
  const int strength2 = sr::SEATSETTINGS + (2 * 41 + TGs::STRENGTH - 1) * 4;
  const Case cases[] = {
      {"truncated", [](std::string& m, std::string&) { m.resize(m.size() - 1); }},
      {"empty", [](std::string& m, std::string&) { m.clear(); }},
      {"garbage", [](std::string& m, std::string&) { m.assign(m.size(), char(0xA7)); }},
      {"another game", [&](std::string& m, std::string&) { at(m, 0, gtSkat); }},
      {"no players", [&](std::string& m, std::string&) { at(m, sr::PLAYERCOUNT, 0); }},
      {"seven players", [&](std::string& m, std::string&) { at(m, sr::PLAYERCOUNT, 7); }},
      {"seat to act", [&](std::string& m, std::string&) { at(m, sr::AKSPIELER, 9); }},
      {"no seat to act", [&](std::string& m, std::string&) { at(m, sr::AKSPIELER, 0); }},
      {"seat to act beyond the players", [&](std::string& m, std::string&) { at(m, sr::AKSPIELER, 4); }},
      {"opening seat", [&](std::string& m, std::string&) { at32(m, STARTSPIELER, -1); }},
      {"option count 12", [&](std::string& m, std::string&) { at32(m, sr::BL + OPTIONCOUNT, 12); }},
      {"option count -1", [&](std::string& m, std::string&) { at32(m, sr::BL + OPTIONCOUNT, -1); }},
      {"copied option count", [&](std::string& m, std::string&) { at32(m, sr::BLCOPY + OPTIONCOUNT, 9); }},
      {"prompt stack", [&](std::string& m, std::string&) { at32(m, sr::BL + TABLESTACK1, 21); }},
      {"bubble state 1", [&](std::string& m, std::string&) { at(m, sr::BUBBLESHOWN + 1 + 2, 1); }},
      {"bubble state 2", [&](std::string& m, std::string&) { at(m, sr::BUBBLESHOWN + 1 + 10, 2); }},
      {"shown bubble", [&](std::string& m, std::string&) { at(m, sr::BUBBLESHOWN, 2); }},
      {"bubble time", [&](std::string& m, std::string&) { at32(m, sr::BUBBLES + 20 + 4, -5); }},
      {"action kind", [&](std::string& m, std::string&) { at(m, RESKIND, akNone + 1); }},
      {"announced stack", [&](std::string& m, std::string&) { at(m, sr::LASTMOVESTACK, 21); }},
      {"card scale", [&](std::string& m, std::string&) { at32(m, CARDSCALE, 0x7fc00000); }}, // NaN
      {"meld flag", [&](std::string& m, std::string&) { at(m, CARDSCALE + 4, 7); }},
      {"seat strength", [&](std::string& m, std::string&) { at32(m, strength2, 0); }},
      {"selected game", [&](std::string& m, std::string&) { at(m, sr::GAMETYPECOPY, gtNone); }},
      {"deal direction", [&](std::string& m, std::string&) { at(m, sr::DEALSTYLE + 2, 3); }},
      {"generator flag", [&](std::string& m, std::string&) { at(m, sr::SAVEDRND, 2); }},
      {"table status", [&](std::string& m, std::string&) { at(m, sr::SAVEDASTATUS, 9); }},
      {"match flag", [&](std::string& m, std::string&) { at(m, sr::GS, 2); }},
      {"prompt input flag", [&](std::string& m, std::string&) { at(m, sr::BL + 1, 5); }},
      {"unused seat's count", [&](std::string& m, std::string&) { at32(m, sr::SEATS + 664, -3); }},
      {"memory count", [&](std::string& m, std::string&) { at32(m, sr::KIMEMORY + 2 * 794 + 664, 200); }},
      {"selected card", [&](std::string& m, std::string&) {
         at32(m, sr::BL + 20 + 664, 1); // one card in the prompt's selection, rank 0
       }},
      {"card count", [&](std::string& m, std::string&) { at(m, sr::SEATS + 2 * sr::SEATSIZE + 664, 200); }},
      {"stack number", [&](std::string& m, std::string&) { at(m, sr::SEATS + 2 * sr::SEATSIZE + 668, 99); }},
      {"seat kind", [&](std::string& m, std::string&) { at(m, sr::SEATS + 2 * sr::SEATSIZE + 672, 5); }},
      {"text length", [&](std::string& m, std::string&) { at(m, sr::NETNAMES, 101); }},
      {"row text length", [&](std::string& m, std::string&) { at(m, sr::SHEET + 8 + 7 * 201 * 4, 201); }},
      {"card suit", [&](std::string& m, std::string&) { at(m, sr::SEATS + 2 * sr::SEATSIZE + 1, 9); }},
      {"card rank", [&](std::string& m, std::string&) { at(m, sr::SEATS + 2 * sr::SEATSIZE, 0); }},
      {"meld count", [&](std::string& m, std::string&) { at(m, sr::MELDCOPY + 256, 90); }},
      {"damaged panel", [](std::string&, std::string& p) { p = "garbage"; }},
      {"no panel", [](std::string&, std::string& p) { p = "<remove>"; }},
  };
  ASSERT_EQ(savegame(*cg, path(), "partie", true), TSaveOutcome::saved);
  const std::string goodmain = contents(path() + ".rum"), goodpanel = contents(path() + "._rum");
  playsomething(*cg, 2);
  const std::vector<uint8_t> running = image();
  for (const Case& c : cases) {
    std::string main = goodmain, pan = goodpanel;
    c.damage(main, pan);
    ASSERT_TRUE(platform::writefileatomic(path() + ".rum", main));
    if (pan == "<remove>") std::filesystem::remove(path() + "._rum");
    else ASSERT_TRUE(platform::writefileatomic(path() + "._rum", pan));
    messages.clear();
    loadedpanel.clear();
    EXPECT_FALSE(loadgame(*cg, path())) << c.what;
    EXPECT_EQ(messages, std::vector<int32_t>{MSG_LOADFAILED}) << c.what;
    EXPECT_EQ(image(), running) << c.what;
    EXPECT_TRUE(loadedpanel.empty()) << c.what;
  }
  // The good save still loads after all of them.
  ASSERT_TRUE(platform::writefileatomic(path() + ".rum", goodmain));
  ASSERT_TRUE(platform::writefileatomic(path() + "._rum", goodpanel));
  EXPECT_TRUE(loadgame(*cg, path()));
}

// A resumed game draws the numbers the saved one would have drawn next. A save without them (an
// older one) leaves the generator as it is.
TEST_F(SaveGameTest, ResumeGoesOnWithTheSavedRandomNumbers) {
  cardtable::rndseed(99);
  cardtable::rnd();
  ASSERT_EQ(savegame(*cg, path(), "partie", true), TSaveOutcome::saved);
  const double next = cardtable::rnd();
  cardtable::rndseed(1);
  ASSERT_TRUE(loadgame(*cg, path()));
  resumegame(*cg);
  EXPECT_EQ(cardtable::rnd(), next);

  std::string older = contents(path() + ".rum");
  older[size_t(sr::SAVEDRND)] = 0;
  ASSERT_TRUE(platform::writefileatomic(path() + ".rum", older));
  cardtable::rndseed(1);
  const double own = cardtable::rnd();
  cardtable::rndseed(1);
  ASSERT_TRUE(loadgame(*cg, path()));
  resumegame(*cg);
  EXPECT_EQ(cardtable::rnd(), own);
}

// A save whose announced move had not arrived holds the empty slot the card left: it loads, and
// the table closes the slot up as the move's arrival would, with nothing left announced.
TEST_F(SaveGameTest, AMoveUnderWayArrivesAtTheLoad) {
  cardtable::TSpieler& hand = cardtable::spieler[4];
  ASSERT_GE(hand.anz, 3);
  const int32_t before = hand.anz;
  const cardtable::TCard second = hand.k[2].code;
  hand.k[1].code.t = 0;
  cg->gs.pendingmove = 3;
  cg->gs.lastmovestack = 4;
  cg->gs.lastmoveindex = 1;
  ASSERT_EQ(savegame(*cg, path(), "partie", true), TSaveOutcome::saved);
  playsomething(*cg, 2);
  ASSERT_TRUE(loadgame(*cg, path()));
  restoretable(*cg);
  EXPECT_EQ(hand.anz, before - 1);
  EXPECT_EQ(hand.k[1].code.t, second.t);
  EXPECT_EQ(hand.k[1].code.f, second.f);
  EXPECT_EQ(cg->gs.pendingmove, 0);
  EXPECT_EQ(cg->gs.lastmovestack, 0);
}

// A tutorial's Dezod game of the older, shorter layout loads with all the fields it carries.
TEST_F(SaveGameTest, OlderLayoutLoadsForTheTutorial) {
  TGameUnit dezod = gameunit(gtRomme);
  dezod.saves.oldertutorialrecords = true;
  registergameunit(gtRomme, dezod);
  cg->gs.meldcopy.slots[3].anz = 2;
  cg->gs.opponents[3].name = "Lehrer";
  cg->gs.jass.bytes[5] = 9; // a region the older layout does not carry
  std::vector<uint8_t> record = image();
  std::vector<uint8_t> older(record.begin(), record.begin() + sr::OLDREGIONSEND);
  older.resize(sr::MELDCOPY - sr::OLDSHIFT, 0);
  older.insert(older.end(), record.begin() + sr::MELDCOPY, record.end());
  ASSERT_EQ(older.size(), size_t(sr::OLDRECORDSIZE));
  ASSERT_TRUE(platform::writefileatomic(path() + ".rum", std::string(older.begin(), older.end())));

  const std::vector<uint8_t> expect = image();
  playsomething(*cg, 2);
  cg->gs.tutorialmode = 1;
  ASSERT_TRUE(loadgame(*cg, path())); // the tutorial reads no panel file
  EXPECT_EQ(cg->gs.opponents[3].name.str(), "Lehrer");
  EXPECT_EQ(cg->gs.romme.bytes[100], 1);
  EXPECT_EQ(cg->gs.meldcopy.slots[3].anz, 2);
  EXPECT_EQ(cg->gs.jass.bytes[5], 0);
  EXPECT_EQ(cg->gs.akspieler, 2);
  cg->gs.tutorialmode = 0;
  std::vector<uint8_t> got = image();
  EXPECT_TRUE(std::equal(got.begin(), got.begin() + sr::OLDREGIONSEND, expect.begin()));
  EXPECT_TRUE(std::equal(got.begin() + sr::MELDCOPY, got.end(), expect.begin() + sr::MELDCOPY));
}
