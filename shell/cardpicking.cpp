#include "shell/cardpicking.h"

#include "cardtable/animation.h"
#include "cardtable/moves.h"
#include "cardtable/picking.h"
#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "framework/tessera.h"
#include "shell/dialogids.h"
#include "shell/testhooks.h"

namespace shell {

int32_t picktestinterval(double fps) {
  if (fps > 105) return 4;
  if (fps > 65) return 3;
  if (fps > 45) return 2;
  return 1;
}

bool picktestdue(int64_t frame, double fps) { return frame % picktestinterval(fps) == 0; }

int32_t cursorkey(int32_t x, int32_t y) {
  constexpr uint32_t ROWSTRIDE = 1u << 16;
  return int32_t(uint32_t(x / 2) % ROWSTRIDE + uint32_t(y / 2) * ROWSTRIDE);
}

} // namespace shell

namespace shell {

using namespace cardtable;

namespace {

constexpr double SLOWFPS = 40.0;
constexpr int32_t STOCK = 11, PILE = 12, THIRDPILE = 13;
constexpr int32_t EFFECTPILE = 13, EFFECTHOVER = 15;
constexpr uint8_t RAISE = 0, LOWER = 1;

bool istakestack(const TPrompt& bl, int32_t stack) {
  return (stack == STOCK || stack == THIRDPILE) && (stack == bl.tablestack1 || stack == bl.tablestack2) &&
         stackof(stack).anz >= 1;
}

void lifttop(int32_t stack, uint8_t how) {
  TSpieler& s = stackof(stack);
  liftcard(s.k[s.anz].flight, how, stack, 0);
}

void liftat(int32_t stack, int32_t index, uint8_t how) {
  TSpieler& s = stackof(stack);
  if (index >= 1 && index <= s.anz) liftcard(s.k[index].flight, how, stack, index);
}

// The stock and the third pile lift their top card while the pointer is on them.
void updownpiles(const TPrompt& bl) {
  if (seltablestack == prevtablestack) return;
  if (istakestack(bl, seltablestack) && seltableindex >= 1 && seltableindex <= HANDMAX) {
    const TSpieler& s = stackof(seltablestack);
    if (seltableindex <= s.anz && !s.k[seltableindex].flight.moving)
      tablehost.soundeffect(EFFECTHOVER, seltablestack, s.anz);
    lifttop(seltablestack, RAISE);
  }
  if (istakestack(bl, prevtablestack)) lifttop(prevtablestack, LOWER);
}

// A trick or discard pile whose cards are taken one by one.
void updowntrickpile(const TPrompt& bl) {
  if (bl.tablestack1 != PILE || tablegs->meldsactive) return;
  const int32_t now = seltablestack == PILE ? seltableindex : 0, before = prevtableindex;
  if (now == before) return;
  const TSpieler& s = stackof(PILE);
  if (now >= 1 && now <= s.anz && !s.k[now].flight.moving) tablehost.soundeffect(EFFECTPILE, PILE, now);
  if (before != 0) liftat(PILE, before, LOWER);
  if (now != 0) liftat(PILE, now, RAISE);
}

void updownhand(const TPrompt& bl) {
  if (bl.selectmode || selcard == raisedcard) return;
  const int32_t hand = pickhand();
  // Where the cards are drawn from the seats, the raised card sits in the hand picked from.
  const bool fromseat = prevtablestack > 0 && tablerules().picks.drawfromseats;
  if (raisedcard != 0) liftat(fromseat ? prevtablestack : hand, raisedcard, LOWER);
  const TSpieler& s = stackof(hand);
  if (selcard >= 1 && selcard <= s.anz && tablerules().canplaycard(s.k[selcard])) {
    liftat(hand, selcard, RAISE);
    tablehost.soundeffect(EFFECTHOVER, hand, selcard);
  }
}

void lowerhand() {
  selcard = 0;
  raisedcard = 0;
  const int32_t hand = pickhand();
  TSpieler& s = stackof(hand);
  for (int32_t i = 1; i <= s.anz; ++i)
    if (s.k[i].flight.moving && s.k[i].flight.mode == fmLift) liftcard(s.k[i].flight, LOWER, hand, i);
}

constexpr int32_t FOCUSHAND = 48, FOCUSSTOCK = 49, FOCUSPILE = 51, FOCUSPILEEND = 54;

// The table card that a focus button stands for: the talon's top card, or place i of the pile.
bool picktable(int32_t stack, int32_t index) {
  if (stackof(stack).anz <= 0) return false;
  seltablestack = stack;
  seltableindex = index;
  return true;
}

// With the keyboard's focus on a focus button of "#ipanel", the button picks what it stands for:
// a hand slot, the talon's top card, or a place of the pile.
void focuspick(const framework::TTSRApplication& form, int32_t& slot) {
  if (!form.keyboardmode || di_ipanel <= 0 || form.focusdialog != di_ipanel) return;
  const int32_t e = form.focuselement;
  if (e <= 0) return;
  if (seltableindex == 0 && e == i_stockfocusbutton) picktable(STOCK, stackof(STOCK).anz);
  for (int32_t i = 1; i <= FOCUSHAND; ++i)
    if (handslotelems[i] == e) slot = i;
  if (e == handslotelems[FOCUSSTOCK] && picktable(STOCK, stackof(STOCK).anz)) slot = 0;
  for (int32_t i = FOCUSPILE; i <= FOCUSPILEEND; ++i)
    if (e == handslotelems[i] && picktable(PILE, i - FOCUSPILE + 1)) slot = 0;
}

} // namespace

void performseltests(framework::TTSRApplication& form, int32_t x, int32_t y) {
  if (!cg) return;
  const int32_t key = cursorkey(x, y);
  cg->pointerkey = key;
  if (form.info.fps < SLOWFPS && key == cg->lastpointerkey) return;
  cg->lastpointerkey = key;
  if (tablerules().lasttrickfade() > 0) {
    selcard = 0;
    return;
  }
  int32_t d = 0;
  if (!cg->gs.tutorialmode && cg->mouseused) d = picktest(x, y);
  if (!cg->gs.bl.tableinput) seltableindex = 0;
  const TSpieler& own = stackof(1);
  if (d >= 1 && d <= own.anz && !tablerules().canplaycard(own.k[d])) d = 0;
  if (!controller::gameunit(controller::TGameType(cg->gametype)).panels.ownpicking) focuspick(form, d);
  selcard = d;
  testlogpointer(x, y, selcard, seltablestack, seltableindex);
}

void checkupdownmoves() {
  if (!tablegame) return;
  if (aStatus != 1) {
    lowerhand();
    return;
  }
  const TPrompt& bl = tablegs->bl;
  updownpiles(bl);
  updowntrickpile(bl);
  updownhand(bl);
  raisedcard = selcard;
}

namespace {

constexpr int32_t YESBUTTON = 2, CLOSEBUTTON = 10; // "Ja"; the fourth of the four-choice row

// A selecting prompt: the clicked hand card goes up or down, and the game hears of it.
void toggleselected(framework::TTSRApplication& form, int32_t slot, bool rightbutton) {
  const int32_t hand = pickhand();
  TSpieler& s = stackof(hand);
  if (slot < 1 || slot > s.anz) return;
  const TFlight& f = s.k[slot].flight;
  const bool raised = f.moving && f.mode == fmLift;
  liftat(hand, slot, raised ? LOWER : RAISE);
  tablehost.soundeffect(EFFECTHOVER, hand, slot);
  const auto hook = controller::gameunit(controller::TGameType(cg->gametype)).selectionclick;
  if (!hook) {
    form.setenabled(di_ingamedialog, YESBUTTON, 1);
    return;
  }
  const bool closevisible = di_ingamedialog > 0 && form.dialog(di_ingamedialog).count >= CLOSEBUTTON &&
                            form.element(di_ingamedialog, CLOSEBUTTON).visible;
  if (hook(rightbutton, closevisible) && closevisible) form.elementclick(di_ingamedialog, CLOSEBUTTON);
}

} // namespace

void tablepress(framework::TTSRApplication& form, int32_t x, int32_t y, bool rightbutton) {
  if (!cg) return;
  cg->mouseused = 1; // the press itself counts as the pointer's use
  performseltests(form, x, y);
  if (seltableindex != 0 && aStatus == 1) {
    cg->input(controller::akTableCard, seltablestack, seltableindex);
    seltablestack = seltableindex = 0;
  }
  tablerules().chipclick();
  if (selcard == 0 || aStatus != 1) return;
  if (!cg->gs.bl.selectmode) {
    if (di_buttonpanel > 0) form.hidedialog(di_buttonpanel);
    cg->input(controller::akHandCard, seltablestack, selcard);
    aStatus = 2;
    return;
  }
  toggleselected(form, selcard, rightbutton);
}

} // namespace shell

