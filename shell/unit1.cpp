#include "shell/unit1.h"

#include "cardtable/animation.h"
#include "cardtable/hooks.h"
#include "cardtable/scene.h"
#include "controller/central.h"
#include "games/gameunits.h"
#include "shell/cardtextures.h"
#include "shell/diagcreate.h"
#include "shell/dialogevents.h"
#include "shell/cardpicking.h"
#include "shell/keybuffer.h"
#include "shell/dialogids.h"
#include "shell/entry.h"
#include "shell/environment.h"
#include "shell/exceptions.h"
#include "shell/gameoptions.h"
#include "shell/globals.h"
#include "shell/gamelistview.h"
#include "shell/highscoreview.h"
#include "shell/savecommands.h"
#include "shell/soundhost.h"
#include "platform/ticks.h"

namespace shell {

bool isnetgame() { return false; }

void connectlayers() {
  framework::THost& host = framework::host;
  host.installdir = installdir;
  host.appdatadir = appdatadir;
  host.tempdir = gettempdir;
  host.setlogfile = setlogfile;
  host.reportexception = reportexception;
  host.capturestack = capturestack;
  host.isnetgame = isnetgame;
  cardtable::connectframework();
  games::registerallgames();
}

using namespace framework;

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
  createsound(*this);
  if (!closequery) closequery = [this] { return ccapp(); };
}

void Tglapp::FormMouseWheelDown(platform::TObject* sender, platform::TShiftState, platform::TPoint pos, bool&) {
  if (sender != nullptr) return; // the platform's own wheel notification
  const int32_t code = pos.x, arg = pos.y;
  switch (code) {
  case EV_INIT: oninit(); break;
  case EV_FRAME: main(arg == FRAME_NESTED); break;
  case EV_LOADTEXTURES: loadgametextures(); break;
  case EV_CLOSE: onclose(); break;
  case EV_KEYDOWN: keydown(*this, arg); break;
  case EV_OPTIONSCLOSED: case EV_DISPLAYCHANGED: applysound(); break;
  default:
    if (code > 0) routedialogevent(*this, code, arg); // a dialog's element: its own handler answers
    break;
  }
}

bool Tglapp::ccapp() {
  if (quitconfirmed) return true;
  if (exitdialog > 0) {
    // The exit dialog asks; its answer quits for real.
    quitconfirmed = 1;
    return false;
  }
  quitconfirmed = 1;
  return true;
}

void Tglapp::main(bool) {
  // Finished card moves are reported last first, and only in a frame in which nothing flies.
  while (arrivedmoves.anz > 0 && movecount == 0) {
    const cardtable::TArrivedMove m = arrivedmoves.k[arrivedmoves.anz];
    --arrivedmoves.anz;
    carddone(m.fromstack, m.tostack, m.fromindex, m.toindex, m.kind);
  }
  cardtable::animframe();
  if (gamemode != 0 && cg) pointerframe();
  // A resting frame keeps the picture on screen.
  if (gamemode != 0 && !restingframe) {
    const bool reflect = appopt.reflection, shadow = appopt.shadows;
    cardtable::renderframe(reflect && shadow ? 5 : reflect ? 4 : shadow ? 2 : 0, false);
  }
}

// The card under the pointer is looked for less often the faster the frames come; the hover lift
// follows it every frame (Poker lifts no cards).
void Tglapp::pointerframe() {
  ++cg->framecounter;
  if (picktestdue(cg->framecounter, info.fps)) {
    const platform::TPoint p = platform::cursorpos();
    performseltests(*this, p.x - left(), p.y - top());
  }
  if (cg->gametype != controller::gtPoker) checkupdownmoves();
}

void Tglapp::carddone(int32_t fromstack, int32_t, int32_t fromindex, int32_t, uint8_t) {
  if (cg) cg->movedone(fromstack, fromindex);
}

void Tglapp::oninit() {
  setlanguage("deutsch", 1);
  loadfragments();
  loadmessages();
  diagcreate(*this, firstargument);
  loadall();
  loadhighscorefile(*this);
  registerhighscorehandlers();
  connectgamelist(*this);
  registersavecommands(*this);
  // The rows this edition never offers, fixed after the state files had their say.
  makeAmericanSettings();
  loadgametextures();
  applysound();
  opendialog(di_mainmenu);
}

// The table environment and the card pictures; the card textures are not in the texture list, so a
// new OpenGL context (EV_LOADTEXTURES) makes them again.
void Tglapp::loadgametextures() {
  loadenv(*this, true);
  kbladen(*this);
}

void Tglapp::onclose() {
  if (closedone) return;
  closedone = true;
  // After a fatal error the state may be broken: the good files on disk stay as they are.
  if (!exitaftererror) {
    logmessage("unit1.onclose(-5).SAVEALL");
    saveall();
    savehighscorefile();
    logmessage("OK");
  }
  disconnectgamelist();
  logmessage("unit1.onclose(-5).SOUND_FREE");
  freesound();
  logmessage("OK");
  logmessage("unit1.onclose(-5).CG_FREE");
  delete cg;
  cg = nullptr;
  logmessage("OK");
}

} // namespace shell
