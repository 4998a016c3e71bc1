/*
 * Lists, saves, loads and deletes the saves of the running game type through two dialogs, and
 * hands the controller the hooks its save code calls back. registersavecommands wires both
 * dialogs' clicks; each handler acts on one element and then lets slrefresh set the buttons again.
 * A typed name passes cleansavename before it becomes a path, while loading and deleting accept
 * only a name that cleaning leaves unchanged. The list, the buttons and the files all go by
 * currentfilecode, so saves of other game types stay out of view.
 */
#include "shell/savecommands.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "controller/central.h"
#include "controller/savegame.h"
#include "framework/dco.h"
#include "platform/files.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/panels.h"
#include "shell/entry.h"
#include "shell/gamenames.h"
#include "shell/highscoreview.h"
#include "shell/unit1.h"

namespace shell {

using framework::TTSRApplication;

namespace {

// Elements of the two dialogs, as built.
constexpr int32_t BACK = 2, LIST = 3;
// The numbers follow the order in which makespeichern adds its elements, so an element inserted
// before these shifts them.
constexpr int32_t SAVE_NAME = 8, SAVE_OK = 9, SAVE_DELETE = 10;
constexpr int32_t LOAD_OK = 7, LOAD_DELETE = 8;
constexpr int32_t MSG_DELETE = 36, MSG_DELETED = 37, MSG_NONAME = 48, MSG_TESTSAVED = 49;
constexpr int32_t FILECODELEN = 3;
constexpr int32_t TESTSEATSHIFT = 2; // the test save keeps the seat two before the one to act

// Both slashes are in the set, so a cleaned name cannot lead out of the saved-games folder.
const std::string FORBIDDEN = "\"*/:<>?\\|";

// The path has no ending yet: candeletegame adds "." and the code itself, savefiles takes the code
// separately.
std::string savepath(const std::string& name) { return savegamedir() + "/" + name; }

// The unsigned char matters: tolower is undefined for the negative values a plain char can hold.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// Strictly longer, so a file called just ".abc", with no name before its ending, does not count as
// a save.
bool endswith(const std::string& s, const std::string& tail) {
  return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// addstring takes no dialog number, so setcreatein has to name the dialog before the rows are
// added.
void filllist(TTSRApplication& form, int32_t d) {
  form.setcreatein(d);
  form.clearlist(d, LIST, 1);
  for (const std::string& name : savednames(savegamedir(), currentfilecode())) form.addstring(LIST, name, 0);
}

// Rows count from 1. The comparison is exact, upper and lower case included.
bool listed(TTSRApplication& form, int32_t d, const std::string& name) {
  for (int32_t i = 1; i <= form.element(d, LIST).stringcount; ++i)
    if (form.getstring(d, LIST, i) == name) return true;
  return false;
}

// Nothing is deleted without a yes. The list is refilled before the notice, so the deleted name is
// gone from it by then; speichern tells which of the two dialogs to refill.
void deletechosen(TTSRApplication& form, const std::string& name, bool speichern) {
  if (form.msgboxid(MSG_DELETE, name) != controller::MSG_YES || !deletegame(name)) return;
  if (speichern) showspeichern(form, true);
  else showladen(form, true);
  form.msgboxid(MSG_DELETED, name);
}

void saveclick(TTSRApplication& form) {
  const std::string name = cleansavename(form.gettext(di_speichern, SAVE_NAME));
  if (name.empty()) {
    form.msgboxid(MSG_NONAME);
    return;
  }
  form.settext(di_speichern, SAVE_NAME, 0, name);
  platform::forcedirectories(savegamedir());
  controller::savegame(*cg, savepath(name), name, false);
  showspeichern(form, false);
}

void speichernclick(TTSRApplication& form, int32_t element) {
  switch (element) {
  case BACK: form.closedialog(di_speichern); break;
  case LIST:
    // A click below the saves chooses none: the list's own heading must not become the name.
    if (const std::string chosen = form.gettext(di_speichern, LIST); listed(form, di_speichern, chosen))
      form.settext(di_speichern, SAVE_NAME, 0, chosen);
    form.element(di_speichern, LIST).TopIndex = 0;
    break;
  case SAVE_DELETE: deletechosen(form, form.gettext(di_speichern, SAVE_NAME), true); break;
  case SAVE_OK: saveclick(form); break;
  default: break;
  }
  // Any click may have changed the name or closed the dialog, so the buttons are worked out again
  // after each one.
  slrefresh(form);
}

void loadclick(TTSRApplication& form) {
  const std::string name = form.gettext(di_spielladen, LIST);
  if (!candeletegame(name)) return;
  // A failed load leaves the running game as it was, its tutorial flag and card-AI objects too.
  const uint8_t tutorialmode = cg->gs.tutorialmode;
  // Cleared before the load, so after a success it is 0 unless loadgame sets it; only a failure
  // puts the old value back.
  cg->gs.tutorialmode = 0;
  if (!controller::loadgame(*cg, savepath(name))) {
    cg->gs.tutorialmode = tutorialmode;
    return;
  }
  cg->setgamemode(1);
  controller::resumegame(*cg);
  // The table takes the window, as at the start of a game: the menus that led here step away.
  for (int32_t d : {di_spielladen, di_gamemenue, di_mainmenu}) form.hidedialog(d);
}

void ladenclick(TTSRApplication& form, int32_t element) {
  switch (element) {
  case BACK: form.closedialog(di_spielladen); break;
  case LOAD_DELETE: deletechosen(form, form.gettext(di_spielladen, LIST), false); break;
  case LOAD_OK: loadclick(form); break;
  default: break;
  }
  slrefresh(form);
}

// Saves may lack some of their files, so a missing one is passed over. The target must be gone
// beforehand: what rename does to an existing file depends on the platform.
void renameifthere(const std::string& from, const std::string& to) {
  if (platform::fileexists(from)) std::rename(from.c_str(), to.c_str());
}

} // namespace

// Without a game, type 0 supplies the code. A type outside the table gives an empty code, for
// which savednames finds nothing.
std::string currentfilecode() {
  const int32_t type = cg ? int32_t(cg->gametype) : 0;
  if (type < 0 || type >= GAMETYPES) return std::string();
  return gamefilecodes[size_t(type)].substr(0, FILECODELEN);
}

// A folder that cannot be opened gives an empty list, since the error goes to err. With code
// "abc", "Foo.abc" is listed as "Foo".
std::vector<std::string> savednames(const std::string& folder, const std::string& code) {
  std::vector<std::string> names;
  std::error_code err;
  const std::string tail = "." + code;
  for (const auto& entry : std::filesystem::directory_iterator(folder, err)) {
    const std::string file = entry.path().filename().string();
    if (code.empty() || !entry.is_regular_file(err) || !endswith(file, tail)) continue;
    names.push_back(file.substr(0, file.size() - tail.size()));
  }
  // Case is ignored first; names equal but for case then compare byte by byte, so their order does
  // not depend on the folder's.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = lower(a), lb = lower(b);
    return la != lb ? la < lb : a < b;
  });
  return names;
}

