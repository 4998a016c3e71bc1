/*
 * Checks the prompt system from the record up to the finished captions. The option helpers fill a
 * TPrompt, whose byte layout in the saved game is fixed here; the row functions place its buttons
 * and limit a raise; buildprompt turns a game and a code into a filled record. The catalogue tests
 * reach buildprompt through two replaceable sources, the facts of the table and the text lookup.
 * The fake facts read one shared map, so a test has to fill or clear it before it builds a prompt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/promptcatalogue.h"
#include "controller/prompts.h"
#include "controller/saverecord.h"

using namespace cardtable;
using namespace controller;

namespace {

// ---- The record ----

TOptionList options(std::vector<TOption> list) {
  // The list counts from 0 and the prompt's options from 1, so the entry at index 3 ends up in
  // optiontexts[4]. Slots not given stay as TOptionList creates them.
  TOptionList l;
  for (size_t k = 0; k < list.size(); ++k) l[k] = list[k];
  return l;
}

// The empty third caption ends the count at 2, although the fourth is still copied. An empty first
// caption gives a count of 0 while optionsshown stays 1, so the flag alone does not prove that
// there is a button.
TEST(PromptOptions, CountStopsAtTheFirstEmptyCaption) {
  TPrompt bl;
  setoptions(bl, options({{"!A", 1}, {"!B", 2}, {"", 3}, {"!D", 4}}));
  EXPECT_EQ(bl.optioncount, 2);
  EXPECT_EQ(bl.optiontexts[4].str(), "!D"); // stored, never shown
  EXPECT_EQ(bl.optionsshown, 1);

  setoptions(bl, options({{"", 1}, {"!B", 2}}));
  EXPECT_EQ(bl.optioncount, 0);
  EXPECT_EQ(bl.optionsshown, 1);

  // The same list as before now counts 2: counting starts behind the first caption and ends at the
  // empty third.
  setfilteredoptions(bl, options({{"", 1}, {"!B", 2}}));
  EXPECT_EQ(bl.optioncount, 2); // the first caption is not tested

  // Eight filled captions leave no empty one to stop at, so the count has to end at the last slot.
  // The caption of 100 characters is cut to OPTIONTEXTMAX, and slot 0, which is no option, stays
  // empty.
  setoptions(bl, options({{std::string(100, 'x'), 1}, {"1", 2}, {"2", 3}, {"3", 4}, {"4", 5}, {"5", 6}, {"6", 7}, {"7", 8}}));
  EXPECT_EQ(bl.optioncount, 8);
  EXPECT_EQ(bl.optiontexts[1].len, OPTIONTEXTMAX);
  EXPECT_EQ(bl.optiontexts[0].len, 0);
}

// Removing option 1 of a, b, c moves text and code together: b becomes 1 and c becomes 2 with its
// code 3. Code that reads past optioncount would find c a second time.
TEST(PromptOptions, RemoveShiftsTheLaterOptionsDown) {
  TPrompt bl;
  setoptions(bl, options({{"a", 1}, {"b", 2}, {"c", 3}}));
  removeoption(bl, 1);
  ASSERT_EQ(bl.optioncount, 2);
  EXPECT_EQ(bl.optiontexts[1].str(), "b");
  EXPECT_EQ(bl.optioncodes[2], 3);
  EXPECT_EQ(bl.optiontexts[3].str(), "c"); // the slot behind the count keeps its content
  removeoption(bl, 5);                // out of range: nothing
  EXPECT_EQ(bl.optioncount, 2);
}

// The prompt record inside the saved game, field by field.
TEST(PromptRecord, FieldsLieAtTheirStoredOffsets) {
  // The bytes are checked in the written record, not in memory, so the layout of TPrompt itself
  // may change as long as the writer keeps these offsets.
  auto game = std::make_unique<TCG>();
  TPrompt& bl = game->gs.bl;
  bl.tableinput = 1, bl.handinput = 2, bl.thirdinput = 3, bl.optionsshown = 4;
  // Four different bytes show the byte order: the low byte 0x04 lies at offset 4 and the high byte
  // 0x01 at offset 7.
  bl.tablestack1 = 0x01020304, bl.tablestack2 = 13, bl.selectmode = 5, bl.optioncount = 2;
  bl.selhand.anz = 1, bl.selhand.k[1] = {7, 3, 9};
  bl.optiontexts[0] = std::string("info"), bl.optiontexts[8] = std::string("last");
  bl.optioncodes[1] = -1, bl.optioncodes[8] = 0x1234;
  bl.promptcode = 'b';
  game->gs.blcopy.promptcode = 'c';
  const std::vector<uint8_t> rec = saverecord::write(*game, saverecord::TChipRecord{});
  const uint8_t* out = rec.data() + saverecord::BL;
  struct TField {
    int32_t offset;
    uint8_t byte;
  };
  // The selected cards start at 20 with four bytes a card, and their count lies 664 bytes further
  // on. The texts start at 814 in slots of 81 bytes, a length byte first, so slot 8 begins at 814
  // + 8 * 81 = 1462. The codes of options 1 to 8 take two bytes each from 1544, which puts option
  // 8 at 1558 and the prompt code right behind it at 1560.
  const std::vector<TField> fields = {
      {0, 1},        {1, 2},     {2, 3},     {3, 4},           {4, 0x04},    {7, 0x01},    {8, 13},
      {12, 5},       {16, 2},    {20, 7},    {21, 3},          {22, 9},      {20 + 664, 1}, {814, 4},
      {815, 'i'},    {814 + 8 * 81, 4},      {1544, 0xff},     {1545, 0xff}, {1558, 0x34}, {1559, 0x12},
      {1560, 'b'},   {1564 + 1560, 'c'}};
  for (const TField& f : fields) EXPECT_EQ(out[f.offset], f.byte) << f.offset;
  // The last entry of the table reaches into the copy, which works because the copy follows the
  // prompt without a gap.
  static_assert(saverecord::BLSIZE == 1564 && saverecord::BLCOPY == saverecord::BL + 1564);
}

// ---- Button rows and their layout ----

TEST(PromptRows, EveryRowShowsItsOptionsAndEightStartsWithTheLast) {
  // Element and option have to agree in both directions: the row names the option of a button, and
  // elementoption finds it again from the element alone, as a click would need it. Element 11
  // stands for option 8.
  for (int32_t n = 1; n <= MAXOPTIONS; ++n) {
    const auto row = promptrow(n);
    ASSERT_EQ(int32_t(row.size()), n);
    for (const TRowButton& b : row) EXPECT_EQ(elementoption(b.element), b.element == 11 ? 8 : b.option);
  }
  const auto eight = promptrow(8);
  EXPECT_EQ(eight[0].element, 11);
  EXPECT_EQ(eight[0].option, 8);
  EXPECT_EQ(eight[1].option, 1);
  EXPECT_TRUE(promptrow(0).empty());
  // Elements without an option give 0, which is no valid option number because options count from
  // 1.
  for (int32_t element : {30, 33, 34, 0, 35}) EXPECT_EQ(elementoption(element), 0);
}

// designx is the place on the 4:3 screen and does not change with the screen; x is that place
// stretched by the aspect factor. For one button -63 * 4/3 = -84, and for the second of two 40 *
// 4/3 = 53.3, rounded to 53.
TEST(PromptRows, LayoutAtFourByThreeAndSixteenByNine) {
  struct TCase {
    int32_t n;
    int32_t width;
    std::vector<int32_t> x43, x169;
  };
  const std::vector<TCase> cases = {
      {1, 200, {-63}, {-84}},
      {2, 170, {-136, 40}, {-181, 53}},
      {3, 153, {-198, -40, 120}, {-264, -53, 160}},
      {4, 141, {-254, -107, 40, 187}, {-339, -143, 53, 249}},
      {5, 129, {-298, -162, -28, 108, 242}, {-397, -216, -37, 144, 323}},
      {6, 108, {-303, -189, -74, 40, 154, 269}, {-404, -252, -99, 53, 205, 359}},
      {7, 92, {-304, -206, -107, -9, 89, 187, 286}, {-405, -275, -143, -12, 119, 249, 381}},
      {8, 80, {-304, -218, -132, -46, 40, 126, 212, 298}, {-405, -291, -176, -61, 53, 168, 283, 397}},
  };
  // The factor is the screen's ratio over 4:3, so 16:9 gives 4/3 and a 4:3 screen gives 1.0.
  const float wide = float(16.0 / 9.0 * 3.0 / 4.0);
  for (const TCase& c : cases) {
    const auto narrow = layoutrow(TButtonRow{}, c.n, 1.0), broad = layoutrow(TButtonRow{}, c.n, wide);
    ASSERT_EQ(int32_t(narrow.size()), c.n);
    for (int32_t i = 0; i < c.n; ++i) {
      EXPECT_EQ(narrow[i].width, c.width) << c.n;
      EXPECT_EQ(narrow[i].designx, c.x43[i]) << c.n << " " << i;
      EXPECT_EQ(narrow[i].x, c.x43[i]) << c.n << " " << i;
      EXPECT_EQ(broad[i].designx, c.x43[i]) << c.n << " " << i;
      EXPECT_EQ(broad[i].x, c.x169[i]) << c.n << " " << i;
    }
  }
}

// The rows of Old Maid, Canasta and Schafkopf: a wider single button, an offset that grows while
// a card waits, a shifted row.
TEST(PromptRows, GamesMoveTheirRow) {
  // The four values are the row's offset, what a waiting card adds to it, the width of a single
  // button (0 keeps the usual one) and a shift of the whole row.
  const TButtonRow oldmaid{-3, 0, 185, 0}, canasta{135, 60, 0, -130}, schafkopf{43, 0, 0, -55};
  EXPECT_EQ(layoutrow(oldmaid, 1, 1.0)[0].width, 185);
  // A single button keeps its centre when its width changes. The usual one of 200 starts at -63 -
  // 43 = -106 before the offset; 185 is 15 narrower and starts 7.5 further right, and the offset
  // -3 brings it to -101.5.
  EXPECT_EQ(layoutrow(oldmaid, 1, 1.0)[0].designx, -102); // -101.5, halves to even
  // The special width holds for a single button; two buttons keep the usual 170.
  EXPECT_EQ(layoutrow(oldmaid, 2, 1.0)[0].width, 170);
  EXPECT_EQ(layoutrow(canasta, 1, 1.0)[0].designx, -63 - 43 + 135 - 130);
  // The waiting card raises the offset from 135 to 135 + 60 = 195, so the button moves from -101
  // to -41.
  EXPECT_EQ(layoutrow(canasta, 1, 1.0, true)[0].designx, -63 - 43 + 195 - 130);
  // The default row has the offset 43 and adds nothing for a waiting card, so the button stays at
  // -63.
  EXPECT_EQ(layoutrow(TButtonRow{}, 1, 1.0, true)[0].designx, -63 - 43 + 43);
  EXPECT_EQ(layoutrow(schafkopf, 2, 1.0)[1].x, 40 - 55);
  EXPECT_TRUE(layoutrow(TButtonRow{}, 0, 1.0).empty());
}

TEST(PromptRows, RaiseNeverBelowZeroNorAboveWhatTheSeatCanPay) {
  struct TCase {
    int32_t amount;
    bool capped;
    int32_t maximum, minraise, money, tocall, expect;
  };
  // The order of the limits matters. With a minimum of 30 and 100 - 80 = 20 left after calling,
  // the result is 20, so the money limit has to come after the minimum. In the last case 50 - 80 =
  // -30 is lifted to 0. Where capped is false the maximum of 0 is ignored; otherwise it would wipe
  // out the raise.
  for (const TCase& c : std::vector<TCase>{
           {50, false, 0, 10, 1000, 0, 50},   // inside every bound
           {500, true, 200, 10, 1000, 0, 200}, // the table's maximum
           {2, false, 0, 10, 1000, 0, 10},     // up to the minimum raise
           {50, false, 0, 10, 100, 80, 20},    // what is left after calling
           {50, false, 0, 30, 100, 80, 20},    // less left than the minimum: what the seat can pay
           {50, false, 0, 10, 50, 80, 0},      // cannot even call: nothing
       })
    EXPECT_EQ(clampraise(c.amount, c.capped, c.maximum, c.minraise, c.money, c.tocall), c.expect)
        << c.amount << " " << c.money << " " << c.tocall;
}

// ---- The catalogue ----

std::map<std::pair<TPromptFact, int32_t>, int32_t> facts;

// The facts map is read at the time of the call, so one set of functions serves whatever state a
// test puts there. A fact that is not listed counts as 0, which lets a case name just the facts
// that matter to it.
TPromptFacts fakefacts() {
  TPromptFacts f;
  f.value = [](TPromptFact fact, int32_t arg) {
    auto it = facts.find({fact, arg});
    return it == facts.end() ? 0 : it->second;
  };
  // A letter for the kind and a digit for the argument make visible in the caption which text was
  // asked for and with which value. The digit is built from one character, so these arguments have
  // to stay below 10.
  f.text = [](TPromptText kind, int32_t arg) {
    switch (kind) {
    case TPromptText::suit: return std::string("S") + char('0' + arg);
    case TPromptText::money: return std::to_string(arg) + "$";
    case TPromptText::pokeraction: return std::string("A") + char('0' + arg);
    case TPromptText::playername: return std::string("P") + char('0' + arg);
    case TPromptText::weiscaption: return std::string("W") + char('0' + arg);
    default: return std::string("?");
    }
  };
  return f;
}

// The angle brackets mark a looked-up text, so a caption written straight into the catalogue would
// differ from the expected one.
std::string keytext(const std::string& key) { return "<" + key + ">"; }

// One prompt to build: the facts that hold, then the captions and codes expected in the same
// order. stored is the code the record keeps, which can differ from the code asked: Jass asked
// with 'o' stores 'n'.
struct TCatalogueCase {
  TGameType game;
  int32_t code;
  std::map<std::pair<TPromptFact, int32_t>, int32_t> state;
  std::vector<std::string> captions;
  std::vector<int16_t> codes;
  int32_t stored;
};

using P = std::pair<TPromptFact, int32_t>;
using F = TPromptFact;

TEST(PromptCatalogue, EachCodeBuildsItsOptions) {
  // Some rows depend on several facts at once. In the Schafkopf row '[' suit 1 has two cards and
  // no ace and is offered, while suit 2 drops out because its ace is held. In the Go Fish row 'v'
  // the next seats are 3, 4 and 1, but seat 4 has no cards, so 3 and 1 remain. In the Poker row
  // 'b' an amount to call turns the code of the second option from 42 into 99.
  const std::vector<TCatalogueCase> cases = {
      {gtSkat, '0', {{P{F::skatnextbid, 0}, 18}}, {"! <f_skat_bid>18<f_skat_reizen>", "! <f_skat_passen>"}, {41, 43}, '0'},
      {gtSkat, '7', {}, {"!<f_dialog_spielkein>", "! S1", "! S2", "! S3", "! S4", "! <f_skat_grand>", "! <f_skat_null>"},
       {14, 1, 2, 3, 4, 11, 10}, '7'},
      {gtSkat, 'B', {}, {"!<f_skat_gesund>", "!<f_skat_grandhand>"}, {66, 84}, 'B'},
      {gtSchafkopf, ',', {}, {"! <f_skat_kontra>", "! <f_skat_keinkontra>"}, {1, -1}, ','},
      {gtSchafkopf, '\\', {},
       {"!<f_schafkopf_farbsolo>", "!<f_schafkopf_wenz>", "!<f_schafkopf_geier>", "!<f_schafkopf_sauspiel>"},
       {2, 3, 4, 8}, '\\'},
      {gtSchafkopf, '[', {{P{F::schafkopfsauspiel, 0}, 1}, {P{F::schafkopfsuitcards, 1}, 2},
                          {P{F::schafkopfsuitcards, 2}, 1}, {P{F::schafkopfholdsace, 2}, 1}},
       {"!S1"}, {1}, '['},
      {gtDoppelkopf, 'B', {{P{F::dokonosolo, 0}, 1}, {P{F::dokoschwein, 0}, 1}}, {"!<f_skat_gesund>", "!<f_doko_schwein>"},
       {66, 126}, 'B'},
      {gtDoppelkopf, 'T', {{P{F::dokohochzeit, 0}, 1}, {P{F::dokoarmut, 0}, 1}, {P{F::dokoschmeissen, 0}, 1},
                           {P{F::dokopassallowed, 0}, 1}},
       {"!<f_doko_solo>", "!<f_doko_hochzeit>", "!<f_doko_armut>", "!<f_doko_schmeissen>"}, {86, 87, 118, 119}, 'T'},
      {gtJass, 'n', {{P{F::jassmode, 15}, 1}, {P{F::jassmode, 16}, 1}, {P{F::jassmode, 17}, 1}},
       {"! S1", "! S2", "! S3", "! S4", "! <f_jass_obenabe>", "! <f_jass_undenufe>", "! <f_jass_slalom>",
        "! <f_jass_schieben>"},
       {1, 2, 3, 4, 15, 16, 17, 72}, 'n'},
      {gtJass, 'o', {{P{F::jassmode, 16}, 1}}, {"! S1", "! S2", "! S3", "! S4", "! <f_jass_undenufe>"}, {1, 2, 3, 4, 16}, 'n'},
      {gtJass, 'r', {}, {"!<f_jass_keinweis>"}, {0}, 's'},
      {gtJass, 'r', {{P{F::weiscount, 0}, 2}, {P{F::weiscode, 1}, 20}, {P{F::weiscode, 2}, 50}},
       {"W1", "W2", "!<f_jass_keinweis>"}, {20, 50, 0}, 'r'},
      {gtSchnapsen, 'g', {{P{F::maycloses, 0}, 1}, {P{F::mayexchange, 0}, 1}},
       {"! <f_schnapsen_sperren>", "! <f_schnapsen_tauschen>"}, {104, 105}, 'l'},
      {gtSechsundsechzig, 'g', {{P{F::mayexchange, 0}, 1}}, {"! <f_schnapsen_tauschen>"}, {105}, 'j'},
      {gtSchnapsen, 'g', {{P{F::maycloses, 0}, 1}, {P{F::stackcards, 12}, 1}}, {}, {}, 'g'},
      {gtHearts, 't', {{P{F::heartspass, 0}, 2}, {P{F::localmanual, 0}, 1}}, {"! <f_hearts_rechts>"}, {116}, 's'},
      {gtGinRummy, 'N', {{P{F::isgin, 0}, 1}}, {"!<f_ginrummy_drawupcard>", "!<f_ginrummy_pass>"}, {78, 43}, 'M'},
      {gtRomme, 'N', {}, {}, {}, 'N'},
      {gtGinRummy, 'G', {{P{F::ginturn, 0}, 3}}, {"!<f_ginrummy_klopfen>"}, {71}, 'G'},
      {gtRomme, 'O', {}, {"!<f_romme_nachlinks>", "!<f_romme_nachrechts>", "!<f_romme_auslegen>", "!<f_romme_fertig>"},
       {100, 101, 79, 0}, 'O'},
      {gtCanasta, 'R', {{P{F::canastarow3, 0}, 1}, {P{F::canastalaidout, 0}, 1}},
       {"!<f_canasta_melden>", "!<f_canasta_neubeginnen>", "!<f_canasta_fertig>"}, {82, 83, 37}, 'R'},
      {gtSchwimmen, 'L', {}, {"!<f_schwimmen_schieben>", "!<f_schwimmen_klopfen>", "!<f_schwimmen_alletauschen>"}, {72, 71, 77}, 'F'},
      {gtMaumau, '%', {}, {"!<f_ginrummy_pass>"}, {43}, '+'},
      {gtMaumau, '%', {{P{F::stackcards, 11}, 5}, {P{F::playable, 0}, 1}, {P{F::handcards, 0}, 2}},
       {"!<f_saylastcard>"}, {56}, '%'},
      {gtMaumau, 31, {{P{F::pendingdraw, 0}, 2}}, {"!<f_dialog_draw>4<f_dialog_ziehen>"}, {31}, 31},
      {gtPoker, 'b', {}, {"!A3", "!A2", "!A0 0$", "!A4"}, {43, 42, 100, 101}, 'b'},
      {gtPoker, 'b', {{P{F::pokercall, 0}, 20}, {P{F::pokerraise, 0}, 40}}, {"!A3", "!A2 20$", "!A0 40$", "!A4"},
       {43, 99, 100, 101}, 'b'},
      {gt17und4, 'k', {{P{F::bjcandouble, 0}, 1}},
       {"!<f_dialog_verdoppeln>", "!<f_dialog_karteziehen>", "!<f_dialog_keinekarte>"}, {109, 75, 37}, 'm'},
      {gtGoFish, 'v', {{P{F::playercount, 0}, 4}, {P{F::nextseat, 1}, 3}, {P{F::nextseat, 2}, 4},
                       {P{F::nextseat, 3}, 1}, {P{F::stackcards, 3}, 5}, {P{F::stackcards, 1}, 2}},
       {"<f_gofish_frage> P3", "<f_gofish_frage> P1"}, {3, 1}, 'v'},
      {gtGoFish, 'x', {{P{F::rankcount, 0}, 2}, {P{F::localmanual, 0}, 1}}, {"!<f_gofish_givecards>"}, {120}, '{'},
      {gtOldMaid, 'z', {{P{F::oldmaiddraw, 0}, 1}}, {}, {}, 'y'},
  };
  for (const TCatalogueCase& c : cases) {
    facts = c.state;
    TPrompt bl;
    ASSERT_TRUE(buildprompt(bl, c.game, c.code, fakefacts(), keytext)) << int(c.game) << " " << char(c.code);
    std::vector<std::string> captions;
    std::vector<int16_t> codes;
    // The options count just while they are shown, so a prompt without buttons is compared as two
    // empty lists.
    if (bl.optionsshown)
      for (int32_t k = 1; k <= bl.optioncount; ++k) captions.push_back(bl.optiontexts[k].str()), codes.push_back(bl.optioncodes[k]);
    EXPECT_EQ(captions, c.captions) << int(c.game) << " " << char(c.code);
    EXPECT_EQ(codes, c.codes) << int(c.game) << " " << char(c.code);
    EXPECT_EQ(bl.promptcode, c.stored) << int(c.game) << " " << char(c.code);
  }
}

// Eight melds would fill all eight options and leave the seat no way to decline. The decline takes
// the last place: code 80 of the eighth meld gives way to 0.
TEST(PromptCatalogue, JassWeisOfEightStillOffersTheDecline) {
  facts = {{P{F::weiscount, 0}, 8}};
  for (int32_t k = 1; k <= 8; ++k) facts[P{F::weiscode, k}] = int16_t(10 * k);
  TPrompt bl;
  ASSERT_TRUE(buildprompt(bl, gtJass, 'r', fakefacts(), keytext));
  ASSERT_EQ(bl.optioncount, 8);
  EXPECT_EQ(bl.optiontexts[8].str(), "!<f_jass_keinweis>");
  EXPECT_EQ(bl.optioncodes[8], 0);
}

TEST(PromptCatalogue, InputsAndStacksOfTheRows) {
  // Two expected stacks come from these facts: the pile that may be taken opens stack 13 for
  // Canasta, and seat 3 makes stack 3 the table stack for War.
  facts = {{P{F::canastatakepile, 0}, 1}, {P{F::seat, 0}, 3}};
  struct TCase {
    TGameType game;
    int32_t code;
    uint8_t table, hand, select;
    int32_t stack1, stack2;
  };
  for (const TCase& c : std::vector<TCase>{{gtSkat, '6', 1, 1, 0, 11, 0},
                                           {gtSkat, '0', 0, 0, 0, 11, 0},
                                           {gtCanasta, 'Q', 1, 0, 0, 11, 13},
                                           {gtHearts, 't', 0, 1, 1, 11, 0},
                                           {gtRomme, '}', 1, 1, 1, 12, 0},
                                           {gtWar, '|', 1, 1, 0, 3, 0}}) {
    TPrompt bl;
    // The 99 shows that buildprompt writes the second stack even for a row that has none; a
    // leftover would keep an old stack open for input.
    bl.tablestack2 = 99;
    ASSERT_TRUE(buildprompt(bl, c.game, c.code, fakefacts(), keytext));
    EXPECT_EQ(bl.tableinput, c.table) << char(c.code);
    EXPECT_EQ(bl.handinput, c.hand) << char(c.code);
    EXPECT_EQ(bl.selectmode, c.select) << char(c.code);
    EXPECT_EQ(bl.tablestack1, c.stack1) << char(c.code);
    EXPECT_EQ(bl.tablestack2, c.stack2) << char(c.code);
  }
}

// A failed build is not free of effects: the buttons are switched off although the prompt code
// stays. A caller has to look at the result, since the code alone still names the earlier prompt.
TEST(PromptCatalogue, UnknownCodeKeepsTheOldPrompt) {
  TPrompt bl;
  bl.promptcode = 'q';
  bl.optionsshown = 1;
  EXPECT_FALSE(buildprompt(bl, gtSkat, 'Z', fakefacts(), keytext));
  EXPECT_EQ(bl.promptcode, 'q');
  EXPECT_EQ(bl.optionsshown, 0); // the defaults still ran
}

TEST(PromptCatalogue, EveryCodeBuildsARecordThatFitsTheDialog) {
  // The map outlives a test, so the facts of an earlier one have to go; here each fact is 0.
  facts.clear();
  for (const TPromptKey& key : promptcodes()) {
    TPrompt bl;
    ASSERT_TRUE(buildprompt(bl, key.game, key.code, fakefacts(), keytext));
    EXPECT_GE(bl.optioncount, 0);
    EXPECT_LE(bl.optioncount, MAXOPTIONS);
    for (const auto& s : bl.optiontexts) EXPECT_LE(s.len, OPTIONTEXTMAX);
  }
}

// The texts of every game's prompts come from text keys (or the game's own facts), so the English
// program never shows a German caption; every key has a German and an English text.
TEST(PromptCatalogue, EveryCaptionIsATextKeyWithBothLanguages) {
  std::map<std::string, std::pair<std::string, std::string>> texts; // key -> German, English
  // The folder is found from the place of this source file, so the test does not depend on the
  // directory it is started in.
  const std::filesystem::path folder = std::filesystem::path(__FILE__).parent_path() / "../../data/local/fragments";
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(file.path());
    for (std::string line; std::getline(in, line);) {
      // A carriage return left at the end would make an empty English text look filled.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // A line has the form key##German#English: "k##ja#yes" gives sep 1 and lang 5, so the German
      // text has 5 - 1 - 2 = 2 characters. Without "##" the sum sep + 2 wraps round to 1 and lang
      // means nothing, which is why both are tested before use.
      const size_t sep = line.find("##"), lang = line.find('#', sep + 2);
      if (sep != std::string::npos && lang != std::string::npos)
        texts[line.substr(0, sep)] = {line.substr(sep + 2, lang - sep - 2), line.substr(lang + 1)};
    }
  }
  std::set<std::string> used;
  // Stands in for keytext and also notes each key asked for, so the check at the end covers the
  // keys the catalogue really uses.
  const auto key = [&](const std::string& k) {
    used.insert(k);
    return "<" + k + ">";
  };
  // What is left of a caption without its keys and the facts' stand-ins (S1, P2, A3, W4, 20$, ?).
  const std::regex filled(R"(<[^>]*>|[SPAW][0-9]|[0-9]+\$?|\?)");
  // Every fact at 0, at 1, and at many mixtures of 0, 1 and 2, so that each row shows each of its
  // captions at least once.
  static uint32_t mix;
  for (mix = 0; mix < 400; ++mix) {
    TPromptFacts f = fakefacts();
    // The function captures nothing and can read mix because mix is static. From mix 2 on, the
    // value is a hash of fact, argument and mix, taken modulo 3. The same mix gives the same facts
    // in each run, so a failure can be repeated.
    f.value = [](TPromptFact fact, int32_t arg) {
      if (mix < 2) return int32_t(mix);
      uint32_t h = (uint32_t(fact) + 1) * 2654435761u ^ (uint32_t(arg) + 1) * 2246822519u ^ mix * 3266489917u;
      h ^= h >> 15, h *= 2246822519u, h ^= h >> 13;
      return int32_t(h % 3);
    };
    for (const TPromptKey& row : promptcodes()) {
      TPrompt bl;
      ASSERT_TRUE(buildprompt(bl, row.game, row.code, f, key));
      // Starts at 0 to include the text in slot 0, which is no option but is text of the prompt as
      // well.
      for (int32_t k = 0; k <= bl.optioncount; ++k) {
        const std::string rest = std::regex_replace(bl.optiontexts[k].str(), filled, "");
        // A letter that remains was written into the catalogue directly:
        // "!<f_dialog_draw>4<f_dialog_ziehen>" shrinks to "!" and passes. The cast to uint8_t
        // keeps characters above 127 from reaching isalpha as negative numbers, which it does not
        // allow.
        EXPECT_TRUE(std::none_of(rest.begin(), rest.end(), [](char c) { return std::isalpha(uint8_t(c)); }))
            << int(row.game) << " " << char(row.code) << ": " << bl.optiontexts[k].str();
      }
    }
  }
  // Runs after all mixtures, when the set of keys is complete. A key without an entry stops the
  // test, because the two checks behind it read that entry.
  for (const std::string& k : used) {
    const auto it = texts.find(k);
    ASSERT_NE(it, texts.end()) << k;
    EXPECT_FALSE(it->second.first.empty()) << k;
    EXPECT_FALSE(it->second.second.empty()) << k;
  }
}

} // namespace
