#include "shell/startsettings.h"

#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/savegame.h"
#include "platform/forms.h"
#include "shell/displayhelpers.h"
#include "shell/environment.h"
#include "shell/gameoptions.h"
#include "shell/unit1.h"

namespace shell {

namespace {

constexpr int32_t NORMAL = 2, CLOCKWISE = 1;

framework::TTSRApplication* runningform() {
  return dynamic_cast<framework::TTSRApplication*>(platform::Application.mainform);
}

// The "Schwierigkeit" of the settings page the match was started from: "Anfänger" 1, "Normal" 2,
// "Profi" 3.
int32_t seatstrength(int32_t) {
  framework::TTSRDialogs* m = optionhost().model;
  const uint8_t g = cg ? cg->startcode() : uint8_t(controller::gtNone);
  if (!m || g >= GAMETABLE) return NORMAL;
  const int32_t d = di_gamesettings[g], e = i_schwierigkeit[g];
  if (d < 1 || d > m->diags.count || e < 1 || e > m->dialog(d).count) return NORMAL;
  const int32_t level = m->element(d, e).TopIndex;
  return level >= 1 && level <= 3 ? level : NORMAL;
}

// The seat order of the display options: 1 clockwise, 2 counter-clockwise.
int16_t dealdirection() {
  framework::TTSRApplication* form = runningform();
  if (!form) return CLOCKWISE;
  envparam.direction = anzeigechoice(*form, "Richtung", CLOCKWISE) == 2 ? 2 : CLOCKWISE;
  return int16_t(envparam.direction);
}

} // namespace

void connectstartsettings() {
  controller::TControllerHost& h = controller::host();
  h.seatstrength = seatstrength;
  h.dealstyle = [] { return int16_t(envparam.dealing == 1 ? 1 : 2); };
  h.dealdirection = dealdirection;
  h.smallcards = [] { return envparam.cardsize == 1; };
  controller::savehost().loadenv = [] {
    if (framework::TTSRApplication* form = runningform()) loadenv(*form, false, false);
  };
}

} // namespace shell