std::string cleansavename(const std::string& typed) {
  std::string name;
  // Control characters go too. Without the cast, bytes above 127, as in umlauts, could be negative
  // and be dropped with them. "  My/Game?  " becomes "  MyGame  " here and "MyGame" after the
  // trim.
  for (char c : typed)
    if (FORBIDDEN.find(c) == std::string::npos && static_cast<unsigned char>(c) >= ' ') name += c;
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  // A name of dots alone would be the folder itself, its parent or a hidden file.
  if (name.find_first_not_of('.') == std::string::npos) return std::string();
  return name;
}

void showladen(TTSRApplication& form, bool refill) {
  filllist(form, di_spielladen);
  if (!refill) form.opendialog(di_spielladen);
  slrefresh(form);
}

void showspeichern(TTSRApplication& form, bool refill) {
  filllist(form, di_speichern);
  if (!refill) form.opendialog(di_speichern);
  slrefresh(form);
}

// Does nothing while another dialog is current. When saving, only the delete button depends on an
// existing file; OK stays as it is, because saveclick checks the name itself.
void slrefresh(TTSRApplication& form) {
  if (form.curdialog == di_spielladen) {
    const uint8_t there = candeletegame(form.gettext(di_spielladen, LIST));
    form.setenabled(di_spielladen, LOAD_OK, there);
    form.setenabled(di_spielladen, LOAD_DELETE, there);
  } else if (form.curdialog == di_speichern) {
    form.setenabled(di_speichern, SAVE_DELETE, candeletegame(form.gettext(di_speichern, SAVE_NAME)));
  }
}

