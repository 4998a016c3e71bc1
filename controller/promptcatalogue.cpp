/*
 * Turns a game and an asked prompt code into a filled TPrompt: which input is open, which stacks
 * it concerns, the option captions and codes, and the code stored with the prompt. buildprompt
 * resets the prompt, finds the row of the base game in the catalogue, copies the row's fixed part
 * and then runs the row's builder, if it has one. A builder works through TBuild, which gives it
 * the prompt to change, the game's facts and the translated texts. Because it runs last, it can
 * override whatever the row has set. The builders learn the game's state through TPromptFacts and
 * never read the table themselves.
 */
#include "controller/promptcatalogue.h"

#include <array>

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablestate.h"
#include "controller/host.h"
#include "controller/prompts.h"

namespace controller {

using namespace cardtable;
using F = TPromptFact;
using X = TPromptText;

namespace {

// Bits of TRow::inputs: inT opens the table stacks, inH the hand cards, and inS turns on
// selectmode. A row with 0 is answered by its options alone, unless its builder opens an input.
enum : uint8_t { inT = 1, inH = 2, inS = 4 };

// A caption: lead + the text of key; a key "@n" is suit n of the deck; no key: lead is the whole text.
struct TCap {
  const char* lead = "";
  const char* key = nullptr;
};
// One fixed option of a row. The code is what the answer carries back in res_ii, so it must match
// what the game expects for that choice; the caption has no influence on it.
struct TOptDef {
  TCap cap;
  int16_t code = 0;
};
using TOptDefs = std::array<TOptDef, MAXOPTIONS>;

class TBuild;
// One prompt of one game. The catalogue fills the fields by position, so a new field belongs at
// the end, or each row that writes the later columns has to change with it.
struct TRow {
  TGameType game;
  int32_t code;
  uint8_t inputs;
  // The stacks are copied into the prompt even when inT is not set; they then have no effect until
  // a builder turns tableinput on, as maumauturn does for stack 11.
  int32_t stack1 = 11, stack2 = 0;
  TOptDefs options{};
  // Lets a prompt be asked under one code and stored under another: Schwimmen's 'L' has an
  // additional option but is stored as 'F', so whoever reads promptcode treats the two alike.
  int32_t stored = 0; // 0: the asked code
  void (*build)(TBuild&) = nullptr;
};

// The workbench of a single buildprompt call. It holds references to the caller's facts and text
// functions, so it must not outlive that call.
class TBuild {
public:
  TBuild(TPrompt& bl, const TPromptFacts& facts, const std::function<std::string(const std::string&)>& fragment,
         const TFilledFragment& filled)
      : bl(bl), facts(facts), fragment(fragment), filledfragment(filled) {}
  TPrompt& bl;
  int32_t value(F fact, int32_t arg = 0) const { return facts.value(fact, arg); }
  std::string text(X kind, int32_t arg = 0) const { return facts.text(kind, arg); }
  std::string key(const char* k) const { return fragment(k); }
  // The key's text with its placeholder filled by arg.
  std::string filled(const char* k, const std::string& arg) const;
  // Resolves a table caption at the moment of the prompt, so language and deck can change between
  // two prompts. With "@3" the digit gives suit 3, whose name comes from the facts and not from
  // the text table.
  std::string caption(const TCap& c) const {
    if (!c.key) return c.lead;
    if (c.key[0] == '@') return c.lead + text(X::suit, c.key[1] - '0');
    return c.lead + fragment(c.key);
  }
  // Unused slots come out with an empty caption and code 0. As 0 is also a real code for some
  // options, an empty slot is recognised by its caption and not by its code.
  TOptionList list(const TOptDefs& defs) const {
    TOptionList l;
    for (int32_t k = 0; k < MAXOPTIONS; ++k) l[k] = {caption(defs[k].cap), defs[k].code};
    return l;
  }
  void set(const TOptDefs& defs) { setoptions(bl, list(defs)); }
  void set(const TOptionList& l) { setoptions(bl, l); }

private:
  const TPromptFacts& facts;
  const std::function<std::string(const std::string&)>& fragment;
  const TFilledFragment& filledfragment;
};

std::string num(int32_t v) { return std::to_string(v); }

// The text with its placeholder "%" filled by arg.
std::string fill(std::string text, const std::string& arg) {
  if (const size_t at = text.find('%'); at != std::string::npos) text.replace(at, 1, arg);
  return text;
}

// Uses the caller's own placeholder function where one was given; an empty one falls back to
// replacing the first "%" in the plain text, so a caller without it still gets a complete caption.
std::string TBuild::filled(const char* k, const std::string& arg) const {
  return filledfragment ? filledfragment(k, arg) : fill(key(k), arg);
}

// ---- Builders of the rows that hang on the game's state ----

void skatbid(TBuild& b) {
  // The caption names the next bid, while the answer carries just code 41; the number itself is
  // not part of the option. skathold does the same with the current bid and code 42.
  b.set(TOptionList{{{"! " + b.key("f_skat_bid") + num(b.value(F::skatnextbid)) + b.key("f_skat_reizen"), 41},
                     {"! " + b.key("f_skat_passen"), 43}}});
}
void skathold(TBuild& b) {
  b.set(TOptionList{{{"! " + b.key("f_skat_call") + num(b.value(F::skatbid)) + b.key("f_skat_halten"), 42},
                     {"! " + b.key("f_skat_passen"), 43}}});
}

// The wording follows how many players want to play so far: with none the seat is asked whether it
// plays, otherwise whether it plays too. The codes 93 and 37 stay the same in both cases.
void schafkopfplay(TBuild& b) {
  const int32_t players = b.value(F::schafkopfplayers);
  b.set(TOptionList{{{"!" + b.key(players == 0 ? "f_schafkopf_spielen" : "f_schafkopf_auchspielen"), 93},
                     {"!" + b.key("f_dialog_weiter"), 37}}});
  // Entry 0 is the line above the options, which count from 1. One willing player is named there;
  // from two on the line shows the leading game instead. With none it is left as set() made it.
  if (players == 1) b.bl.optiontexts[0] = "!" + b.text(X::playername, 0) + b.key("f_schafkopf_willspielen");
  else if (players >= 2) b.bl.optiontexts[0] = "!" + b.text(X::leadgame);
}

void schafkopfgame(TBuild& b) {
  // The position in this list plus one is the option code, and the removals below rely on it: 1 is
  // the Sie, 5 the Farbwenz, 8 the Sauspiel. Reordering the keys would offer one game and announce
  // another.
  static constexpr const char* kinds[] = {"f_schafkopf_sie",      "f_schafkopf_farbsolo",  "f_schafkopf_wenz",
                                          "f_schafkopf_geier",    "f_schafkopf_farbwenz",  "f_schafkopf_farbgeier",
                                          "f_schafkopf_bettel",   "f_schafkopf_sauspiel"};
  // With one game announced the player may still pass; later the Sauspiel takes the pass's place.
  const bool first = b.value(F::schafkopfgamecount) == 1;
  TOptionList l;
  int32_t n = 0;
  if (first) l[n++] = {"!" + b.key("f_ginrummy_pass"), 43};
  for (int16_t kind = 1; kind <= (first ? 7 : 8); ++kind) l[n++] = {"!" + b.key(kinds[kind - 1]), kind};
  setfilteredoptions(b.bl, l);
  // Checks each announced kind against the facts: 1 removes it, 2 keeps it but marks it as
  // playable only as a Tout. k advances only when nothing was removed, because the next option
  // then stands in slot k. Code 43 is the pass and no game kind, so it is not looked up.
  for (int32_t k = 1; k <= b.bl.optioncount;) {
    const int32_t code = b.bl.optioncodes[k];
    const int32_t withheld = code == 43 ? 0 : b.value(F::schafkopfwithheld, code);
    if (withheld == 2) b.bl.optiontexts[k] = b.bl.optiontexts[k].str() + b.key("f_schafkopf_alstout");
    if (withheld == 1) removeoption(b.bl, k);
    else ++k;
  }
  auto on = [&](int32_t option) { return b.value(F::schafkopfoption, option) != 0; };
  // With option 1 off no Tout may be offered. The test looks at the end of the finished caption,
  // so it has to run after the loop above has added its suffix, and it depends on that text ending
  // in "out".
  if (!on(1)) {
    for (int32_t k = 1; k <= b.bl.optioncount;) {
      if (b.bl.optiontexts[k].str().ends_with("out")) removeoption(b.bl, k);
      else ++k;
    }
  }
  // The option numbers do not run in step with the kinds: option 2 governs kind 6, option 3 kind 5
  // and option 4 kind 7. The Sie needs option 5 and also a hand that allows it.
  if (!on(2)) removeoptioncode(b.bl, 6);
  if (!on(3)) removeoptioncode(b.bl, 5);
  if (!on(4)) removeoptioncode(b.bl, 7);
  if (!(on(5) && b.value(F::schafkopfsie))) removeoptioncode(b.bl, 1);
  // A Sauspiel calls an ace the player lacks. Whoever holds those of suits 1, 2 and 4 has none
  // left to call, so the game goes unless option 6 permits calling one's own. Suit 3 is not asked
  // about because schafkopfsuit never offers it for a Sauspiel.
  if (!on(6) && b.value(F::schafkopfholdsace, 1) && b.value(F::schafkopfholdsace, 2) &&
      b.value(F::schafkopfholdsace, 4))
    removeoptioncode(b.bl, 8);
  // A player who has nothing left to declare may always pass.
  if (b.bl.optioncount == 0) b.set(TOptionList{{{"!" + b.key("f_ginrummy_pass"), 43}}});
}

// Offers the suit for the announced game. A solo may take each of the four; a Sauspiel loses suit
// 3, the suits the player has no card of, and, without option 6, those whose ace the player holds.
void schafkopfsuit(TBuild& b) {
  TOptionList l;
  for (int32_t s = 1; s <= 4; ++s) l[s - 1] = {"!" + b.text(X::suit, s), int16_t(s)};
  setfilteredoptions(b.bl, l);
  if (!b.value(F::schafkopfsauspiel)) return;
  removeoptioncode(b.bl, 3);
  for (int16_t s : {1, 2, 4})
    if (b.value(F::schafkopfsuitcards, s) == 0 || (b.value(F::schafkopfholdsace, s) && !b.value(F::schafkopfoption, 6)))
      removeoptioncode(b.bl, s);
}

void dokoreserve(TBuild& b) {
  const bool schwein = b.value(F::dokoschwein);
  // A hand is plain when it gives no ground for a reservation: no solo kind is allowed and there
  // are neither the queens nor Armut nor Schmeissen. The Schwein does not count, since it has a
  // button of its own beside "gesund".
  const bool plain = b.value(F::dokonosolo) && !b.value(F::dokoqueens) && !b.value(F::dokoarmut) &&
                     !b.value(F::dokoschmeissen);
  TOptionList l{{{"!" + b.key("f_skat_gesund"), 66}}};
  int32_t n = 1;
  if (!plain) l[n++] = {"!" + b.key("f_skat_vorbehalt"), 84};
  if (schwein) l[n++] = {"!" + b.key("f_doko_schwein"), 126};
  b.set(l);
}

// The kinds of reservation in a fixed order: solo, Hochzeit, then the extras. Where the compulsory
// solo is played, the same slot reads Pflichtsolo with code 85 while it is still due and Lustsolo
// with code 86 afterwards.
void dokokind(TBuild& b) {
  std::vector<TOption> extra;
  if (b.value(F::dokoarmut)) extra.push_back({"!" + b.key("f_doko_armut"), 118});
  if (b.value(F::dokoschmeissen)) extra.push_back({"!" + b.key("f_doko_schmeissen"), 119});
  if (b.value(F::dokopassallowed)) extra.push_back({"!" + b.key("f_ginrummy_pass"), 43});
  TOption solo{"!" + b.key("f_doko_solo"), 86};
  if (b.value(F::dokopflichtoption))
    solo = b.value(F::dokopflichtdue) ? TOption{"!" + b.key("f_doko_pflichtsolo"), 85}
                                      : TOption{"!" + b.key("f_doko_lustsolo"), 86};
  TOptionList l;
  int32_t n = 0;
  const bool hochzeit = b.value(F::dokohochzeit);
  if (!b.value(F::dokonosolo)) l[n++] = solo; // a solo needs a solo kind to choose
  if (hochzeit) l[n++] = {"!" + b.key("f_doko_hochzeit"), 87};
  // Two extras at most are taken, in the order they were collected. With Armut and Schmeissen both
  // possible the pass is therefore not shown, and the list never exceeds four options.
  for (size_t k = 0; k < extra.size() && k < 2; ++k) l[n++] = extra[k];
  b.set(l);
}

// Codes 1 to 4 are the suits of a suit solo and 5 to 8 the other kinds, so one number tells them
// apart. Kind 1 stands for all suit solos and is spread into four options, which makes seven with
// 8, 6 and 5; the Fleischlos comes last, if a slot is free.
void dokosolooptions(TBuild& b) {
  TOptionList l;
  int32_t n = 0;
  for (int32_t kind : {8, 6, 5})
    if (b.value(F::dokosolokind, kind)) l[n++] = {"!" + b.text(X::soloword, kind), int16_t(kind)};
  if (b.value(F::dokosolokind, 1))
    for (int16_t s = 1; s <= 4; ++s) l[n++] = {"!" + b.text(X::suit, s), s};
  if (b.value(F::dokosolokind, 7) && n < MAXOPTIONS) l[n++] = {"!" + b.key("f_doko_fleischlos"), 7};
  b.set(l);
}

void dokoannounce(TBuild& b) {
  b.set(TOptionList{{{"!" + b.text(X::announcement), 89}, {"!" + b.key("f_doko_keineansage"), 0}}});
}

// The card is played from the hand, and the buttons are extras beside it. When there is nothing to
// announce, set() is not called and the prompt stays without options. The announcement carries
// code 0 here, not the 89 of dokoannounce.
void dokoplay(TBuild& b) {
  const bool ansage = b.value(F::dokoannounce), schwein = b.value(F::dokoschwein);
  TOptionList l;
  int32_t n = 0;
  if (ansage) l[n++] = {"!" + b.text(X::announcement), 0};
  if (schwein) l[n++] = {"!" + b.key("f_doko_schweinspielen"), 126};
  if (n > 0) b.set(l);
}

void dokopoverty(TBuild& b) {
  // Stack 11 collects the cards being handed over. While it is empty only the hand is open; with
  // one or two cards there, cards can also be taken back. At three the hand closes and the finish
  // button appears, so a fourth cannot be added.
  const int32_t stock = b.value(F::stackcards, 11);
  b.bl.tableinput = stock > 0;
  if (stock == 3) {
    b.bl.handinput = 0;
    b.set(TOptionList{{{"!" + b.key("f_dialog_fertig"), 37}}});
  }
}

// The suits can always be chosen, but modes 15 to 17 depend on the rules in force. They are
// removed by code after the list is built, so the callers need not know which ones are allowed.
void jasssetoptions(TBuild& b, const TOptionList& l) {
  setfilteredoptions(b.bl, l);
  for (int16_t mode : {15, 16, 17})
    if (!b.value(F::jassmode, mode)) removeoptioncode(b.bl, mode);
}

void jasstrump(TBuild& b, bool schieben) {
  TOptionList l;
  for (int16_t s = 1; s <= 4; ++s) l[s - 1] = {"! " + b.text(X::suit, s), s};
  l[4] = {"! " + b.key("f_jass_obenabe"), 15}, l[5] = {"! " + b.key("f_jass_undenufe"), 16};
  l[6] = {"! " + b.key("f_jass_slalom"), 17};
  if (schieben) l[7] = {"! " + b.key("f_jass_schieben"), 72};
  jasssetoptions(b, l);
  // Stored as 'n' also when asked as 'o'; the two prompts differ only in whether schieben, code
  // 72, is on offer.
  b.bl.promptcode = 'n';
}
void jasstrumpschieben(TBuild& b) { jasstrump(b, true); }
void jasstrumpplain(TBuild& b) { jasstrump(b, false); }

// Lists the Weise the player can show, cut to the number of slots, each caption to 32 bytes. The
// first asking, 'q', has no decline button, the later one, 'r', adds it. Without a Weis the stored
// code becomes 's'.
void jassweis(TBuild& b, bool decline) {
  const int32_t count = std::min(b.value(F::weiscount), MAXOPTIONS);
  TOptionList l;
  for (int32_t k = 1; k <= count; ++k)
    l[k - 1] = {b.text(X::weiscaption, k).substr(0, 32), int16_t(b.value(F::weiscode, k))};
  if (count > 0) setfilteredoptions(b.bl, l);
  if (decline) {
    // The player may always decline: with a full list the last entry gives way to the decline.
    if (count == 0) setoptions(b.bl, TOptionList{});
    // The decline goes behind the last option: two options put it in slot 3. With no Weis the list
    // was emptied just before, so that a count left from an earlier prompt cannot shift it and it
    // lands in slot 1.
    const int32_t slot = std::min(b.bl.optioncount + 1, MAXOPTIONS);
    b.bl.optiontexts[slot] = "!" + b.key("f_jass_keinweis");
    b.bl.optioncodes[slot] = 0;
    b.bl.optioncount = slot;
  }
  if (count == 0) b.bl.promptcode = 's';
}
void jassweisfirst(TBuild& b) { jassweis(b, false); }
void jassweismore(TBuild& b) { jassweis(b, true); }

void schnapsentalon(TBuild& b) {
  // Closing the talon and exchanging are possible only while it is open and stack 12 is empty. The
  // stored code tells the combination: 'l' for both, 'k' for closing, 'j' for exchanging, 'g' for
  // neither, when the player can just play a card.
  const bool open = !b.value(F::talonclosed) && b.value(F::stackcards, 12) == 0;
  const bool close = open && b.value(F::maycloses), swap = open && b.value(F::mayexchange);
  const TOption closing{"! " + b.key("f_schnapsen_sperren"), 104}, swapping{"! " + b.key("f_schnapsen_tauschen"), 105};
  if (close && swap) b.set(TOptionList{{closing, swapping}});
  else if (close) b.set(TOptionList{{closing}});
  else if (swap) b.set(TOptionList{{swapping}});
  b.bl.promptcode = close && swap ? 'l' : close ? 'k' : swap ? 'j' : 'g';
}

void heartspass(TBuild& b) {
  static constexpr const char* keys[] = {"f_hearts_links", "f_hearts_rechts", "f_hearts_gegenueber"};
  static constexpr int32_t codes[] = {'r', 's', 't'};
  // The clamp keeps the index inside the two arrays, so a direction of 0 reads as the first entry.
  // The option code is 116 whatever the direction; only caption and stored code show it, the
  // latter just for a local player who plays by hand.
  const int32_t dir = std::clamp(b.value(F::heartspass), 1, 3);
  b.set(TOptionList{{{"! " + b.key(keys[dir - 1]), 116}}});
  b.bl.promptcode = b.value(F::localmanual) ? codes[dir - 1] : 't';
}

void heartsplay(TBuild& b) {
  b.bl.promptcode = b.value(F::localmanual) && b.value(F::handcards) == 13 ? 'v' : 'u';
}

void gindraw(TBuild& b) {
  // In the first two turns of Gin the player can only take the upcard from stack 13 or pass. From
  // turn 2 on, and in Rommé from the start, both stack 11 and stack 13 are open and no button is
  // needed.
  if (b.value(F::isgin) && b.value(F::ginturn) < 2) {
    b.bl.tablestack1 = 13, b.bl.handinput = 0;
    b.set(TOptionList{{{"!" + b.key("f_ginrummy_drawupcard"), 78}, {"!" + b.key("f_ginrummy_pass"), 43}}});
    b.bl.promptcode = 'M';
  } else {
    b.bl.tablestack1 = 11, b.bl.tablestack2 = 13;
    b.bl.promptcode = 'N';
  }
}

void ginknock(TBuild& b) {
  // Before turn 2 knocking is not offered: the prompt is then a plain discard, stored as 'F'.
  // Later it gains the knock button and the code 'G'.
  if (b.value(F::ginturn) < 2) {
    b.bl.promptcode = 'F';
    return;
  }
  b.set(TOptionList{{{"!" + b.key("f_ginrummy_klopfen"), 71}}});
  b.bl.promptcode = 'G';
}

void rommewait(TBuild& b) {
  if (b.value(F::isgin)) b.set(TOptionList{});
}

void canastadraw(TBuild& b) {
  if (b.value(F::canastatakepile)) b.bl.tablestack2 = 13;
}

// The third button appears only when canastarow3 allows finishing. The line above tells what is
// still missing: with 50 of 90 points laid it reads 50, the word for "of", 90 and the minimum's
// label, until the first meld is out. A card waiting to be laid follows after " - ".
void canastameld(TBuild& b) {
  TOptionList l{{{"!" + b.key("f_canasta_melden"), 82}, {"!" + b.key("f_canasta_neubeginnen"), 83}}};
  if (b.value(F::canastarow3)) l[2] = {"!" + b.key("f_canasta_fertig"), 37};
  b.set(l);
  std::string info;
  if (!b.value(F::canastalaidout))
    info = num(b.value(F::canastalaid)) + b.key("f_dialog_von") + num(b.value(F::canastaminimum)) +
           b.key("f_canasta_mindestpunkt");
  if (b.value(F::canastawaiting)) {
    if (!info.empty()) info += " - ";
    info += b.filled("f_canasta_bitte_legen", b.text(X::waitingcard));
  }
  b.bl.optiontexts[0] = "!" + info;
}

// The last card is announced before playing down to it, so the case is a hand of two with a
// playable card and nothing said yet. With no playable card the hand cannot shrink this turn.
bool lastcardcase(const TBuild& b) {
  return b.value(F::playable) && b.value(F::handcards) == 2 && !b.value(F::lastcardsaid);
}

// Drawing is done by clicking stack 11 and has no button. Once the stack is empty and no card
// fits, passing is the only way on, hence a button and a code of its own, '+'.
void maumauturn(TBuild& b) {
  const bool stock = b.value(F::stackcards, 11) > 0;
  b.bl.tableinput = stock;
  if (!stock && !b.value(F::playable)) {
    b.set(TOptionList{{{"!" + b.key("f_ginrummy_pass"), 43}}});
    b.bl.promptcode = '+';
    return;
  }
  if (lastcardcase(b)) b.set(TOptionList{{{"!" + b.key("f_saylastcard"), 56}}});
  b.bl.promptcode = '%';
}

void maumauskip(TBuild& b) {
  TOptionList l{{{"!" + b.key("f_dialog_aussetzen"), 32}}};
  if (lastcardcase(b)) l[1] = {"!" + b.key("f_saylastcard"), 56};
  b.set(l);
}

void maumaudraw(TBuild& b) {
  // Each pending step costs two cards, so three steps in a row ask the player to draw 6. The hand
  // stays open, as a fitting card may be played instead.
  TOptionList l{{{"!" + b.key("f_dialog_draw") + num(2 * b.value(F::pendingdraw)) + b.key("f_dialog_ziehen"), 31}}};
  if (lastcardcase(b)) l[1] = {"!" + b.key("f_saylastcard"), 56};
  b.set(l);
}

void maumauwish(TBuild& b) {
  TOptionList l;
  for (int16_t s = 1; s <= 4; ++s) l[s - 1] = {"! " + b.text(X::suit, s), s};
  b.set(l);
}

void maumauwait(TBuild& b) { b.bl.promptcode = '%'; }

void pokerbet(TBuild& b) {
  const int32_t call = b.value(F::pokercall);
  // With something to pay the second button calls and names the amount, code 99; with nothing to
  // pay it is a check, code 42, without an amount. The raise is read from the same fact that
  // promptask puts into res_i, so the caption and the answer agree.
  TOptionList l{{{"!" + b.text(X::pokeraction, 3), 43}}};
  l[1] = call > 0 ? TOption{"!" + b.text(X::pokeraction, 2) + " " + b.text(X::money, call), 99}
                  : TOption{"!" + b.text(X::pokeraction, 2), 42};
  l[2] = {"!" + b.text(X::pokeraction, 0) + " " + b.text(X::money, b.value(F::pokerraise)), 100};
  l[3] = {"!" + b.text(X::pokeraction, 4), 101};
  b.set(l);
  b.bl.thirdinput = 0;
}

void pokerresult(TBuild& b) { b.bl.optiontexts[0] = b.text(X::pokerresult); }

void bjbet(TBuild& b) {
  b.set(TOptionList{{{"!" + b.key("f_dialog_bet") + b.text(X::money, b.value(F::bjbet)) + b.key("f_dialog_setzen"), 0}}});
}

void bjplay(TBuild& b) {
  const bool dbl = b.value(F::bjcandouble);
  TOptionList l;
  int32_t n = 0;
  // Doubling comes first when allowed and pushes the other two down a slot, so a choice must be
  // identified by its code, not by its position.
  if (dbl) l[n++] = {"!" + b.key("f_dialog_verdoppeln"), 109};
  l[n++] = {"!" + b.key("f_dialog_karteziehen"), 75};
  l[n++] = {"!" + b.key("f_dialog_keinekarte"), 37};
  b.set(l);
  b.bl.promptcode = dbl ? 'm' : 'k';
}

// The card to ask for is selected in the hand, and selectmode stays on until one is chosen. The
// options are the other seats in turn order with the seat as code; at a table of four k runs 1 to
// 3. Seats without cards are skipped, as they have nothing to give.
void gofishask(TBuild& b) {
  b.bl.selectmode = b.value(F::gofishchosen) == 0;
  TOptionList l;
  int32_t n = 0;
  for (int32_t k = 1; k < b.value(F::playercount) && n < MAXOPTIONS; ++k) {
    const int32_t seat = b.value(F::nextseat, k);
    if (b.value(F::stackcards, seat) > 0) l[n++] = {b.key("f_gofish_frage") + " " + b.text(X::playername, seat), int16_t(seat)};
  }
  b.set(l);
}

void gofishgive(TBuild& b) {
  const bool one = b.value(F::rankcount) == 1;
  b.set(TOptionList{{{"!" + b.key(one ? "f_gofish_givecard" : "f_gofish_givecards"), 120}}});
  if (!one && b.value(F::localmanual)) b.bl.promptcode = '{';
}

// Code 121 is sent with an empty stock too, so the game goes on the same way; only the caption
// changes to "weiter".
void gofishdraw(TBuild& b) {
  const bool stock = b.value(F::stackcards, 11) > 0;
  b.set(TOptionList{{{"!" + b.key(stock ? "f_gofish_drawcard" : "f_dialog_weiter"), 121}}});
  if (!stock && b.value(F::localmanual)) b.bl.promptcode = '|';
}

// The row's stack 1 is a placeholder: each seat turns over cards from its own stack, which has the
// seat's number.
void warown(TBuild& b) { b.bl.tablestack1 = b.value(F::seat); }

void oldmaiddraw(TBuild& b) { b.bl.promptcode = b.value(F::oldmaiddraw) ? 'y' : 'z'; }

void oldmaidpair(TBuild& b) {
  // Filled in two steps: the rank goes into the text of the completed pair, and that whole text
  // then goes into the caption for laying it down.
  const std::string pair = b.filled("f_gofish_paircomplete", b.text(X::pairrank));
  b.set(TOptionList{{{"!" + b.filled("f_oldmaid_ablegen", pair), 123}}});
}

// ---- The table ----

constexpr TCap k(const char* lead, const char* key) { return {lead, key}; }

// Shared by Skat and Schafkopf. The positive code is the level announced, and -1 declines; 0 is
// not used, so declining cannot be mistaken for an option without a code.
const TOptDefs kontra{{{k("! ", "f_skat_kontra"), 1}, {k("! ", "f_skat_keinkontra"), -1}}};
const TOptDefs re{{{k("! ", "f_skat_re"), 2}, {k("! ", "f_skat_keinre"), -1}}};

// Built on the first call and kept for the rest of the run. Codes are unique only within a game:
// 'x' is a prompt of Doppelkopf and another one of Go Fish. A second row with the same game and
// code would never be reached, as the first match wins.
const std::vector<TRow>& catalogue() {
  static const std::vector<TRow> rows = {
      // Skat
      {gtSkat, '0', 0, 11, 0, {}, 0, skatbid},
      {gtSkat, '1', 0, 11, 0, {}, 0, skathold},
      {gtSkat, '2', 0, 11, 0, {{{k("! ", "f_skat_skatnehmen"), 51}, {k("! ", "f_skat_handspiel"), 45}}}},
      {gtSkat, '<', 0, 11, 0,
       {{{k("!", "f_skat_ohnerum"), 51}, {k("! ", "f_skat_rum"), 46}, {k("! ", "f_skat_handspiel"), 45}}}},
      {gtSkat, 'C', 0, 11, 0, {{{k("! ", "f_skat_skatnehmen"), 51}, {k("! ", "f_skat_skatschieben"), 45}}}},
      {gtSkat, '5', inT, 11, 0, {{{k("! ", "f_dialog_fertig"), 53}}}},
      {gtSkat, '6', inT | inH},
      {gtSkat, '7', 0, 11, 0,
       {{{k("!", "f_dialog_spielkein"), 14}, {k("! ", "@1"), 1}, {k("! ", "@2"), 2}, {k("! ", "@3"), 3},
         {k("! ", "@4"), 4}, {k("! ", "f_skat_grand"), 11}, {k("! ", "f_skat_null"), 10}}}},
      {gtSkat, '8', 0, 11, 0,
       {{{k("!", "f_skat_nichtssagen"), 1}, {k("! ", "f_skat_schneider"), 2}, {k("! ", "f_skat_schwarz"), 3},
         {k("! ", "f_skat_ouvert"), 4}}}},
      {gtSkat, '9', 0, 11, 0, {{{k("!", "f_skat_null"), 1}, {k("!", "f_skat_nullouv"), 4}}}},
      {gtSkat, ':', inH},
      {gtSkat, ';', 0, 11, 0, {{{k("!", "f_skat_spitzeansagen"), 61}, {k("! ", "f_skat_keinespitze"), 62}}}},
      {gtSkat, 'B', 0, 11, 0, {{{k("!", "f_skat_gesund"), 66}, {k("!", "f_skat_grandhand"), 84}}}},
      {gtSkat, 'D', 0, 11, 0, {{{k("!", "f_skat_jungfrausagen"), 68}, {k("!", "f_skat_nichtssagen"), 0}}}},
      {gtSkat, ',', 0, 11, 0, kontra},
      {gtSkat, '?', 0, 11, 0, re},
      {gtSkat, '@', 0, 11, 0, {{{k("! ", "f_skat_sup"), 3}, {k("! ", "f_skat_keinsup"), -1}}}},
      {gtSkat, 'A', 0, 11, 0, {{{k("! ", "f_skat_hirsch"), 4}, {k("! ", "f_skat_keinhirsch"), -1}}}},
      // Schafkopf
      {gtSchafkopf, ',', 0, 11, 0, kontra},
      {gtSchafkopf, '?', 0, 11, 0, re},
      {gtSchafkopf, ']', 0, 11, 0, {}, 0, schafkopfplay},
      {gtSchafkopf, 'a', 0, 11, 0, {{{k("!", "f_skat_spielansagen"), 96}, {k("!", "f_skat_passen"), 43}}}},
      {gtSchafkopf, '\\', 0, 11, 0, {}, 0, schafkopfgame},
      {gtSchafkopf, '[', 0, 11, 0, {}, 0, schafkopfsuit},
      {gtSchafkopf, '^', 0, 11, 0, {{{k("!", "f_schafkopf_tout"), 94}, {k("!", "f_schafkopf_normal"), 95}}}},
      {gtSchafkopf, '/', inH},
      // Doppelkopf
      {gtDoppelkopf, 'B', 0, 11, 0, {}, 0, dokoreserve},
      {gtDoppelkopf, 'T', 0, 11, 0, {}, 0, dokokind},
      {gtDoppelkopf, 'X', 0, 11, 0, {}, 0, dokosolooptions},
      {gtDoppelkopf, 'Y', 0, 11, 0, {}, 0, dokoannounce},
      {gtDoppelkopf, '/', inH, 11, 0, {}, 0, dokoplay},
      {gtDoppelkopf, 'v', inH, 11, 0, {}, 0, dokopoverty},
      {gtDoppelkopf, 'x', 0, 11, 0, {{{k("!", "f_doko_mitnehmen"), 120}, {k("!", "f_doko_nichtmitnehmen"), 0}}}},
      // Jass
      {gtJass, 'p', 0, 11, 0, {{{k("!", "f_jass_slalomobenabe"), 18}, {k("!", "f_jass_slalomundenufe"), 19}}}},
      {gtJass, 'n', 0, 11, 0, {}, 0, jasstrumpschieben},
      {gtJass, 'o', 0, 11, 0, {}, 0, jasstrumpplain},
      {gtJass, 'q', inH, 11, 0, {}, 0, jassweisfirst},
      {gtJass, 'r', inH, 11, 0, {}, 0, jassweismore},
      {gtJass, '/', inH},
      // Schnapsen and Sechsundsechzig
      {gtSchnapsen, 'g', inH, 11, 0, {}, 0, schnapsentalon},
      // Hearts
      {gtHearts, 't', inH | inS, 11, 0, {}, 0, heartspass},
      {gtHearts, 'u', inH, 11, 0, {}, 0, heartsplay},
      // Dezod and Gin Rummy
      {gtRomme, 'N', inT, 11, 0, {}, 0, gindraw},
      {gtRomme, 'G', inH, 13, 0, {}, 0, ginknock},
      {gtRomme, '}', inT | inH | inS, 12, 0,
       {{{k("!", "f_canasta_neubeginnen"), 83}, {k("!", "f_romme_auslegen"), 79}, {k("!", "f_romme_fertig"), 0}}}},
      {gtRomme, 'O', inT | inH | inS, 12, 0,
       {{{k("!", "f_romme_nachlinks"), 100}, {k("!", "f_romme_nachrechts"), 101}, {k("!", "f_romme_auslegen"), 79},
         {k("!", "f_romme_fertig"), 0}}}},
      {gtRomme, 'P', inH, 11, 0, {}, 0, rommewait},
      // Canasta
      {gtCanasta, 'P', inH},
      {gtCanasta, 'Q', inT, 11, 0, {}, 0, canastadraw},
      {gtCanasta, 'R', inT | inH | inS, 12, 0, {}, 0, canastameld},
      // Schwimmen
      {gtSchwimmen, 'E', 0, 11, 0, {{{k("!", "f_schwimmen_neuekarten"), 69}, {k("!", "f_schwimmen_behalten"), 0}}}},
      {gtSchwimmen, 'F', inH, 11, 0, {{{k("!", "f_schwimmen_schieben"), 72}, {k("!", "f_schwimmen_klopfen"), 71}}}},
      {gtSchwimmen, 'L', inH, 11, 0, {{{k("!", "f_schwimmen_schieben"), 72}, {k("!", "f_schwimmen_klopfen"), 71},
         {k("!", "f_schwimmen_alletauschen"), 77}}}, 'F'},
      {gtSchwimmen, 'K', inT, 12},
      // Mau Mau
      {gtMaumau, '%', inH, 11, 0, {}, 0, maumauturn},
      {gtMaumau, ' ', inH, 11, 0, {}, 0, maumauskip},
      {gtMaumau, 31, inH, 11, 0, {}, 0, maumaudraw},
      {gtMaumau, '!', 0, 11, 0, {}, 0, maumauwish},
      {gtMaumau, '#', inH, 11, 0, {{{k("!", "f_dialog_weiter"), 37}}}, 0, maumauwait},
      // Poker
      {gtPoker, 'b', 0, 11, 0, {}, 0, pokerbet},
      {gtPoker, 'f', 0, 11, 0, {{{k("!", "f_dialog_weiter"), 37}}}, 0, pokerresult},
      // Blackjack and 17 und 4
      {gtBlackjack, 'j', 0, 11, 0, {}, 0, bjbet},
      {gtBlackjack, 'k', 0, 11, 0, {}, 0, bjplay},
      // War
      {gtWar, '|', inT | inH, 1, 0, {{{k("!", "f_gofish_drawcard"), 124}}}, 0, warown},
      {gtWar, '%', 0, 11, 0, {{{k("!", "f_dialog_weiter"), 37}}}},
      // Go Fish
      {gtGoFish, 'v', inH, 11, 0, {}, 0, gofishask},
      {gtGoFish, 'w', 0, 11, 0, {{{k("!", "f_say_gofish"), 119}}}},
      {gtGoFish, 'x', 0, 11, 0, {}, 0, gofishgive},
      {gtGoFish, 'y', inT, 11, 0, {}, 0, gofishdraw},
      // Old Maid
      {gtOldMaid, 'z', inH, 11, 0, {}, 0, oldmaiddraw},
      {gtOldMaid, '{', 0, 11, 0, {}, 0, oldmaidpair},
  };
  return rows;
}

// The prompt object is reused, so what the last one opened has to be cleared. The old option texts
// and count stay; optionsshown tells whether they are valid, so it must be checked first, as
// randomanswer does.
void promptdefaults(TPrompt& bl) {
  bl.tableinput = 1, bl.handinput = 1, bl.thirdinput = 0, bl.optionsshown = 0;
  bl.tablestack1 = 11, bl.tablestack2 = 0, bl.selectmode = 0;
}

} // namespace

bool buildprompt(TPrompt& bl, TGameType game, int32_t code, const TPromptFacts& facts,
                 const std::function<std::string(const std::string&)>& fragment, const TFilledFragment& filled) {
  promptdefaults(bl);
  const TGameType g = cardtable::basegame(game); // the rows of the variants are their base game's
  for (const TRow& row : catalogue()) {
    if (row.game != g || row.code != code) continue;
    bl.tableinput = (row.inputs & inT) != 0;
    bl.handinput = (row.inputs & inH) != 0;
    bl.selectmode = (row.inputs & inS) != 0;
    bl.tablestack1 = row.stack1, bl.tablestack2 = row.stack2;
    TBuild b(bl, facts, fragment, filled);
    // A row without fixed options is recognised by its first caption having neither key nor lead.
    // It skips set(), which leaves the prompt without options unless the builder adds some.
    if (const TCap& first = row.options[0].cap; first.key || first.lead[0]) b.set(row.options);
    // Set before the builder runs, because many builders replace it with a code that fits the
    // state of the game.
    bl.promptcode = row.stored ? row.stored : code;
    if (row.build) row.build(b);
    return true;
  }
  // For an unknown code the defaults remain: hand and stack 11 open, no options. The caller learns
  // of it only through the result.
  return false;
}

// Lists the codes a prompt can be asked by. Codes that builders or the stored column put in their
// place, such as the 's' of the Jass Weis, are not among them, and variants appear under their
// base game.
std::vector<TPromptKey> promptcodes() {
  std::vector<TPromptKey> keys;
  for (const TRow& row : catalogue()) keys.push_back({row.game, row.code});
  return keys;
}

bool isbetprompt(int32_t code) { return code == 'b' || code == 'j'; }

// The texts that do not depend on a particular game. The deck is clamped to 1..3 to stay within
// the name table; a suit outside 1..4 and the kinds not handled here give an empty text.
std::string commonprompttext(TPromptText kind, int32_t arg) {
  if (kind == TPromptText::suit && arg >= 1 && arg <= 4)
    return cardtable::suitnames[std::clamp(cardtable::envparam.deckpicture, 1, 3)][arg];
  if (kind == TPromptText::playername) return host().playername(arg);
  return "";
}

} // namespace controller
