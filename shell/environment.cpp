/*
 * Turns the chosen display options into what the running game uses: table parameters, textures,
 * pauses and card speed. loadenv drives a full pass: it reads the options into the shared
 * envparam, derives the timings from them, hands these to the game step and then loads the
 * pictures. envparam carries the values between these steps, so each one relies on those before
 * it. The table and room last loaded are remembered, which lets a pass that changes neither skip
 * their files.
 */
#include "shell/environment.h"

#include "cardtable/scene.h"

#include <cctype>

#include "cardtable/hooks.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "framework/tessera.h"
#include "platform/files.h"
#include "platform/sysutils.h"
#include "shell/cardtextures.h"
#include "shell/displayhelpers.h"
#include "shell/entry.h"
#include "shell/exceptions.h"
#include "shell/options_skat.h"
#include "shell/unit1.h"

namespace shell {

namespace {

// No real number equals -1, since loadtableenv raises both to at least 1, so the first call loads
// even without reload.
int32_t lasttable = -1, lastroom = -1;

// Makes a texture when its picture exists; a missing picture leaves the id below 1.
void optionaltexture(framework::TTSRApplication& form, int32_t& id, const std::string& file) {
  if (!platform::fileexists(file)) {
    // Dropping the old texture keeps the previous table's or room's picture from showing where the
    // new folder has none.
    if (id > 0) form.deletetexture(id);
    id = 0;
    return;
  }
  form.loadtexture(id, file);
}

} // namespace

std::string texturesetdir(const framework::TTSRApplication& form) {
  const int32_t set = form.appopt.textureset > 0 ? form.appopt.textureset : 5;
  return installdir() + "/data/bilder/" + std::to_string(set) + "/";
}

// Values gather in the copy e, which replaces env only after the last key has parsed, so a failure
// halfway leaves no mixture of two tables.
bool readparamtext(const std::string& text, TEnvParam& env) {
  TEnvParam e = env;
  struct Key {
    const char* name;
    int32_t TEnvParam::*field;
  };
  static const Key keys[] = {
      {"rund=", &TEnvParam::rund},       {"reflection=", &TEnvParam::reflection},
      {"tbreite=", &TEnvParam::tbreite}, {"thoehe=", &TEnvParam::thoehe},
      {"kbreite=", &TEnvParam::kbreite}, {"bbreite=", &TEnvParam::bbreite},
      {"bhoehe=", &TEnvParam::bhoehe},   {"blight=", &TEnvParam::blight},
      {"wbreite=", &TEnvParam::wbreite}, {"whoehe=", &TEnvParam::whoehe},
      {"wlight=", &TEnvParam::wlight},   {"gray=", &TEnvParam::gray},
      {"transparenz=", &TEnvParam::transparenz}, {"ref_weg=", &TEnvParam::ref_weg}};
  size_t at = 0;
  for (const Key& k : keys) {
    // The search goes on from the end of the previous value. Text between keys is skipped, but a
    // key standing before its predecessor is not found and fails the whole read, so the table
    // above must keep the order of the text.
    const size_t p = text.find(k.name, at);
    if (p == std::string::npos) return false;
    at = p + std::char_traits<char>::length(k.name);
    if (at + 2 > text.size()) return false;
    std::string digits = text.substr(at, 2);
    at += 2;
    // The value is two characters; a blank pads a one-digit number.
    size_t b = 0;
    while (b < digits.size() && digits[b] == ' ') ++b;
    size_t n = b;
    if (n < digits.size() && digits[n] == '-') ++n;
    const size_t first = n;
    while (n < digits.size() && std::isdigit(static_cast<unsigned char>(digits[n]))) ++n;
    // Refuses a value without digits, such as two blanks or " -", and one with anything after
    // them, such as "7x" or "5 ". What passes is safe for stoi: " 8" gives 8, "-5" gives -5 and
    // "12" gives 12.
    if (n == first || n != digits.size()) return false;
    e.*k.field = std::stoi(digits.substr(b));
  }
  e.paramloaded = 1;
  env = e;
  return true;
}

void loadtableenv(framework::TTSRApplication& form, bool reload) {
  if (envparam.table < 1) envparam.table = 1;
  if (envparam.room < 1) envparam.room = 1;
  if (!reload && envparam.table == lasttable && envparam.room == lastroom) return;
  // Remembered before anything is read, so a folder with missing or damaged files is not tried
  // again until the choice changes or reload is set.
  lasttable = envparam.table;
  lastroom = envparam.room;

  const std::string base = texturesetdir(form);
  // Must pick the same set as texturesetdir, including the fallback to 5.
  const std::string set = std::to_string(form.appopt.textureset > 0 ? form.appopt.textureset : 5);
  // The fields hold short paths, for example "/5/env3" for set 5 and table 3; the locals of
  // similar name below are full paths with a closing slash.
  envparam.tischdir = "/" + set + "/env" + std::to_string(envparam.table);
  envparam.raumdir = "/" + set + "/env" + std::to_string(envparam.room);
  const std::string tischdir = base + "env" + std::to_string(envparam.table) + "/";
  const std::string raumdir = base + "env" + std::to_string(envparam.room) + "/";

  // The user's copy is what is read; a missing source leaves the previous copy in place.
  const std::string copy = appdatadir() + "/param.txt";
  if (auto src = platform::readfile(tischdir + "param.txt")) {
    platform::forcedirectories(appdatadir());
    platform::writefileatomic(copy, *src);
  }
  // Cleared first because readparamtext sets it only on success; after a missing or refused text
  // it stays 0 and the grey below is not applied.
  envparam.paramloaded = 0;
  if (auto text = platform::readfile(copy); text && !readparamtext(*text, envparam))
    shell::reportexception(platform::EInOutError("param.txt: a key is missing or its value is not two digits"),
                           tischdir + "param.txt");
  if (envparam.paramloaded) cardtable::setcleargrey(envparam.gray);

  form.setloadtext("Umgebungstexturen laden..");
  optionaltexture(form, tex_out, raumdir + "out.jpg");
  optionaltexture(form, tex_tisch, tischdir + "tisch.jpg");
  optionaltexture(form, tex_tisch3, tischdir + "tisch3.jpg");
  optionaltexture(form, tex_boden, raumdir + "boden.jpg");
  optionaltexture(form, tex_tischlm, tischdir + "tischlm.jpg");
  tex_tischlm_b = tex_tischlm;
  if (platform::fileexists(tischdir + "tischlm_b.jpg")) {
    // The id shared with tischlm.jpg is let go first, otherwise optionaltexture would be handed
    // that picture's texture to load into.
    tex_tischlm_b = 0;
    optionaltexture(form, tex_tischlm_b, tischdir + "tischlm_b.jpg");
  }
  cardtable::clothchanged();
}

namespace {

// Per level 1..6: the flight speed before the factor 1.1, the pause and the display time.
constexpr int32_t FLIGHTSPEED[7] = {0, 4, 9, 16, 22, 30, 50};
// Indexed through level(), so entry 0 is not used; a higher level means a shorter pause.
constexpr int32_t AIPAUSE[7] = {0, 900, 600, 420, 180, 90, 20};
constexpr int32_t SHOWTIME[7] = {0, 2800, 1700, 950, 620, 400, 50};
constexpr int32_t DEBUGFASTEST = 10000000;

int32_t level(int32_t v) { return v < 1 ? 1 : v > 6 ? 6 : v; }
int32_t times(int32_t v, double f) { return platform::pround(v * f); }

// Reads the display options of "Anzeige"; a missing dialog or row keeps the value.
void readanzeige(framework::TTSRApplication& form) {
  // A choice of 0 becomes 1, as tables, rooms and decks count from 1.
  const auto one = [](int32_t v) { return v == 0 ? 1 : v; };
  envparam.table = one(anzeigechoice(form, "Tisch", envparam.table));
  envparam.room = one(anzeigechoice(form, "Raum", envparam.room));
  envparam.cardback = anzeigechoice(form, "Rückseite", envparam.cardback);
  envparam.deckpicture = one(anzeigechoice(form, "Kartenbild", envparam.deckpicture));
  bildrebuild(form);
  const int32_t dimming = controller::gameunit(controller::currentgame()).views.cards.dimming;
  envparam.dimming = dimming > 0 ? dimming : 1;
  envparam.speed = anzeigechoice(form, "Geschwindigkeit", envparam.speed);
  // The list runs opposite to the levels: choice 1 becomes level 6, the shortest time, and choice
  // 6 becomes level 1. The selector is checked first because a fallback would be turned round as
  // well.
  if (anzeigeselector(form, "Anzeigedauer") > 0) envparam.displaytime = 7 - anzeigechoice(form, "Anzeigedauer", 3);
  if (anzeigeselector(form, "Austeilen") > 0) envparam.dealing = anzeigechoice(form, "Austeilen", 1) == 1 ? 2 : 1;
  envparam.comments = anzeigechoice(form, "Kommentare", envparam.comments);
  envparam.speech = anzeigechoice(form, "Sprache", envparam.speech);
  if (const int32_t d = dialognamed("Anzeige"))
    for (int32_t e = 1; e <= form.dialog(d).count; ++e)
      if (form.element(d, e).caption == "Hilfshinweise automatisch zeigen") envparam.helphints = form.getchecked(d, e);
}

} // namespace

// Levels outside 1 to 6 are clamped. With speed 3, display time 3, no debug and game factors of 1
// the result is 18 (16 * 1.1 rounded), 420 and 950, the defaults of TTimings.
TTimings timingsfor(int32_t speed, int32_t displaytime, controller::TGameType game, bool debug) {
  const int32_t s = level(speed), t = level(displaytime);
  int32_t flight = FLIGHTSPEED[s];
  if (debug && s == 1) flight = 2;
  if (debug && s == 5) flight = 50;
  if (debug && s == 6) flight = DEBUGFASTEST;
  TTimings out;
  out.animspeed = platform::pround(flight * 1.1);
  out.aipause = debug && t == 6 ? 0 : AIPAUSE[t];
  out.showtime = debug && t == 6 ? 0 : SHOWTIME[t];
  const controller::TPaceRules& pace = controller::gameunit(game).views.pace;
  // Level 4 has a game factor of its own that multiplies with the general one below, rounding
  // after each step: a pause of 180 with factors 1.5 and 2 becomes 270, then 540.
  if (t == 4) {
    out.aipause = times(out.aipause, pace.displaytime4);
    out.showtime = times(out.showtime, pace.displaytime4);
  }
  out.aipause = times(out.aipause, pace.aipause);
  out.showtime = times(out.showtime, pace.showtime);
  return out;
}

void applytimings(framework::TTSRApplication& form) {
  // A tutorial game runs at one pace, whatever the display options say.
  constexpr int32_t TUTORIALSPEED = 3, TUTORIALDISPLAYTIME = 3, TUTORIALDEALING = 2;
  // Overwrites the options in envparam itself, so this must run after readanzeige, which would put
  // the dialog's values back.
  if (controller::tutorialrunning()) {
    envparam.speed = TUTORIALSPEED;
    envparam.displaytime = TUTORIALDISPLAYTIME;
    envparam.dealing = TUTORIALDEALING;
  }
  const TTimings t = timingsfor(envparam.speed, envparam.displaytime, controller::currentgame(), form.debugmode);
  envparam.cardspeed = t.animspeed;
  envparam.aipause = t.aipause;
  envparam.showtime = t.showtime;
}

// Copies values already worked out, so it has to follow applytimings; a change of envparam reaches
// the game step only through another call.
void syncstepsettings(const framework::TTSRApplication& form) {
  controller::TStepSettings& s = controller::stepsettings();
  s.aipause = envparam.aipause;
  s.showtime = envparam.showtime;
  s.speedoption = envparam.speed;
  s.debugmode = form.debugmode != 0;
  s.paused = form.animfreeze != 0; // the debug pause: cards stand still, no game step
}

void loadenv(framework::TTSRApplication& form, bool reload, bool) {
  // The seats' names and voices, the tutorial's fixed options and names, the network's minimum
  // speed, and new opponents come with their own units.
  const int32_t deckbefore = envparam.deckpicture;
  setksize(form);
  readanzeige(form);
  syncperspective(form);
  applytimings(form);
  syncstepsettings(form);
  // Only indexes 0 to 9 are accepted; with any other choice the current back stays.
  if (envparam.cardback >= 0 && envparam.cardback <= 9) tex_back = tex_backs[envparam.cardback];
  // deckbefore was taken before readanzeige could overwrite the deck, which is what makes a change
  // visible here.
  if (reload || envparam.deckpicture != deckbefore) kbladen(form);
  fillmaumauspecials([&form](const std::string& key) { return form.getfragment(key); });
  form.showloading(70, true);
  loadtableenv(form, reload);
  form.savepixelcache();
}

} // namespace shell
