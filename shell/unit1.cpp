#include "shell/unit1.h"
#include "shell/options_casino.h"
#include "shell/options_rummy.h"
#include "shell/options_doko.h"
#include "shell/options_skat.h"
#include "shell/options_tricks.h"

#include <cmath>

#include "cardtable/animation.h"
#include "cardtable/flyingcards.h"
#include "cardtable/hooks.h"
#include "cardtable/layout.h"
#include "cardtable/scene.h"
#include "cardtable/tablerules.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/k12.h"
#include "games/casino/pokerflow.h"
#include "games/gameunits.h"
#include "net/netglue.h"
#include "net/netsession.h"
#include "shell/netcommands.h"
#include "shell/netevents.h"
#include "shell/netsetup.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/ticks.h"
#include "shell/cardpicking.h"
#include "shell/gamecontrols.h"
#include "shell/gamenames.h"
#include "shell/cardtextures.h"
#include "shell/credits.h"
#include "shell/diagcreate.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/displayhelpers.h"
#include "shell/entry.h"
#include "shell/environment.h"
#include "shell/exceptions.h"
#include "shell/gameoptions.h"
#include "shell/menucommands.h"
#include "shell/names.h"
#include "shell/helpviews.h"
#include "shell/innerhelp.h"
#include "shell/internetplay.h"
#include "shell/lansearch.h"
#include "shell/platefill.h"
#include "shell/tablepanels.h"
#include "shell/testhooks.h"
#include "shell/tutorialmenu.h"
#include "shell/optioncommands.h"
#include "shell/gamelistview.h"
#include "shell/globals.h"
#include "shell/highscoreview.h"
#include "controller/host.h"
#include "controller/savegame.h"
#include "shell/keybuffer.h"
#include "shell/savecommands.h"
#include "shell/soundhost.h"
#include "shell/startsettings.h"

