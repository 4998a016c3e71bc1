/*
 * Fetches the hint for the open prompt, sizes the help panel to it and switches between that panel
 * and the toolbar button that offers it. The text comes through hinthost, which
 * createhelpcontainers points at ihc and freehelpcontainers sets back to its empty default.
 * hinttext builds the final string, helplinecount and helppanelheight turn it into a height, and
 * showinnerhelp puts both on the form. The hooks and the containers keep a pointer to the form, so
 * it has to outlive them.
 */
#include "shell/innerhelp.h"

#include <algorithm>
#include <set>

#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/helpcontainer.h"
#include "controller/host.h"
#include "framework/tessera.h"
#include "platform/files.h"
#include "shell/cardtextures.h"
#include "shell/dialogids.h"
#include "shell/entry.h"
#include "shell/gamenames.h"
#include "shell/tablepanels.h"

namespace shell {

THintHost hinthost;

namespace {

constexpr int32_t PANELWIDTH = 65, CRLINE = 70;
constexpr int32_t HINTTEXT = 1;
constexpr char CR = '\r';

// One line per fault and run: the hints are loaded again at every deal.
void loghelpfault(const std::string& line) {
  static std::set<std::string> written;
  if (written.insert(line).second) platform::appendtofile(appdatadir() + "/errors.txt", line + "\r\n");
}

// The player hears of a damaged topic once a run, and the program goes on without it.
void tellhelpfault(framework::TTSRApplication& form, const std::string& path) {
  static std::set<std::string> told;
  if (told.insert(path).second)
    form.msgbox(form.getfragment("f_hilfedefekt", path), form.getfragment("f_helpcaption"), 0, "", 0, 0);
}

std::string ihcchapter(int32_t number) {
  if (!controller::ihc || number == 0) return std::string();
  // A chapter that comes back with number 0 counts as not found and gives an empty hint.
  const controller::THelpChapter c = controller::ihc->getchapter(number);
  return c.number == 0 ? std::string() : c.text;
}

} // namespace

// The return itself counts toward its line, so 69 characters and a return give 70 / 70 + 1 = 2.
// The rest adds only its full lines: at width 65, 20 characters with a return and then 130 more
// give 1 + 130 / 62 = 3.
int32_t helplinecount(const std::string& text, int32_t width) {
  int32_t count = 0;
  std::string rest = text;
  for (size_t p = rest.find(CR); p != std::string::npos; p = rest.find(CR)) {
    count += int32_t(p + 1) / CRLINE + 1;
    rest.erase(0, p + 1);
  }
  // The lower bound of 1 keeps the division defined for a width of 3 or less.
  return count + int32_t(rest.size()) / std::max(width - 3, 1);
}

int32_t helppanelheight(int32_t lines) {
  static const int32_t heights[] = {77, 100, 130, 160, 190, 220, 250, 290, 330, 370, 410};
  // Counts past the table take its last height: 3 lines give 160, 12 lines give 410.
  return heights[std::clamp(lines, 0, int32_t(std::size(heights)) - 1)];
}

std::string hinttext(cardtable::TGameType game, const cardtable::TPrompt& bl) {
  std::string text = hinthost.chapter(bl.promptcode);
  const controller::TTextRules& rules = controller::gameunit(game).views.texts;
  // The game's note goes in before the hint's closing characters; without a hint there is nothing
  // to add to.
  if (rules.hintnote && !text.empty()) {
    const int32_t chapter = rules.hintnote(bl);
    std::string extra = chapter > 0 ? hinthost.chapter(chapter) : std::string();
    if (!extra.empty()) extra.erase(0, 1);
    // The note joins the hint's last line: its own line end would leave an empty line below.
    while (!extra.empty() && (extra.back() == CR || extra.back() == '\n')) extra.pop_back();
    // A hint of fewer than two characters takes the note at its front, since the unsigned size() -
    // 2 would wrap round.
    text.insert(text.size() < 2 ? 0 : text.size() - 2, " " + extra);
  }
  // The length is measured with the note already in. The leading return counts as one line in
  // helplinecount, so the panel's height allows for it.
  if (rules.hintbreak > 0 && text.size() > rules.hintbreak) text.insert(0, 1, CR);
  return text;
}

void showinnerhelp(framework::TTSRApplication& form) {
  if (!cg || di_helppanel <= 0) return;
  const std::string text = hinttext(controller::currentgame(), cg->gs.bl);
  // Height and text are written before the test below, so with an empty hint or "0" it is the
  // visibility of panel and button that stays as it was.
  form.dialog(di_helppanel).height = static_cast<int16_t>(helppanelheight(helplinecount(text, PANELWIDTH)));
  form.settext(di_helppanel, HINTTEXT, 0, text);
  if (text.empty() || text == "0") return;
  form.setdialogvisible(di_helppanel, 1);
  if (di_toolbar > 0) form.setvisible(di_toolbar, TB_HELP, 0);
}

void hideinnerhelp(framework::TTSRApplication& form) {
  if (di_helppanel > 0) form.hidedialog(di_helppanel);
  if (di_toolbar > 0) form.setvisible(di_toolbar, TB_HELP, 0);
}

void connectinnerhelp(framework::TTSRApplication& form) {
  framework::TTSRApplication* f = &form;
  controller::host().hintchapter = [](int32_t code) { return hinthost.chapter(code); };
  controller::host().gamecode = [](uint8_t g) { return g < GAMETYPES ? gamecodes[g] : std::string(); };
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

void createhelpcontainers(framework::TTSRApplication& form) {
  framework::TTSRApplication* f = &form;
  const controller::THelpSource source{installdir() + "/data/help",
                                       [](const std::string& field) { return filtertext(field); }, loghelpfault,
                                       [f](const std::string& path) { tellhelpfault(*f, path); }};
  // A container that already exists is kept, together with the source and form it was made with.
  if (!controller::hc) controller::hc = new controller::THelpContainer(source);
  if (!controller::ihc) controller::ihc = new controller::THelpContainer(source);
  hinthost.chapter = ihcchapter;
}

void freehelpcontainers() {
  // The host goes back to its default first, so no hint call reaches a container being deleted.
  // The null pointers let createhelpcontainers make new ones later.
  hinthost = THintHost{};
  delete controller::hc;
  controller::hc = nullptr;
  delete controller::ihc;
  controller::ihc = nullptr;
}

void reloadhints(framework::TTSRApplication& form) {
  if (!controller::ihc || controller::ihc->topic.empty()) return;
  // Only the hints are read again here; hc is left as it is.
  controller::ihc->reload();
  if (di_helppanel > 0 && form.dialog(di_helppanel).visible) showinnerhelp(form);
}

} // namespace shell
