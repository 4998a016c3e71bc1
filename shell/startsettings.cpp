#include "shell/startsettings.h"

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/savegame.h"
#include "net/netglue.h"
#include "net/netsession.h"
#include "platform/forms.h"
#include "shell/displayhelpers.h"
#include "shell/environment.h"
#include "shell/gameoptions.h"
#include "shell/unit1.h"

namespace shell {

namespace {

constexpr int32_t WEAKEST = 1, NORMAL = 2, STRONGEST = 3, RANDOMLEVEL = 4, CLOCKWISE = 1;

framework::TTSRApplication* runningform() {
  return dynamic_cast<framework::TTSRApplication*>(platform::Application.mainform);
}

bool islevel(int32_t level) { return level >= WEAKEST && level <= STRONGEST; }

// A seat's row of the opponents page: its own level, or "Zufällig", drawn at the start of a match
// and kept for the match's later deals; 0 where the page has no row for the seat.
int32_t opponentrow(const framework::TTSRDialogs& m, int32_t d, int32_t seat) {
  if (seat < 2 || seat >= int32_t(oppstrengthselectors.size()) || d != di_gamesettings[optionhost().edition]) return 0;
  const int32_t e = oppstrengthselectors[size_t(seat)];
  if (e < 1 || e > m.dialog(d).count) return 0;
  const int32_t row = m.element(d, e).TopIndex;
  if (islevel(row)) return row;
  if (row != RANDOMLEVEL) return 0;
  const int32_t kept = cg->gs.seatsettings[seat][cardtable::TTableRec::STRENGTH];
  return cg->gs.sheet.sheetrows > 0 && islevel(kept) ? kept : WEAKEST + cardtable::rndint(STRONGEST);
}

// The level a computer seat plays at, from the settings page the match was started from: its row of
// the opponents page where the page has one, else the page's "Schwierigkeit" ("Anfänger" 1,
// "Normal" 2, "Profi" 3).
int32_t seatstrength(int32_t seat) {
  if (net::isnetgame()) { // the level the game room gave the computer seat
    const int32_t n = net::seatToNet(seat);
    return n >= 1 && n <= net::PLAYERS && islevel(net::netz().slots[size_t(n)].strength) ? net::netz().slots[size_t(n)].strength
                                                                                       : NORMAL;
  }
  framework::TTSRDialogs* m = optionhost().model;
  const uint8_t g = cg ? cg->startcode() : uint8_t(controller::gtNone);
  if (!m || g >= GAMETABLE) return NORMAL;
  const int32_t d = di_gamesettings[g], e = i_schwierigkeit[g];
  if (d < 1 || d > m->diags.count || e < 1 || e > m->dialog(d).count) return NORMAL;
  if (const int32_t row = opponentrow(*m, d, seat); row > 0) return row;
  const int32_t level = m->element(d, e).TopIndex;
  return islevel(level) ? level : NORMAL;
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
