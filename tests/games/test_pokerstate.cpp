/*
 * Checks the byte layout of the poker state and the rules of the casino chips. A filled state is
 * stored in a table region, loaded back and compared, then spoiled one field at a time so that the
 * fault check has to speak up. The chip tests lay chips into their own set of places and read the
 * outcome back as counts, seat money, payable shares or a saved record. Each damage case starts
 * from a newly stored state or record, so no damage carries over into the next case.
 */
#include <gtest/gtest.h>

#include <functional>

#include "cardtable/gtool.h"
#include "games/casino/chipplaces.h"
#include "games/casino/pokerstate.h"

using namespace games;
using cardtable::TPokerRegion;

namespace {

// A state with every field set apart from its default.
TPokerState fullstate() {
  TPokerState s;
  for (int32_t p = 1; p <= PKSEATS; ++p) {
    TPokerSeat& t = s.seats[p];
    // The values must also pass the fault check, since the damage cases rely on a state with
    // nothing else wrong: p % 3 stays within 0 to 2, and an in-match byte of 3 is refused there.
    t.inmatch = uint8_t(p % 3), t.state = uint8_t(p + 3), t.setsum = 10 * p, t.lastraise = p;
    t.issmallblind = p == 2, t.isbigblind = p == 3;
    // The status takes the full PKTEXTLEN, so a field one character too short would show up in the
    // round trip.
    t.speech = "Ich erhöhe", t.status = std::string(PKTEXTLEN, 'x'), t.prevstatus = "Paar " + std::to_string(p);
    t.fade = 0.25f, t.total = 300 + p, t.mayraise = 1, t.maycall = p & 1, t.mayallin = 1, t.ownraises = p;
    t.allin = p == 4, t.winner = p == 5, t.potnumber = p % 3, t.won = 7 * p, t.place = p % 2;
    t.used = {1, 0, 1, 1, 0, 1, uint8_t(p & 1)};
    t.expected = 1.5f * float(p), t.chance = 12.0f * float(p), t.outinround = p + 20;
  }
  s.direction = 1, s.handcleared = 0, s.chipset = 3, s.firstseatchoice = 4, s.startmoney = 500;
  // Only one of the two limit flags may be set; the "both limits" case turns on the other one.
  s.initialbigblind = 10, s.blindinterval = 15, s.potlimit = 0, s.splitlimit = 1, s.speed = 3;
  s.abbreviations = 3, s.optionsread = 0, s.germanterms = 0, s.bettinground = 5, s.bettingopen = 1, s.betmade = 1;
  s.firstactor = 4, s.smallblindseat = 2, s.bigblindseat = 3, s.dealerseat = 1, s.fixedbet = 20, s.maximumbet = 20;
  s.smallbet = 10, s.bigbet = 20, s.rminimum = 20, s.raiseamount = 40, s.potsum = 210, s.poteinsatz = 60;
  s.bigblind = 10, s.raisesinhand = 3, s.raisesinround = 2, s.allinhappened = 1, s.showdownlift = 0.5f;
  s.commentgiven = 1, s.endcomment = 1, s.aggro = 240;
  // Alternating 0 and 100 uses the highest entry known to pass (101 is refused) and makes a shift
  // by one entry visible.
  for (int32_t i = 0; i < PKAGGROHISTORY; ++i) s.aggrohistory[size_t(i)] = i % 2 ? 100 : 0;
  return s;
}

// Takes an offset in the whole game state's layout; the poker region begins at 165272 there, so
// 165740 becomes byte 468 of the region.
int32_t regionint(const TPokerRegion& r, int32_t tcgoffset) { return r.get<int32_t>(tcgoffset - 165272); }

// Comparing a loaded state with the stored one would miss a field that both directions put in the
// same wrong place. The raw reads at the end therefore pin some fields to fixed offsets.
TEST(PokerState, FieldsRoundTripAtTheirOffsets) {
  const TPokerState s = fullstate();
  TPokerRegion r;
  pokerStoreState(r, s);
  const TPokerState back = pokerLoadState(r);
  for (int32_t p = 1; p <= PKSEATS; ++p) {
    const TPokerSeat &a = s.seats[p], &b = back.seats[p];
    EXPECT_EQ(b.inmatch, a.inmatch);
    EXPECT_EQ(b.state, a.state);
    EXPECT_EQ(b.setsum, a.setsum);
    EXPECT_EQ(b.speech, a.speech);
    EXPECT_EQ(b.status, a.status);
    EXPECT_EQ(b.prevstatus, a.prevstatus);
    EXPECT_EQ(b.fade, a.fade);
    EXPECT_EQ(b.maycall, a.maycall);
    EXPECT_EQ(b.allin, a.allin);
    EXPECT_EQ(b.potnumber, a.potnumber);
    EXPECT_EQ(b.won, a.won);
    EXPECT_EQ(b.used, a.used);
    EXPECT_EQ(b.chance, a.chance);
    EXPECT_EQ(b.outinround, a.outinround);
  }
  EXPECT_EQ(back.chipset, 3);
  EXPECT_EQ(back.limit(), plSplitLimit);
  EXPECT_EQ(back.germanterms, 0);
  EXPECT_EQ(back.dealerseat, 1);
  EXPECT_EQ(back.poteinsatz, 60);
  EXPECT_EQ(back.aggrohistory, s.aggrohistory);
  EXPECT_EQ(back.showdownlift, 0.5f);
  // The places of a few fields in the game state's layout.
  EXPECT_EQ(regionint(r, 165272 + 520 * 3 + 4), 30) << "seat 3's stake";
  // Seats lie 520 bytes apart and are counted from 1, so seat 4 begins at byte 2080 of the region.
  EXPECT_EQ(r.get<uint8_t>(520 * 4 + 484), 1) << "seat 4 all-in";
  // "Ich erhöhe" has ten characters and the length byte says 10, so the ö takes up one place in
  // the stored text.
  EXPECT_EQ(r.get<uint8_t>(520 * 1 + 14), 10) << "the speech text's length byte";
  // Byte 468 lies below 520, where seat 1 begins: match-wide fields use the room in front of the
  // first seat.
  EXPECT_EQ(regionint(r, 165740), 500);
  EXPECT_EQ(r.get<uint8_t>(165753 - 165272), 1);
  EXPECT_EQ(regionint(r, 168936), 210);
  // Entries are four bytes wide, so this is entry 1, the first one holding 100.
  EXPECT_EQ(regionint(r, 168972 + 4), 100);
  EXPECT_EQ(r.inmatch(2), s.seats[2].inmatch) << "the table reads the in-match byte";
  // The second argument is the number of seats at the table; the same state passes with 6 and
  // fails with 3 in the next test.
  EXPECT_TRUE(pokerRegionFault(r, 6).empty()) << pokerRegionFault(r, 6);
}

TEST(PokerState, DamagedFieldsAreFound) {
  struct TCase {
    const char* what;
    std::function<void(TPokerRegion&)> damage;
  };
  // Seat fields are addressed as 520 * seat + field, the others as layout offset less 165272.
  // Several values sit just past the limit, such as dealer seat 7 at a table of six or 101 in the
  // history. The limit flag is a legal value by itself and wrong only beside the split limit that
  // fullstate sets.
  const TCase cases[] = {
      {"in-match byte", [](TPokerRegion& r) { r.set<uint8_t>(520 * 2, 3); }},
      {"betting state", [](TPokerRegion& r) { r.set<uint8_t>(520 * 5 + 1, 12); }},
      {"stake", [](TPokerRegion& r) { r.set<int32_t>(520 * 1 + 4, -1); }},
      {"pot number", [](TPokerRegion& r) { r.set<int32_t>(520 * 6 + 488, 99); }},
      {"used cards", [](TPokerRegion& r) { r.set<uint8_t>(520 * 3 + 503, 7); }},
      {"chip set", [](TPokerRegion& r) { r.set<int32_t>(165732 - 165272, 0); }},
      {"dealer seat", [](TPokerRegion& r) { r.set<int32_t>(165788 - 165272, 7); }},
      {"both limits", [](TPokerRegion& r) { r.set<uint8_t>(165752 - 165272, 1); }},
      {"minimum raise", [](TPokerRegion& r) { r.set<int32_t>(168928 - 165272, 0); }},
      {"pot", [](TPokerRegion& r) { r.set<int32_t>(168936 - 165272, -5); }},
      {"aggression history", [](TPokerRegion& r) { r.set<int32_t>(168972 - 165272 + 8, 101); }},
      {"speech fade", [](TPokerRegion& r) { r.set<float>(520 * 2 + 468, 2.0f); }},
  };
  for (const TCase& c : cases) {
    TPokerRegion r;
    pokerStoreState(r, fullstate());
    c.damage(r);
    EXPECT_FALSE(pokerRegionFault(r, 6).empty()) << c.what;
  }
  TPokerRegion r;
  pokerStoreState(r, fullstate());
  EXPECT_FALSE(pokerRegionFault(r, 3).empty()) << "seat 4 named at a table of three";
  // Byte 14 of a seat is the speech's length. A length of 255 must not make the load read on into
  // the fields behind the text.
  r.set<uint8_t>(520 + 14, 255);
  EXPECT_EQ(pokerLoadState(r).seats[1].speech.size(), size_t(PKTEXTLEN)) << "a text is cut to its field";
}

// ---- Chips ----

class Chips : public ::testing::Test {
protected:
  // A fixed seed before each test keeps any random draw in the chip code repeatable.
  void SetUp() override { cardtable::rndseed(7); }
  TChipPlaces places;
};

TEST_F(Chips, DenominationsAndCodes) {
  for (int32_t t = ctOne; t <= ctTwoHundred; ++t) {
    EXPECT_EQ(pkCodeType(pkChipCode(t)), t);
    EXPECT_EQ(pkValueType(pkChipValue(t)), t);
  }
  EXPECT_EQ(pkCodeType(pkChipCode(ctMarker)), ctMarker);
  EXPECT_EQ(pkValueType(MARKERAMOUNT), ctMarker);
  // No chip is worth 5, and an amount is not rounded to the nearest chip.
  EXPECT_EQ(pkValueType(5), ctNone);
  EXPECT_EQ(pkLowerType(ctTwoHundred), ctForty);
  EXPECT_EQ(pkLowerType(ctOne), ctNone);
}

TEST_F(Chips, BankFills) {
  struct TCase {
    TBankFill fill;
    std::array<int32_t, CHIPVALUETYPES> computed, laid;
  };
  // In the 800 row the first four counts, 332 up to 1264, exceed the 319 chips a store takes. Such
  // a stack is not laid at all rather than cut to 319, and only the 38 largest chips lie there.
  const TCase cases[] = {
      {{true, 0, 3}, {109, 68, 83, 62, 48}, {109, 68, 83, 62, 48}},
      {{false, 200, 6}, {112, 105, 87, 17, 6}, {112, 105, 87, 17, 6}},
      {{false, 800, 6}, {1264, 1234, 1152, 332, 38}, {0, 0, 0, 0, 38}},
      {{false, 100, 2}, {57, 56, 19, 13, 5}, {57, 56, 19, 13, 5}},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(pkBankChips(c.fill), c.computed);
    // The same bank is filled again for each row, so the call has to clear what the row before
    // left. The last argument asks for the markers, which the blackjack bank goes without.
    pkInitChipPlace(places, CPBANK, false, c.fill, !c.fill.blackjack);
    for (int32_t t = ctOne; t <= ctTwoHundred; ++t) EXPECT_EQ(pkChipCount(places, CPBANK, t), c.laid[size_t(t)]);
    EXPECT_EQ(pkChipCount(places, CPBANK, ctMarker), c.fill.blackjack ? 0 : 3);
  }
  // Relies on the last row being a poker bank, as that fill is still lying here.
  const TChipStore& m = places[CPBANK].stores[ctMarker];
  EXPECT_EQ(m.slots[0].value, mkDealer);
  EXPECT_EQ(m.slots[1].value, mkSmallBlind);
  EXPECT_EQ(m.slots[2].value, mkBigBlind);
}

TEST_F(Chips, AStoreTakesAtMost319) {
  EXPECT_TRUE(pkAddChips(places, 1, ctFour, 300, -1, 0));
  EXPECT_TRUE(pkStoreHasRoom(places, 1, ctFour, 19));
  EXPECT_FALSE(pkStoreHasRoom(places, 1, ctFour, 20));
  EXPECT_FALSE(pkAddChips(places, 1, ctFour, 20, -1, 0)) << "refused as a whole";
  EXPECT_TRUE(pkAddChips(places, 1, ctFour, 19, -1, 0));
  // 300 + 19 chips at 4 each; the refused 20 left nothing behind.
  EXPECT_EQ(pkSeatMoney(places, 1), 4 * 319);
  // A chip landing above the top keeps a hole below it.
  EXPECT_TRUE(pkAddChips(places, 2, ctOne, 1, 3, 0));
  // The count reaches up to the highest used slot, holes included: one chip in slot 3 gives 4,
  // while the money counts just that chip.
  EXPECT_EQ(places[2].stores[ctOne].count, 4);
  EXPECT_EQ(places[2].stores[ctOne].slots[1].state, csReserved);
  EXPECT_EQ(pkSeatMoney(places, 2), 1);
}

TEST_F(Chips, PotPaysOutOnlyWithoutChange) {
  pkAddChips(places, CPPOT, ctTwenty, 2, -1, 0);
  pkAddChips(places, CPPOT, ctFour, 1, -1, 0);
  pkAddChips(places, CPPOT, ctOne, 2, -1, 0);
  TShares shares{};
  // 22 is 20 + 1 + 1 and 24 is 20 + 4, which uses up the pot exactly.
  shares[1] = 22, shares[4] = 24;
  EXPECT_TRUE(pkPotPayable(places, shares));
  // The sum is still 46, so the refusal comes from the chips at hand and not from the total.
  shares[1] = 23, shares[4] = 23;
  EXPECT_FALSE(pkPotPayable(places, shares)) << "23 twice needs three 1s";
  shares = {};
  shares[2] = 46;
  EXPECT_TRUE(pkPotPayable(places, shares));
}

TEST_F(Chips, RecordRoundTripsAndKeepsTheMarkers) {
  pkInitChipPlace(places, CPBANK, false, {false, 200, 6}, true);
  pkAddChips(places, 3, ctForty, 5, -1, 0);
  pkAddChips(places, CPPOT, ctOne, 9, -1, 0);
  places[3].stores[ctForty].slots[4].state = csDeparted;
  const TChipBytes record = pkChipsToSave(places);
  // Each place has 16 bytes and each chip type two, places counted from 1, so seat 3 starts at 16
  // * 2. Of its five chips the top one has departed.
  EXPECT_EQ(record[16 * 2 + 2 * ctForty], 4) << "a departed chip is not saved";
  EXPECT_TRUE(pkChipRecordFault(record).empty());
  TChipPlaces back;
  ASSERT_TRUE(pkChipsFromSave(back, record));
  // Also shows that the seat's money leaves out the departed chip, or seat 3 would differ.
  for (int32_t p = 1; p <= CHIPPLACES; ++p) EXPECT_EQ(pkSeatMoney(back, p), pkSeatMoney(places, p)) << p;
  // The bank holds all three markers; the third one's code is not in the record but comes back.
  const TChipStore& m = back[CPBANK].stores[ctMarker];
  ASSERT_EQ(m.count, 3);
  EXPECT_EQ(m.slots[0].value, mkDealer);
  EXPECT_EQ(m.slots[1].value, mkSmallBlind);
  EXPECT_EQ(m.slots[2].value, mkBigBlind);
}

TEST_F(Chips, DamagedRecordsAreRefused) {
  struct TCase {
    const char* what;
    size_t at;
    uint8_t value;
  };
  const TCase cases[] = {
      {"count above a store's room", 16 * 2 + 2 * ctOne, 64 + 1},
      {"negative count", 16 * 4 + 1, 0x80},
      {"chips of no type", 16 * 5 + 2 * ctNone, 1},
      {"four markers", 16 * 0 + 2 * ctMarker, 4},
      {"marker code", 16 * 6 + 14, 3},
  };
  pkInitChipPlace(places, CPBANK, false, {false, 200, 6}, true);
  for (const TCase& c : cases) {
    TChipBytes r = pkChipsToSave(places);
    r[c.at] = c.value;
    // Counts are 16 bits with the low byte first: 65 + 1 * 256 = 321, above the 319 a store takes.
    // The low byte alone would be a legal count.
    if (c.at == 16 * 2 + 2 * ctOne) r[c.at + 1] = 1; // 321
    EXPECT_FALSE(pkChipRecordFault(r).empty()) << c.what;
    TChipPlaces untouched;
    pkAddChips(untouched, 1, ctOne, 3, -1, 0);
    // The record has to be checked before anything is laid, as a refused one must leave the three
    // chips of the target in place.
    EXPECT_FALSE(pkChipsFromSave(untouched, r));
    EXPECT_EQ(pkSeatMoney(untouched, 1), 3) << c.what;
  }
}

TEST_F(Chips, MoneyTexts) {
  struct TCase {
    int32_t amount;
    bool plus;
    int32_t set;
    const char* text;
  };
  // One unit is 25 euros or dollars, or 2 cents: 3 gives 75 € or 6 ct. From 100 ct the amount is
  // written in euros, so 60 gives 1,20 €. Zero gets no plus sign even when one is asked for.
  const TCase cases[] = {
      {3, false, csetEuro, "75 €"},   {3, false, csetCent, "6 ct"},     {60, false, csetCent, "1,20 €"},
      {-2, false, csetEuro, "- 50 €"}, {4, true, csetDollar, "$+100"},   {50, false, csetCent, "1,00 €"},
      {0, true, csetEuro, "0 €"},     {225, true, csetCent, "+4,50 €"}, {-1, false, csetCent, "- 2 ct"},
  };
  for (const TCase& c : cases) EXPECT_EQ(pkMoneyText(c.amount, c.plus, c.set), c.text) << c.amount;
}

} // namespace
