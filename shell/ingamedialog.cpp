#include "shell/ingamedialog.h"

#include <algorithm>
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
#include "shell/testhooks.h"
#include "shell/unit1.h"

namespace shell {

using namespace controller;

namespace {

constexpr int16_t DIALOGY = 560, GINDIALOGY = 530, ARROWY = 10, INFOABOVE = -35, INFOBELOW = 41;
constexpr int32_t ROWDESIGNWIDTH = 400;
// The row formula places the buttons round the row's middle; the dialog's elements count from its
// left edge, so they stand half the design width to the right.
constexpr int32_t ROWMIDDLE = ROWDESIGNWIDTH / 2;
constexpr int32_t INFOLINEX = -23; // where the info line was built
constexpr int32_t FITMODE = 1;
constexpr float CAPTIONSCALEMAX = 1.22f, CAPTIONSCALEMIN = 0.7f; // a caption shrinks to fit its button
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

void placerow(framework::TTSRApplication& form, const std::vector<TRowButton>& row) {
  const bool waiting = gameunit(runninggame()).prompts.value(TPromptFact::canastawaiting, 0) > 0;
  const auto places = layoutrow(gameunit(runninggame()).panels.buttonrow, int32_t(row.size()), form.aspectfactor(), waiting);
  for (size_t i = 0; i < row.size() && i < places.size(); ++i) {
    framework::TTSRElement& el = form.element(di_ingamedialog, row[i].element);
    el.basex = places[i].designx + ROWMIDDLE, el.x = int16_t(places[i].x + ROWMIDDLE);
    el.basewidth = el.width = places[i].width;
    form.fittext(di_ingamedialog, row[i].element, FITMODE, CAPTIONSCALEMAX, CAPTIONSCALEMIN);
  }
}

// A game may stand the dialog above its hand, with the info line above or below the buttons.
void placeabovehand(framework::TTSRApplication& form, const cardtable::TPrompt& bl) {
  const auto infobelow = gameunit(runninggame()).dialog.infobelow;
  if (!infobelow) return;
  const bool below = infobelow(bl);
  form.dialog(di_ingamedialog).y = below ? GINDIALOGY : DIALOGY;
  form.element(di_ingamedialog, INFOLINE).y = below ? INFOBELOW : INFOABOVE;
}

void placeinfoline(framework::TTSRApplication& form, const cardtable::TPrompt& bl) {
  form.element(di_ingamedialog, INFOLINE).basex = INFOLINEX + ROWMIDDLE;
  placeabovehand(form, bl);
  form.dialog(di_ingamedialog).basewidth = ROWDESIGNWIDTH;
  form.relayout(0, di_ingamedialog, 0);
}

void showrow(framework::TTSRApplication& form, const cardtable::TPrompt& bl, const std::vector<TRowButton>& row) {
  const int32_t d = di_ingamedialog;
  for (int32_t e = 1; e <= form.dialog(d).count; ++e) form.setvisible(d, e, 0);
  for (const TRowButton& b : row) {
    form.settext(d, b.element, 0, bl.optiontexts[b.option].str());
    form.setvisible(d, b.element, 1);
    form.setenabled(d, b.element, 1);
  }
  if (bl.optiontexts[0].len > 0) {
    form.settext(d, INFOLINE, 0, bl.optiontexts[0].str());
    form.setvisible(d, INFOLINE, 1);
    form.setenabled(d, INFOLINE, 1);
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
    form.settext(di_ingamedialog, POKERRAISEBUTTON, 0, "!" + facts.text(TPromptText::pokeraction, 0) + " " + money);
  } else {
    const auto& text = host().fragment;
    const std::string money = facts.text(TPromptText::money, facts.value(TPromptFact::bjbet, 0));
    form.settext(di_ingamedialog, BETBUTTON, 0, "!" + text("f_dialog_bet") + money + text("f_dialog_setzen"));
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
    if (!refresh || row.size() == 3) placerow(form, row);
    placeinfoline(form, bl);
    if (!refresh && !isbetprompt(bl.promptcode))
      for (int32_t e = ARROWFIRST; e <= ARROWLAST; ++e) form.setvisible(di_ingamedialog, e, 0);
  } else if (!refresh) {
    // A prompt answered on the table (a card, a stack) shows no buttons, at most its info line,
    // which stands where it stands over a row: also when no prompt with buttons came before it.
    showrow(form, bl, {});
    placeinfoline(form, bl);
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
