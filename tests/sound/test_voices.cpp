/*
 * Checks the way from a spoken text to a voice file and a speech bubble. soundname turns text into
 * a file name, the phrase tables give the phrases of a code, and the container queues the files
 * and opens a bubble when its voice starts. Voices joins these parts on a temporary folder; a test
 * that needs phrases writes codes.txt first and then calls readtables. Tests that depend on chance
 * seed the shared generator themselves, and the last one checks which voice rules the games carry.
 */
#include <gtest/gtest.h>

#include <set>

#include "cardtable/gtool.h"
#include "controller/gameunit.h"
#include "controller/soundcontainer.h"
#include "games/gameunits.h"
#include "platform/files.h"
#include "sound/soundfixture.h"

using namespace controller;

namespace {

// 34 lines of a phrase table: code 10 + i gets the phrases of line i.
std::string table(const std::map<int32_t, std::vector<std::string>>& phrases) {
  // A code without phrases still gets its line, since a list counts by its place. {30, {"Hm."}}
  // becomes "Code30#Hm.##", where the empty field ends the list, and a code without phrases
  // becomes "Code31##".
  std::string t;
  for (int32_t c = FIRST_CODE; c <= LAST_CODE; ++c) {
    t += "Code" + std::to_string(c) + "#";
    auto it = phrases.find(c);
    if (it != phrases.end())
      for (const std::string& p : it->second) t += p + "#";
    t += "#\n";
  }
  return t;
}

// A container whose opponent at seat 2 speaks with voice 2 of the folder.
struct Voices {
  explicit Voices(const soundtest::ProgramFolder& f) : c(f.path(), false), files(f.sound()) {
    // Each seat speaks with the voice of its own number, so seat 2 reads folder 2 and seat 3
    // folder 3.
    c.host.seatvoice = [](int32_t seat) { return seat; };
    c.host.playercount = [] { return 4; };
    c.applyvolumes(false);
  }
  void readtables() {
    reader = std::make_unique<TSCReader>(files, 18);
    // The container only borrows the reader, so it needs the new pointer each time the reader is
    // replaced.
    c.scode = reader.get();
  }
  std::vector<std::string> queue() const {
    std::vector<std::string> q;
    // Queue entries start at index 1. Only the part after the last slash is kept, so a test that
    // cares about the folder must look at queuename itself.
    for (int32_t i = 1; i <= c.queuecount; ++i) q.push_back(c.queuename[i].substr(c.queuename[i].rfind('/') + 1));
    return q;
  }
  TSoundContainer c;
  TSoundFiles files;
  std::unique_ptr<TSCReader> reader;
};

} // namespace

TEST(SoundName, TextsBecomeSafeFileNames) {
  TVoiceRules plain, doko, blackjack;
  doko.droplead7 = true;
  blackjack.strictquotes = true;
  struct Case {
    const char* text;
    bool withoutquotes, strict;
    TVoiceRules rules;
    const char* name;
  };
  // Spaces, dots and question marks each become an underscore, while commas, exclamation marks and
  // slashes vanish. In "Hast du %?" the % leaves nothing behind, so the space and the question
  // mark give two underscores; the strict form drops the space beside the % as well and keeps one.
  const Case cases[] = {
    {"Hochzeit mit 1. fremden Stich", false, false, plain, "Hochzeit_mit_1__fremden_Stich"},
    {"Mit Trumpf zurück", false, false, plain, "Mit_Trumpf_zurueck"},
    {"Ärger, Öl und Übel", false, false, plain, "aerger_oel_und_uebel"},
    {"Schmeiße", false, false, plain, "Schmeisse"},
    {"Rommé", false, false, plain, "Romme"},
    {"Ja, gut!", false, false, plain, "Ja_gut"},
    {"7Ramsch", false, false, doko, "Ramsch"},
    {"7Ramsch", false, false, plain, "7Ramsch"},
    {"Hast du %?", false, false, plain, "Hast_du__"},
    {"Hast du %?", false, true, plain, "Hast_du_"},
    {"%, bitte?", false, true, plain, "bitte_"},
    {"It's", false, true, blackjack, "Its"},
    {"It's", false, false, blackjack, "It_s"},
    {"\"Kontra\"", true, false, plain, "Kontra"},
    // Nothing of a path survives: no folder can be left or named.
    {"../../etc/passwd", false, false, plain, "____etcpasswd"},
    {"a\\b:c/d", false, false, plain, "abcd"},
  };
  for (const Case& k : cases) EXPECT_EQ(soundname(k.text, k.withoutquotes, k.strict, k.rules), k.name) << k.text;
}

