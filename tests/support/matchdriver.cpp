/*
 * Runs the whole program without a display and lets the computer play matches in it frame by
 * frame. TProgram starts the form in a temporary user folder and puts the global state back when
 * it ends; TMatchDriver uses the running program or starts one, swaps in a game of its own and
 * drives it with tick on a hand-driven clock. Seeds and clock are fixed so that a run can be
 * repeated. saveateverystop relies on that: it replays a match up to each kind of stop, saves it
 * there, and plays on both with and without loading the save.
 */
#include "matchdriver.h"

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <stdexcept>

#include "cardtable/animation.h"
#include "cardtable/gtool.h"
#include "controller/ICardAI.h"
#include "controller/savegame.h"
#include "controller/world.h"
#include "framework/achtung.h"
#include "platform/ticks.h"
#include "cardtable/tablestate.h"
#include "framework/host.h"
#include "platform/forms.h"
#include "shell/dialogids.h"
#include "shell/displayhelpers.h"
#include "shell/environment.h"
#include "shell/gameoptions.h"
#include "shell/unit1.h"

namespace testsupport {

namespace {
constexpr uint32_t DEALSEEDSTEP = 7919; // every deal of a run draws from its own seed
constexpr int32_t TURBOSPEED = 6;        // "Blitzschnell"
// The program now running, or null. A second TProgram is refused while it is set, and TMatchDriver
// uses it to decide whether it must start one itself.
TProgram* live = nullptr;
char programname[] = "dezod";
char* programargs[] = {programname, nullptr};

std::string newuserdir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "dezodprogram-XXXXXX").string();
  // mkdtemp replaces the X's in tmpl's own buffer and returns a pointer into it; the return
  // statement copies the text before tmpl goes away.
  const char* made = ::mkdtemp(tmpl.data());
  if (!made) throw std::runtime_error("no user folder for the program");
  return made;
}

constexpr int32_t NEWGAME = 3, SINGLEGAME = 3, STARTBUTTON = 2; // "Neues Spiel", "Einzelspiel", "Starten"
constexpr int32_t ASKBOX = 4, OKANSWER = 1; // a box of "Ja" and "Nein"; what "OK" answers

// A selector's entry, chosen as a player does: its arrows clicked until it shows.
void choose(shell::Tglapp& form, int32_t d, int32_t selector, int32_t entry) {
  // A dialog without this selector is left as it is.
  if (selector <= 0) return;
  // Held by reference, so the loop below compares against the selector's present TopIndex and not
  // a copy from before the clicks.
  const framework::TTSRElement& sel = form.element(d, selector);
  int32_t back = 0, on = 0;
  for (int32_t i = 1; i <= sel.childcount; ++i) {
    const int32_t c = sel.children[static_cast<size_t>(i)];
    // Of the two arrows, the checked one moves to higher entries and the other to lower ones.
    if (form.element(d, c).kind == framework::ekArrow) (form.element(d, c).checked ? on : back) = c;
  }
  // The bound ends the loop when the entry cannot be reached: with 5 strings there are at most 11
  // clicks.
  for (int32_t clicks = 0; clicks <= 2 * sel.stringcount && sel.TopIndex != entry; ++clicks)
    form.elementclick(d, sel.TopIndex < entry ? on : back);
}

} // namespace

