/*
 * Turns the panel state the controller computes into changes of two dialogs, "#ipanel" and
 * "#ingamedialog". connectgamecontrols stores callbacks in the controller's host, and those that
 * touch a dialog pass to the helpers above it. The callbacks keep a bare pointer to the form, so
 * the form must live as long as they can be called. At a deal preparepanels resets both dialogs;
 * the other callbacks then change single elements on top of that state. A dialog id below 1 counts
 * as absent and its update is dropped.
 */
#include "shell/gamecontrols.h"

#include "cardtable/hooks.h"
#include "cardtable/layout.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "controller/prompts.h"
#include "shell/cardpicking.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/panels.h"
#include "shell/unit1.h"

namespace shell {

namespace {

using controller::LEAVE;
constexpr int32_t SUITROW = 4;                        // the row of four holds "Kreuz" .. "Karo"
constexpr int32_t FIRSTOPTIONBUTTON = 2, LASTOPTIONBUTTON = 19;

// Dialog and element ids count from 1, so 0 and anything past the count fail here. The helpers for
// "#ipanel" ask this before they take a reference with form.element.
bool ipanelelement(const Tglapp& form, int32_t e) {
  return di_ipanel >= 1 && di_ipanel <= form.diags.count && e >= 1 && e <= form.dialog(di_ipanel).count;
}

constexpr int32_t FIRSTARROW = 9, FIRSTSUIT = 11;

// The picture a button of "#ipanel" was built with: the seat-order pictures on 9 and 10, the suit
// pictures of the deck on 11 to 14, the contract pictures on 16 to 18.
int32_t ownpicture(int32_t element) {
  // Element 9 gives tex_r[1] and element 10 gives tex_r[2].
  if (element == 9 || element == 10) return tex_r[size_t(element - 8)];
  if (element >= FIRSTSUIT && element < FIRSTSUIT + 4) return tex_suits[size_t(element - FIRSTSUIT + 1)];
  // Elements 16 to 18 give tex_f1[10] to tex_f1[12].
  if (element >= 16 && element <= 18) return tex_f1[size_t(element - 6)];
  return 0;
}

// The result 0 means no picture, which showinfomarks takes as the order to hide the slot.
int32_t markpicture(controller::TPanelMark m) {
  switch (m) {
  case controller::pmDraw: return tex_ziehen;
  case controller::pmSitOut: return tex_aussetz;
  case controller::pmKnock: return tex_klopfen;
  case controller::pmPass: return tex_schieben;
  default: return 0;
  }
}

// The element is enabled even when it is being hidden. Visibility is written only on a change, so
// repeating the same state makes no further setvisible call.
void showmark(Tglapp& form, int32_t e, bool shown) {
  if (!ipanelelement(form, e)) return;
  form.setenabled(di_ipanel, e, 1);
  if ((form.element(di_ipanel, e).visible != 0) != shown) form.setvisible(di_ipanel, e, shown ? 1 : 0);
}

// The column of slots 1..8, the suit pictures and the direction arrows of "#ipanel".
void showinfomarks(Tglapp& form, const controller::TInfoMarks& m) {
  if (di_ipanel < 1) return;
  form.setdialogvisible(di_ipanel, 1);
  for (int32_t i = 1; i <= controller::MARKSLOTS; ++i) {
    const int32_t picture = markpicture(m.slots[size_t(i)]);
    // A slot without a mark keeps its last picture and is merely hidden; a new picture is set
    // before the slot shows.
    if (picture > 0 && ipanelelement(form, i)) form.setimage(di_ipanel, i, int16_t(picture));
    showmark(form, i, picture > 0);
  }
  // A game without trumps shows its picture on the first suit's mark.
  const int32_t first = m.notrump != controller::nmNone ? tex_notrump[size_t(m.notrump)] : tex_suits[1];
  // Once the game has trumps again, first is tex_suits[1], which puts the suit's own picture back
  // on the element.
  if (ipanelelement(form, FIRSTSUIT) && form.element(di_ipanel, FIRSTSUIT).image != first)
    form.setimage(di_ipanel, FIRSTSUIT, int16_t(first));
  // Suit 3 shows element 13 and hides 11, 12 and 14. With suit 0 and nmNone all four are hidden.
  for (int32_t s = 1; s <= 4; ++s)
    showmark(form, FIRSTSUIT + s - 1, s == m.suit || (s == 1 && m.notrump != controller::nmNone));
  if (ipanelelement(form, i_ipaneltext)) {
    // The text is written only when it differs from what the label holds; an empty text leaves the
    // label's old words and hides it.
    if (!m.text.empty() && form.gettext(di_ipanel, i_ipaneltext) != m.text) form.settext(di_ipanel, i_ipaneltext, 0, m.text);
    showmark(form, i_ipaneltext, !m.text.empty());
  }
  for (int32_t a = 1; a <= 2; ++a) {
    const int32_t e = FIRSTARROW + a - 1;
    // placepanelbutton writes images into the same dialog, so the arrow's own picture is set again
    // before it can show. A direction other than 1 or 2 hides both arrows.
    if (ipanelelement(form, e)) form.setimage(di_ipanel, e, int16_t(ownpicture(e)));
    showmark(form, e, a == m.direction);
  }
}

void placepanelbutton(Tglapp& form, const controller::TPanelButton& b, bool setwidth) {
  if (!ipanelelement(form, b.element)) return;
  framework::TTSRElement& el = form.element(di_ipanel, b.element);
  // Apart from OWNPICTURE the number is used directly as an index into tex_fu, so it must lie
  // within that table.
  const int32_t picture = b.picture == controller::OWNPICTURE ? ownpicture(b.element) : tex_fu[size_t(b.picture)];
  el.image = int16_t(picture);
  // Without setwidth both widths stay as they are, while height, position and picture are still
  // replaced.
  if (setwidth) {
    el.width = int16_t(b.width);
    el.basewidth = b.basewidth;
  }
  el.height = int16_t(b.height);
  el.x = int16_t(b.x);
  el.y = int16_t(b.y);
  el.basex = b.basex;
}

void placesuitbuttons(Tglapp& form, const controller::TSuitButtons& suits) {
  if (di_ingamedialog < 1) return;
  // Buttons and computed places are paired by position, and the shorter of the two lists ends the
  // loop. Size and place go into the base fields too, so both layouts hold the same numbers.
  const auto row = controller::promptrow(SUITROW);
  for (size_t i = 0; i < row.size() && i < suits.size(); ++i) {
    framework::TTSRElement& el = form.element(di_ingamedialog, row[i].element);
    el.width = el.basewidth = int16_t(suits[i].width);
    el.x = el.basex = int16_t(suits[i].x);
  }
}

// The three fields belong together: the element number means nothing without its dialog.
void focuson(Tglapp& form, int32_t d, int32_t e) {
  form.focusdialog = d;
  form.focuselement = e;
  form.focusshown = 1;
}

// The first visible, enabled option button of "#ingamedialog"; 0 when none is.
int32_t firstoptionbutton(const Tglapp& form) {
  if (di_ingamedialog < 1) return 0;
  for (int32_t e = 1; e <= form.dialog(di_ingamedialog).count; ++e)
    if (controller::elementoption(e) > 0 && form.isvisible(di_ingamedialog, e) &&
        form.element(di_ingamedialog, e).enabled)
      return e;
  return 0;
}

void showfocusbuttons(Tglapp& form, const controller::TFocusButtons& f) {
  for (int32_t i = 1; i <= controller::FOCUSBUTTONS; ++i) {
    // The controller counts focus buttons from 1; handslotelems turns that count into the element
    // number. LEAVE keeps a button's present state, separately for visible and enabled.
    const int32_t e = cardtable::handslotelems[i];
    if (!ipanelelement(form, e)) continue;
    if (f.visible[size_t(i)] != LEAVE) form.setvisible(di_ipanel, e, uint8_t(f.visible[size_t(i)]));
    if (f.enabled[size_t(i)] != LEAVE) form.setenabled(di_ipanel, e, uint8_t(f.enabled[size_t(i)]));
  }
  // The focus moves after the buttons are updated, so the option search sees their new state. A
  // positive focus is a button index; OPTIONFOCUS takes the first usable option button, and when
  // there is none the focus stays where it was.
  if (f.focus > 0 && ipanelelement(form, cardtable::handslotelems[f.focus])) focuson(form, di_ipanel, cardtable::handslotelems[f.focus]);
  else if (f.focus == controller::OPTIONFOCUS)
    if (const int32_t e = firstoptionbutton(form)) focuson(form, di_ingamedialog, e);
}

// At each deal: the option buttons enabled, "#ipanel" emptied and shown with its focus buttons (a
// game whose focus buttons stand for the seats shows one a seat).
void preparepanels(Tglapp& form) {
  // The dialog's own count caps the range, so a dialog with 12 elements has 2 to 12 enabled.
  if (di_ingamedialog >= 1)
    for (int32_t e = FIRSTOPTIONBUTTON; e <= LASTOPTIONBUTTON && e <= form.dialog(di_ingamedialog).count; ++e)
      form.setenabled(di_ingamedialog, e, 1);
  if (di_ipanel < 1) return;
  // Everything is hidden first and the loop below brings back the focus buttons; in the other
  // order they would vanish again.
  for (int32_t e = 1; e <= form.dialog(di_ipanel).count; ++e) form.setvisiblenow(di_ipanel, e, 0);
  form.setdialogvisible(di_ipanel, 1);
  const bool seatbuttons = controller::gameunit(controller::currentgame()).panels.seatbutton != nullptr;
  for (int32_t i = 1; i <= controller::FOCUSBUTTONS; ++i) {
    const int32_t e = cardtable::handslotelems[i];
    if (!ipanelelement(form, e)) continue;
    // Without a seatbutton function every focus button shows. With one, only the first MAXSEATS
    // and the stock button do.
    const bool shown = !seatbuttons || i == controller::STOCKBUTTON || i <= cardtable::MAXSEATS;
    form.setvisiblenow(di_ipanel, e, shown ? 1 : 0);
  }
}

} // namespace

// Must run after the dialogs are built, because the press handler is registered under the value
// di_ipanel has at this moment.
void connectgamecontrols(Tglapp& form) {
  controller::TControllerHost& h = controller::host();
  Tglapp* f = &form;
  h.widescreen = [] { return cardtable::iswidescreen(); };
  h.keyboardfocus = [f] { return f->keyboardmode != 0; };
  h.relayoutall = [f] { f->relayoutall(); };
  h.placepanelbutton = [f](const controller::TPanelButton& b, bool setwidth) { placepanelbutton(*f, b, setwidth); };
  h.placesuitbuttons = [f](const controller::TSuitButtons& s) { placesuitbuttons(*f, s); };
  h.showfocusbuttons = [f](const controller::TFocusButtons& b) { showfocusbuttons(*f, b); };
  h.showinfomarks = [f](const controller::TInfoMarks& m) { showinfomarks(*f, m); };
  h.talonhighlight = [f](bool shown) { showmark(*f, i_stockfocusbutton, shown); };
  h.playable = [](int32_t slot) {
    // The slot is checked against the hand of seat 1 before it indexes the cards, so slot 0 or one
    // past the last card answers false.
    return slot >= 1 && slot <= cardtable::spieler[1].anz && cardtable::canplaycard(cardtable::spieler[1].k[slot]);
  };
  h.preparepanels = [f] { preparepanels(*f); };
  h.setupcontrols = [f](bool) {
    if (ipanelelement(*f, i_ipanelseparator)) f->setvisiblenow(di_ipanel, i_ipanelseparator, 0);
  };
  // An answer after which the game asks on at once keeps the dialog on screen.
  h.keepingamedialog = [f] {
    // Only the visible flag is set, without going through opendialog.
    if (di_ingamedialog >= 1) f->dialog(di_ingamedialog).visible = 1;
  };
  h.markturnstart = [f] { f->markturnstart(); };
  h.resetturntick = [f] { f->turnstarttick = 0; }; // every action ends the turn the mark was set for
  // With the keyboard a focus button of "#ipanel" pressed is the press on the card it stands for.
  registerdialoghandler(di_ipanel, [](Tglapp& form, int32_t) {
    if (!form.keyboardmode || framework::gamemode == 0) return;
    // The element number is ignored: the cursor's place decides which card is meant. Subtracting
    // the form's corner makes it relative to the form, so x 500 with the form at 100 becomes 400.
    const platform::TPoint p = platform::cursorpos();
    tablepress(form, p.x - form.left(), p.y - form.top(), false);
  });
  h.logmessage = [f](const std::string& text) { f->logmessage(text); };
}

} // namespace shell
