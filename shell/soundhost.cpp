/*
 * Builds the one sound container and answers its questions about options, seats, cards and the
 * running game through hooks, so that it needs no knowledge of the shell. createsound comes first,
 * applysound may follow at any time, and freesound takes everything down again. The hooks read the
 * current state at each call and allow for cg being null, as sound also exists without a game.
 */
#include "shell/soundhost.h"

#include <algorithm>

#include "controller/central.h"
#include "controller/tutorial.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "framework/tessera.h"
#include "shell/entry.h"
#include "shell/globals.h"
#include "shell/dialogids.h"
#include "shell/platefill.h"
#include "platform/forms.h"
#include "platform/ticks.h"

namespace shell {

namespace {

// Across, a card stands at its stack's base plus its own offset; z is the base's alone. On false,
// x and z stay untouched.
bool cardplace(int32_t stack, int32_t index, double& x, double& z) {
  if (stack < 1 || stack > cardtable::STACKCOUNT || index < 1 || index > cardtable::HANDMAX) return false;
  const cardtable::TSpieler& s = stackof(stack);
  x = s.base.x + s.k[index].place.at.x;
  z = s.base.z;
  return true;
}

controller::TSoundSteps soundsteps() {
  const framework::TTSROptions& o = appoptions();
  return {o.speechlevel, o.effectlevel, o.musiclevel, o.musictitle};
}

// A bubble stands on the seat's plate; the game state's record of it lets the game step close it
// when its time is up (never without a timer).
void openbubble(int32_t seat, const std::string& text, uint32_t showtime, bool nobubbletimer) {
  // Seats outside 1 to MAXSEATS have no bubble record, so they are dropped before the arrays are
  // touched.
  if (!cg || seat < 1 || seat > controller::MAXSEATS) return;
  controller::host().platetext(seat, text);
  // A bubble with a timer records its dialog and plate element, for seat 3 ipanelplatetext[3]; one
  // without records 0 for both.
  const bool closes = !nobubbletimer && di_ipanel > 0;
  cg->gs.bubblestate[seat] = controller::BUBBLEOPEN;
  cg->gs.bubbles[seat] = {static_cast<int32_t>(platform::gettickcount()), static_cast<int32_t>(showtime),
                          static_cast<int16_t>(closes ? di_ipanel : 0),
                          static_cast<int16_t>(closes ? ipanelplatetext[seat] : 0)};
}

// Only the text and the open state are reset; the record in bubbles keeps its last values.
void clearbubble(int32_t seat) {
  if (!cg || seat < 1 || seat > controller::MAXSEATS) return;
  controller::host().platetext(seat, "");
  cg->gs.bubblestate[seat] = 0;
}

} // namespace

// A second call changes nothing while a container exists. The quitting hook keeps a reference to
// app, which must outlive the container.
void createsound(const framework::TTSRApplication& app) {
  if (soundcontainer) return;
  controller::setsoundlog(appdatadir() + "/errors.txt");
  soundcontainer = new controller::TSoundContainer(installdir());
  controller::TSoundHost& h = soundcontainer->host;
  h.steps = soundsteps;
  h.quitting = [&app] { return app.isquitting(); };
  h.cardplace = cardplace;
  h.playercount = [] { return anzspieler; };
  h.seatvoice = [](int32_t seat) { return cg && seat >= 1 && seat <= controller::MAXSEATS ? cg->voices[seat] : 0; };
  h.rules = [] { return controller::gameunit(controller::currentgame()).voice; };
  h.tutorialmode = [] { return controller::tutorialrunning(); };
  h.tutorialnarration = [] { return controller::tutorialnarrates(); };
  // A negative time is raised to 0 before the cast; as unsigned, -1 would become over four
  // billion.
  h.showtime = [] { return static_cast<uint32_t>(std::max(0, controller::stepsettings().showtime)); };
  // "Sprache" and "Kommentare" of the display options; fast play and the turbo self-test are silent.
  h.sprache = [] { return envparam.speech; };
  h.kommentare = [] { return envparam.comments; };
  // A seat comments at most once in each turn of the game.
  h.turncount = [] { return cg ? cg->turnserial : 0; };
  h.turbo = [] { return controller::stepsettings().fastplay || (cg && cg->isturbotest()); };
  // Sound may resume while the application is active and its main window is neither hidden nor
  // minimized; having no main window is no obstacle.
  h.mayresume = [] {
    const platform::TForm* f = platform::Application.mainform;
    return platform::Application.active() && (!f || (f->visible() && !f->minimized()));
  };
  h.bubbleshown = openbubble;
  h.disconnected = [](int32_t seat) { return controller::host().isdisconnected(seat, false); };
  h.bubblecleared = clearbubble;
  controller::host().pollvoices = [](int32_t seat) { return soundcontainer && soundcontainer->pollvoices(seat) == 3; };
  // The phrase reader needs the container's sound files, so it is made second and then handed
  // back. Volumes come last, once the steps hook is in place.
  scode = new controller::TSCReader(soundcontainer->soundfiles());
  soundcontainer->scode = scode;
  soundcontainer->applyvolumes(false);
}

void freesound() {
  // The host's hook is replaced before the container goes, so no later poll reaches it. The
  // container is deleted before scode, to which it holds a pointer; the nulls let createsound run
  // again.
  controller::host().pollvoices = [](int32_t) { return false; };
  delete soundcontainer;
  soundcontainer = nullptr;
  delete scode;
  scode = nullptr;
}

void applysound(bool force) {
  if (soundcontainer) soundcontainer->applymusic(force);
}

} // namespace shell