// The name is compared with its cleaned form before the disk is asked, so "../x" is refused
// without a look at any file.
bool candeletegame(const std::string& name) {
  const std::string clean = cleansavename(name);
  return !clean.empty() && clean == name && platform::fileexists(savepath(name) + "." + currentfilecode());
}

bool deletegame(const std::string& name) {
  if (cleansavename(name) != name || name.empty()) return false;
  const controller::TSaveFiles files = controller::savefiles(savepath(name), currentfilecode());
  bool any = false;
  // remove stands left of the ||, so all three files are tried even after one has gone.
  for (const std::string& f : {files.main, files.panel, files.ai}) any = std::remove(f.c_str()) == 0 || any;
  return any;
}

void dotestsave(TTSRApplication& form, bool show) {
  if (!cg) return;
  const int32_t players = cg->playercount;
  // With four players and seat 4 to act, k is 2 and autosave2 becomes the test save; with seat 2
  // to act, k is 0 and wraps to 4.
  int32_t k = cg->gs.akspieler - TESTSEATSHIFT;
  if (k > players) k = TESTSEATSHIFT;
  if (k < 1) k = players;
  const std::string code = currentfilecode();
  const controller::TSaveFiles test = controller::savefiles(savepath("test"), code);
  const controller::TSaveFiles kept = controller::savefiles(savepath("autosave" + std::to_string(k)), code);
  platform::forcedirectories(savegamedir());
  // The old test files go first, so that no panel or AI file of an earlier test stays beside a
  // newer main file. The renames must come before the save: with two players and seat 2 to act,
  // both names are autosave2, and the new save would be moved away.
  for (const std::string& f : {test.panel, test.main, test.ai}) std::remove(f.c_str());
  renameifthere(kept.panel, test.panel);
  renameifthere(kept.ai, test.ai);
  renameifthere(kept.main, test.main);
  const std::string title = "autosave" + std::to_string(cg->gs.akspieler);
  const std::string path = savepath(title);
  if (controller::savegame(*cg, path, title, true) == controller::TSaveOutcome::saved && show)
    form.msgboxid(MSG_TESTSAVED, path + "." + code);
}

void loadsettz(TTSRApplication& form) { loadhighscorefile(form); }
void savesettz() { savehighscorefile(); }

// The panel as saved leaves its text out: the game writes it again after the load, and a long text
// lives in this run's text pool, which a later run does not hold.
std::string panelimage(TTSRApplication& form) {
  if (i_ipaneltext <= 0 || i_ipaneltext > form.dialog(di_ipanel).count) return framework::dialograw(form, di_ipanel);
  framework::TTSRElement& text = form.element(di_ipanel, i_ipaneltext);
  // The whole element is copied and put back afterwards, so the panel on screen keeps its text;
  // only the image lacks it.
  const framework::TTSRElement kept = text;
  text.caption.clear();
  text.conpointer = 0;
  text.conslots = 0;
  const std::string image = framework::dialograw(form, di_ipanel);
  text = kept;
  return image;
}

// The hooks hold form by reference, so it must outlive them. Both dialogs must be built before
// this call, since the handlers are filed under their numbers.
void registersavecommands(TTSRApplication& form) {
  controller::TSaveHost& h = controller::savehost();
  h.filecode = currentfilecode;
  h.panelimage = [&form] { return panelimage(form); };
  h.loadpanel = [&form](const std::string& image) {
    // An unreadable panel image is reported as false instead of letting the exception run through
    // the controller's load.
    try {
      framework::readdialograw(form, di_ipanel, image);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  };
  h.message = [&form](int32_t id, const std::string& p1) { return form.msgboxid(id, p1); };
  h.hideendpanels = [&form] {
    for (int32_t d : {di_farbpanel, di_buttonpanel, di_ingamedialog}) form.setdialogvisible(d, 0);
  };
  registerdialoghandler(di_speichern, [](Tglapp& f, int32_t e) { speichernclick(f, e); });
  registerdialoghandler(di_spielladen, [](Tglapp& f, int32_t e) { ladenclick(f, e); });
}

} // namespace shell