TEST(PhraseTables, ReadsLabelsPhrasesAndTheTwentyLimit) {
  std::string t;
  // A list is found by its place and not by its label: this one lands in codes[0] whatever it is
  // called.
  t += "Wunsch#a#b##\r\n";
  t += "Zwanzig#";
  for (int i = 1; i <= 20; ++i) t += "p" + std::to_string(i) + "#";
  t += "Label12#c#";
  const auto codes = splitcodes(t);
  EXPECT_EQ(codes[0], (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(codes[1].size(), 20u);
  EXPECT_EQ(codes[1][19], "p20");
  EXPECT_EQ(codes[2], std::vector<std::string>{"c"}) << "after twenty the list ends without an empty field";
  // The text has ended by now, yet the entry exists and is empty, so a short table can be read
  // like a full one.
  EXPECT_TRUE(codes[3].empty());
  // The phrase of 80 characters is cut to 64, and the long label before it does no harm.
  EXPECT_EQ(splitcodes(std::string(70, 'x') + "#" + std::string(80, 'y') + "##")[0][0].size(), 64u);
}

TEST(PhraseTables, EditionDecidesWhichCodesSpeak) {
  std::set<int32_t> used;
  // The codes that do speak are collected, so the comparison shows both a missing code and one too
  // many.
  for (int32_t c = FIRST_CODE; c <= LAST_CODE; ++c)
    if (!isunusedcode(c, 3)) used.insert(c);
  EXPECT_EQ(used, (std::set<int32_t>{12, 13, 20, 21, 22, 27, 28, 29, 30, 31, 32, 33, 42, 43}));
  EXPECT_FALSE(isunusedcode(11, 14));
  EXPECT_TRUE(isunusedcode(11, 3));
  for (int32_t c = FIRST_CODE; c <= LAST_CODE; ++c) EXPECT_FALSE(isunusedcode(c, 9)) << c;
}

TEST(PhraseTables, PickNeverRepeatsWhileThereIsAChoice) {
  soundtest::ProgramFolder f;
  f.add("2/codes.txt", table({{30, {"Hm.", "Soso."}}, {31, {"Gut."}}}));
  Voices v(f);
  v.readtables();
  cardtable::rndseed(7);
  // Starting empty makes the first round prove that a phrase came at all.
  std::string last;
  for (int i = 0; i < 40; ++i) {
    const std::string p = v.reader->pick(30, 2);
    EXPECT_NE(p, last);
    last = p;
    // A single phrase has to repeat. Drawing it between two picks of code 30 also shows that
    // another code does not disturb the memory of the last phrase.
    EXPECT_EQ(v.reader->pick(31, 2), "Gut.");
  }
  EXPECT_EQ(v.reader->pick(32, 2), "");
  EXPECT_EQ(v.reader->pick(30, 7), "") << "no such voice";
}

TEST(PhraseTables, MissingFilesAreReportedOnceAndStaySilent) {
  soundtest::ProgramFolder f;
  // Of these four phrases only "Hm." is expected to have a file, Hm_.wav, and the folder lacks it.
  f.add("2/codes.txt", table({{30, {"Hm.", "X zeigt nur", "%?", "!"}}}));
  const std::string log = f.path() + "/errors.txt";
  setsoundlog(log);
  Voices v(f);
  v.readtables();
  // The second reading builds a new reader and meets the same gaps, but must not report them
  // again.
  v.readtables();
  setsoundlog("");
  const std::string text = platform::readfile(log).value_or("");
  const auto count = [&](const std::string& s) {
    size_t n = 0;
    for (size_t at = text.find(s); at != std::string::npos; at = text.find(s, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("/2/Hm_.wav"), 1u);
  // Voice 1 has no phrase table in this folder, which is reported once as well.
  EXPECT_EQ(count("/1/codes.txt"), 1u);
  EXPECT_EQ(count("zeigt"), 0u) << "shown-only phrases need no file";
  // A missing voice file does not take the phrase away: all four can still be picked and shown.
  EXPECT_EQ(v.reader->count(30, 2), 4);
}

TEST(VoiceQueue, PlaysInOrderOneAfterAnotherAndHoldsFive) {
  soundtest::ProgramFolder f;
  // A second of sound keeps each voice playing while the polls below ask about it.
  for (const char* n : {"a", "b", "c", "d", "e", "f"}) f.addsound(std::string("2/") + n + ".wav", 1.0);
  Voices v(f);
  ASSERT_TRUE(v.c.hasdevice());
  for (const char* n : {"a", "b", "c", "d", "e", "f"}) {
    std::string bubble = std::string("Text ") + n;
    v.c.enqueuevoice(f.sound() + "/2/" + n + ".wav", bubble, 0, 2);
    // The container takes the text over and leaves the caller's string empty, even for the sixth
    // voice, which no longer fits into the queue.
    EXPECT_TRUE(bubble.empty());
  }
  EXPECT_EQ(v.queue(), (std::vector<std::string>{"a.wav", "b.wav", "c.wav", "d.wav", "e.wav"}));
  for (const char* n : {"a", "b", "c", "d", "e"}) {
    // Seat 0 asks about any seat. The first poll takes the next voice from the queue and starts
    // it, and the bubble opens with it.
    EXPECT_EQ(v.c.pollvoices(0), 3);
    EXPECT_EQ(v.c.slotfile[v.c.slot], f.sound() + "/2/" + n + ".wav");
    EXPECT_EQ(v.c.bubbles[2].text, std::string("?Text ") + n);
    EXPECT_EQ(v.c.pollvoices(0), 3) << "still speaking";
    // Asked for one seat, the answer is 3 only if that seat is the one speaking.
    EXPECT_EQ(v.c.pollvoices(2), 3);
    EXPECT_EQ(v.c.pollvoices(3), 0) << "seat 3 is silent";
    // Dropping the sample ends the voice at once, so the next poll goes on to the next entry
    // without waiting out the second.
    v.c.samples[v.c.slot].reset(); // the voice has ended
  }
  EXPECT_EQ(v.c.pollvoices(0), 0);
}

TEST(VoiceQueue, PhrasesWithTheCallersText) {
  soundtest::ProgramFolder f;
  f.add("2/codes.txt", table({{31, {"Na % eben"}}, {32, {"% gewinnt"}}, {27, {"Mist!"}}}));
  Voices v(f);
  v.readtables();
  // The caller's text takes the place of the % in the bubble. It is voiced from a file of its own,
  // which is queued after the phrase here and before it when the phrase begins with the %.
  v.c.speak("Gut", 2, 31, false);
  EXPECT_EQ(v.queue(), (std::vector<std::string>{"Na__eben.wav", "Gut.wav"}));
  EXPECT_EQ(v.c.bubbles[2].text, "?Na Gut eben");
  // Setting the count to 0 is enough to empty the queue, as entries beyond it are not read.
  v.c.queuecount = 0;
  v.c.speak("Gut", 2, 32, false); // no file exists: the last, strict name form is taken
  EXPECT_EQ(v.queue(), (std::vector<std::string>{"Gut.wav", "gewinnt.wav"}));
  EXPECT_EQ(v.c.bubbles[2].text, "?Gut gewinnt");
  // Word by word, and a game name in parts.
  v.c.queuecount = 0;
  // Code 4 queues one file per word. Code 101 cuts the name at the hyphen and leaves an underscore
  // on the side of the cut: Herz_ and _Solo.
  v.c.speak("Grand Hand", 3, 4, false);
  EXPECT_EQ(v.queue(), (std::vector<std::string>{"Grand.wav", "Hand.wav"}));
  v.c.queuecount = 0;
  v.c.speak("Herz-Solo", 3, 101, false);
  EXPECT_EQ(v.queue(), (std::vector<std::string>{"Herz_.wav", "_Solo.wav"}));
  // A solo: its own file, else its name and the word "Solo"; a named file from the shared folder.
  v.c.queuecount = 0;
  // Folder 3 has no Herzsolo.wav, so the name is spoken in two parts.
  v.c.speak("Herzsolo", 3, 100, false);
  EXPECT_EQ(v.queue(), (std::vector<std::string>{"Herz_.wav", "_solo.wav"}));
  f.addsound("3/Damensolo.wav", 0.1);
  f.addsound("0/Armut.wav", 0.1);
  // A second container starts with an empty queue and rules of its own, and finds the two files
  // just added.
  Voices w(f);
  w.c.host.rules = [] {
    TVoiceRules doko;
    doko.folderzero = true;
    return doko;
  };
  w.c.speak("Damensolo", 3, 100, false);
  w.c.speak("Armut", 3, 1, false);
  // The second announcement started the first one, which waited in the queue.
  EXPECT_EQ(w.c.slotfile[w.c.slot], f.sound() + "/3/Damensolo.wav");
  ASSERT_EQ(w.c.queuecount, 1);
  EXPECT_EQ(w.c.queuename[1], f.sound() + "/0/Armut.wav");
  // "Nur Kommentare": the comment is voiced, the announcement only shown.
  v.c.queuecount = 0;
  v.c.host.sprache = [] { return 2; };
  v.c.speak("Gesund", 3, 1, false);
  // "Mist!" has no %, so the caller's "x" is not voiced and a single file is queued.
  v.c.speak("x", 2, 27, false);
  EXPECT_EQ(v.queue(), std::vector<std::string>{"Mist.wav"});
  EXPECT_EQ(v.c.bubbles[3].text, "?Gesund");
}

TEST(Comments, ChanceTableOnTheSeededGenerator) {
  soundtest::ProgramFolder f;
  Voices v(f);
  // The levels sit on both sides of each border: 95 still has the threshold 0.3 and 94 already
  // 0.45. A draw must lie above the threshold, so a higher level comments more often.
  const std::pair<int32_t, double> table[] = {{100, 0.1}, {99, 0.3}, {95, 0.3}, {94, 0.45}, {90, 0.45},
      {89, 0.65}, {80, 0.65}, {79, 0.75}, {60, 0.75}, {59, 0.8}, {0, 0.8}};
  for (auto [level, threshold] : table) {
    cardtable::rndseed(1234 + level);
    std::vector<bool> expected;
    for (int i = 0; i < 200; ++i) expected.push_back(cardtable::rnd() > threshold);
    // The same seed runs twice, first for the expected answers and then for comment itself. The
    // two match only while comment takes exactly one draw per call; one more would shift all the
    // answers after it.
    cardtable::rndseed(1234 + level);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(v.c.comment(2, 4, 31, 0, level), expected[i]) << level << " draw " << i;
  }
  // Comments off, or the tutorial: never, and the generator is left alone.
  v.c.host.kommentare = [] { return 1; };
  cardtable::rndseed(5);
  EXPECT_FALSE(v.c.comment(2, 4, 31, 0, 100));
  // This is the first draw after seed 5 only if comment took none, and seeding again shows whether
  // it is.
  const double next = cardtable::rnd();
  cardtable::rndseed(5);
  EXPECT_EQ(cardtable::rnd(), next);
}

TEST(Comments, SeatOneNeverAndOncePerTurn) {
  soundtest::ProgramFolder f;
  f.add("2/codes.txt", table({{33, {"Juhu!"}}, {31, {"Gut."}}}));
  Voices v(f);
  v.readtables();
  v.c.host.rules = [] {
    TVoiceRules dezod;
    dezod.onceperturn = true;
    return dezod;
  };
  int32_t turn = 7;
  v.c.host.turncount = [&] { return turn; };
  // A seed whose next draw lets a comment at level 100 through.
  const auto seedchance = [] {
    // The loop tries seeds until the first draw is above 0.1, the threshold of level 100. It then
    // seeds again, because the test itself has used up that draw.
    for (uint32_t seed = 1;; ++seed) {
      cardtable::rndseed(seed);
      if (cardtable::rnd() > 0.1) return cardtable::rndseed(seed);
    }
  };
  // With a draw that would let a comment through, the silence of seat 1 can only come from its
  // seat.
  seedchance();
  v.c.comment(1, 0, 3, 0, 100);
  EXPECT_FALSE(v.c.bubbles[1].open) << "the human never comments";
  seedchance();
  int spoken = 0;
  for (int i = 0; i < 20; ++i) {
    // The bubble is closed before each try, so finding it open means that a new comment was made.
    v.c.bubbles[2].open = false;
    v.c.comment(2, 0, 3, 3, 100);
    spoken += v.c.bubbles[2].open;
  }
  EXPECT_EQ(spoken, 1) << "once in turn 7";
  // The hook reads turn by reference, so the container sees the new turn and allows another
  // comment.
  ++turn;
  v.c.bubbles[2].open = false;
  v.c.queuecount = 0; // else the waiting voice goes first and the new bubble waits for it
  seedchance();
  v.c.comment(2, 0, 1, 0, 100);
  EXPECT_EQ(v.c.bubbles[2].text, "?Gut.") << "emotion 1 is code 31";
}

TEST(SoundName, EachGameUnitCarriesItsVoiceRules) {
  // The units must be registered before gameunit is asked for them.
  games::registerallgames();
  const auto rules = [](cardtable::TGameType g) { return gameunit(g).voice; };
  EXPECT_TRUE(rules(cardtable::gtDoppelkopf).droplead7 && rules(cardtable::gtDoppelkopf).folderzero);
  EXPECT_TRUE(rules(cardtable::gtSchafkopf).droplead7 && !rules(cardtable::gtSchafkopf).onceperturn);
  for (cardtable::TGameType g : {cardtable::gtMaumau, cardtable::gtRomme, cardtable::gtCanasta, cardtable::gtDoppelkopf})
    EXPECT_TRUE(rules(g).onceperturn) << int(g);
  EXPECT_TRUE(rules(cardtable::gtBlackjack).strictquotes && !rules(cardtable::gtBlackjack).commentsonlywide);
  EXPECT_TRUE(rules(cardtable::gtWar).shortxsilent);
  // Skat is the plain case: none of these five rules applies to it.
  const TVoiceRules skat = rules(cardtable::gtSkat);
  EXPECT_FALSE(skat.droplead7 || skat.onceperturn || skat.strictquotes || skat.shortxsilent || skat.folderzero);
}
