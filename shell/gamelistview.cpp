/*
 * Shows the result of a finished game and leads on from it. The controller calls showgameend,
 * showgamelist fills the dialog from cg->gameendview and opens it, and a press on its button
 * reaches gamelistbutton, which either continues the match or runs endmatch. Lists and labels are
 * found by kind and creation order, so the order in which the dialog is built matters here. The
 * shared state is the central object cg, which must exist when the list is shown.
 */
#include "shell/gamelistview.h"

#include <algorithm>
#include <vector>

#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "controller/matchresult.h"
#include "controller/tutorial.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/innerhelp.h"
#include "shell/testhooks.h"
#include "shell/unit1.h"

namespace shell {

using namespace framework;
using namespace controller;

namespace {

constexpr int32_t LISTBUTTON = 2;
constexpr int32_t MAXCAPTION = 26; // a button caption's field
constexpr int32_t APPLAUSEHIGHSCORE = 18;
constexpr int32_t RESULTLAYOUT = -78; // the result box's layout code
constexpr int32_t FITMODE = 1;
constexpr float MESSAGESCALEMIN = 0.6f;

// The dialog's elements of one kind, in creation order.
std::vector<int32_t> elementsof(Tglapp& form, uint8_t kind) {
  // showgamelist depends on this order: the first list is the upper one, the last label is the
  // heading and the label before it the message.
  std::vector<int32_t> found;
  for (int32_t e = 1; e <= form.dialog(di_spielliste).count; ++e)
    if (form.element(di_spielliste, e).kind == kind) found.push_back(e);
  return found;
}

void filllist(Tglapp& form, int32_t e, int32_t columns, const std::vector<std::string>& cells) {
  form.clearlist(di_spielliste, e, 1);
  form.element(di_spielliste, e).columns = int16_t(columns);
  // addstring is given only an element, so the dialog it writes to has to be chosen first. The
  // cells are one flat sequence that the column count divides into rows.
  form.setcreatein(di_spielliste);
  for (const std::string& c : cells) form.addstring(e, c, 0);
}

// The upper list scrolled so that the newest game shows.
void scrolltoend(Tglapp& form, int32_t e) {
  TTSRElement& el = form.element(di_spielliste, e);
  // A column count of 0 is taken as 1 to avoid dividing by zero. With 45 cells in 5 columns there
  // are 9 rows; a height of 100 shows 5 of them, so TopIndex becomes 4. When all rows fit it is 0.
  const int32_t rows = el.stringcount / std::max<int16_t>(el.columns, 1);
  const int32_t visible = std::max(1, el.height / 20);
  el.TopIndex = int16_t(rows > visible ? rows - visible : 0);
}

std::vector<std::string> seatnames(int32_t seats) {
  // The empty first entry lets names be indexed by seat, which counts from 1.
  std::vector<std::string> names{""};
  for (int32_t p = 1; p <= seats; ++p) names.push_back(controller::host().playername(p));
  return names;
}

void endmatch(Tglapp& form) {
  const int32_t seats = std::clamp(cardtable::anzspieler, 1, MAXSEATS);
  const TPointsStyle style = cg->pointsstyle();
  const auto fragment = [&form](const std::string& key, const std::string& arg) { return form.getfragment(key, arg); };
  form.closedialog(di_spielliste);
  // A game may supply its own result text; otherwise the text is built from the score sheet and
  // the seat names.
  const auto own = gameunit(cg->gametype).results.matchtext;
  form.msgbox(own ? own() : matchresulttext(cg->gs.sheet, seats, style, seatnames(seats), fragment),
              form.getfragment("f_dialog_spielergebnis"), 0, "!" + form.getfragment("f_dialog_weiter"), RESULTLAYOUT, 0);
  const std::string congratulation = gameunit(cg->gametype).highscore();
  // An empty text means there is nothing to congratulate on, so both the sound and the second box
  // are left out.
  if (!congratulation.empty()) {
    if (soundcontainer) soundcontainer->effect(APPLAUSEHIGHSCORE, 0, 0);
    form.msgbox(congratulation, form.getfragment("f_dialog_glückwunsch"), 0, "", 0, 0);
  }
  cg->listbutton = TListButton::none;
  cg->setgamemode(0);
  hideinnerhelp(form);
  // Some games keep their seat markers after the match, which their results entry says.
  if (!gameunit(cg->gametype).results.keepsseatmarkers) controller::hideseatmarkers();
  form.opendialog(di_mainmenu);
}

// The list's text lines are drawn centred on their x: it is kept at the dialog's middle, in the
// unscaled layout as well so that a relayout for another window shape keeps it there.
void centreline(Tglapp& form, int32_t label) {
  const TTSRDialog& dl = form.dialog(di_spielliste);
  TTSRElement& el = form.element(di_spielliste, label);
  // A dialog of width 600 puts x at 300. Without a base width the present width stands in for it.
  el.basex = (dl.basewidth > 0 ? dl.basewidth : dl.width) / 2;
  el.x = int16_t(dl.width / 2);
}

// The deal's result comes in lines (the winner, then each seat's rest); the list shows them on one
// line, shrunk to fit the dialog.
void showmessageline(Tglapp& form, int32_t label, std::string text) {
  // The line breaks become spaces, so "A\rB" is shown as "A B".
  std::replace(text.begin(), text.end(), '\r', ' ');
  form.settext(di_spielliste, label, 0, "!" + text);
  framework::TTSRElement& el = form.element(di_spielliste, label);
  if (el.basewidth > 0) form.fittext(di_spielliste, label, FITMODE, el.textscale, MESSAGESCALEMIN);
}

// A second heading line stands below the first: the button moves down to make room.
std::string headinglines(const TGameEndView& v) { return v.heading2.empty() ? v.heading : v.heading + "\r" + v.heading2; }

void placelistbutton(Tglapp& form, bool secondline) {
  constexpr int16_t ROOM = 45; // the dialog's bottom holds the lowered button
  static int16_t built = 0;    // where the dialog's build put it
  TTSRElement& button = form.element(di_spielliste, LISTBUTTON);
  // The place is remembered before the first move, and each call starts from it, so repeated calls
  // do not add up: a button built at 400 goes to 445 with a second line and back to 400 without.
  if (built == 0) built = button.y;
  button.y = secondline ? int16_t(built + ROOM) : built;
}

} // namespace

void showgamelist(Tglapp& form) {
  const TGameEndView& v = cg->gameendview;
  const int32_t seats = std::clamp(cardtable::anzspieler, 1, MAXSEATS);
  const std::vector<int32_t> lists = elementsof(form, ekLongList), labels = elementsof(form, ekLabel);
  if (lists.size() >= 2) {
    // The columns follow the number of seats: three seats give 5 in the upper list and 6 in the
    // lower. The cells must have been made for the same count, or the rows would shift.
    filllist(form, lists[0], seats + 2, v.cells.upper);
    filllist(form, lists[1], seats + 3, v.cells.lower);
    scrolltoend(form, lists[0]);
  }
  if (labels.size() >= 2)
    for (const int32_t label : {labels[labels.size() - 2], labels.back()}) centreline(form, label);
  if (!labels.empty()) form.settext(di_spielliste, labels.back(), 0, "!" + headinglines(v));
  placelistbutton(form, !v.heading2.empty());
  const char* caption = v.button == TListButton::matchover ? "f_dialog_ende" : "f_dialog_weiter";
  // The caption is cut to the length its field holds.
  form.settext(di_spielliste, LISTBUTTON, 0, form.getfragment(caption).substr(0, MAXCAPTION));
  if (!v.message.empty() && labels.size() >= 2) showmessageline(form, labels[labels.size() - 2], v.message);
  // The dialog opens only after its lists, texts and button are in place.
  form.opendialog(di_spielliste);
  if (testlogging()) {
    std::string line = std::string("gamelist ") + (v.button == TListButton::matchover ? "matchover" : "nextgame");
    for (int32_t p = 1; p <= seats; ++p) line += " " + std::to_string(cg->gs.sheet.totals[p]);
    testlog(line + " name " + controller::host().playername(1));
  }
}

void gamelistbutton(Tglapp& form) {
  if (!cg) return;
  // Any state other than matchover goes on with the match.
  if (cg->listbutton == TListButton::matchover) {
    endmatch(form);
    return;
  }
  form.closedialog(di_spielliste);
  cg->continuematch();
}

void connectgamelist(Tglapp& form) {
  controller::host().showgameend = [&form] { showgamelist(form); };
  controller::host().fragment = [&form](const std::string& key) { return form.getfragment(key); };
  controller::host().playername = [&form](int32_t seat) {
    // Without a running central object, or for a seat outside 1 to MAXSEATS, the name is the
    // general word with the number behind it. Either form is then shortened by the width the form
    // measures.
    const std::string name = cg && seat >= 1 && seat <= MAXSEATS ? cg->seatnames[seat].str()
                                                                  : form.getfragment("f_dialog_spieler") + std::to_string(seat);
    return shortenname(name, PLAYERNAMEWIDTH, [&form](const std::string& t) { return form.textwidth(t, false); });
  };
  registerdialoghandler(di_spielliste, [](Tglapp& f, int32_t element) {
    if (element == LISTBUTTON) gamelistbutton(f);
  });
}

// The three hooks hold a reference to the form, and a call after its end would use a dead object.
// The button's handler captures nothing and receives the form as an argument.
void disconnectgamelist() {
  const TControllerHost defaults;
  controller::host().showgameend = defaults.showgameend;
  controller::host().fragment = defaults.fragment;
  controller::host().playername = defaults.playername;
}

} // namespace shell
