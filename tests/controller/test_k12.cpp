/*
 * Runs the meld table through opening, extending, removing, saving and placing melds. The same
 * cards exist twice: in the slots of the meld container and as records in shell::spieler[12] that
 * name their slot and index; rebuild takes the slots from the records, and writeback carries slot
 * changes back into them. A lay-off goes through legenanhand, which works out the new meld, then
 * prepareanlegen, the landing of the cards in stack 12, and finishanlegen. All of this works on
 * the globals cg, k12 and meldrules, which the fixture has to set before a test touches the table.
 */
#include <gtest/gtest.h>

#include <memory>

#include "cardtable/skat_1.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/k12.h"
#include "games/rummy/rommerules.h"
#include "shell/globals.h"
#include "support/rummycards.h"
#include "support/testsupport.h"

using namespace cardtable;
using namespace controller;
using namespace games;
using namespace rummytest;

namespace {

// The rule hooks below take no options argument and read this object instead. A test can therefore
// change one flag, such as layoffothers, and the next call obeys it.
TRommeOptions rules;

// The Dezod rules as the romme unit hands them to the meld table.
bool validfor(const THand& m, int32_t seat, bool musthavelaid, bool skipminimum) {
  THand mine;
  // A seat counts as having laid out as soon as it owns one meld. The list comes from the global
  // k12, which must be set.
  k12->meldsofplayer(seat, mine);
  return rommeIsValidMeldFor(m, rules, mine.anz > 0, musthavelaid, skipminimum);
}
int32_t value(const THand& m) { return rommeMeldValue(m, false, false, rules); }
bool layoffothers() { return rules.layoffothers; }

class MeldTable : public ::testing::Test {
protected:
  // Tests also call this within their loops to start a case on an empty table. That frees the
  // previous state and container, so cg and k12 have to be pointed at the new ones each time.
  void SetUp() override {
    state = std::make_unique<TCG>();
    cg = state.get();
    cg->gametype = gtRomme;
    cg->gs.meldsactive = 1;
    shell::anzspieler = 4;
    shell::envparam = shell::TEnvParam{};
    static const TSpieler empty;
    // Cards left in stack 12 by an earlier case would still name their old slots and be taken up
    // by a rebuild.
    for (auto& s : shell::spieler) s = empty;
    table = std::make_unique<Tk12Container>();
    k12 = table.get();
    rules = rommeDezodOptions();
    // Clearing the whole row first also drops a checkforbidden hook that a test has added.
    meldrules = TMeldRules{};
    meldrules.isvalidmeld = validfor;
    meldrules.meldvalue = value;
    meldrules.maylayoffothers = layoffothers;
  }
  void TearDown() override {
    meldrules = TMeldRules{};
    // The two objects are destroyed after TearDown; clearing the globals keeps them from pointing
    // at freed memory.
    k12 = nullptr;
    cg = nullptr;
  }
  // A meld of the seat's laid into stack 12 as the table's meld move does.
  int32_t lay(int32_t seat, const std::string& cards) {
    // The seat to move is set before the slot is opened, because a meld outside seat 1's area
    // takes its owner from it.
    cg->gs.akspieler = seat;
    const THand h = hand(cards);
    const int32_t slot = k12->newmeld(seat, h.anz);
    TSpieler& s12 = shell::spieler[12];
    for (int32_t i = 1; i <= h.anz; ++i) {
      // Records count from 1, so the count goes up before the record is filled. Slot and index are
      // what ties the card to its meld in a rebuild.
      ++s12.anz;
      s12.k[s12.anz].code = h.k[i];
      s12.k[s12.anz].meldslot = slot;
      s12.k[s12.anz].meldindex = i;
    }
    return slot;
  }
  static std::string meld(int32_t slot) {
    THand h;
    hand64tohand(k12->getmeld(slot), h);
    return show(h);
  }
  std::unique_ptr<TCG> state;
  std::unique_ptr<Tk12Container> table;
};

std::string marked(const THand64& m) {
  std::string s;
  for (int32_t i = 1; i <= m.anz; ++i) {
    // Each card is shown as a hand of its own so that the star can follow exactly the card that
    // took the joker's place.
    THand one;
    handaddk(one, m.k[i]);
    s += (s.empty() ? "" : " ") + show(one) + (m.k[i].pos == JOKERSWAPPOS ? "*" : "");
  }
  return s;
}

struct LayOffCase {
  const char* meld;
  const char* selection;
  // The place in the meld on which the selection was dropped, or 0 for none. It decides the end a
  // joker goes to: on 5h 6h 7h, 3 puts it behind the Seven and 1 before the Five.
  int32_t dropat;
  const char* result; // * marks the card that took the joker's place
};

TEST_F(MeldTable, LayOffWithJokerExchange) {
  const LayOffCase cases[] = {
      {"5h 6h 7h", "8h", 0, "5h 6h 7h 8h"},
      {"5h 6h 7h", "4h", 0, "4h 5h 6h 7h"},
      {"5h 6h 7h", "4h 8h 3h", 0, "3h 4h 5h 6h 7h 8h"},
      {"5h X 7h", "6h", 0, "5h 6h* 7h"},
      {"5h 6h X", "7h", 0, "5h 6h 7h*"},
      {"5h 6h 7h", "X 9h", 0, "5h 6h 7h X 9h"},   // the joker bridges to the Nine
      {"5h 6h 7h", "X", 3, "5h 6h 7h X"},         // dropped on the back half
      {"5h 6h 7h", "X", 1, "X 5h 6h 7h"},
      {"Qh Kh Ah", "X", 3, "X Qh Kh Ah"},         // no room above the Ace
      {"8c 8s 8h", "8d", 0, "8c 8s 8h 8d"},       // equal values: appended
      {"8c 8s 8h 8d", "X", 3, ""},                // a fifth card of the group
      {"5h 6h 7h", "X X2", 0, ""},
      {"5h 6h 7h", "Th", 0, ""},
      {"5h 6h 7h", "8h 8c", 0, ""},               // one card does not fit: nothing is laid
  };
  for (const LayOffCase& c : cases) {
    SetUp();
    lay(3, "2c 3c 4c"); // the seat has laid out before
    const int32_t slot = lay(3, c.meld);
    THand64 sel;
    handtohand64(hand(c.selection), sel);
    // The result is the complete new meld and not just the added cards; an empty hand means that
    // the lay-off is refused.
    EXPECT_EQ(marked(k12->legenanhand(sel, slot, c.dropat)), c.result) << c.selection << " onto " << c.meld;
  }
  // A seat without a meld of its own lays off nothing.
  SetUp();
  const int32_t slot = lay(3, "5h 6h 7h");
  // The same Eight fits this meld in the first case above, so the refusal can only come from the
  // seat to move.
  cg->gs.akspieler = 2;
  THand64 sel;
  handtohand64(hand("8h"), sel);
  EXPECT_EQ(k12->legenanhand(sel, slot, 0).anz, 0);
}

TEST_F(MeldTable, WhoMayLayOffWhere) {
  lay(2, "2c 3c 4c");
  const int32_t other = lay(3, "5h 6h 7h");
  const int32_t own = lay(2, "9d Td Jd");
  const THand myhand = hand("8h Qd Kc");
  THand64 eight, queen;
  handtohand64(hand("8h"), eight);
  handtohand64(hand("Qd"), queen);
  EXPECT_TRUE(k12->checkanlegen(queen, own, myhand, 2));
  EXPECT_FALSE(k12->checkanlegen(eight, other, myhand, 2)) << "another seat's meld";
  rules.layoffothers = true;
  EXPECT_TRUE(k12->checkanlegen(eight, other, myhand, 2));
  EXPECT_FALSE(k12->checkanlegen(THand64{}, own, myhand, 2));
  // The last card must stay for the discard.
  meldrules.checkforbidden = [](const THand& h, const THand& cards) { return h.anz - cards.anz >= 1; };
  // The hand is the Queen alone, so 1 - 1 leaves nothing and the hook says no. The earlier hand of
  // three would have kept two.
  EXPECT_FALSE(k12->checkanlegen(queen, own, hand("Qd"), 2));
}

// The card table's part of a lay-off: the laid cards land in stack 12 (on the joker's record when
// they take its place) carrying the meld and their new places.
void land(const THand64& add, bool swap) {
  TSpieler& s12 = shell::spieler[12];
  for (int32_t i = 1; i <= add.anz; ++i) {
    // The card at jokerpos overwrites the joker's record and gets no new one; slot and index stay
    // as they are on that record. Stack 12 thus grows by one card fewer than were laid.
    if (swap && add.k[i].pos == k12->jokerpos) {
      s12.k[k12->jokerref].code = k12->jokercard;
      continue;
    }
    ++s12.anz;
    s12.k[s12.anz].code = add.k[i];
    s12.k[s12.anz].meldslot = k12->targetslot;
    s12.k[s12.anz].meldindex = add.k[i].pos;
  }
}

TEST_F(MeldTable, PrepareAndFinishALayOff) {
  struct Case {
    const char* meld;
    const char* selection;
    const char* after;
  } cases[] = {
      {"5h 6h 7h", "4h", "4h 5h 6h 7h"},
      {"5h 6h 7h", "3h 4h 8h", "3h 4h 5h 6h 7h 8h"},
      {"5h X 7h", "6h", "5h 6h 7h"},
      {"5h X 7h", "6h 8h", "5h 6h 7h 8h"},
  };
  for (const Case& c : cases) {
    SetUp();
    const int32_t slot = lay(2, c.meld);
    THand sel = hand(c.selection);
    THand64 sel64, newh, add;
    handtohand64(sel, sel64);
    newh = k12->legenanhand(sel64, slot, 0);
    ASSERT_GT(newh.anz, 0) << c.selection;
    // A pos other than 0 marks a card that is new to the meld; it is passed on with its index in
    // the finished meld. For 3h 4h 8h onto 5h 6h 7h these are 1, 2 and 6.
    for (int32_t i = 1; i <= newh.anz; ++i)
      if (newh.k[i].pos != 0) hand64addk(add, TCard{newh.k[i].t, newh.k[i].f, int16_t(i)});
    // A swap shows in the count, since the joker drops out: 6h onto 5h X 7h gives 3 cards, fewer
    // than 3 + 1. Laying 4h onto 5h 6h 7h gives 4, which is not fewer.
    const bool swap = newh.anz < k12->getmeld(slot).anz + sel.anz;
    k12->prepareanlegen(sel, add, newh, slot, 2, sel.k[1].pos, swap, 0);
    EXPECT_TRUE(k12->pending);
    EXPECT_EQ(meld(slot), c.meld) << "the meld stays as it was while the cards fly";
    land(add, swap);
    k12->finishanlegen();
    EXPECT_FALSE(k12->pending);
    // The cards have landed as records only by way of stack 12, so the slots are read from them
    // again before the result is compared.
    k12->rebuild();
    EXPECT_EQ(meld(slot), c.after) << c.selection << " onto " << c.meld;
    for (int32_t i = 1; i <= shell::spieler[12].anz; ++i) EXPECT_EQ(shell::spieler[12].k[i].meldslot, slot);
  }
}

TEST_F(MeldTable, RebuildWritebackAndTheSavedImage) {
  const int32_t a = lay(1, "5h 6h 7h");
  const int32_t b = lay(3, "8c 8s 8h X");
  const int32_t c = lay(4, "Qd Kd Ad");
  EXPECT_EQ(a, 1);
  // Seat 1's melds start at slot 1, those of all other seats at slot 21 in the order of laying:
  // seat 3 gets 21 and seat 4 gets 22.
  EXPECT_EQ(b, 21);
  EXPECT_EQ(c, 22);
  k12->rebuild();
  // These fields get values other than their defaults, so that the offsets checked below point at
  // something recognisable.
  k12->pending = 1;
  k12->progress = 0.5f;
  k12->targetslot = b;
  k12->addcards = hand("9s");
  const std::vector<uint8_t> image = k12->image();
  ASSERT_EQ(image.size(), size_t(Tk12Container::IMAGEBYTES));
  // The places a saved game keeps them at.
  const auto at32 = [&](size_t i) { return image[i] | image[i + 1] << 8 | image[i + 2] << 16 | image[i + 3] << 24; };
  // A slot takes 260 bytes and slots count from 1, so slot 21 starts at 20 * 260 = 5200, with its
  // count at 5456 and its owner at 5458.
  EXPECT_EQ(image[(b - 1) * 260 + 256], 4) << "slot 21's count";
  EXPECT_EQ(image[(b - 1) * 260 + 258], 3) << "slot 21's owner";
  // Each card takes 4 bytes, with its record number at the third. The first meld uses records 1 to
  // 3, so this meld's cards are records 4 to 7.
  EXPECT_EQ(image[(b - 1) * 260 + 4 * 3 + 2], 7) << "slot 21's fourth card is record 7";
  EXPECT_EQ(at32(15604), 1) << "s1count";
  EXPECT_EQ(at32(15608), 2) << "sothercount";
  EXPECT_EQ(image[15612], 1) << "pending";
  // 0x3f000000 is the bit pattern of 0.5 as a 32-bit float.
  EXPECT_EQ(at32(15624), 0x3f000000) << "progress 0.5";
  EXPECT_EQ(at32(15632), b) << "targetslot";
  EXPECT_EQ(image[15648 + 3 * 794], rkNine) << "addcards, the last list";
  EXPECT_EQ(image[15648 + 3 * 794 + 664], 1);
  k12->pending = 0;

  // The records lose their melds; a loaded image gives them back.
  for (TTableCard& card : shell::spieler[12].k) card.meldslot = card.meldindex = 0;
  Tk12Container loaded;
  // The helper meld() and the rule hooks go through the global, so it has to name the container
  // under test.
  k12 = &loaded;
  ASSERT_TRUE(loaded.restore(image.data(), image.size()));
  EXPECT_EQ(loaded.image(), image);
  EXPECT_EQ(meld(a), "5h 6h 7h");
  EXPECT_EQ(meld(b), "8c 8s 8h X");
  EXPECT_EQ(meld(c), "Qd Kd Ad");
  // Records 1 to 3 and 4 to 7 belong to the first two melds, so record 9 is the King, second card
  // of the third. Restoring has to write this into the stack as well as into the slots.
  EXPECT_EQ(shell::spieler[12].k[9].meldslot, c);
  EXPECT_EQ(shell::spieler[12].k[9].meldindex, 2);
  THand mine;
  loaded.meldsofplayer(4, mine);
  ASSERT_EQ(mine.anz, 1);
  // In this list each entry's pos carries the slot number of the meld.
  EXPECT_EQ(mine.k[1].pos, c);

  std::vector<uint8_t> damaged = image;
  damaged[15600 + 4] = 99; // s1count
  EXPECT_FALSE(loaded.restore(damaged.data(), damaged.size()));
  EXPECT_FALSE(loaded.restore(image.data(), image.size() - 1));
  EXPECT_EQ(meld(a), "5h 6h 7h") << "a refused image changes nothing";
  EXPECT_TRUE(loaded.pending);
  EXPECT_FLOAT_EQ(loaded.progress, 0.5f);
  // loaded ends with this test, so the global goes back to the fixture's container first.
  k12 = table.get();
}

TEST_F(MeldTable, OwnersOfTheTwoAreas) {
  lay(1, "2c 3c 4c");
  cg->gs.akspieler = 4;
  const int32_t opened = k12->newmeld(3, 3);
  // newmeld was called with 3 while seat 4 was to move, and the seat to move wins.
  EXPECT_EQ(k12->getmeld(opened).owner, 4) << "a meld of the other area belongs to the seat to move";
  cg->gs.akspieler = 1;
  k12->slots[1].owner = 5;
  THand mine;
  k12->meldsofplayer(1, mine);
  ASSERT_EQ(mine.anz, 1) << "seat 1 owns all of area 1";
  EXPECT_EQ(mine.k[1].pos, 1);
  EXPECT_EQ(k12->lastmeld(1), 1);
  EXPECT_EQ(k12->lastmeld(4), 21);
  // Cards beyond the table's places are left out of a rebuild.
  TTableCard& far = shell::spieler[12].k[++shell::spieler[12].anz];
  far.code = card("9s");
  far.meldslot = 1;
  far.meldindex = 61;
  k12->rebuild();
  EXPECT_EQ(k12->getmeld(1).anz, 3);
}

TEST_F(MeldTable, RemovingTheLastCardClosesUpTheSlots) {
  for (const char* m : {"2c 3c 4c", "5d", "6s 7s 8s", "9h Th Jh"}) lay(1, m);
  ASSERT_EQ(k12->s1count, 4);
  k12->rebuild();
  TSpieler& s12 = shell::spieler[12];
  // Only the code is emptied; the record stays, so the later cards keep their record numbers 5 to
  // 10.
  s12.k[4].code.t = 0; // the Five leaves the table
  k12->removecard(2, 1);
  // Slots 3 and 4 have moved to 2 and 3, but the records still name the old ones until they are
  // written back.
  k12->writeback();
  EXPECT_EQ(k12->s1count, 3);
  EXPECT_EQ(meld(2), "6s 7s 8s");
  EXPECT_EQ(meld(3), "9h Th Jh");
  EXPECT_EQ(s12.k[5].meldslot, 2);
  EXPECT_EQ(s12.k[10].meldslot, 3);
}

TEST_F(MeldTable, SixSeatsAndThreePacksFillSlotsBeyondFifty) {
  shell::anzspieler = 6;
  const char* melds[] = {"2c 3c 4c", "5d 6d 7d", "8s 8h 8c", "9h Th Jh", "Qs Ks As", "3d 3s 3h", "6c 7c 8c", "Jd Qd Kd"};
  // Five seats with eight melds each fill slots 21 to 60 completely. With seat 1's eight that
  // makes 48 melds of three cards, 144 records.
  for (int32_t seat = 2; seat <= 6; ++seat)
    for (const char* m : melds) lay(seat, m);
  for (int32_t i = 0; i < 8; ++i) lay(1, melds[i]);
  EXPECT_EQ(k12->sothercount, 40);
  EXPECT_EQ(shell::spieler[12].anz, 144);
  k12->rebuild();
  for (int32_t slot = 51; slot <= 60; ++slot) {
    // Slots were given out seat by seat, eight at a time. Slot 51 is number 30 counted from 0: 30
    // % 8 = 6 picks the seventh meld, and 2 + 30 / 8 = 5 is its owner.
    EXPECT_EQ(meld(slot), melds[(slot - 21) % 8]) << slot;
    EXPECT_EQ(k12->getmeld(slot).owner, 2 + (slot - 21) / 8);
  }
  THand sixth;
  k12->meldsofplayer(6, sixth);
  ASSERT_EQ(sixth.anz, 8);
  EXPECT_EQ(sixth.k[8].pos, 60);
  // A full area lends its slot to the other one.
  EXPECT_EQ(lay(6, "4h 5h 6h"), 9);
  EXPECT_EQ(k12->getmeld(9).owner, 6);
  k12->meldsofplayer(6, sixth);
  // The list follows the slot numbers, so the borrowed slot 9 comes before the seat's melds from
  // 53 on.
  EXPECT_EQ(sixth.k[1].pos, 9);
}

// --- layout ---

struct TBox {
  float x0, x1, z0, z1;
};

// Each meld's footprint: from its first card to its last card's right edge, one card deep.
std::vector<TBox> footprints(float cardwidth, float carddepth) {
  std::vector<TBox> boxes;
  for (int32_t slot = 1; slot <= MELDSLOTS; ++slot) {
    const THand64 m = k12->getmeld(slot);
    if (m.anz == 0) continue;
    TPlacement p;
    k12->meldplacement(slot, true, 0, p);
    TCardPlace last;
    k12->cardplacement(slot, m.anz, m.k[m.anz].pos, false, last);
    TCardPlace first;
    k12->cardplacement(slot, 1, m.k[1].pos, false, first);
    // Card places are relative to the meld's own place and are added to it. In x a card is
    // measured from its left edge, so the last card's width is added; in z the place is the
    // middle, with half the depth on either side.
    boxes.push_back({p.x + first.at.x, p.x + last.at.x + cardwidth, p.z - carddepth / 2, p.z + carddepth / 2});
  }
  return boxes;
}

TEST_F(MeldTable, MeldsLieInRowsThatDoNotOverlap) {
  // A Dezod card on the large card size: 178 x 290 texels drawn at the game's scale 0.77.
  const float width = 178 * 0.99f * 0.77f, depth = 290 * 0.87f * 0.77f;
  const char* melds[] = {"2c 3c 4c", "5d 6d 7d 8d", "8s 8h 8c", "9h Th Jh Qh Kh", "Qs Ks As"};
  for (int32_t seats = 2; seats <= 6; ++seats)
    for (const int32_t perspective : {0, 1, 2})
      for (const bool gin : {false, true}) {
        // Gin is laid out for two seats only.
        if (gin && seats > 2) continue;
        SetUp();
        cg->gs.romme.setisgin(gin);
        shell::anzspieler = seats;
        shell::envparam.perspective = perspective;
        shell::envparam.cardsize = 3;
        for (int32_t round = 0; round < 3; ++round)
          for (int32_t seat = 1; seat <= seats; ++seat) lay(seat, melds[(seat + round) % 5]);
        k12->rebuild();
        const std::vector<TBox> boxes = footprints(width, depth);
        for (size_t i = 0; i < boxes.size(); ++i)
          for (size_t j = i + 1; j < boxes.size(); ++j) {
            const TBox& a = boxes[i];
            const TBox& b = boxes[j];
            // The shared length on an axis is the smaller right edge less the larger left one: 0
            // to 10 and 8 to 20 share 2. Two melds overlap only if both axes are positive;
            // touching edges give 0 and pass.
            const float dx = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const float dz = std::min(a.z1, b.z1) - std::max(a.z0, b.z0);
            EXPECT_FALSE(dx > 0 && dz > 0)
                << seats << " seats, view " << perspective << (gin ? " gin" : "") << ": melds " << i + 1 << " and "
                << j + 1 << " overlap by " << dx << " x " << dz;
          }
      }
}

TEST_F(MeldTable, RowsBreakWithTheWholeMeld) {
  // Area 1 in Dezod: one row ten units wide, then an unbounded one.
  for (int32_t i = 0; i < 12; ++i) lay(1, "5d 6d 7d 8d");
  k12->rebuild();
  TPlacement first, p;
  k12->meldplacement(1, true, 0, first);
  std::vector<float> rows;
  for (int32_t slot = 1; slot <= 12; ++slot) {
    k12->meldplacement(slot, true, 0, p);
    // The exact comparison relies on melds of one row getting the very same z; each change of z
    // counts as a new row.
    if (rows.empty() || rows.back() != p.z) rows.push_back(p.z);
  }
  EXPECT_EQ(rows.size(), 2u);
  k12->meldplacement(12, true, 0, p);
  EXPECT_GT(p.z, first.z) << "the second row lies nearer";
}

TEST_F(MeldTable, SpacingHopAndJitter) {
  // Up to 105 cards the scale is 1, then it falls by 0.0015 a card: 106 gives 0.9985 and 135 gives
  // 1 - 30 * 0.0015 = 0.955. It goes no lower, as 166 shows.
  const std::pair<int32_t, float> crowds[] = {{105, 1.0f}, {106, 0.9985f}, {135, 0.955f}, {166, 0.955f}};
  for (const auto& [cards, scale] : crowds) {
    // The scale depends on the number of cards in stack 12, so setting the count is enough and no
    // cards are laid.
    shell::spieler[12].anz = cards;
    EXPECT_NEAR(k12->meldcardscale(), scale, 1e-5) << cards;
  }
  shell::spieler[12].anz = 0;
  EXPECT_FLOAT_EQ(hoparc(0), 0);
  EXPECT_NEAR(hoparc(0.2f), 420, 1e-2);
  EXPECT_NEAR(hoparc(1), 0, 1e-2);
  lay(1, "5d 6d 7d");
  lay(1, "2c 3c 4c");
  // Each row holds slot, y, x and c in that order. The askew placing has to be repeatable: a slot
  // gets fixed offsets instead of random ones.
  const std::tuple<int32_t, float, float, float> jitter[] = {{1, 1.6f, 0, 0.9f}, {2, -3.2f, 2.4f, -0.6f}};
  for (const auto& [slot, y, x, c] : jitter) {
    TCardPlace place;
    k12->cardplacement(slot, 1, 0, false, place);
    EXPECT_NEAR(place.at.y, y, 1e-4) << slot;
    EXPECT_NEAR(place.at.x, x, 1e-4) << slot;
    EXPECT_NEAR(place.at.c, c, 1e-4) << slot;
  }
  // A card outside the table's slots is placed but entered nowhere.
  TTableCard& stray = shell::spieler[12].k[7];
  stray.code = card("9s");
  TCardPlace place;
  k12->cardplacement(0, 0, 7, false, place);
  EXPECT_EQ(stray.meldslot, 0);
  EXPECT_EQ(meld(1), "5d 6d 7d");
}

// The game's meld row decides the layout: its rank piles lie closer, and where the side view
// racks its melds they lie straight there instead of askew.
TEST_F(MeldTable, TheGamesMeldRowDecidesPilesAndTheRack) {
  lay(1, "5d 6d 7d");
  shell::envparam.perspective = 2;
  TGameUnit u;
  // An empty unit gives the starting point with neither flag set: slot 1 keeps the offset of 1.6
  // and there is no extra spacing.
  registergameunit(gtRomme, u);
  TCardPlace place;
  k12->cardplacement(1, 1, 0, false, place);
  EXPECT_NEAR(place.at.y, 1.6f, 1e-4);
  EXPECT_EQ(k12->meldspacing(), 0);
  u.melds.sideviewrack = u.melds.rankpiles = true;
  // The flags were changed in the local unit, so it is registered again before the table is asked.
  registergameunit(gtRomme, u);
  k12->cardplacement(1, 1, 0, false, place);
  EXPECT_EQ(place.at.y, 0);
  EXPECT_EQ(k12->meldspacing(), 4);
  // The registration outlives the fixture, whose SetUp does not touch it; the empty unit keeps the
  // flags from reaching other tests.
  registergameunit(gtRomme, {});
}

} // namespace
