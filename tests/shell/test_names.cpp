// The opponents' names and voices, the local player's voice and name, and the female first-name test.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/opponents.h"
#include "platform/files.h"
#include "shell/gameoptions.h"
#include "shell/names.h"
#include "tests/shell/shellform.h"

using namespace shell;

namespace {

struct TNameCase {
  const char* name;
  bool female;
};

// The list knows Ruth and Agnes; every other verdict comes from the endings of the last part.
TEST(FemaleNames, EndingsOfTheLastPartThenTheWordListForEveryPart) {
  const std::string list = "Ruth#Agnes#";
  // Binding the list here lets isfemalename ask for words without a file on disk; the Names tests
  // below go through checkmaedel and the user's copy instead.
  const auto listed = [&](const std::string& part) { return namelisted(list, part); };
  // The double names show the two rules apart: "Peter-Maria" is female by its last ending and
  // "Maria-Peter" is not, because an ending counts only in the last part. "Ruth-Peter" is female
  // all the same, since the list is asked about each part. "Ruthild" shows that an entry must
  // match as a whole, and input without letters is not female.
  const TNameCase cases[] = {
      {"Anna", true},       {"Emmy", true},         {"Sophie", true},        {"Karoline", true},
      {"Heike", true},      {"Janice", true},       {"Annette", true},       {"Gerlinde", true},
      {"Michelle", true},   {"michelle", true},     {"Peter", false},        {"Ruth", true},
      {"RUTH", true},       {"Ruthild", false},     {"Peter-Maria", true},   {"Maria-Peter", false},
      {"Ruth-Peter", true}, {"Peter-Agnes", true},  {"Hans-Peter", false},   {"", false},
      {" ", false},         {"-", false},           {"Jörg", false},         {"Jüdith-Eva", true},
  };
  for (const TNameCase& c : cases) EXPECT_EQ(isfemalename(c.name, listed), c.female) << '"' << c.name << '"';
}

// Entries match whatever their case, and an empty name matches nothing even when the list has
// entries.
TEST(FemaleNames, TheListIsOneRunOfEntriesEndingInHash) {
  EXPECT_TRUE(namelisted("Merle#Fenja#", "FENJA"));
  EXPECT_TRUE(namelisted("Merle#Fenja#", "merle"));
  EXPECT_FALSE(namelisted("Merle#Fenja", "Fenja")) << "text after the last # is never compared";
  EXPECT_FALSE(namelisted("Merle#\r\nFenja#", "Fenja")) << "line breaks belong to the entry";
  EXPECT_FALSE(namelisted("", "Merle"));
  EXPECT_FALSE(namelisted("Merle#", ""));
}

TEST(FemaleNames, OurWordListHoldsOnlyNamesTheEndingsMiss) {
  const auto text = platform::readfile(std::string(DEZOD_DATA_DIR) + "/help/namecheck.txt");
  ASSERT_TRUE(text) << "the build writes data/help/namecheck.txt";
  std::set<std::string> entries;
  size_t from = 0;
  // from marks the start of an entry and hash its end. As in namelisted, text after the last # is
  // not an entry.
  for (size_t hash = text->find('#'); hash != std::string::npos; hash = text->find('#', from)) {
    const std::string entry = text->substr(from, hash - from);
    from = hash + 1;
    // A word test that says no to everything leaves the endings alone to decide, so a true result
    // means the entry is superfluous.
    EXPECT_FALSE(isfemalename(entry, [](const std::string&) { return false; })) << entry << " needs no list";
    // insert reports false in second for an entry already in the set. The comparison is exact, so
    // two spellings that differ in case do not count as a repeat.
    EXPECT_TRUE(entries.insert(entry).second) << entry << " twice";
  }
  // An empty or cut-off file would run few or no checks in the loop; this minimum makes it fail.
  EXPECT_GE(entries.size(), 200u);
}

class Names : public testsupport::ShellFormTest {
protected:
  void SetUp() override {
    ShellFormTest::SetUp();
    start();
    dezod = di_gamesettings[controller::gtRomme];
  }
  // Writes the index straight into the element, so no click event is raised.
  void choose(int32_t element, int16_t choice) { form->element(dezod, element).TopIndex = choice; }
  int32_t dezod = 0;
};

// Every opponent name is at most ten characters, unique, and of the gender its half says.
TEST_F(Names, SixtyNamesThirtyOfEachGender) {
  Setnames();
  ASSERT_EQ(femalenamecount, 30);
  std::set<std::string> seen;
  for (int i = 1; i <= OPPONENTNAMES; ++i) {
    const std::string& n = opponentnames[static_cast<size_t>(i)];
    EXPECT_FALSE(n.empty());
    // size() counts bytes, so a letter stored in several bytes uses up more than one place of the
    // limit.
    EXPECT_LE(n.size(), OPPONENTNAMELEN) << n;
    EXPECT_TRUE(seen.insert(n).second) << n << " twice";
    EXPECT_EQ(checkmaedel(n), i <= FEMALENAMES) << n;
    // Each pair is compared in both directions, because beginning another name is one-sided: "Ann"
    // begins "Anna", but not the reverse. rfind with position 0 looks only at the start, so a
    // result of 0 means a prefix.
    for (int j = 1; j <= OPPONENTNAMES; ++j) {
      if (j == i) continue;
      EXPECT_NE(opponentnames[static_cast<size_t>(j)].rfind(n, 0), 0u) << n << " begins another name";
    }
  }
}

TEST_F(Names, NoNameTwiceAtATableAndVoicesByGender) {
  cardtable::anzspieler = 6;
  controller::TOpponentDraw draw;
  draw.pick = pickopponent;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    cardtable::rndseed(seed);
    platform::TRangeArray<cardtable::TOpponentRecord, 1, cardtable::MAXSEATS> table;
    table[1].name = "Spieler";
    table[1].voice = 4;
    std::set<std::string> names{"Spieler"};
    // Seats are drawn in ascending order and stored before the next draw, because forseat gets the
    // table filled so far and must avoid the names in it, the local player's included.
    for (int32_t seat = 2; seat <= 6; ++seat) {
      table[seat] = draw.forseat(seat, table);
      const cardtable::TOpponentRecord& r = table[seat];
      EXPECT_TRUE(names.insert(r.name.str()).second) << "seed " << seed << ": " << r.name.str() << " twice";
      // Comparing the two conditions checks both directions: gender 1 with voice 4 fails, and so
      // does another gender with voice 2.
      EXPECT_EQ(r.gender == 1, r.voice >= 1 && r.voice <= 3) << "seed " << seed;
      EXPECT_EQ(r.gender == 1, checkmaedel(r.name.str())) << r.name.str();
    }
  }
}

