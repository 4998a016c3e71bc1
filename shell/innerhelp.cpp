#include "shell/innerhelp.h"

#include <algorithm>

#include "controller/central.h"
#include "controller/host.h"
#include "framework/tessera.h"
#include "shell/dialogids.h"
#include "shell/tablepanels.h"

namespace shell {

THintHost hinthost;

namespace {

constexpr int32_t PANELWIDTH = 65, CRLINE = 70;
constexpr int32_t HINTTEXT = 1;
constexpr int32_t LASTCARDCODE = 56, LASTCARDCHAPTER = 100;
constexpr size_t BLACKJACKLINE = 80;
constexpr char CR = '\r';

} // namespace

int32_t helplinecount(const std::string& text, int32_t width) {
  int32_t count = 0;
  std::string rest = text;
  for (size_t p = rest.find(CR); p != std::string::npos; p = rest.find(CR)) {
    count += int32_t(p + 1) / CRLINE + 1;
    rest.erase(0, p + 1);
  }
  return count + int32_t(rest.size()) / std::max(width - 3, 1);
}

int32_t helppanelheight(int32_t lines) {
  static const int32_t heights[] = {77, 100, 130, 160, 190, 220, 250, 290, 330, 370, 410};
  return heights[std::clamp(lines, 0, int32_t(std::size(heights)) - 1)];
}

std::string hinttext(cardtable::TGameType game, const cardtable::TPrompt& bl) {
  std::string text = hinthost.chapter(bl.promptcode);
  // Mau Mau's note goes in before the hint's closing characters; without a hint there is nothing to add to.
  if (game == cardtable::gtMaumau && !text.empty()) {
    std::string extra;
    if (bl.optionsshown && bl.optioncount >= 1 && bl.optioncount <= 8 && bl.optioncodes[bl.optioncount] == LASTCARDCODE)
      extra = hinthost.chapter(LASTCARDCHAPTER);
    if (!extra.empty()) extra.erase(0, 1);
    text.insert(text.size() < 2 ? 0 : text.size() - 2, " " + extra);
  }
  if (game == cardtable::gtBlackjack && text.size() > BLACKJACKLINE) text.insert(0, 1, CR);
  return text;
}

void showinnerhelp(framework::TTSRApplication& form) {
  if (!cg || di_helppanel <= 0) return;
  const std::string text = hinttext(controller::currentgame(), cg->gs.bl);
  form.dialog(di_helppanel).height = static_cast<int16_t>(helppanelheight(helplinecount(text, PANELWIDTH)));
  form.settext(di_helppanel, HINTTEXT, 0, text);
  if (text.empty() || text == "0") return;
  form.setdialogvisible(di_helppanel, 1);
  if (di_toolbar > 0) form.setvisible(di_toolbar, TB_HELP, 0);
}

void connectinnerhelp(framework::TTSRApplication& form) {
  framework::TTSRApplication* f = &form;
  controller::host().hintchapter = [](int32_t code) { return hinthost.chapter(code); };
  controller::host().showhint = [f](controller::THintDisplay how) {
    if (di_helppanel <= 0) return;
    if (how == controller::THintDisplay::shown) {
      showinnerhelp(*f);
      return;
    }
    if (how == controller::THintDisplay::none) f->settext(di_helppanel, HINTTEXT, 0, "");
    f->hidedialog(di_helppanel);
    if (di_toolbar > 0) f->setvisible(di_toolbar, TB_HELP, how == controller::THintDisplay::offered ? 1 : 0);
  };
}

} // namespace shell
