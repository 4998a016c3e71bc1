/*
 * Checks the saved-game record from both sides: write turns a game state and a chip record into
 * one fixed-size byte vector, and read takes such a vector back into a state. One test sets single
 * fields and looks for them at fixed byte offsets, which ties the layout down even if write and
 * read were changed together. The round trip then shows that the two agree with each other. The
 * last two tests hand read a short and a damaged record and check that the target state keeps its
 * old values.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "controller/central.h"
#include "controller/saverecord.h"

using namespace controller;
namespace sr = controller::saverecord;

namespace {

// Copies the bytes out instead of casting the pointer, since a vector of bytes promises no
// alignment or object type for T. Nothing checks the offset: offset plus the size of T must stay
// within the record.
template <typename T>
T at(const std::vector<uint8_t>& rec, int offset) {
  T v;
  std::memcpy(&v, rec.data() + offset, sizeof v);
  return v;
}

// Each test gets a state of its own on the heap; its record alone takes more than 220,000 bytes, a
// lot for a stack frame.
std::unique_ptr<TCG> freshcg() { return std::make_unique<TCG>(); }

} // namespace

// Each field the saved-game layout names lands at its offset.
TEST(SaveRecord, FieldsLieAtTheirOffsets) {
  auto cg = freshcg();
  cg->gametype = gtCanasta;
  cg->seats[3].cards[2].t = 7;
  cg->seats[3].count = 12;
  cg->seats[3].stackid = 3;
  cg->seats[3].seatkind = skRemote;
  cg->savedastatus = 2;
  cg->savedrnd = {1, 0x1122334455667788ull};
  cg->playercount = 4;
  cg->lastpointerkey = 77;
  TGs& g = cg->gs;
  g.cardscale = 0.8f;
  g.sheet.sheetrows = 9;
  g.sheet.totals[1] = -41;
  g.phase = 5;
  g.akspieler = 3;
  g.tutorialmode = 1;
  g.inputstate = isAwaiting;
  g.res_i = -2;
  g.res_ii = 300;
  g.res_kind = 3;
  g.bubbleshown = 3;
  g.bubbles[1].starttick = 123456;
  g.bubbles[1].element = 17;
  g.pendingmove = 1;
  g.lastmovestack = 12;
  g.bl.handinput = 1;
  g.bl.tablestack1 = 13;
  g.bl.promptcode = 'K';
  g.blcopy.optioncodes[8] = 101;
  g.netnames[2] = "Kiebitz";
  g.romme.setisgin(1);
  g.schnapsen.setis66(1);
  g.blackjack.setdeckcount(6);
  g.blackjack.setis17und4(1);
  g.meldcopy.counts[0] = 55;
  g.gametypecopy = 14;
  g.seatsettings[2][TGs::STRENGTH] = 3;
  g.kimemory[20].anz = 4;
  g.dealstyle = 2;
  g.dealdirection = 1;
  g.opponents[6].voice = 5;
  sr::TChipRecord chips{};
  chips[255] = 0xAB;

  const std::vector<uint8_t> rec = sr::write(*cg, chips);
  // Stops the test on a wrong size, because the reads below go to offsets up to 220811 without a
  // bounds check.
  ASSERT_EQ(rec.size(), 220812u);
  struct Case {
    int offset;
    int64_t value;
    int size;
  };
  // Offsets are spelled as region start + index * element size + place in the element. For
  // seats[3].count that is 4 + 676 * 3 + 664 = 2696. Arrays counted from 1 use index - 1:
  // opponents[6] lies 5 * 258 bytes in. The two halves of savedrnd show the byte order: the low
  // half 0x55667788 comes first, at 14204.
  const Case cases[] = {
      {0, gtCanasta, 1},         {4 + 676 * 3 + 4, 7, 1},    {4 + 676 * 3 + 664, 12, 4},
      {4 + 676 * 3 + 668, 3, 4}, {4 + 676 * 3 + 672, 2, 1},  {17764, 2, 1},
      {17768, 4, 4},             {17780, 77, 4},             {17796, 9, 4},
      {63840, -41, 4},           {63892, 5, 1},              {63944, 3, 4},
      {64235, 1, 1},             {64244, 2, 1},              {64262, -2, 2},
      {64264, 300, 2},           {64266, 3, 1},              {64268, 3, 1},
      {64280 + 20, 123456, 4},   {64280 + 20 + 12, 17, 2},   {64504, 1, 1},
      {64518, 12, 2},            {64532 + 1, 1, 1},          {64532 + 4, 13, 4},
      {64532 + 1560, 'K', 4},    {66096 + 1544 + 14, 101, 2}, {67664 + 101, 7, 1},
      {95066, 1, 1},             {168496, 1, 1},             {168560, 6, 4},
      {171995, 1, 1},            {182312 + 15600, 55, 4},    {201152, 14, 1},
      {201156 + 2 * 164 + 25 * 4, 3, 4}, {202304 + 20 * 794 + 664, 4, 2}, {219000, 2, 2},
      {219002, 1, 2},            {219006 + 5 * 258 + 257, 5, 1}, {220811, 0xAB, 1},
      {14200, 1, 1},             {14204, 0x55667788, 4},     {14208, 0x11223344, 4},
  };
  for (const Case& c : cases) {
    // One-byte fields are read unsigned, so 0xAB compares as 171; the wider ones are read signed,
    // so that -2 and -41 come back as negative numbers.
    int64_t got = c.size == 1 ? int64_t(at<uint8_t>(rec, c.offset))
                  : c.size == 2 ? int64_t(at<int16_t>(rec, c.offset))
                                : int64_t(at<int32_t>(rec, c.offset));
    EXPECT_EQ(got, c.value) << "offset " << c.offset;
  }
  float scale;
  std::memcpy(&scale, rec.data() + 17788, 4);
  EXPECT_FLOAT_EQ(scale, 0.8f);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec.data()) + 67664 + 102, 7), "Kiebitz");
}

// Everything written comes back: every region, strings at full length, the chip record.
TEST(SaveRecord, RoundTripKeepsEveryByte) {
  auto cg = freshcg();
  cg->gametype = gtJass;
  TGs& g = cg->gs;
  int n = 0;
  // The counter runs on from region to region, so regions start at different points of the pattern
  // and a swapped or shifted one shows up. As 7 is odd, 256 bytes in a row all differ.
  auto fill = [&](auto& region) {
    for (auto& b : region.bytes) b = uint8_t(++n * 7);
  };
  fill(g.maumau), fill(g.hearts), fill(g.gofish), fill(g.oldmaid), fill(g.war), fill(g.skat);
  fill(g.schwimmen), fill(g.romme), fill(g.canasta), fill(g.doppelkopf), fill(g.schafkopf), fill(g.poker);
  fill(g.schnapsen), fill(g.blackjack), fill(g.jass);
  g.sheet.sheettexts[200] = std::string(200, 'x');
  g.opponents[1].name = std::string(300, 'N'); // cut at 255
  g.bl.optiontexts[8] = std::string(80, 'o');
  g.bl.selhand.k[166].t = 14;
  g.bl.selhand.anz = 166;
  g.meldcopy.slots[60].k[64].f = 4;
  g.meldcopy.hands[3].seatgroups[17] = 9;
  g.kimemory[0].owner = 3;
  g.tablevalue0 = -9;
  g.tablevalues[3] = 8;
  g.sheet.finals[6] = 1234;
  sr::TChipRecord chips{};
  for (size_t i = 0; i < chips.size(); ++i) chips[i] = uint8_t(i);

  const std::vector<uint8_t> rec = sr::write(*cg, chips);
  auto back = freshcg();
  sr::TChipRecord chipsback{};
  ASSERT_TRUE(sr::read(rec, *back, chipsback));
  // Writing the restored state again compares all stored bytes at once. A field that both write
  // and read leave out would slip through here, which is why some fields are also compared
  // directly below.
  EXPECT_EQ(sr::write(*back, chipsback), rec);
  EXPECT_EQ(back->gametype, gtJass);
  EXPECT_EQ(back->gs.sheet.sheettexts[200].str(), std::string(200, 'x'));
  EXPECT_EQ(back->gs.opponents[1].name.str(), std::string(255, 'N'));
  EXPECT_EQ(back->gs.bl.optiontexts[8].str(), std::string(80, 'o'));
  EXPECT_EQ(back->gs.jass.bytes, cg->gs.jass.bytes);
  EXPECT_EQ(back->gs.meldcopy.hands[3].seatgroups[17], 9);
  EXPECT_EQ(back->gs.tablevalue0, -9);
  EXPECT_EQ(chipsback, chips);
}

// A short record is refused and leaves the game state alone; a longer one is read from its start.
TEST(SaveRecord, ShortRecordIsRefusedLongerReadFromItsStart) {
  auto cg = freshcg();
  cg->gs.phase = 3;
  sr::TChipRecord chips{};
  std::vector<uint8_t> rec = sr::write(*cg, chips);
  auto target = freshcg();
  // Differs from the 3 in the record, so the checks can tell a refused read from one that took the
  // value.
  target->gs.phase = 4;
  std::vector<uint8_t> shortrec(rec.begin(), rec.end() - 1);
  EXPECT_FALSE(sr::read(shortrec, *target, chips));
  EXPECT_EQ(target->gs.phase, 4);
  rec.resize(rec.size() + 100, 0xFF);
  EXPECT_TRUE(sr::read(rec, *target, chips));
  EXPECT_EQ(target->gs.phase, 3);
}

// A text length beyond its field marks a damaged record: none of it is taken.
TEST(SaveRecord, DamagedTextLengthIsRefused) {
  auto cg = freshcg();
  sr::TChipRecord chips{};
  std::vector<uint8_t> rec = sr::write(*cg, chips);
  rec[67664] = 250; // netnames[1] holds at most 100 characters
  // Set after the record was written, so the record holds another phase. That byte lies at 63892,
  // before the damaged length at 67664: a read that copied fields while still checking would
  // already have overwritten the 4.
  cg->gs.phase = 4;
  EXPECT_FALSE(sr::read(rec, *cg, chips));
  EXPECT_EQ(cg->gs.phase, 4);
  EXPECT_EQ(cg->gs.netnames[1].str().size(), 0u);
}
