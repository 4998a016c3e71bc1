/*
 * Keeps dialogs in two file forms: a text of element states for the player's settings, and a
 * fixed-size binary record of a whole dialog. Settings go out through dcotext and savedco into the
 * user folder and come back through loaddco and readdco. Both readers parse into copies and touch
 * the dialog only once parsing has succeeded. Save failures are shown to the player at most once,
 * until a later round in which every save succeeded clears savefailuretold.
 */
#include "framework/dco.h"

#include <cstring>
#include <vector>

#include "framework/host.h"
#include "framework/tessera.h"
#include "framework/texttables.h"
#include "platform/files.h"

namespace framework {

using platform::checkrange;

// Keeps only what follows the last slash or backslash: "data/settings/di_7.dco" becomes userdir +
// "/di_7.dco". Two paths that end in the same name therefore share one user file.
std::string usercopy(const std::string& userdir, const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return userdir + "/" + (slash == std::string::npos ? path : path.substr(slash + 1));
}

// Writes fields closed by "|" in the order readdco takes them, so both must change together.
// Dialog 3 with one enabled, visible, unchecked, inactive element captioned OK, SelIndex 0,
// TopIndex 1 and no strings gives "*|3|>|1|1|1|OK|0|0|0|1|0||"; the last bar closes the empty
// string list.
std::string dcotext(TTSRDialogs& model, int32_t d) {
  const TTSRDialog& dl = model.dialog(d);
  std::string s = "*|" + std::to_string(d) + "|";
  auto flag = [&](uint8_t b) { s += b ? "1|" : "0|"; };
  for (int32_t j = 1; j <= dl.count; ++j) {
    const TTSRElement& el = dl.el(j);
    s += ">|" + std::to_string(j) + "|";
    flag(el.enabled);
    flag(el.visible);
    // An edit may hold more than the caption field: its whole text is stored, not the pool marker.
    std::string caption = el.kind == ekEdit ? model.gettext(d, j) : el.caption;
    // A bar inside the caption would end its field early and shift those after it. readdco turns
    // the substitute back for edits, the one kind whose caption it restores.
    for (char& c : caption)
      if (c == '|') c = DCO_BAR;
    s += caption + "|";
    flag(el.checked);
    flag(el.active);
    s += std::to_string(el.SelIndex) + "|" + std::to_string(el.TopIndex) + "|" + std::to_string(el.stringcount) + "|";
    for (int32_t n = 1; n <= el.stringcount; ++n) s += model.getstring(d, j, n) + "<";
    s += "|";
  }
  return s;
}

namespace {
class TTokenReader {
public:
  explicit TTokenReader(const std::string& d) : data(d) {}
  // Past the next element start; false when there is none.
  bool nextelement() {
    const size_t at = data.find('>', pos);
    if (at == std::string::npos) return false;
    pos = at + 1;
    if (pos < data.size() && data[pos] == '|') ++pos;
    return true;
  }
  // Returns the text before the next end mark and steps past the mark. An empty field gives an
  // empty string; a missing mark means the text was cut short and throws.
  std::string upto(char end) {
    const size_t at = data.find(end, pos);
    if (at == std::string::npos) throw platform::EInOutError("Read beyond end of file");
    std::string t = data.substr(pos, at - pos);
    pos = at + 1;
    return t;
  }

private:
  const std::string& data;
  size_t pos = 0;
};

// The range is checked before the cast, which would otherwise turn 40000 into -25536.
int16_t int16field(const std::string& t) {
  return static_cast<int16_t>(checkrange(platform::strtoint(t), -32768, 32767, "TTSRApplication.loaddco"));
}
} // namespace

// The room of an edit's long text: four string slots of 255 characters (settext).
constexpr size_t EDITTEXTROOM = 4 * 255;

// Returns how many edit texts were cut. With group 0 every element takes its state from the file,
// otherwise only those whose page equals group. Elements missing at the end of the file keep their
// state, and surplus ones are ignored.
int32_t readdco(TTSRDialogs& model, int32_t d, const std::string& data, int32_t group,
                const std::function<void(const std::string&)>& progress) {
  const auto step = [&](const std::string& text) {
    if (progress) progress(".dco: " + text);
  };
  TTSRDialog& dl = model.dialog(d);
  // Every state file starts with its dialog mark; anything else is not one of ours.
  if (data.compare(0, 2, "*|") != 0) throw platform::EInOutError("Not a dialog state file");
  // Read into a copy: a bad file leaves the dialog as the program built it.
  std::vector<TTSRElement> els(static_cast<size_t>(dl.count) + 1);
  for (int32_t i = 1; i <= dl.count; ++i) els[static_cast<size_t>(i)] = dl.el(i);
  std::vector<std::pair<int32_t, std::string>> edits;
  int32_t cut = 0;
  TTokenReader r(data);
  for (int32_t i = 1; i <= dl.count && r.nextelement(); ++i) {
    step("!read " + std::to_string(d) + ", " + std::to_string(i));
    r.upto('|'); // the element number; elements go by their order
    TTSRElement& el = els[static_cast<size_t>(i)];
    const bool part = group == 0 || el.page == group;
    step("read enabled");
    const std::string enabled = r.upto('|');
    step("read visible");
    const std::string visible = r.upto('|');
    step("read caption ");
    std::string caption = r.upto('|');
    step("ok, " + caption.substr(0, CAPTIONLEN));
    step("read checked");
    const std::string checked = r.upto('|');
    r.upto('|'); // the active flag is never restored
    step("read SelIndex");
    const std::string sel = r.upto('|');
    step("read TopIndex");
    const std::string top = r.upto('|');
    step("read Stringscount");
    const int32_t n = platform::strtoint(r.upto('|'));
    // The stored strings are stepped over, not restored. A count larger than the strings present
    // ends in upto's exception, at the latest at the end of the text.
    for (int32_t k = 0; k < n; ++k) r.upto('<');
    r.upto('|');
    step("Set Strings to " + std::to_string(el.stringcount));
    const int16_t selv = int16field(sel), topv = int16field(top);
    // Elements of other pages are dropped only after all their fields were read. Leaving earlier
    // would let nextelement take a ">" inside a caption for the next element.
    if (!part) continue;
    el.enabled = enabled == "1";
    el.visible = visible == "1";
    el.checked = checked == "1";
    if (el.kind == ekEdit) {
      for (char& c : caption)
        if (c == DCO_BAR) c = '|';
      // A text longer than an edit's string block holds would overflow the string store.
      if (caption.size() > EDITTEXTROOM) {
        // Four slots of 255 give 1020: a text of 1100 characters loses its last 80, cut goes up by
        // one, and reading goes on.
        caption.resize(EDITTEXTROOM);
        ++cut;
      }
      edits.emplace_back(i, caption);
    }
    el.SelIndex = selv;
    if (el.kind != ekLabel) el.TopIndex = topv;
  }
  // The first change to the dialog. The copies must go back before settext runs, because writing
  // them afterwards would put earlier contents over whatever it had stored in the elements.
  for (int32_t i = 1; i <= dl.count; ++i) dl.el(i) = els[static_cast<size_t>(i)];
  for (const auto& [e, text] : edits) model.settext(d, e, 0, text);
  return cut;
}

// ---- raw dialog record ----

namespace {
// Appends fields without padding. The argument's type sets the width in the file, so changing the
// type of a dialog or element field changes the record, and the matching get must follow.
class TRawWriter {
public:
  std::string s;
  template <typename T> void put(T v) {
    unsigned char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    s.append(reinterpret_cast<const char*>(b), sizeof(T)); // the build's byte order: little-endian
  }
  // Takes len + 1 bytes whatever the text: "abc" with len 26 becomes the byte 3, the three letters
  // and 23 zeros. Longer texts are cut to len.
  void str(const std::string& t, size_t len) {
    const size_t n = std::min(t.size(), len);
    s += static_cast<char>(n);
    s += t.substr(0, n);
    s.append(len - n, '\0');
  }
  void fade(const TTSRFade& f) {
    put(f.shown); put(f.target); put(f.duration); put(f.start); put(f.phase); put(f.alpha);
  }
};

class TRawReader {
public:
  explicit TRawReader(const std::string& d) : data(d) {}
  template <typename T> T get() {
    if (pos + sizeof(T) > data.size()) throw platform::EInOutError("Read beyond end of file");
    T v;
    std::memcpy(&v, data.data() + pos, sizeof(T));
    pos += sizeof(T);
    return v;
  }
  uint8_t flag() { return static_cast<uint8_t>(checkrange(get<uint8_t>(), 0, 1, "loaddialograw")); }
  // The length byte is checked first so that n cannot reach into the next field. The position then
  // moves by len, not n, because the zero filling is stored too.
  std::string str(size_t len) {
    const size_t n = get<uint8_t>();
    checkrange(static_cast<int64_t>(n), 0, static_cast<int64_t>(len), "loaddialograw");
    if (pos + len > data.size()) throw platform::EInOutError("Read beyond end of file");
    std::string t = data.substr(pos, n);
    pos += len;
    return t;
  }
  TTSRFade fade() {
    TTSRFade f;
    f.shown = flag(); f.target = flag(); f.duration = get<int32_t>(); f.start = get<uint32_t>();
    f.phase = checkrange(get<int32_t>(), 0, 2, "loaddialograw"); f.alpha = get<float>();
    return f;
  }
  size_t pos = 0;

private:
  const std::string& data;
};

constexpr size_t FADERAW = 1 + 1 + 4 + 4 + 4 + 4;
// kind .. text3, mousestate .. columns, scroll .. style, fade, basex .. text3pointer
constexpr size_t ELEMENTRAW = 1 + 2 + 2 + 1 + 1 + 3 * 27 + 2 + 2 + 2 + 4 + 4 + 4 + 4 + 1 + 1 + 7 * 2 + 4 + 4 + 2 +
                              MAXCHILDREN * 2 + 2 + 4 + 2 + 1 + 2 + 2 + 2 + 1 + FADERAW + 4 * 4;
constexpr size_t DIALOGHEAD = 1 + 1 + 4 * 2 + 4 * 4 + 2 + 3 * 2 + 1 + 2 + 101 + 2 + 1 + 1 + 2 + FADERAW + 4 + 4;
// Holds with MAXCHILDREN at 160: 320 bytes of children and 186 for the rest of an element. Raising
// it, or changing a term above, stops the build here.
static_assert(ELEMENTRAW == 506 && DIALOGHEAD == 170, "raw dialog layout changed: old saved games no longer read");
} // namespace

// Grows by 506 bytes for each element slot, so changing MAXELEMENTS makes readdialograw refuse
// records saved before.
const size_t DIALOGRAWSIZE = DIALOGHEAD + MAXELEMENTS * ELEMENTRAW;

// Writes every slot up to MAXELEMENTS, used or not, which gives all records the same length.
// Pointers into the string pool are stored but not the strings, so a record fits only the pool
// contents it was saved with.
std::string dialograw(const TTSRDialogs& model, int32_t d) {
  const TTSRDialog& dl = model.dialog(d);
  TRawWriter w;
  w.put(dl.enabled); w.put(dl.visible); w.put(dl.x); w.put(dl.y); w.put(dl.width); w.put(dl.height);
  w.put(dl.colour.r); w.put(dl.colour.g); w.put(dl.colour.b); w.put(dl.colour.a);
  w.put(dl.count); w.put(dl.editelement); w.put(dl.inputelement); w.put(dl.lastfocus); w.put(dl.modal);
  w.put(dl.previous); w.str(dl.name, 100); w.put(dl.background); w.put(dl.framed); w.put(dl.stayopen);
  w.put(dl.border); w.fade(dl.fade); w.put(dl.basex); w.put(dl.basewidth);
  for (int32_t e = 1; e <= MAXELEMENTS; ++e) {
    const TTSRElement& el = dl.elements[e];
    w.put(el.kind); w.put(el.x); w.put(el.y); w.put(el.enabled); w.put(el.visible);
    w.str(el.caption, 26); w.str(el.text2, 26); w.str(el.text3, 26);
    w.put(el.mousestate); w.put(el.page); w.put(el.lineheight); w.put(el.width); w.put(el.height); w.put(el.thumb);
    w.put(el.effect); w.put(el.checked); w.put(el.active); w.put(el.SelIndex); w.put(el.TopIndex); w.put(el.pagesize);
    w.put(el.anchor); w.put(el.shown); w.put(el.pointerpos); w.put(el.columns); w.put(el.scroll); w.put(el.textscale);
    w.put(el.parent);
    for (int c = 1; c <= MAXCHILDREN; ++c) w.put(el.children[static_cast<size_t>(c)]);
    w.put(el.childcount); w.put(el.conpointer); w.put(el.conslots); w.put(el.twotexts); w.put(el.stringcount);
    w.put(el.linecount); w.put(el.image); w.put(el.style); w.fade(el.fade); w.put(el.basex); w.put(el.basewidth);
    w.put(el.text2pointer); w.put(el.text3pointer);
  }
  return w.s;
}

// Reads in the order and types of dialograw. Element numbers and pool pointers are checked against
// their arrays, since a damaged record could otherwise lead later code out of bounds.
void readdialograw(TTSRDialogs& model, int32_t d, const std::string& data) {
  TTSRDialog& target = model.dialog(d);
  if (data.size() != DIALOGRAWSIZE)
    throw platform::EInOutError("Dialog record of " + std::to_string(data.size()) + " bytes, expected " +
                                std::to_string(DIALOGRAWSIZE));
  const int32_t pool = model.scon.slotcount - 1;
  const char* where = "loaddialograw";
  TRawReader r(data);
  TTSRDialog dl;
  dl.enabled = r.flag(); dl.visible = r.flag();
  dl.x = r.get<int16_t>(); dl.y = r.get<int16_t>(); dl.width = r.get<int16_t>(); dl.height = r.get<int16_t>();
  dl.colour.r = r.get<float>(); dl.colour.g = r.get<float>(); dl.colour.b = r.get<float>(); dl.colour.a = r.get<float>();
  dl.count = static_cast<int16_t>(checkrange(r.get<int16_t>(), 0, MAXELEMENTS, where));
  dl.editelement = static_cast<int16_t>(checkrange(r.get<int16_t>(), 0, MAXELEMENTS, where));
  dl.inputelement = static_cast<int16_t>(checkrange(r.get<int16_t>(), 0, MAXELEMENTS, where));
  dl.lastfocus = static_cast<int16_t>(checkrange(r.get<int16_t>(), 0, MAXELEMENTS, where));
  dl.modal = r.flag(); dl.previous = r.get<int16_t>(); dl.name = r.str(100); dl.background = r.get<int16_t>();
  dl.framed = r.flag(); dl.stayopen = r.flag(); dl.border = r.get<int16_t>(); dl.fade = r.fade();
  dl.basex = r.get<int32_t>(); dl.basewidth = r.get<int32_t>();
  for (int32_t e = 1; e <= MAXELEMENTS; ++e) {
    TTSRElement& el = dl.elements[e];
    el.kind = static_cast<uint8_t>(checkrange(r.get<uint8_t>(), 0, ekTabs, where));
    el.x = r.get<int16_t>(); el.y = r.get<int16_t>(); el.enabled = r.flag(); el.visible = r.flag();
    el.caption = r.str(26); el.text2 = r.str(26); el.text3 = r.str(26);
    el.mousestate = static_cast<int16_t>(checkrange(r.get<int16_t>(), 0, 2, where));
    el.page = r.get<int16_t>(); el.lineheight = r.get<int16_t>(); el.width = r.get<int32_t>();
    el.height = r.get<int32_t>(); el.thumb = r.get<int32_t>(); el.effect = r.get<float>(); el.checked = r.flag();
    el.active = r.flag(); el.SelIndex = r.get<int16_t>(); el.TopIndex = r.get<int16_t>(); el.pagesize = r.get<int16_t>();
    el.anchor = r.get<int16_t>(); el.shown = r.get<int16_t>(); el.pointerpos = r.get<int16_t>();
    el.columns = r.get<int16_t>(); el.scroll = r.get<float>(); el.textscale = r.get<float>();
    el.parent = static_cast<int16_t>(checkrange(r.get<int16_t>(), 0, MAXELEMENTS, where));
    for (int c = 1; c <= MAXCHILDREN; ++c)
      el.children[static_cast<size_t>(c)] = static_cast<int16_t>(checkrange(r.get<int16_t>(), 0, MAXELEMENTS, where));
    el.childcount = static_cast<int16_t>(checkrange(r.get<int16_t>(), 0, MAXCHILDREN, where));
    el.conpointer = checkrange(r.get<int32_t>(), 0, pool, where);
    // A conpointer of 12 allows at most 12 slots, and a conpointer of 0 allows none.
    el.conslots = static_cast<int16_t>(checkrange(r.get<int16_t>(), 0, el.conpointer, where));
    el.twotexts = r.flag(); el.stringcount = r.get<int16_t>(); el.linecount = r.get<int16_t>();
    el.image = r.get<int16_t>(); el.style = r.get<uint8_t>(); el.fade = r.fade(); el.basex = r.get<int32_t>();
    el.basewidth = r.get<int32_t>();
    el.text2pointer = checkrange(r.get<int32_t>(), 0, pool, where);
    el.text3pointer = checkrange(r.get<int32_t>(), 0, pool, where);
    // Zero is accepted as it stands. Values 1 to 4 pass the check above but not this one, so a
    // text pointer is either 0 or from 5 to pool.
    if (el.text2pointer != 0) checkrange(el.text2pointer, 5, pool, where);
    if (el.text3pointer != 0) checkrange(el.text3pointer, 5, pool, where);
  }
  target = dl;
}

// ---- the form's file operations ----

bool TTSRApplication::savedco(int32_t d, const std::string& path) {
  // Answers true although nothing is written, so callers count this dialog as saved and
  // savefailuretold can still be cleared.
  if (graphicsorigin == 1 && d == appopt.di_tsrgrafik) return true;
  // The user folder is created when missing: options never go into the installation.
  const std::string userdir = host.appdatadir();
  const std::string file = usercopy(userdir, path);
  if (!platform::forcedirectories(userdir) || !platform::writefileatomic(file, dcotext(*this, d))) {
    const int err = platform::lastwriteerror();
    if (platform::isreadonlyfile(file)) { // the user's choice: kept, and only the log says so
      host.reportexception(platform::EInOutError(file + " is read-only: the settings were not written"),
                           "TTSRApplication.savedco");
      return false;
    }
    host.reportexception(platform::EInOutError("Cannot write " + file), "TTSRApplication.savedco");
    tellsavefailure(file, err);
    return false;
  }
  return true;
}

namespace {
constexpr int32_t MSG_NOROOM = 50, MSG_NOTSAVED = 51;
constexpr size_t EXCERPT = 60; // of a damaged file's complaint: no raw bytes in the log

// At most EXCERPT characters of text, every character outside the printable ones as "?".
std::string printable(const std::string& text) {
  std::string out = text.substr(0, EXCERPT);
  // The cast keeps bytes of 128 and above, such as those of umlauts; as signed char they would be
  // negative and count as below the space.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < ' ' || c == 127) c = '?';
  return text.size() > EXCERPT ? out + ".." : out;
}

// Reads one state file into dialog d; throws when it is damaged.
void readdcofile(TTSRDialogs& model, int32_t d, const std::string& file, int32_t group) {
  const auto data = platform::readfile(file);
  if (!data) throw platform::EInOutError("Cannot read " + file);
  if (const int32_t cut = readdco(model, d, *data, group, host.progresslog); cut > 0)
    host.reportexception(platform::EInOutError(platform::format("%d overlong text(s) cut in ", cut) + file),
                         "TTSRApplication.loaddco");
}
} // namespace

// The file read is the copy in the user folder, made from path on first use. With neither present
// the dialog stays as built and nothing is reported.
void TTSRApplication::loaddco(int32_t d, const std::string& path, int32_t group) {
  const std::string file = usercopy(host.appdatadir(), path);
  if (!platform::fileexists(file)) platform::copyfile(path, file);
  if (!platform::fileexists(file)) return;
  logprogress(".dco: go to >||..");
  try {
    readdcofile(*this, d, file, group);
  } catch (const platform::Exception& e) {
    // A damaged user copy is kept aside for the player and the installed file takes its place;
    // a damaged installed file leaves the dialog as built.
    const std::string aside = file + ".damaged";
    // The order matters: the installed file must exist before the user's copy is moved, and the
    // move frees the name for the new copy. When both paths are the same file, renaming it would
    // leave nothing to copy from.
    const bool fallback = file != path && platform::fileexists(path) && platform::renamefile(file, aside) &&
                          platform::copyfile(path, file);
    host.reportexception(platform::EInOutError("Damaged settings file " + file + " (" + printable(e.what()) + ")" +
                                               (fallback ? "; kept as " + aside + ", the installed settings are used"
                                                         : "; the built settings are used")),
                         "TTSRApplication.loaddco");
    if (fallback) {
      try {
        // One retry only. If the installed file is damaged too, that is reported and the dialog
        // keeps its state, as readdco has changed nothing by then.
        readdcofile(*this, d, file, group);
      } catch (const platform::Exception& again) {
        host.reportexception(platform::EInOutError("Damaged settings file " + path + " (" + printable(again.what()) +
                                                   ")"),
                             "TTSRApplication.loaddco");
      }
    }
  }
  logprogress(".dco: file done!");
}

void TTSRApplication::tellsavefailure(const std::string& file, int err) {
  if (savefailuretold) return;
  // Set before the box opens, so further failures in the same round of saves stay quiet; saveall
  // could otherwise bring up a box for each dialog.
  savefailuretold = 1;
  const TTSRMessage m = getmessage(platform::noroomerror(err) ? MSG_NOROOM : MSG_NOTSAVED);
  const std::string args[4] = {file, "", "", ""};
  const std::string text = m.text.empty() ? "Die Einstellungen konnten nicht gespeichert werden (" + file + ")."
                                          : TTSRTextTables::fillmessage(m.text, args);
  const std::string title = m.title.empty() ? "Einstellungen" : m.title;
  // While the program runs its own box shows it and the frames go on; at the close only the
  // system's box is left.
  if (appstate == asRunning && !isquitting() && messagedialog > 0) msgbox(text, title, 0, "", 0, 1);
  else platform::messagebox(text, title, platform::MB_OK | platform::MB_ICONERROR);
}

std::string TTSRApplication::dcopath(int32_t n) const {
  return basefolder + "/data/settings/di_" + std::to_string(n) + ".dco";
}

void TTSRApplication::saveall() {
  const std::string userdir = host.appdatadir();
  platform::forcedirectories(userdir);
  platform::writefileatomic(userdir + "/indexes.txt", "");
  bool saved = true;
  for (int32_t n = appopt.di_tsrgrafik + 1; n <= diags.count; ++n) {
    if (n == di_letzterstich && host.gamelook().skiplasttrickstate) continue;
    // savedco stands left of the && so that it runs even after an earlier failure. The other way
    // round, one failed file would keep all later dialogs from being saved.
    saved = savedco(n, dcopath(n)) && saved;
  }
  if (saved) savefailuretold = 0;
}

void TTSRApplication::loadall() {
  for (int32_t n = appopt.di_tsrgrafik + 1; n <= diags.count; ++n) {
    if ((di_internetspiel > 0 && n == di_internetspiel) || (di_mainmenu > 0 && n == di_mainmenu)) continue;
    if (!dialog(n).name.empty() && dialog(n).name[0] == '#') continue;
    logprogress("Load dialog elements from " + dcopath(n) + "(" + std::to_string(n) + "/" +
                std::to_string(diags.count) + ")..");
    loaddco(n, dcopath(n), 0);
    logprogress("OK");
  }
}

// The presence of tsropt.dco alone decides the folder for both files. It matters for where loaddco
// finds the installed settings; saving uses only the file name, under the user folder.
void TTSRApplication::optionfilepaths(std::string& opt, std::string& graph) const {
  const std::string tessera = basefolder + "/data/tessera";
  const bool installed = platform::fileexists(tessera + "/tsropt.dco");
  opt = (installed ? tessera : basefolder) + "/tsropt.dco";
  graph = (installed ? tessera : basefolder) + "/tsrgraph.dco";
}

void TTSRApplication::saveoptionfiles() {
  if (appopt.di_tsropt <= 0 || appopt.di_tsrgrafik <= 0) return;
  std::string opt, graph;
  optionfilepaths(opt, graph);
  const bool saved = savedco(appopt.di_tsropt, opt);
  // Both files are tried even when the first fails, since its result waits in saved.
  if (savedco(appopt.di_tsrgrafik, graph) && saved) savefailuretold = 0;
}

void TTSRApplication::loadoptionfiles() {
  if (appopt.di_tsropt <= 0 || appopt.di_tsrgrafik <= 0) return;
  std::string opt, graph;
  optionfilepaths(opt, graph);
  loaddco(appopt.di_tsropt, opt, 0);
  loaddco(appopt.di_tsrgrafik, graph, 0);
  showdesktopmode();
}

// Unlike savedco this writes to path itself, not to the user folder, and a failure is thrown for
// the caller to handle instead of being shown.
void TTSRApplication::savedialograw(int32_t d, const std::string& path) {
  if (!platform::writefileatomic(path, dialograw(*this, d))) throw platform::EInOutError("Cannot write " + path);
}

void TTSRApplication::loaddialograw(int32_t d, const std::string& path) {
  const auto data = platform::readfile(path);
  if (!data) throw platform::EInOutError("Cannot read " + path);
  readdialograw(*this, d, *data);
}

} // namespace framework