TProgram::TProgram()
    : userdir(newuserdir()), savedcontroller(controller::host()), savedsave(controller::savehost()),
      savedtable(cardtable::tablehost), savedframework(framework::host) {
  if (live) throw std::logic_error("one program runs at a time");
  // hadappdata tells an unset variable from an empty one, so the destructor can restore either.
  // APPDATA is always replaced, while the two SDL drivers are set only where the environment names
  // none.
  if (const char* a = std::getenv("APPDATA")) savedappdata = a, hadappdata = true;
  ::setenv("APPDATA", userdir.c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform::Application.setactive(true);
  previouscg = cg;
  previousmelds = k12;
  cg = nullptr; // the form makes the program's own game state and meld table
  k12 = nullptr;
  previousform = platform::Application.mainform;
  mainform = std::make_unique<shell::Tglapp>(1, programargs);
  platform::Application.mainform = mainform.get(); // the program's form, also beside a test's own
  mainform->closequery = [f = mainform.get()] { return f->quitconfirmed = 1; };
  // Answers message boxes in place of a player, since nobody is there to click. The text is
  // recorded first, then the test's own answer decides if it has set one; otherwise questions get
  // yes and other boxes OK.
  mainform->answerhook = [this](const std::string& text, const std::string&, int32_t kind) {
    boxes.push_back(text);
    return answer ? answer(text, kind) : kind == ASKBOX ? controller::MSG_YES : OKANSWER;
  };
  const bool started = mainform->startup();
  // Kept because TMatchDriver points cg at its own game; the destructor needs the form's objects
  // back in place before it closes the form.
  formcg = cg;
  formmelds = k12;
  live = this;
  if (!started) throw std::runtime_error("the program did not start (no display for SDL's offscreen driver)");
  turbo();
}

// The program as its turbo self-test runs it: in debug mode, "Geschwindigkeit" at "Blitzschnell"
// and "Anzeigedauer" at "Minimal", applied as the display options are: cards land at once and no
// seat waits.
void TProgram::turbo() {
  constexpr int32_t FASTEST = 6, SHORTEST = 1;
  shell::Tglapp& f = *mainform;
  f.debugmode = 1;
  const int32_t d = shell::dialognamed("Anzeige");
  if (d <= 0) throw std::runtime_error("the program has no display options");
  choose(f, d, shell::anzeigeselector(f, "Geschwindigkeit"), FASTEST);
  choose(f, d, shell::anzeigeselector(f, "Anzeigedauer"), SHORTEST);
  shell::loadenv(f, false, true);
}

// The order matters. The form closes while cg and k12 are its own and APPDATA still names the
// temporary folder, so its options are saved there. Only then do the earlier globals and the
// environment return and the folder go.
TProgram::~TProgram() {
  live = nullptr;
  cg = formcg;
  k12 = formmelds;
  mainform.reset(); // the close sequence saves the options and frees the form's objects
  platform::Application.mainform = previousform;
  cg = previouscg;
  k12 = previousmelds;
  controller::host() = savedcontroller;
  controller::savehost() = savedsave;
  cardtable::tablehost = savedtable;
  framework::host = savedframework;
  if (hadappdata) ::setenv("APPDATA", savedappdata.c_str(), 1);
  else ::unsetenv("APPDATA");
  // The error code overload keeps a folder that cannot be removed from throwing out of the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(userdir, ec);
}

TProgram* TProgram::running() { return live; }

void TProgram::removeuserdir() {
  std::error_code ec;
  std::filesystem::remove_all(userdir, ec);
}

std::string TProgram::boxtexts() const {
  std::string all;
  for (const std::string& b : boxes) all += "box: " + b + "\n";
  return all;
}

// Saves the globals it is about to replace, then sets up game, settings, clock and message
// recording before it touches the menus. The random seed comes last.
TMatchDriver::TMatchDriver(const TMatchSetup& s) : setup(s) {
  if (!TProgram::running()) ownprogram = std::make_unique<TProgram>();
  program = TProgram::running();
  game = std::make_unique<controller::TCG>();
  previous = cg;
  savedhost = controller::host();
  savedsettings = controller::stepsettings();
  deals = s.dealsbefore;
  cg = game.get();
  // Deals are numbered from dealsbefore. With seed 3 and none before, the first deal draws from
  // 23757 and the third from 23759. The hook captures this object, so the destructor must put the
  // old host back.
  if (!setup.seededrun) controller::host().reseed = [this] { cardtable::rndseed(setup.seed * DEALSEEDSTEP + deals++); };
  cardtable::rndseededrun(setup.seededrun);
  controller::TStepSettings& set = controller::stepsettings();
  set = controller::TStepSettings{};
  // The turbo self-test's settings: the computer plays the local seat too, at the fastest speed.
  set.autoplay = true;
  set.debugmode = true;
  set.speedoption = TURBOSPEED;
  controller::resetworld();
  cardtable::anzspieler = setup.players;
  cardtable::fixedfps = float(setup.fps);
  platform::setmanualclock(true, 100000 + setup.seed);
  // Old messages are cleared because playmatch stops at any message it finds.
  framework::clearachtung();
  framework::recordachtung(true);
  setoptions();
  cardtable::rndseed(setup.seed); // the match draws from its seed, whatever choosing it drew
}

// The game chosen in the main menu and its option dialog opened ("Neues Spiel", "Einzelspiel"),
// then the seat count, the level and the test's own choices set in it.
void TMatchDriver::setoptions() {
  const uint8_t g = setup.game;
  if (g >= controller::gtNone || shell::di_gamesettings[g] <= 0) return;
  shell::Tglapp& f = form();
  const int32_t d = shell::di_gamesettings[g];
  frommenu = shell::mainmenubuttons[g] > 0;
  if (frommenu) {
    f.elementclick(shell::di_mainmenu, shell::mainmenubuttons[g]);
    f.elementclick(shell::di_gamemenue, NEWGAME);
    f.elementclick(shell::di_neuesspiel, SINGLEGAME);
  }
  // Entries count from 1 and the first stands for two players, so four players are entry 3.
  if (setup.players >= 2) choose(f, d, shell::i_spielerzahl[g], setup.players - 1); // "2 Spieler" first
  if (setup.level >= 1) choose(f, d, shell::i_schwierigkeit[g], setup.level);
  // Runs last, so the test's own choices win over the player count and level set above.
  if (setup.options) setup.options(f, d);
}

// Undoes the constructor. The shared pointers and hooks go back before a program of its own is
// closed, and the clock is released only after that.
TMatchDriver::~TMatchDriver() {
  framework::recordachtung(false);
  framework::clearachtung();
  controller::clearCardAIs();
  controller::host() = savedhost;
  controller::stepsettings() = savedsettings;
  framework::gamemode = 0;
  cardtable::fixedfps = 0;
  cardtable::movecount = 0;
  cardtable::rndseededrun(false);
  cg = previous;
  ownprogram.reset();
  platform::setmanualclock(false);
}

void TMatchDriver::tick() {
  // Landed moves are reported only when no card is in flight. The list counts from 1 and is
  // emptied from its end; each entry is copied and removed before movedone runs, so moves added by
  // that call are not lost.
  if (cardtable::movecount == 0)
    while (cardtable::arrivedmoves.anz > 0) {
      const cardtable::TArrivedMove m = cardtable::arrivedmoves.k[cardtable::arrivedmoves.anz];
      --cardtable::arrivedmoves.anz;
      game->movedone(m.fromstack, m.fromindex);
    }
  game->step();
  cardtable::animframe();
  if (setup.everyframe) setup.everyframe();
  // Whole milliseconds: at 60 frames a second the clock advances by 16.
  platform::advanceclock(uint32_t(1000 / setup.fps));
  ++game->framecounter;
}

namespace {

// The game's step: seat, phase, sub-state, prompt, input state and the last accepted answer.
std::vector<int32_t> stepof(const cardtable::TTableRec& gs) {
  return {gs.akspieler, gs.phase, gs.phasestate, gs.bl.promptcode, gs.inputstate, gs.res_kind, gs.res_i, gs.res_ii};
}

std::string steptext(const std::vector<int32_t>& step) {
  // The labels go with the values of stepof by position, so both lists must change together.
  // Values 2, 5, 1, 0, 1, 3, 0, 0 give "seat 2 phase 5.1 prompt 0 input 1 answer 3,0,0".
  static const char* const names[] = {"seat ", " phase ", ".", " prompt ", " input ", " answer ", ",", ","};
  std::string s;
  for (size_t i = 0; i < step.size() && i < std::size(names); ++i) s += names[i] + std::to_string(step[i]);
  return s;
}

// The step with what the table shows moving: flights under way and every stack's count.
std::vector<int32_t> stillof(std::vector<int32_t> step) {
  step.push_back(cardtable::movecount);
  for (int32_t i = 1; i <= cardtable::STACKCOUNT; ++i) step.push_back(cardtable::spieler[i].anz);
  return step;
}

} // namespace

// Logs each new step once and counts how many ticks in a row changed nothing, neither the step nor
// the flights and stack counts. Four equal ticks give a count of 3. The longest such wait and its
// step are kept, to show where a match got stuck.
void TMatchDriver::watch(TMatchRun& run) {
  const std::vector<int32_t> step = stepof(game->gs);
  if (step != laststep) run.steps.push_back(steptext(step));
  const std::vector<int32_t> now = stillof(step);
  still = now == laststill ? still + 1 : 0;
  laststep = step;
  laststill = now;
  if (still > run.longeststill) {
    run.longeststill = still;
    run.stillat = steptext(step);
  }
}

void TMatchDriver::startmatch() {
  laststep.clear();
  laststill.clear();
  still = 0;
  // A second match on the same driver would otherwise end in playmatch before its first tick.
  game->gs.matchover = 0;
  if (frommenu && game->gametype == setup.game) {
    form().elementclick(shell::di_gamesettings[setup.game], STARTBUTTON);
  } else { // a game of the tests' own, or a new match of the same driver: what "Starten" does
    game->setgamemode(1);
    game->gs.tutorialmode = 0;
    game->startgame(setup.game, false);
  }
  // Set after the start, so that the local seat is played by the computer whatever the start did
  // to the setting.
  controller::stepsettings().autoplay = true;
}

TMatchRun TMatchDriver::playmatch() {
  TMatchRun run;
  startmatch();
  while (true) {
    // Checked before the other ends, so a match that finishes with a message is reported as
    // Achtung. All checks come before the tick, so a match that ends on the last tick of the
    // budget still counts as over.
    if (!framework::achtungmessages().empty()) {
      run.reason = TStop::Achtung;
      break;
    }
    if (game->gs.matchover || framework::gamemode == 2) {
      run.reason = TStop::MatchOver;
      break;
    }
    if (run.ticks >= setup.tickbudget) {
      run.reason = TStop::Hang;
      break;
    }
    tick();
    watch(run);
    ++run.ticks;
  }
  run.games = game->gs.sheet.sheetrows;
  run.messages = framework::achtungmessages();
  return run;
}

namespace {

// The first frame at which each kind of stop stands open.
std::map<int32_t, int64_t> stopframes(const TSaveStops& s) {
  std::map<int32_t, int64_t> first;
  TMatchDriver d(s.setup);
  s.prepare();
  d.state().startgame(s.setup.game, false);
  for (int64_t t = 1; t <= s.scout && !d.state().gs.matchover; ++t) {
    d.tick();
    // emplace keeps an existing entry, so the first frame of a kind stays. t equals the number of
    // ticks done, which is how many saveateverystop repeats to get there.
    if (const int32_t kind = s.stop(d.state()); kind != NOSTOP) first.emplace(kind, t);
  }
  return first;
}

} // namespace

std::vector<TSavedStop> saveateverystop(const TSaveStops& s, const std::string& folder) {
  std::vector<TSavedStop> out;
  for (const auto& [kind, at] : stopframes(s)) {
    TSavedStop st;
    st.kind = kind, st.frame = at;
    const std::string path = folder + "/stop" + std::to_string(kind);
    uint32_t clock = 0, deals = 0;
    {
      // The block ends this driver before the next one is made, as both replace the same globals.
      // Its deals and clock are read before rest moves them on.
      TMatchDriver d(s.setup);
      s.prepare();
      d.state().startgame(s.setup.game, false);
      for (int64_t t = 0; t < at; ++t) d.tick();
      // Shows whether the replay really reached the same stop, which the comparison of the two
      // rests depends on.
      st.atstop = s.stop(d.state()) == kind;
      clock = platform::gettickcount();
      deals = d.dealsstarted();
      st.saved = controller::savegame(d.state(), path, "stop", true) == controller::TSaveOutcome::saved;
      st.unsaved = s.rest(d);
    }
    s.freshtable();
    TMatchSetup again = s.setup;
    // The next deal after loading must draw the same seed as in the unsaved run: after 3 deals
    // that is seed * 7919 + 3.
    again.dealsbefore = deals;
    TMatchDriver d(again);
    s.prepare();
    // Comes after the driver is made, because its constructor sets the clock to its own starting
    // time.
    platform::setmanualclock(true, clock);
    d.state().gametype = s.setup.game;
    st.loaded = st.saved && controller::loadgame(d.state(), path);
    if (st.loaded) {
      controller::resumegame(d.state());
      st.afterload = s.rest(d);
    }
    // Failed saves and loads are reported as well; afterload is then simply not filled.
    out.push_back(st);
  }
  return out;
}

// A prompt counts as open only when the game awaits an answer, no card is in flight and no bubble
// is shown.
bool promptopen(const controller::TCG& game) {
  return game.gs.inputstate == cardtable::isAwaiting && cardtable::movecount == 0 && game.gs.bubbleshown == 0;
}

int32_t promptstop(const controller::TCG& game) { return promptopen(game) ? int32_t(game.gs.bl.promptcode) : NOSTOP; }

std::vector<std::string> bookedrest(TMatchDriver& d, int32_t seats, int64_t frames) {
  std::vector<std::string> rows;
  const controller::TCG& game = d.state();
  const int32_t before = game.gs.sheet.sheetrows;
  for (int64_t t = 0; t < frames && !game.gs.matchover; ++t) d.tick();
  for (int32_t n = before + 1; n <= game.gs.sheet.sheetrows; ++n) {
    // sheetrows keeps counting while the sheet wraps around, so row n is stored at n modulo
    // SHEETROWS, and only the latest SHEETROWS rows can still be read.
    const int32_t row = n % cardtable::SHEETROWS;
    std::string line = game.gs.sheet.sheettexts[row].str();
    for (int32_t p = 1; p <= seats; ++p) line += " " + std::to_string(game.gs.sheet.sheetpoints[p][row]);
    rows.push_back(line);
  }
  return rows;
}

} // namespace testsupport
