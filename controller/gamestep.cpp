// The per-frame game step: turn handling, speech bubbles and the rules step.
#include <algorithm>

#include "cardtable/gtool.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "controller/ICardAI.h"
#include "framework/achtung.h"
#include "platform/ticks.h"
#include "cardtable/tablestate.h"
#include "framework/host.h"

namespace controller {

namespace {

constexpr int32_t FIRSTGAMEPAUSE = 500; // ms
constexpr int32_t MELDSTACK = 12;

int32_t now() { return int32_t(platform::gettickcount()); }

} // namespace

namespace {
// A message box opened inside the step runs frames of its own: those never step the game again.
bool stepping = false;
struct TOnce {
  bool& flag;
  explicit TOnce(bool& f) : flag(f) { flag = true; }
  ~TOnce() { flag = false; }
};
} // namespace

void TCG::step() {
  // A start code that was never turned into its base game runs nothing.
  if (gametype >= gtNone || cardtable::basegame(gametype) != gametype || stepping) return;
  const TOnce once(stepping);
  turnhandling();
  if (const auto think = gameunit(gametype).steps.thinkahead;
      think && gs.inputstate == isAwaiting && gs.akspieler == 1 && !stepsettings().autoplay)
    think();
  closebubbles();
  gs.steptime = now() - gs.laststeptick;
  if (const double factor = host().fastforward(); factor > 0) gs.steptime = platform::pround(factor * gs.steptime);
  gs.voiceplaying = host().pollvoices(0);
  rulesstep();
}

void TCG::turnhandling() {
  if (gs.steptime < stepsettings().aipause || gs.inputstate != isAwaiting || gs.tutorialmode) return;
  if (gs.akspieler < 1 || gs.akspieler > MAXSEATS) return; // a damaged seat number is never an index
  const bool net = host().isnetgame();
  if (net && !host().timelimitrunning() && gs.phase >= 2 && gs.akspieler == 1) host().starttimelimit(0);
  if (gameunit(gametype).steps.recordssituation && host().pokerwantssituation()) {
    snapshotstacks();
    for (int32_t s = 1; s <= cardtable::STACKCOUNT; ++s) cardtable::hand_fromdisplay(cardtable::spieler[s]);
    host().pokersituation(gs.akspieler);
  }
  if (!(net && replaynetmove())) answerforabsent();
  computermove();
}

// In a network game the moves of seats this machine does not decide arrive from the peers.
bool TCG::replaynetmove() {
  const int32_t ak = gs.akspieler;
  const uint8_t kind = seatkind(ak);
  if (!((kind == skComputer && !host().ischef()) || (kind == skRemote && ak != 1))) return false;
  TNetMove m;
  if (host().checkererror() || !host().popinput(m)) return false;
  host().sortactivehand();
  TAction a;
  a.kind = uint8_t(((m.subkind % 8) + 15) % 8); // subkind (kind + 1) mod 8
  a.res_i = m.i1;
  a.res_ii = m.i2;
  if (a.kind == akSelection) {
    cardtable::THand sel;
    host().decodepile(m.cards, sel);
    a.selection = sel;
    a.noforward = true;
  } else if (a.kind == akHandCard && gameunit(gametype).steps.sendscardnotplace && m.i1 != 0) {
    // The peer sent the card itself: find it in the mover's hand.
    cardtable::TSpieler& s = cardtable::stackof(platform::checkrange(ak, 1, MAXSEATS, "replay seat"));
    cardtable::hand_fromdisplay(s);
    a.res_i = 0;
    a.res_ii = 0;
    for (int32_t i = 1; i <= s.hand.anz; ++i)
      if (s.hand.k[i].t == m.i1 && s.hand.k[i].f == m.i2) a.res_ii = i;
    if (a.res_ii == 0) {
      framework::achtung("ACHTUNG! TCG.step: Karte " + std::to_string(m.i1) + "," + std::to_string(m.i2) +
                         " nicht in der Hand von Spieler " + std::to_string(ak));
      return true; // the move is used up: a card the seat does not hold is never played
    }
  }
  input(a);
  return true;
}

// A seat whose player left: a poker prompt is answered with its first option, a local move whose
// time is up is made at random.
void TCG::answerforabsent() {
  if (!host().isnetgame()) return;
  const int32_t ak = gs.akspieler;
  if (gameunit(gametype).steps.absentanswersfirst && host().isdisconnected(ak, false) && !host().iswaiting()) {
    input(akChoice, 0, gs.bl.optioncodes[1], nullptr, true, false);
  } else if (host().timelimitrunning() && host().timeisup() && !host().iswaiting() && ak == 1) {
    host().randommove(true);
  }
}

void TCG::computermove() {
  if (gs.inputstate != isAwaiting) return; // answered already this frame
  const int32_t ak = gs.akspieler;
  const uint8_t kind = seatkind(ak);
  const TStepSettings& set = stepsettings();
  const bool net = host().isnetgame();
  const bool absent = kind == skRemote && host().isdisconnected(ak, true) && !host().iswaiting();
  const bool autoplayed = ak == 1 && set.autoplay;
  if (!(kind == skComputer || absent || autoplayed)) return;
  if (!(!net || host().ischef() || autoplayed)) return;
  if (ak == 1 && now() - int32_t(set.prompttick) <= 2 * set.showtime) return;
  snapshotstacks();
  if (TAbstractCardAIImpl* ai = getCardAIByType(gametype)) ai->play();
  else if (auto aistep = gameunit(gametype).aistep) aistep();
  if (!gameunit(gametype).steps.aikeepsstacks) restorestacks();
}

void TCG::closebubbles() {
  host().pollvoices(0);
  const bool fast = stepsettings().fastplay;
  bool closed = false;
  for (int32_t i = 0; i <= BUBBLEMAX; ++i) {
    if (gs.bubblestate[i] != BUBBLEOPEN) continue;
    const TBubble& b = gs.bubbles[i];
    if (!fast && (now() - b.starttick <= b.duration || host().pollvoices(i))) continue;
    gs.bubblestate[i] = 0;
    closed = true;
    if (b.dialog > 0 && b.element > 0) host().hideelement(b.dialog, b.element);
  }
  if (closed && gameunit(gametype).refreshplates) gameunit(gametype).refreshplates();
  gs.bubbleshown = 0;
  for (int32_t i = BUBBLEMAX; i >= 0; --i)
    if (gs.bubblestate[i] != 0) {
      gs.bubbleshown = gs.bubblestate[i];
      break;
    }
}

// In the first game of a match a game may give each pause of its step a moment.
bool TCG::firstgamepause() const {
  if (gs.sheet.sheetrows != 0) return false;
  const auto pausetick = gameunit(gametype).steps.pausetick;
  return pausetick && now() - pausetick(gs) <= FIRSTGAMEPAUSE;
}

// Where the game says so, the meld piles rest without a path offset.
void TCG::clearmeldoffsets() {
  const auto meldsrest = gameunit(gametype).steps.meldsrest;
  if (!meldsrest || !meldsrest(gs)) return;
  cardtable::TSpieler& melds = cardtable::spieler[MELDSTACK];
  for (int32_t i = 1; i <= std::min(melds.anz, cardtable::HANDMAX); ++i)
    if (!melds.k[i].flight.moving) melds.k[i].flight.shift2 = 0;
}

void TCG::rulesstep() {
  if (framework::gamemode == 2 || stepsettings().paused || gs.voiceplaying || firstgamepause()) return;
  if (!host().chipsidle() || host().dealheld()) return;
  if (gs.tutorialmode && !host().tutorialallows()) return;
  if (gs.inputstate != isFree || gs.bubbleshown != 0 || gs.pendingmove != 0 || cardtable::movecount != 0) return;
  gs.laststeptick = now();
  if (gs.meldsactive) host().rebuildmelds();
  clearmeldoffsets();
  const int32_t before = gs.akspieler;
  if (auto step = gameunit(gametype).step) step(gs);
  if (gs.akspieler != before) ++turnserial;
  if (gs.akspieler == 1) {
    lastpointerkey = 0;
    if (before != 1) host().markturnstart();
  }
}

void TCG::stacktoseat(TSeatRecord& seat, const cardtable::TSpieler& stack) const {
  const int32_t n = platform::checkrange(stack.anz, 0, cardtable::HANDMAX, "stacktoseat");
  for (int32_t i = 1; i <= n; ++i) seat.cards[i] = stack.k[i].code;
  seat.count = n;
  seat.stackid = stack.nr;
}

void TCG::seattostack(const TSeatRecord& seat, cardtable::TSpieler& stack) const {
  const int32_t n = platform::checkrange(seat.count, 0, cardtable::HANDMAX, "seattostack");
  for (int32_t i = 1; i <= n; ++i) stack.k[i].code = seat.cards[i];
  stack.anz = n;
  stack.nr = seat.stackid;
}

void TCG::snapshotstacks() {
  for (int32_t s = 1; s <= cardtable::STACKCOUNT; ++s) stacktoseat(seats[s], cardtable::spieler[s]);
}

void TCG::restorestacks() {
  for (int32_t s = 1; s <= cardtable::STACKCOUNT; ++s) seattostack(seats[s], cardtable::spieler[s]);
}

} // namespace controller