TEST_F(Names, TheDezodDialogsVoiceSelectorsDecideTheGender) {
  cardtable::anzspieler = 4;
  choose(oppvoiceselectors[2], 2); // Anna: female
  choose(oppvoiceselectors[3], 5); // Jakob: male
  choose(oppvoiceselectors[6], 2); // beyond the player count: random
  cg->gametype = controller::gtSkat; // the selectors count whatever game is played
  int female6 = 0;
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    cardtable::rndseed(seed);
    EXPECT_TRUE(stimmeweiblich(2));
    EXPECT_FALSE(stimmeweiblich(3));
    female6 += stimmeweiblich(6) ? 1 : 0;
  }
  // Seat 6 lies beyond the four players, so its selector entry is ignored. An even draw gives
  // about 50 of 100; the wide bounds only rule out a fixed or strongly lopsided result.
  EXPECT_GT(female6, 20);
  EXPECT_LT(female6, 80);
}

TEST_F(Names, TheLocalVoiceFollowsTheChoiceOrTheName) {
  cardtable::anzspieler = 3;
  gametypecopy = controller::gtRomme;
  const int32_t namefield = i_name[controller::gtRomme];
  // Seats 2 and 3 take the female voices 1 and 2, which leaves 3 as the only free one for a local
  // player with a female name.
  cg->gs.opponents[2].voice = 1;
  cg->gs.opponents[3].voice = 2;
  form->settext(dezod, namefield, 0, "Julia");
  int onthree = 0;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    cardtable::rndseed(seed);
    setstimmen();
    const int32_t v = cg->gs.opponents[1].voice;
    EXPECT_TRUE(v >= 1 && v <= 3) << "a female name speaks with a female voice";
    EXPECT_EQ(cg->voices[1], v);
    onthree += v == 3 ? 1 : 0;
  }
  // If the three voices are equally likely, ten draws in a row miss voice 3 with a chance of
  // (2/3)^10, about 1.7 percent. Three misses in 20 seeds are therefore ample room.
  EXPECT_GE(onthree, 17) << "a voice an opponent speaks with is drawn again, up to ten times";
  form->settext(dezod, namefield, 0, "Peter");
  setstimmen();
  EXPECT_GE(cg->gs.opponents[1].voice, 4);
  // Selector entry 2 stands for voice 1, one less than its index. The explicit choice also
  // outranks the male name still in the field.
  choose(spielerstimme, 2); // Anna, voice 1, even though seat 2 speaks with it
  setstimmen();
  EXPECT_EQ(cg->gs.opponents[1].voice, 1);
}