namespace shell {

std::string username;
uint8_t userisfemale = 0;
float lastaspect = 4.0f / 3.0f;
std::vector<std::string> sequencelog;

using namespace framework;

namespace {

constexpr int32_t SOUND_EV11 = 1, SOUND_ELEMENTPRESS = 2;
constexpr int32_t SELTESTFRAMES = 20; // trace display, lobby upkeep and perspective every 20th frame
constexpr uint32_t SLOWFRAMEMS = 150;
constexpr int32_t SLOWFRAMEMAX = 10;
constexpr int32_t SORTBUTTONSTYLE = 12;
constexpr int32_t FASTSTEPS = 100;
constexpr int32_t TABLELOADING = 90; // the loading bar while the table is made ready

Tglapp* mainform() { return dynamic_cast<Tglapp*>(platform::Application.mainform); }

// ---- call points of the start-up and close sequences whose targets come with other units ----

// The card-AI objects of Hearts, Go Fish and Old Maid: made at start-up, cleaned up first at the close.
void createcardais() {}
void freecardais() {}
// The music worker owns the player: told to end, it closes the player itself and is waited for, so
// that nothing freed below is still read by it. (The AI thread object of the game state ends at once.)
void stopworkers() {
  if (soundcontainer && soundcontainer->mpthread()) soundcontainer->mpthread()->stop();
}
// The voice reader, the poker counter, the network session and the lobby client, and the poker
// learning store's last save.
void freesessionobjects() { freelobby(); }
void flushlearningstore() { games::pokerFlushBrain(); }
// The name edits of every game's options and of the network dialogs get the user's name.
// Makes count consecutive elements from first visible or hidden; enabled only the first one.
void rowvisible(Tglapp& form, int32_t d, int32_t first, int32_t count, bool visible) {
  const int32_t last = std::min<int32_t>(first + count - 1, form.dialog(d).count);
  for (int32_t e = first; e <= last; ++e) {
    form.setvisible(d, e, visible ? 1 : 0);
    if (visible) form.setenabled(d, e, e == first ? 1 : 0);
  }
}

} // namespace

int32_t elementcaptioned(Tglapp& form, int32_t d, const std::string& text) {
  for (int32_t e = 1; e <= form.dialog(d).count; ++e)
    if (form.element(d, e).caption == text) return e;
  return 0;
}

bool isnetgame() { return net::isnetgame(); }
bool isnetsession() { return net::isnetsession(); }

void connectlayers() {
  framework::THost& host = framework::host;
  host.installdir = installdir;
  host.appdatadir = appdatadir;
  host.tempdir = gettempdir;
  host.setlogfile = setlogfile;
  host.reportexception = reportexception;
  host.capturestack = capturestack;
  host.isnetgame = isnetgame;
  host.progresslog = [](const std::string& text) {
    if (Tglapp* form = mainform()) form->logmessage(text);
  };
  host.afterfirstlayout = [] {
    if (Tglapp* form = mainform()) fitdialogtitles(*form, di_netzmenue);
  };
  cardtable::connectframework();
  games::registerallgames();
  net::connectnetwork();
  connectnetevents();
  connectnetsetup();
  chathost.send = [](const std::string& text) { net::netz().send_chat(text); };
  chathost.phase = [] { return net::netz().phase; };
  connectnames();
  connectrommepage();
  connectmaumaupage();
  connectskatpage();
  connectschnapsenpage();
  connectheartspage();
  connectjasspage();
  connectdoppelkopfpage();
  connectschafkopfpage();
  connectcasinohooks();
  connectstartsettings();
  const auto cardsize = [] {
    if (Tglapp* form = mainform()) setksize(*form);
  };
  controller::host().setksize = cardsize;
  controller::savehost().setksize = cardsize;
  controller::host().copyvariantnames = copyvariantnames;
  connectlan();
}

int32_t dialognamed(const std::string& name) {
  Tglapp* form = mainform();
  if (!form) return 0;
  for (int32_t d = 1; d <= form->diags.count; ++d)
    if (form->dialog(d).name == name) return d;
  return 0;
}

void showletztenstich(bool show) {
  Tglapp* form = mainform();
  if (!form || form->di_letzterstich < 1) return;
  const int32_t ingame = dialognamed("#ingamedialog");
  if (!show && ingame > 0 && form->dialog(ingame).visible) form->curdialog = ingame;
  form->setdialogvisible(form->di_letzterstich, show ? 1 : 0);
}

void leavegame() {
  Tglapp* form = mainform();
  if (!form) return;
  form->modalloop = 0;
  for (const char* panel : {"#ipanel", "#textpanel"})
    if (const int32_t d = dialognamed(panel)) form->setdialogvisible(d, 0);
}

bool isdoubleclick(TClickMemory& last, uint32_t now, int32_t dialog, int32_t element) {
  const bool same = last.dialog == dialog && last.element == element && last.tick != 0;
  const bool twice = same && now - last.tick <= DOUBLECLICKMS;
  last = {now, dialog, element};
  if (twice) last.tick = 0; // a third click starts a new pair
  return twice;
}

bool aspectmoved(float aspect, float last) {
  constexpr float ROUNDING = 1e-5f; // an aspect change of exactly 0.05 must not count
  return std::fabs(aspect - last) > 0.05f + ROUNDING;
}

Tglapp::Tglapp(int argc, char** argv) : TTSRApplication(argc, argv) {
  if (argc > 1 && argv && argv[1]) firstargument = argv[1];
  OnMouseWheelDown = [this](platform::TObject* sender, platform::TShiftState shift, platform::TPoint pos,
                            bool& handled) { FormMouseWheelDown(sender, shift, pos, handled); };
  FormCreate();
}

// The close sequence raises EV_CLOSE, which this form handles: run it while the form still exists.
Tglapp::~Tglapp() { destroy(); }

void Tglapp::FormCreate() {
  setcaption(platform::Application.Title);
  debugmode = 0;
  formstarttick = platform::gettickcount();
  if (!cg) cg = new controller::TCG();
  if (!k12) k12 = new controller::Tk12Container();
  createhelpcontainers(*this);
  // The poker pre-flop table: the shipped one is copied once, a user's copy is never overwritten.
  const std::string pfp = appdatadir() + "/pfp.txt";
  if (!platform::fileexists(pfp) && platform::fileexists(installdir() + "/data/pfp.txt"))
    platform::copyfile(installdir() + "/data/pfp.txt", pfp);
  if (!closequery) closequery = [this] { return ccapp(); };
  username.clear();
}

void Tglapp::FormMouseWheelDown(platform::TObject* sender, platform::TShiftState shift, platform::TPoint pos, bool&) {
  if (sender != nullptr) return; // the platform's own wheel notification
  dispatch(shift, pos.x, pos.y);
}

void Tglapp::dispatch(platform::TShiftState shift, int32_t code, int32_t arg) {
  if (code > 0) doubleclickrule(code, arg);
  switch (code) {
  case EV_SPLASH: onsplash(); break;
  case EV_SPLASHEND: panini.shown = false; break;
  case EV_BENCHMARK: onbenchmark(arg); break;
  case -11:
    if (soundcontainer) soundcontainer->effect(SOUND_EV11, 0, 0);
    return;
  case EV_ELEMENTPRESS:
    if (soundcontainer) soundcontainer->effect(SOUND_ELEMENTPRESS, 0, 0);
    return;
  default: break;
  }
  if (shift != EVENTMARKER) return; // a real wheel turn
  switch (code) {
  case EV_MOUSEDOWN:
    if (!focusshown) onmousedown();
    break;
  case EV_CLOSE: onclose(); break;
  case EV_LOADTEXTURES: ontextures(); break;
  case EV_FRAME: main(arg == FRAME_NESTED); break;
  case EV_KEYDOWN: keydown(*this, arg); break;
  case EV_RELAYOUT: onrelayout(); break;
  case EV_OPTIONSCLOSED: applysound(); break;
  case EV_DISPLAYCHANGED: applysound(true); break;
  case EV_TEXTINPUT: slrefresh(*this); break;
  case EV_INIT: oninit(); break;
  default:
    if (code > 0) routedialogevent(*this, code, arg); // a dialog's element: its own handler answers
    break;
  }
}

void Tglapp::doubleclickrule(int32_t code, int32_t arg) {
  if (!isdoubleclick(lastclick, platform::gettickcount(), code, arg)) return;
  // A double click on the list of network games joins the chosen one; on the lobby's list it
  // enters the chosen room or joins the chosen game.
  if (code == di_internetspiel && arg >= 1 && arg <= dialog(code).count && element(code, arg).kind == ekList)
    return lobbylistchosen(*this);
  if (code != di_netzspiele || arg < 1 || arg > dialog(code).count || element(code, arg).kind != ekList) return;
  if (const int32_t join = elementcaptioned(*this, code, "!Teilnehmen")) elementclick(code, join);
}

void Tglapp::readusername() {
  userisfemale = 0;
  std::string name = readregvalue("Username", productnumber);
  if (name.empty()) name = readregvalue("Computername", productnumber);
  if (name.empty()) return;
  username = name;
  try {
    userisfemale = checkmaedel(name);
  } catch (const std::exception&) {
    userisfemale = 0;
  }
}

void Tglapp::onsplash() {
  readusername();
  const int32_t sw = platform::screenwidth(), sh = platform::screenheight();
  panini.caption += ".";
  panini.width = 100;
  panini.height = 20;
  panini.left = sw / 2 - 50;
  panini.top = sh - 100;
  panini.shown = true;
}

void Tglapp::onbenchmark(int32_t scene) {
  constexpr uint8_t PLAIN = 0, FULL = 5;
  if (scene == 1) cardtable::renderframe(PLAIN, true);
  if (scene == 2) cardtable::renderframe(FULL, true);
  if (scene == 3)
    for (int i = 0; i < 5; ++i) {
      cardtable::renderframe(FULL, true);
      cardtable::renderframe(PLAIN, true);
    }
}

// A press on the table that no element took: the card under the pointer is picked and, when the
// prompt accepts it, submitted (the picking and the action submission answer it).
void Tglapp::onmousedown() {
  if (!cg || gamemode == 0) return;
  const platform::TPoint p = platform::cursorpos();
  tablepress(*this, p.x - left(), p.y - top(), rightheld != 0);
}

void Tglapp::ontextures() {
  logstep("Texture load callback started..OK");
  logstep("Loadenv proc..");
  loadgametextures();
  logstep("OK");
}

void Tglapp::onrelayout() {
  const float aspect = height() > 0 ? static_cast<float>(width()) / height() : lastaspect;
  const bool pending = cg && cg->gs.pendingmove;
  if (!pending && aspectmoved(aspect, lastaspect)) {
    cardtable::tablelayout(false);
    lastaspect = aspect;
  }
  // The prompt's row is placed again for the window's new shape.
  if (cg && cg->gs.bl.optionsshown) cg->showprompt(false, true);
  // The high scores' captions are fitted again to their buttons' new widths.
  fithighscorecaptions(*this);
  // The rules text is wrapped again for the new width.
  if (controller::hc && controller::hc->count > 0) showchapters(*this, *controller::hc, HILFE_VIEW);
  keeptoolbaratedge(*this);
  // The sort buttons of the two sorting menus keep to the window's right edge.
  for (const char* menu : {"#sortiermenü_romme", "#farbsortiermenü_skat"}) {
    const int32_t d = dialognamed(menu);
    if (d < 1) continue;
    for (int32_t e = 1; e <= dialog(d).count; ++e) {
      TTSRElement& el = element(d, e);
      if (el.kind == ekImage && el.style == SORTBUTTONSTYLE)
        el.x = static_cast<int16_t>(rightedgex(5, el.width) - dialog(d).x);
    }
  }
}

bool Tglapp::ccapp() {
  if (quitconfirmed) return true;
  if (isnetgame() && !wirklichbeenden(*this)) return false;
  if (exitdialog > 0) {
    // The exit dialog asks; its "Ja" (or a second close request) quits for real.
    showexitdialog(*this);
    quitconfirmed = 1;
    return false;
  }
  quitconfirmed = 1;
  return true;
}

void Tglapp::endsession() {
  if (sessionending) return;
  sessionending = true;
  logstep("unit1.endsession");
  quitconfirmed = 1;
  appstate = asQuit;
  modalloop = 0;
}

void Tglapp::main(bool modal) {
  if (quitconfirmed) gamemode = 0;
  // The frame before this one is on screen: the sound may start now, once its device is open.
  if (info.framecounter > 1) startsound();
  refreshtablepanels(*this);
  syncstepsettings(*this);
  // Finished card moves are reported last first, and only in a frame in which nothing flies.
  while (arrivedmoves.anz > 0 && movecount == 0) {
    const cardtable::TArrivedMove m = arrivedmoves.k[arrivedmoves.anz];
    --arrivedmoves.anz;
    carddone(m.fromstack, m.tostack, m.fromindex, m.toindex, m.kind);
  }
  net::netframe(uint32_t(info.framecounter));
  netuiframe(*this);
  if (!modal) lobbyframe(*this);
  gamestep(modal);
  cardtable::animframe();
  if (info.framecounter % SELTESTFRAMES == 0) syncperspective(*this);
  previewvoices();
  if (gamemode == 0) {
    if (info.framecounter > 1) starttestdeal(*this);
    if (!restingframe) cardtable::drawflyingcards();
    return;
  }
  if (cg) pointerframe();
  if (cg) fillplates(*this);
  if (restingframe) return; // a resting frame keeps the picture on screen
  const uint8_t kind = tablekind();
  // The cloth's bake and the driver's first programs for the table take far longer than a frame:
  // they are done once behind the loading picture, and the table shows when its frames are quick.
  if (!cardtable::tablewarm(kind)) hiddenframe(TABLELOADING, [kind] { cardtable::warmtable(kind); });
  const uint32_t start = platform::gettickcount();
  cardtable::renderframe(kind, false);
  // Slow frames only feed the debug text; the counter sticks once it passed 2.
  if (platform::gettickcount() - start > SLOWFRAMEMS) slowframes = std::min(slowframes + 1, SLOWFRAMEMAX);
  else if (slowframes == 1 || slowframes == 2) --slowframes;
}

uint8_t Tglapp::tablekind() const {
  const bool reflect = appopt.reflection, shadow = appopt.shadows;
  return reflect && shadow ? 5 : reflect ? 4 : shadow ? 2 : 0;
}

// One game step a frame, none from a modal loop or in the main menu; fast play and the turbo self-test
// run a hundred game and animation steps.
void Tglapp::gamestep(bool modal) {
  if (!cg || modal || gamemode == 0) return;
  const int32_t steps = controller::stepsettings().fastplay || cg->isturbotest() ? FASTSTEPS : 1;
  for (int32_t i = 1; i <= steps; ++i) {
    cg->step();
    if (i < steps) cardtable::animframe();
  }
}

// The card under the pointer is looked for less often the faster the frames come; the hover lift
// follows it every frame, in the games whose cards rise under the pointer.
void Tglapp::pointerframe() {
  ++cg->framecounter;
  // Any move, press or release since the last frame lets the pick test look at the pointer.
  if (mouseevents != seenmouseevents) cg->mouseused = 1;
  seenmouseevents = mouseevents;
  if (picktestdue(cg->framecounter, info.fps)) {
    const platform::TPoint p = platform::cursorpos();
    performseltests(*this, p.x - left(), p.y - top());
  }
  const bool hover = controller::gameunit(cg->gametype).views.table.hover;
  if (hover) checkupdownmoves();
  if (hover || cardtable::tablerules().seatatpointer) updateseatmarkers(*this, hoverx, hovery);
}

void Tglapp::carddone(int32_t fromstack, int32_t, int32_t fromindex, int32_t, uint8_t) {
  if (cg) cg->movedone(fromstack, fromindex);
}

void Tglapp::startsound() {
  if (soundcontainer) {
    soundcontainer->preloadvoices();
    return;
  }
  // The device opens behind the first frame: the mixer's libraries would hold the loader the GL
  // driver needs before it. The sound is made in a frame once the device is open.
  if (!opener().finished()) return;
  createsound(*this);
  applysound();
}

void Tglapp::awaitsound() {
  opener().wait();
  startsound();
}

platform::TAudioOpener& Tglapp::opener() {
  if (!audioopener) audioopener = std::make_unique<platform::TAudioOpener>();
  return *audioopener;
}

void Tglapp::logstep(const std::string& text) {
  logmessage(text);
  sequencelog.push_back(text);
}

void Tglapp::oninit() {
  setlanguage("deutsch", 1);
  loadfragments();
  loadmessages();
  setloadtext("Objekte erstellen..");
  showloading(20, true);
  logstep("Diagcreate proc..");
  diagcreate(*this, firstargument);
  makeexitdialog(*this);
  registermenucommands(*this);
  registernetcommands(*this);
  registeroptioncommands(*this);
  registertablepanels(*this);
  connectgamecontrols(*this);
  connectinnerhelp(*this);
  connecttutorial(*this);
  logstep("OK");
  loadhighscorefile(*this);
  registerhighscorehandlers();
  setloadtext("Einstellungen laden..");
  showloading(22, true);
  logstep("Loadall proc..");
  loadall();
  connectgamelist(*this);
  registersavecommands(*this);
  logstep("OK");
  logstep("Loadenv proc..");
  loadenv(*this, true, true);
  logstep("OK");
  logstep("Initk proc..");
  cardtable::flyingcards();
  setksize(*this);

  createcardais();
  logstep("OK..All Load Procs Done!");
  applysound();
  initnames();
  logstep("...");
  logstep("...GAMEPLAY...");
  logstep("...");
  initanzeige();
  opendialog(di_mainmenu);
}

void Tglapp::initnames() {
  // Only a first run's display test shows the splash; every other start reads the name here.
  if (username.empty()) readusername();
  if (username.empty()) return;
  prefillnames(username, userisfemale != 0);
}

// The display options show the deck row (only its label enabled until a game asks) and hide the
// dimming and direction rows. Only these rows are touched.
void Tglapp::initanzeige() {
  setlanguage("deutsch", 1);
  // The rows this edition never offers, fixed after the state files had their say.
  makeAmericanSettings();
  const int32_t d = di_anzeige;
  if (d < 1) return;
  constexpr int32_t ROW = 5; // label, selector and the selector's three parts
  if (const int32_t e = elementcaptioned(*this, d, "Kartenbild")) rowvisible(*this, d, e, ROW, true);
  for (const char* row : {"Ausblenden", "Richtung"})
    if (const int32_t e = elementcaptioned(*this, d, row)) rowvisible(*this, d, e, ROW, false);
}

// The table environment and the card pictures; the card textures are not in the texture list, so a
// new OpenGL context (EV_LOADTEXTURES) makes them again.
void Tglapp::loadgametextures() { loadenv(*this, true, false); }

void Tglapp::onclose() {
  if (closedone) return;
  closedone = true;
  freecardais();
  try {
    stopworkers(); // the worker closes the music player before it ends
  } catch (const std::exception&) {
    // Closing the music must never stop the close.
  }
  // After a fatal error the state may be broken: the good files on disk stay as they are.
  if (!exitaftererror) {
    logstep("unit1.onclose(-5).SAVEALL");
    saveall();
    logstep("OK");
    logstep("unit1.onclose(-5).SAVESETTZ");
    savehighscorefile();
    logstep("OK");
  }
  disconnectgamelist();
  closefreeobjects();
  flushlearningstore();
}

void Tglapp::closefreeobjects() {
  logstep("unit1.onclose(-5).K12_FREE");
  delete k12;
  k12 = nullptr;
  logstep("OK");
  logstep("unit1.onclose(-5).HC_FREE,IHC_FREE");
  freehelpcontainers();
  logstep("OK");
  logstep("unit1.onclose(-5).CG_FREE");
  delete cg;
  cg = nullptr;
  logstep("OK");
  logstep("unit1.onclose(-5).SNDFREE");
  freesound(); // the sound container, and with it the voice-code reader
  audioopener.reset(); // waits for an opening that still runs; the device closes with its last user
  logstep("OK");
  logstep("unit1.onclose(-5).SCODEFREE");
  logstep("OK");
  logstep("unit1.onclose(-5).POKC_FREE");
  freesessionobjects();
  logstep("OK");
}

} // namespace shell
