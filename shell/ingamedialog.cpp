#include "shell/ingamedialog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string>

#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "controller/promptcatalogue.h"
#include "controller/prompts.h"
#include "framework/achtung.h"
#include "shell/dialogbuild.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "framework/tessera.h"
#include "platform/sysutils.h"
#include "shell/testhooks.h"
#include "shell/unit1.h"

namespace shell {

using namespace controller;

namespace {

constexpr int16_t DIALOGY = 560, GINDIALOGY = 530, ARROWY = 10, INFOABOVE = -35, INFOBELOW = 41;
// The dialog is at least this wide; a wider row widens it, so that every button stands inside it.
// The row formula places the buttons round the row's middle; the dialog's elements count from its
// left edge, so they stand half the dialog's design width to the right.
constexpr int32_t ROWDESIGNWIDTH = 400;
constexpr float CAPTIONSCALEMAX = 1.22f, CAPTIONSCALEMIN = 0.7f, CAPTIONSCALESTEP = 0.03f;
// A caption keeps this far (overlay units) from its button's sides; the row this far from the window's.
constexpr float CAPTIONPAD = 8, ROWEDGE = 6;
constexpr double OVERLAYMIDDLE = 400; // where the layout centres the dialog
constexpr uint8_t TEXTBUTTONKIND = 0;
// The raise button of Poker's row of four and the one button of the bet prompt.
constexpr int32_t POKERRAISEBUTTON = 9, BETBUTTON = 1;

TGameType runninggame() { return cg ? TGameType(cg->gametype) : gtNone; }

// A game that places the dialog and its arrows itself keeps them; every other gets the built
// geometry back.
void resetgeometry(framework::TTSRApplication& form) {
  framework::TTSRDialog& dlg = form.dialog(di_ingamedialog);
  dlg.y = DIALOGY, dlg.width = 0, dlg.height = 0;
  for (int32_t e = 1; e <= dlg.count; ++e)
    if (dlg.el(e).y == ARROWY) dlg.el(e).y = 0;
}

// The design widths the row's captions need at scale ts in this window.
std::vector<int32_t> captionneeds(framework::TTSRApplication& form, const std::vector<TRowButton>& row, float ts) {
  const double scale = form.layoutscale(di_ingamedialog);
  std::vector<int32_t> needs;
  for (const TRowButton& b : row)
    needs.push_back(int32_t(std::ceil(form.buttonroom(form.gettext(di_ingamedialog, b.element), ts, CAPTIONPAD) / scale)));
  return needs;
}

// The row's left and right ends in design units from the dialog's middle.
struct TRowSpan {
  double left = 0, right = 0;
};
TRowSpan rowspan(const std::vector<TButtonPlace>& places) {
  if (places.empty()) return {};
  return {double(places.front().designx), double(places.back().designx + places.back().width)};
}

bool rowinview(framework::TTSRApplication& form, const std::vector<TButtonPlace>& places) {
  const framework::TTSRApplication::TOverlaySpan view = form.overlayspan();
  const double scale = form.layoutscale(di_ingamedialog);
  const TRowSpan span = rowspan(places);
  return OVERLAYMIDDLE + span.left * scale >= view.left + ROWEDGE &&
         OVERLAYMIDDLE + span.right * scale <= view.right - ROWEDGE;
}

// Every caption of the row reads at one size: the largest at which each fits its button and the
// row, its buttons widened for their captions, fits the window. Answers the dialog's design width.
int32_t placerow(framework::TTSRApplication& form, const std::vector<TRowButton>& row) {
  const TGameUnit& unit = gameunit(runninggame());
  const bool waiting = unit.prompts.value(TPromptFact::canastawaiting, 0) > 0;
  float ts = CAPTIONSCALEMAX;
  std::vector<TButtonPlace> places;
  for (;;) {
    places = layoutrow(unit.panels.buttonrow, captionneeds(form, row, ts), form.aspectfactor(), waiting);
    if (ts <= CAPTIONSCALEMIN || rowinview(form, places)) break;
    ts = std::max(ts - CAPTIONSCALESTEP, CAPTIONSCALEMIN);
  }
  const TRowSpan span = rowspan(places);
  const int32_t width = std::max(ROWDESIGNWIDTH, int32_t(std::ceil(2 * std::max(-span.left, span.right))));
  for (size_t i = 0; i < row.size() && i < places.size(); ++i) {
    framework::TTSRElement& el = form.element(di_ingamedialog, row[i].element);
    el.basex = places[i].designx + width / 2, el.x = int16_t(places[i].x + width / 2);
    el.basewidth = el.width = places[i].width;
    el.textscale = ts;
  }
  return width;
}

// The info line stands centred on the row (on the row's place when it has no buttons).
void centreinfoline(framework::TTSRApplication& form, const std::vector<TRowButton>& row) {
  const int32_t d = di_ingamedialog;
  const framework::TTSRDialog& dlg = form.dialog(d);
  double middle = dlg.width / 2.0 + gameunit(runninggame()).panels.buttonrow.offset * form.layoutscale(d);
  if (!row.empty()) {
    const framework::TTSRElement& first = form.element(d, row.front().element);
    const framework::TTSRElement& last = form.element(d, row.back().element);
    middle = (first.x + last.x + last.width) / 2.0;
  }
  framework::TTSRElement& info = form.element(d, INFOLINE);
  info.x = int16_t(platform::pround(middle)); // a one-line label's text stands on its x
  info.basex = platform::pround(info.x / form.layoutscale(d)); // a later layout pass keeps it there
}

// A game may stand the dialog above its hand, with the info line above or below the buttons.
void placeabovehand(framework::TTSRApplication& form, const cardtable::TPrompt& bl) {
  const TDialogRules& rules = gameunit(runninggame()).dialog;
  if (!rules.infobelow && rules.top == 0) return;
  const bool below = rules.infobelow && rules.infobelow(bl);
  form.dialog(di_ingamedialog).y = rules.top != 0 ? rules.top : below ? GINDIALOGY : DIALOGY;
  form.element(di_ingamedialog, INFOLINE).y = below ? INFOBELOW : INFOABOVE;
}

// The dialog takes the row's design width and stands where the game wants it; the info line stands
// centred on the row, also when no prompt with buttons came before it.
void placeinfoline(framework::TTSRApplication& form, const cardtable::TPrompt& bl, const std::vector<TRowButton>& row,
                   int32_t width) {
  placeabovehand(form, bl);
  form.dialog(di_ingamedialog).basewidth = width;
  form.relayout(0, di_ingamedialog, 0);
  centreinfoline(form, row);
}

// An option's caption marked "!" is centred in its button: the framework centres a caption without
// the mark (with it, it would start where an icon stands).
std::string buttoncaption(const std::string& option) {
  return !option.empty() && option[0] == '!' ? option.substr(1) : option;
}

void showrow(framework::TTSRApplication& form, const cardtable::TPrompt& bl, const std::vector<TRowButton>& row) {
  const int32_t d = di_ingamedialog;
  for (int32_t e = 1; e <= form.dialog(d).count; ++e) form.setvisible(d, e, 0);
  for (const TRowButton& b : row) {
    form.settext(d, b.element, 0, buttoncaption(bl.optiontexts[b.option].str()));
    form.setvisible(d, b.element, 1);
    form.setenabled(d, b.element, 1);
  }
  if (bl.optiontexts[0].len > 0) {
    form.settext(d, INFOLINE, 0, bl.optiontexts[0].str());
    form.setvisible(d, INFOLINE, 1);
    form.setenabled(d, INFOLINE, 1);
  }
}

// Poker's raise arrows stand in a row over the right end of the raise button, clear of the buttons
// beside it: one big blind up and down, then ten; each is enabled while its step stays within what
// the seat may raise.
void placeraisearrows(framework::TTSRApplication& form) {
  const TGameUnit& unit = gameunit(runninggame());
  if (unit.dialog.arrows != daRaise) return;
  const int32_t d = di_ingamedialog;
  const framework::TTSRElement& raise = form.element(d, POKERRAISEBUTTON);
  const double scale = form.layoutscale(d);
  constexpr int32_t STEP = 20, ROWY = -21, ARROWS = ARROWLAST - ARROWFIRST + 1;
  constexpr std::array<int32_t, ARROWS> ORDER = {1, 0, 3, 2}; // from the left: down, up, far down, far up
  for (int32_t which = 0; which < ARROWS; ++which) {
    const int32_t state = raise.visible ? unit.prompts.value(TPromptFact::pokerarrow, which) : 0;
    framework::TTSRElement& a = form.element(d, ARROWFIRST + which);
    a.basex = raise.basex + raise.basewidth - STEP * (ARROWS - ORDER[size_t(which)]);
    a.x = int16_t(platform::pround(a.basex * scale));
    a.y = int16_t(ROWY);
    form.setvisible(d, ARROWFIRST + which, state > 0 ? 1 : 0);
    form.setenabled(d, ARROWFIRST + which, state > 1 ? 1 : 0);
  }
}

// The arrows change the bet (Blackjack) or the raise (Poker); the button that confirms it shows
// the new amount.
void betarrow(framework::TTSRApplication& form, int32_t which) {
  const TGameUnit& unit = gameunit(runninggame());
  if (unit.dialog.arrows == daNone) return;
  const TPromptFacts& facts = unit.prompts;
  facts.arrow(which);
  if (unit.dialog.arrows == daRaise) {
    const std::string money = facts.text(TPromptText::money, facts.value(TPromptFact::pokerraise, 0));
    form.settext(di_ingamedialog, POKERRAISEBUTTON, 0, facts.text(TPromptText::pokeraction, 0) + " " + money);
    placeraisearrows(form);
  } else {
    const auto& text = host().fragment;
    const std::string money = facts.text(TPromptText::money, facts.value(TPromptFact::bjbet, 0));
    form.settext(di_ingamedialog, BETBUTTON, 0, text("f_dialog_bet") + money + text("f_dialog_setzen"));
  }
}

} // namespace

void showingamedialog(framework::TTSRApplication& form, const cardtable::TPrompt& bl, bool nodialog, bool refresh) {
  if (di_ingamedialog == 0) return;
  if (!gameunit(runninggame()).dialog.ownplace) resetgeometry(form);
  if (!refresh) cardtable::aStatus = 1; // the local player is asked
  if (bl.optionsshown) {
    const auto row = promptrow(bl.optioncount);
    if (!refresh) showrow(form, bl, row);
    // Every row is placed again on a refresh: the window's shape changes what its captions need.
    placeinfoline(form, bl, row, placerow(form, row));
    if (!refresh && !isbetprompt(bl.promptcode))
      for (int32_t e = ARROWFIRST; e <= ARROWLAST; ++e) form.setvisible(di_ingamedialog, e, 0);
    else if (isbetprompt(bl.promptcode))
      placeraisearrows(form);
  } else if (!refresh) {
    // A prompt answered on the table (a card, a stack) shows no buttons, at most its info line,
    // which stands where it stands over a row: also when no prompt with buttons came before it.
    showrow(form, bl, {});
    placeinfoline(form, bl, {}, ROWDESIGNWIDTH);
  }
  if (!nodialog && !refresh) form.showdialog(di_ingamedialog);
  if (!refresh) testlogprompt(form, bl);
}

void ingamedialogclick(framework::TTSRApplication& form, int32_t element) {
  if (!cg) return;
  const uint8_t kind = form.element(di_ingamedialog, element).kind;
  if (kind != TEXTBUTTONKIND && kind != IMAGEBUTTON) return;
  if (element >= ARROWFIRST && element <= ARROWLAST) {
    betarrow(form, element - ARROWFIRST);
    return;
  }
  const int32_t i = elementoption(element);
  if (i < 1 || i > MAXOPTIONS) {
    framework::achtung("Error in di_dialog input: i=" + std::to_string(i));
    return;
  }
  const int16_t value = cg->gs.bl.optioncodes[i];
  form.hidedialog(di_ingamedialog);
  const TGameUnit& unit = gameunit(runninggame());
  int32_t res_i = 0;
  if (unit.dialog.choicevalue == cvRaise) res_i = unit.prompts.value(TPromptFact::pokerraise, 0);
  else if (unit.dialog.choicevalue == cvOptionIndex) res_i = i;
  cg->input(akChoice, res_i, value);
}

void connectingamedialog(framework::TTSRApplication& form) {
  registerdialoghandler(di_ingamedialog, [](Tglapp& f, int32_t element) { ingamedialogclick(f, element); });
  form.onelemententer = [](int32_t dialog, int32_t element) {
    if (!cg || dialog != di_ingamedialog || dialog == 0) return;
    const auto preview = gameunit(runninggame()).dialog.preview;
    const cardtable::TPrompt& bl = cg->gs.bl;
    if (!preview || !bl.optionsshown) return;
    for (const TRowButton& b : promptrow(bl.optioncount))
      if (b.element == element && b.option >= 1 && b.option <= std::min(bl.optioncount, 8))
        preview(bl.promptcode, bl.optioncodes[b.option]);
  };
  framework::TTSRApplication* at = &form;
  host().showingamedialog = [at](const cardtable::TPrompt& bl, bool nodialog, bool refresh) {
    showingamedialog(*at, bl, nodialog, refresh);
  };
  host().hideingamedialog = [at] { at->hidedialog(di_ingamedialog); };
  host().enablepromptoption = [at](int32_t code, bool enabled) {
    if (!cg || di_ingamedialog == 0) return;
    const cardtable::TPrompt& bl = cg->gs.bl;
    for (const TRowButton& b : promptrow(bl.optioncount))
      if (b.option >= 1 && b.option <= bl.optioncount && bl.optioncodes[b.option] == code)
        at->setenabled(di_ingamedialog, b.element, enabled ? 1 : 0);
    testlog("option " + std::to_string(code) + " " + (enabled ? "1" : "0"));
  };
  host().promptinfo = [at](const std::string& text, bool enabled) {
    if (di_ingamedialog == 0) return;
    at->settext(di_ingamedialog, INFOLINE, 0, text);
    at->setvisible(di_ingamedialog, INFOLINE, text.empty() ? 0 : 1);
    at->setenabled(di_ingamedialog, INFOLINE, enabled ? 1 : 0);
    // Where the row and the line stand may follow whether the line shows (Gin Rummy before the knock).
    if (cg && cg->gs.bl.optionsshown) showingamedialog(*at, cg->gs.bl, false, true);
  };
  cardtable::tablehost.handfocus = [at] {
    if (!at->focusshown || at->focusdialog <= 0) return false;
    if (at->focusdialog == di_ingamedialog) return true;
    const auto& slots = cardtable::handslotelems;
    return at->focusdialog == di_ipanel && at->focuselement > 0 &&
           std::find(std::begin(slots), std::end(slots), at->focuselement) != std::end(slots);
  };
}

} // namespace shell
