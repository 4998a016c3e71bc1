/*
 * Supplies names, genders and voices for the seats, reading the player's choices from the option
 * dialogs and writing results into the game state behind cg. connectnames hands these functions to
 * the controller, which then calls them through its host hooks. Voices are numbered 1 to 3 for
 * female and 4 to 6 for male speakers, while a selector's choice is one higher because its first
 * entry is "Zufällig". The preview runs apart from this, comparing the selectors with the voices
 * last seen.
 */
#include "shell/names.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "framework/tessera.h"
#include "platform/files.h"
#include "platform/ticks.h"
#include "shell/dialogids.h"
#include "shell/entry.h"
#include "shell/gameoptions.h"

namespace shell {

using namespace framework;

// Slot 0 stays unused, so a name's index equals its 1-based position.
std::array<std::string, OPPONENTNAMES + 1> opponentnames;
int32_t femalenamecount = FEMALENAMES;

namespace {

// Names a German and an English player both read without stumbling; no name begins with another
// (the opponent draw refuses a name that begins with an earlier seat's).
constexpr std::array<const char*, OPPONENTNAMES> ournames = {
    "Clara", "Emma",  "Hanna",  "Julia",  "Laura",  "Lena",   "Lisa",   "Marie", "Mia",    "Nora",
    "Heidi", "Sarah", "Sophie", "Tina",   "Eva",    "Helen",  "Ida",    "Jana",  "Karin",  "Linda",
    "Maja",  "Nina",  "Rosa",   "Ruth",   "Sandra", "Vera",   "Carla",  "Doris", "Emily",  "Frieda",
    "Ben",   "Felix", "Paul",   "Lukas",  "Max",    "Jonas",  "Leon",   "Tom",   "David",  "Simon",
    "Peter", "Martin", "Thomas", "Daniel", "Stefan", "Oliver", "Frank",  "Georg", "Hugo",   "Erik",
    "Hans",  "Karl",  "Otto",   "Robert", "Philipp", "Tim",   "Lars",   "Oskar", "Walter", "Anton"};

constexpr int32_t VOICESPERGENDER = 3, FIRSTMALEVOICE = 4, RANDOMCHOICE = 1;
// Choices 2 to 4 are voices 1 to 3; a choice above 4 is a male speaker.
constexpr int32_t FEMALECHOICELAST = 4; // "Zufällig" and the three female speakers
constexpr int32_t VOICEATTEMPTS = 10;
constexpr uint32_t PREVIEWGAP = 300; // ms between two previews
constexpr size_t PLAYERNAMELEN = 100;

TTSRDialogs* model() { return optionhost().model; }

const controller::TVoicePreviewRules& previewrules(uint8_t game) {
  return controller::gameunit(controller::TGameType(game)).views.voicepreview;
}

// The Dezod dialog holds every voice selector; 0 where it was never built.
int32_t voicedialog() {
  // Callers take 0 as "no selectors here", so they can run before the dialog is built.
  TTSRDialogs* m = model();
  const int32_t d = di_gamesettings[controller::gtRomme];
  return m && d > 0 && d <= m->diags.count ? d : 0;
}

// Upper case of the single-byte world: the accented letters of 0xE0..0xFE too.
std::string upper(std::string s) {
  // Works on bytes: 0xE4 (ä) becomes 0xC4 (Ä). 0xF7 is the division sign and has no capital, so it
  // is left alone. The cast to uint8_t matters because a plain char may be negative.
  for (char& c : s) {
    const uint8_t b = static_cast<uint8_t>(c);
    if (b >= 'a' && b <= 'z') c = static_cast<char>(b - 32);
    else if (b >= 0xE0 && b <= 0xFE && b != 0xF7) c = static_cast<char>(b - 32);
  }
  return s;
}

bool endsin(const std::string& s, const char* tail) {
  const std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// The endings are capitals, so the part must have gone through upper first: "MARIE" matches "IE",
// "Marie" would not.
bool femaleending(const std::string& part) {
  for (const char* e : {"A", "Y", "IE", "INE", "IKE", "ICE", "ETTE", "INDE", "ELLE"})
    if (endsin(part, e)) return true;
  return false;
}

// With rndint(3) giving 0 to 2, the result is 1 to 3 for female and 4 to 6 for male.
int32_t randomvoice(bool female) {
  return (female ? 1 : FIRSTMALEVOICE) + cardtable::rndint(VOICESPERGENDER);
}

// The zeroed state means "Zufällig" for every seat, since previewvoices passes the choice minus 1.
struct TPreview {
  std::array<int32_t, 11> lastvoice{}; // seats 1..10
  uint32_t lasttick = 0;
} preview;

} // namespace

void Setnames() {
  for (int i = 1; i <= OPPONENTNAMES; ++i) opponentnames[static_cast<size_t>(i)] = ournames[static_cast<size_t>(i - 1)];
  femalenamecount = FEMALENAMES;
}

// A missing dialog, a seat outside 1 to 6, an unset selector or a TopIndex below 1 all count as
// "Zufällig", so callers need no checks of their own.
int32_t voicechoice(int32_t seat) {
  const int32_t d = voicedialog();
  if (d == 0 || seat < 1 || seat > 6) return RANDOMCHOICE;
  const int32_t e = seat == 1 ? spielerstimme : oppvoiceselectors[static_cast<size_t>(seat)];
  if (e <= 0 || e > model()->dialog(d).count) return RANDOMCHOICE;
  return std::max<int32_t>(RANDOMCHOICE, model()->element(d, e).TopIndex);
}

// A seat within the player count follows its selector; "Zufällig" and higher seats get an even
// chance. The random number is drawn before the selector is read, so each call uses up one draw
// whichever way it is decided.
bool stimmeweiblich(int32_t seat) {
  const double r = cardtable::rnd();
  if (seat <= cardtable::anzspieler) {
    const int32_t choice = voicechoice(seat);
    if (choice > RANDOMCHOICE) return choice <= FEMALECHOICELAST;
  }
  return r < 0.5;
}

cardtable::TOpponentRecord pickopponent(int32_t seat) {
  // The same k serves both halves of the table. With k from 0 to 29, a female name comes from 1 to
  // 30 and a male one from 31 to 60. The maximum with 1 keeps the range from being empty.
  const int32_t k = cardtable::rndint(std::max(1, femalenamecount));
  cardtable::TOpponentRecord rec;
  const bool female = stimmeweiblich(seat);
  rec.name = opponentnames[static_cast<size_t>(k + (female ? 1 : FEMALENAMES + 1))];
  rec.gender = female ? 1 : 0;
  rec.voice = static_cast<uint8_t>(randomvoice(female));
  return rec;
}

bool voicesclash() {
  if (!cg) return false;
  // The cap at MAXSEATS bounds the seats read from opponents.
  const int32_t n = std::min(cardtable::anzspieler, cardtable::MAXSEATS);
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = a + 1; b <= n; ++b)
      if (cg->gs.opponents[a].voice == cg->gs.opponents[b].voice) return true;
  return false;
}

// Only seat 1 is changed. A "Zufällig" choice is redrawn up to ten times until no other seat
// shares the voice, within the gender that checkmaedel finds for the name. A fixed choice, such as
// 4 for voice 3, comes out the same on each attempt, so a clash then stays. After the tenth
// attempt the last voice is kept.
void setstimmen() {
  if (!cg) return;
  for (int attempt = 1; attempt <= VOICEATTEMPTS; ++attempt) {
    const int32_t v = voicechoice(1);
    const int32_t voice = v == RANDOMCHOICE ? randomvoice(checkmaedel(localplayername())) : v - 1;
    cg->gs.opponents[1].voice = static_cast<uint8_t>(voice);
    cg->voices[1] = voice;
    if (!voicesclash()) return;
  }
}

// An entry counts only when a "#" closes it: in "ANNA#EVA" only ANNA is found. Entries are
// compared whole, so blanks and line breaks belong to them.
bool namelisted(const std::string& list, const std::string& part) {
  const std::string wanted = upper(part);
  size_t from = 0;
  for (size_t hash = list.find('#'); hash != std::string::npos; hash = list.find('#', from)) {
    if (upper(list.substr(from, hash - from)) == wanted) return true;
    from = hash + 1;
  }
  return false;
}

// "Hans-Marie" is female at once through the ending of its last part. "Marie-Luis" fails that
// test, so MARIE and then LUIS are passed to listed, and the first hit decides.
bool isfemalename(const std::string& name, const std::function<bool(const std::string&)>& listed) {
  const std::string up = upper(name);
  const std::string last = up.substr(up.rfind('-') == std::string::npos ? 0 : up.rfind('-') + 1);
  if (femaleending(last)) return true;
  size_t from = 0;
  while (true) {
    const size_t dash = up.find('-', from);
    if (listed(up.substr(from, dash == std::string::npos ? std::string::npos : dash - from))) return true;
    if (dash == std::string::npos) return false;
    from = dash + 1;
  }
}

bool checkmaedel(const std::string& name) {
  const std::string user = appdatadir() + "/namecheck.txt";
  // Copied only while the user has no file, so an edited list is not overwritten and a later
  // change to the installed one does not reach it.
  if (!platform::fileexists(user)) platform::copyfile(installdir() + "/data/help/namecheck.txt", user);
  // A missing list is no error: the endings decide alone.
  const std::string list = platform::readfile(user).value_or("");
  return isfemalename(name, [&list](const std::string& part) { return namelisted(list, part); });
}

// Does nothing without a model, a game state or a valid element, leaving the previous name in
// netnames[1]. Only an empty name or a leading blank rewrites the edit; a name cut to 100 bytes is
// shortened in netnames alone. Just one leading blank is removed.
void setPlayerName(int32_t dialog, int32_t element) {
  TTSRDialogs* m = model();
  if (!m || !cg || dialog <= 0 || dialog > m->diags.count || element <= 0 || element > m->dialog(dialog).count) return;
  std::string name = m->gettext(dialog, element).substr(0, PLAYERNAMELEN);
  if (name.empty() || name == " ") {
    name = (optionhost().fragment ? optionhost().fragment("f_spieler") : std::string("Spieler")) + " 1";
    m->settext(dialog, element, 0, name);
  } else if (name[0] == ' ') {
    name.erase(0, 1);
    m->settext(dialog, element, 0, name);
  }
  cg->gs.netnames[1] = name;
  m->element(dialog, element).SelIndex = static_cast<int16_t>(m->gettext(dialog, element).size());
}

namespace {

// The games whose option dialog has a name edit of its own.
constexpr std::array<uint8_t, 12> NAMEDGAMES = {0, 1, 3, 4, 5, 6, 9, 13, 14, 15, 16, 17};
constexpr int16_t FEMALEINDEX = 1, MALEINDEX = 2;
// These are the last voices of the female range 1 to 3 and the male range 4 to 6.
constexpr uint8_t FEMALEVOICE = 3, MALEVOICE = 6;
// The texts a name edit holds before anyone typed a name into it.
constexpr std::array<const char*, 3> UNNAMED = {"", "Name", "Spieler 1"};

bool unnamed(const std::string& text) {
  return std::find(UNNAMED.begin(), UNNAMED.end(), text) != UNNAMED.end();
}

// Element 0 is refused, so an unset i_ variable or a firstofkind without a hit can be passed on
// without a check.
bool validelement(const TTSRDialogs& m, int32_t d, int32_t e) {
  return d > 0 && d <= m.diags.count && e > 0 && e <= m.dialog(d).count;
}

// Gives an edit the account's name unless the player already chose one; true when it did.
bool fillname(TTSRDialogs& m, int32_t d, int32_t e, const std::string& user) {
  if (!validelement(m, d, e) || !unnamed(m.gettext(d, e))) return false;
  m.settext(d, e, 0, user);
  m.element(d, e).SelIndex = static_cast<int16_t>(user.size());
  return true;
}

void setgender(TTSRDialogs& m, int32_t d, int32_t e, bool female) {
  if (validelement(m, d, e)) m.settopindex(d, e, female ? FEMALEINDEX : MALEINDEX);
}

int32_t firstofkind(const TTSRDialogs& m, int32_t d, int32_t kind) {
  if (d <= 0 || d > m.diags.count) return 0;
  for (int32_t e = 1; e <= m.dialog(d).count; ++e)
    if (m.element(d, e).kind == kind) return e;
  return 0;
}

} // namespace

// Whether the player's own gender and voice are replaced depends on the game dialogs alone: the
// two network edits are filled too, but their results do not count.
void prefillnames(const std::string& user, bool female) {
  TTSRDialogs* m = model();
  if (!m || user.empty()) return;
  bool filled = false;
  // The |= evaluates fillname for each game; a short-circuiting || would stop filling after the
  // first success.
  for (uint8_t g : NAMEDGAMES) filled |= fillname(*m, di_gamesettings[g], i_name[g], user);
  fillname(*m, di_netzwerkspiel, i_netname, user);
  fillname(*m, di_netzeinleiten, firstofkind(*m, di_netzeinleiten, ekEdit), user);
  if (!filled) return; // the player named himself: his voice and gender stay too
  if (cg) {
    cg->gs.opponents[1].name = user;
    cg->gs.opponents[1].voice = female ? FEMALEVOICE : MALEVOICE;
  }
  setgender(*m, di_netzwerkspiel, i_netgender, female);
  setgender(*m, di_netzeinleiten, firstofkind(*m, di_netzeinleiten, ekSelector), female);
  // A game number outside the tables falls back to gtRomme, which keeps the index in range.
  const uint8_t g = gametypecopy < GAMETABLE ? gametypecopy : uint8_t{controller::gtRomme};
  setgender(*m, di_gamesettings[g], i_geschlecht[g], female);
}

// Not a plain getter: it first runs setPlayerName, which may correct the edit and stores the name
// in netnames[1]. If that dialog has no usable edit, the name stored earlier is returned; without
// a game state the result is empty.
std::string localplayername() {
  const uint8_t g = gametypecopy < GAMETABLE ? gametypecopy : uint8_t{controller::gtRomme};
  setPlayerName(di_gamesettings[g], i_name[g]);
  return cg ? cg->gs.netnames[1].str() : std::string();
}

// An unset second box means the page was not built. The result is false on every path, whether or
// not fields were changed.
bool opponentspagehook(int32_t dialog) {
  TTSRDialogs* m = model();
  if (!m || dialog <= 0 || dialog != voicedialog() || oppboxes[2] == 0) return false;
  for (size_t r = 2; r <= 6; ++r) {
    const int32_t box = oppboxes[r], field = oppnamefields[r];
    if (box <= 0 || field <= 0) continue;
    const bool random = m->getchecked(dialog, box) != 0;
    if (random) {
      m->settext(dialog, field, 0, "Zufällig");
      // 8 is the length of "Zufällig" with one byte per letter.
      m->element(dialog, field).SelIndex = 8;
    }
    m->setenabled(dialog, field, random ? 0 : 1);
  }
  return false;
}

void difficultytorows(int32_t dialog, int32_t difficulty) {
  TTSRDialogs* m = model();
  // The same change in any other dialog is ignored, because the rows belong to the dialog
  // voicedialog returns.
  if (!m || dialog <= 0 || dialog != voicedialog() || difficulty <= 0) return;
  const int16_t level = m->element(dialog, difficulty).TopIndex;
  for (size_t r = 2; r <= 6; ++r)
    if (const int32_t row = oppstrengthselectors[r]; row > 0) m->settopindex(dialog, row, level);
}

std::string previewword(uint8_t game) { return previewrules(game).word; }

// Sounds only on a change of voice. The new voice is stored even when play is false, so choices
// made while the dialog was out of view do not sound when it opens.
void previewvoice(int32_t seat, int32_t voice, bool play) {
  if (seat < 1 || seat >= static_cast<int32_t>(preview.lastvoice.size())) return;
  int32_t& last = preview.lastvoice[static_cast<size_t>(seat)];
  if (voice != last) {
    const uint32_t now = platform::gettickcount();
    const uint8_t game = cg ? static_cast<uint8_t>(cg->gametype) : uint8_t{controller::gtRomme};
    const std::string word = previewword(game);
    // The unsigned difference stays right when the tick counter wraps. lasttick is renewed by
    // silent changes too, so several selectors changing at the same moment give at most one sound.
    if (now - preview.lasttick > PREVIEWGAP && voice >= 1 && play && soundcontainer && !word.empty()) {
      // Where the game's rules skip folder 3, voices from 3 up move on by one: voice 2 plays from
      // folder 2, voice 3 from 4 and voice 6 from 7.
      const int32_t folder = previewrules(game).skipsfolder3 && voice >= 3 ? voice + 1 : voice;
      soundcontainer->playatseat(std::to_string(folder) + "/" + word, seat);
    }
    preview.lasttick = now;
  }
  last = voice;
}

void previewvoices() {
  const int32_t d = voicedialog();
  if (d == 0) return;
  // The loop below runs even when the dialog is not in view, with play false, to keep the stored
  // voices up to date.
  const bool play = model()->curdialog == d && model()->dialog(d).visible != 0;
  for (int32_t seat = 1; seat <= 6; ++seat) previewvoice(seat, voicechoice(seat) - 1, play);
}

void resetpreview() { preview = {}; }

// The text hooks look up optionhost().form at each call, so they can be set before the form
// exists; until then they return the key itself. Setnames runs first so that the table is filled
// before pickopponent can be called.
void connectnames() {
  Setnames();
  controller::host().pickopponent = pickopponent;
  controller::host().localname = [] { return localplayername(); };
  controller::host().setstimmen = setstimmen;
  controller::host().fragment = [](const std::string& key) {
    return optionhost().form ? optionhost().form->getfragment(key) : key;
  };
  controller::host().fragment2 = [](const std::string& key, const std::string& s1, const std::string& s2) {
    return optionhost().form ? optionhost().form->getfragment(key, s1, s2) : key;
  };
  controller::host().fragmenttext = [](const std::string& key) {
    return optionhost().form ? optionhost().form->getfragment(key, "%", "%", "%", "%") : key;
  };
  optionhost().setnames = [] { Setnames(); };
}

} // namespace shell