TEST_F(Names, PlayerNameFromTheField) {
  gametypecopy = controller::gtRomme;
  const int32_t field = i_name[controller::gtRomme];
  const std::string player = form->getfragment("f_spieler") + " 1";
  // Exactly one leading blank is dropped, so "  Max" keeps its second one, and trailing blanks
  // stay. If nothing is left, the numbered default name takes over.
  const struct {
    std::string typed, name;
  } cases[] = {{"", player}, {" ", player}, {" Max", "Max"}, {"  Max", " Max"}, {"Max", "Max"}, {"Max ", "Max "}};
  for (const auto& c : cases) {
    form->settext(dezod, field, 0, c.typed);
    EXPECT_EQ(localplayername(), c.name) << '"' << c.typed << '"';
    // localplayername also writes its result back: the field shows the cleaned name, with the
    // caret behind it, at 3 for "Max".
    EXPECT_EQ(form->gettext(dezod, field), c.name);
    EXPECT_EQ(form->element(dezod, field).SelIndex, static_cast<int16_t>(c.name.size())) << "caret at the end";
  }
}

TEST_F(Names, AMissingWordListLeavesTheEndingsToDecide) {
  // A folder where the user's copy should be: neither copied nor read, and no error.
  std::filesystem::create_directories(userfile("namecheck.txt"));
  // "Anna" is decided by its ending, while "Ruth" needs the list, so the false verdict shows that
  // no list was used.
  EXPECT_TRUE(checkmaedel("Anna"));
  EXPECT_FALSE(checkmaedel("Ruth"));
}

TEST_F(Names, TheUserCopyIsMadeOnceAndItsEditsCount) {
  EXPECT_TRUE(checkmaedel("Ruth"));
  ASSERT_TRUE(platform::fileexists(userfile("namecheck.txt")));
  ASSERT_TRUE(platform::writefileatomic(userfile("namecheck.txt"), "Merle#"));
  // The first call made the copy. This one must read the edited file again, neither keeping the
  // old list nor copying the original over the edit.
  EXPECT_FALSE(checkmaedel("Ruth"));
  EXPECT_TRUE(checkmaedel("Merle"));
}

TEST_F(Names, ARandomBoxKeepsItsNameFieldOnZufaellig) {
  const int32_t box = oppboxes[2], field = oppnamefields[2];
  form->setchecked(dezod, box, 0);
  // Changing the box does not by itself settle the name field; the hook does, so it is called
  // after each change.
  opponentspagehook(dezod);
  EXPECT_TRUE(form->getenabled(dezod, field));
  form->settext(dezod, field, 0, "Oma Else");
  form->setchecked(dezod, box, 1);
  opponentspagehook(dezod);
  EXPECT_FALSE(form->getenabled(dezod, field));
  EXPECT_EQ(form->gettext(dezod, field), "Zufällig");
  // The caret stands behind the eight letters of "Zufällig".
  EXPECT_EQ(form->element(dezod, field).SelIndex, 8);
}

} // namespace

// The account's name fills only names nobody typed; with it come the local voice and gender.
TEST_F(Names, TheAccountNameFillsOnlyUntouchedNameEdits) {
  gametypecopy = controller::gtRomme;
  const int32_t field = i_name[controller::gtRomme];
  for (const char* untouched : {"", "Name"}) {
    form->settext(dezod, field, 0, untouched);
    // Clearing the voice in each pass makes sure the 3 expected below was set by this call and is
    // not left from the pass before.
    cg->gs.opponents[1].voice = 0;
    prefillnames("Heike", true);
    EXPECT_EQ(form->gettext(dezod, field), "Heike") << '"' << untouched << '"';
    EXPECT_EQ(cg->gs.opponents[1].name.str(), "Heike");
    EXPECT_EQ(cg->gs.opponents[1].voice, 3) << "a female voice";
    EXPECT_EQ(form->element(dezod, i_geschlecht[controller::gtRomme]).TopIndex, 1);
  }
  form->settext(dezod, field, 0, "Max");
  // Entry 2 differs from the 1 that prefillnames sets for a female name, so an unwanted overwrite
  // would show.
  form->element(dezod, i_geschlecht[controller::gtRomme]).TopIndex = 2;
  prefillnames("Heike", true);
  EXPECT_EQ(form->gettext(dezod, field), "Max") << "a typed name stays";
  EXPECT_EQ(form->element(dezod, i_geschlecht[controller::gtRomme]).TopIndex, 2) << "and so does its gender";
}
