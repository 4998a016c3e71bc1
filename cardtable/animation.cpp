/*
 * Advances table motion by one frame. animframe sets the step from the frame rate, slides the
 * stacks, then hands moving cards to animstep, which picks the shuffle, flight or lift step by
 * mode. A flight adds to its progress until it passes DONE; then land writes the card into the
 * stacks, finishmove takes the move out of movelist, and the game hooks are told. land must run
 * before finishmove, because it still looks up this move and the others in the list. Lifts use the
 * same flight record but are stepped without the list.
 */
#include "cardtable/animation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cardtable/flightpaths.h"
#include "cardtable/hooks.h"
#include "cardtable/meldtable.h"
#include "cardtable/moves.h"
#include "cardtable/picking.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"
#include "framework/achtung.h"
#include "platform/forms.h"
#include "platform/ticks.h"

namespace cardtable {


float framestep = 0;
float spinangle = 0;
TLastArrived lastarrived;

namespace {

constexpr double PI = 3.14159265358979323846;
// A motion counts as finished above this value. The end delay in flightstep parks progress at
// 0.99998, just below it, so the landing waits.
constexpr float DONE = 0.99999f;
// A slot with this flightcode keeps its live card when mkRearrange copies the image; only its
// place is updated.
constexpr int32_t ASIDE = -77;

float fps = 1; // of the current frame

int32_t players() { return anzspieler; }
bool meldareaon() { return tablegame && tablegs->meldsactive && meldtable; }
const TFlightRules& rows() { return tablerules().flights; }

// The speed of the card the meld table is laying off.
float layoffspeed() {
  if (!meldtable) return 0;
  const int32_t s = meldtable->layplayer, i = meldtable->layfirstpos;
  // A missing or out-of-range card gives speed 0, so the meld table's progress stands still
  // instead of reading outside the stacks.
  if (s == 0 || s < -STACKCOUNT || s > STACKCOUNT || i < 1 || i > HANDMAX) return 0;
  return stackof(s).k[i].flight.speed;
}

// Entries start at index 1, and the signs are dropped, so live and shadow stacks report the same
// number. When the list is full the report is lost but the landing goes on.
void arrived(const TFlight& f, uint8_t kind) {
  auto& a = arrivedmoves;
  if (a.anz >= MOVEMAX) {
    framework::achtung("ACHTUNG! glu.animstep: Liste der angekommenen Züge voll");
    return;
  }
  ++a.anz;
  a.k[a.anz] = TArrivedMove{std::abs(f.fromstack), std::abs(f.tostack), f.fromindex, f.toindex, kind};
}

uint8_t kindof(const TFlight& f) {
  if (f.slot >= 1 && f.slot <= movecount) return movelist[f.slot].kind;
  return 0;
}

// Another card of kind 2 than this one is still on its way.
bool kind2flyingbesides(const TFlight& f) {
  for (int32_t i = 1; i <= movecount; ++i)
    if (i != f.slot && movelist[i].kind == mkPlay) return true;
  return false;
}

// Slot fi of stack s gave up its card. The count drops only empty slots at the top: a gap lower
// down stays counted until the announced move's compaction, so the cards above it stay counted
// (and drawn) in every frame.
void dropslot(TSpieler& s, int32_t fi) {
  s.k[fi].code.t = 0;
  // With five cards, emptying slot 3 leaves the count at 5; emptying slot 5 next makes it 4, or 2
  // if slot 4 is empty as well.
  if (fi < s.anz) return;
  while (s.anz > 0 && s.k[s.anz].code.t == 0) --s.anz;
}

void setrank(TCard& to, const TCard& from) {
  to.t = from.t;
  to.f = from.f;
}

// The target and source of a move take the card as its kind says.
void land(uint8_t kind, int32_t fs, int32_t fi, int32_t ts, int32_t ti, const TCard& code, const TFlight& f) {
  const TFlightRules& F = rows();
  // A resort within stack 12 is sent to its shadow, so the branch for negative targets copies the
  // image into the live pile.
  if (kind == mkResort && fs == 12 && ts == 12) ts = -12;
  TSpieler& src = stackof(fs);
  TSpieler& dst = stackof(ts);
  switch (kind) {
  case mkFace: setrank(dst.k[ti].code, code); break;
  case mkTransfer:
  case mkTransfer2:
    ++dst.anz;
    setrank(dst.k[ti].code, code);
    dropslot(src, fi);
    // Refills an empty stack 12 with the single card of stack 13. That card's landing comes
    // through here too, but stack 12 then counts 1, so it starts no further move.
    if (spieler[12].anz == 0 && spieler[13].anz == 1) movecard(13, 1, 12, 1, true, fmFromStock, mkTransfer2, 0, 0, 0);
    break;
  case mkPlay:
  case mkOntoPile: {
    ++dst.anz;
    bool completed = false;
    // Only the last mkPlay card to reach stack 12 finishes the lay-off. completed keeps this
    // landing on the lay-off path below even if pending is cleared by that call.
    if (meldareaon() && meldtable->pending && !kind2flyingbesides(f) && ts == 12) {
      meldtable->finishanlegen();
      completed = true;
    }
    const bool layingoff = meldtable && (meldtable->pending || completed) && meldareaon();
    if (layingoff) {
      if (fi >= 1 && fi <= src.hand.anz) setrank(dst.k[ti].code, src.hand.k[fi]);
    } else {
      TCard c = code;
      if (F.trickcard && tablegame) c = F.trickcard();
      setrank(dst.k[ti].code, c);
      // With trickcard set, a source slot within the count keeps its card. The count step below
      // reads this: an emptied slot goes through dropslot, a filled one just lowers the count.
      if (!(F.trickcard && fi <= src.anz)) src.k[fi].code.t = 0;
    }
    const int32_t from = std::abs(fs);
    // A hand that gave all its cards to the melds has no close-up flight to set its count: the
    // last card to land empties it (a lay-off keeps the source slots for the close-up to fill).
    if ((F.tablemelds() || layingoff) && from >= 1 && from <= players() && ts == 12 && shadowstack[from].anz == 0) {
      // This move stays listed until finishmove runs, so a count of 1 means that no other is under
      // way.
      if (movecount <= 1) src.anz = 0;
    } else if (fs >= 11 || F.nohandshadow) {
      // The stock and the table piles have no shadow that follows them: each landing takes one.
      if (src.k[fi].code.t == 0) dropslot(src, fi);
      else --src.anz;
    } else if (f.dealorder != -1) src.anz = shadowstack[from].anz;
    if (tablegame) F.discarded(code, fi, ts);
    break;
  }
  case mkResort:
    // A negative target means the shadow holds the result, and both card and place go to the live
    // slot. A positive one only moves the source slot to the target's place.
    if (ts < 0) {
      TSpieler& live = spieler[-ts];
      live.k[ti].code = dst.k[ti].code;
      live.k[ti].place = dst.k[ti].place;
      if (F.playablebuttons && ts == -1) {
        const TSpieler& pile = spieler[12];
        // The count test comes first, so an empty pile makes the slot unplayable without slot 0
        // being read as a top card.
        const bool playable = pile.anz > 0 && tablerules().canplayon(live.k[ti].code, pile.k[pile.anz].code, false);
        tablehost.handslotbutton(ti, playable);
      }
      if (tablegame) F.handresorted(fs, ts, fi, ti);
      // Only a resort with dealorder -1 takes over the shadow's count; the others leave the live
      // count alone.
      if (f.dealorder == -1) live.anz = dst.anz;
    } else src.k[fi].place = dst.k[ti].place;
    break;
  case mkTake:
    // A card taken out of another hand lands like any card taken into a hand (in every game, or
    // it would stay behind in the giving hand while the taking hand re-sorts around it).
    if (ts > 0) break;
    [[fallthrough]];
  case mkToHand: {
    const int32_t t = std::abs(ts);
    TSpieler& live = spieler[t];
    const TTableCard& image = shadowstack[t].k[ti];
    // A Joker given back by a lay-off: the card laid in its place may have landed in its slot
    // first, so the Joker is the one its image holds.
    const bool jokerback = fs == 12 && meldareaon() && meldtable->jokerswap && meldtable->jokerref == fi;
    // If the source slot was already blank when the flight was read, the card comes from the
    // shadow image instead.
    live.k[ti].code = code.t != 0 && !jokerback ? code : image.code;
    live.k[ti].place = image.place;
    const int32_t from = std::abs(fs);
    const int32_t meldslot = src.k[fi].meldslot, meldindex = src.k[fi].meldindex;
    if (jokerback) {
      // The slot stays filled, so dropslot does not apply. The laid card's landing adds one to the
      // count although it needs no new slot: 9 becomes 10 there and 9 again here.
      src.k[fi].code = meldtable->jokercard;
      --src.anz;
    } else dropslot(src, fi);
    // Cards from these stacks are counted one landing at a time, so a hand of 5 goes to 6, then 7.
    // From elsewhere the shadow's count is taken at once and must already be the final one.
    if ((from >= 7 && from <= 11) || (from >= 15 && from <= players() + 14)) ++live.anz;
    else live.anz = shadowstack[t].anz;
    if (t == 1) tablehost.handslotbutton(ti, true);
    if (from == 12 && F.tablemelds() && meldtable) {
      meldtable->removecard(meldslot, meldindex);
      meldtable->writeback();
    }
    break;
  }
  case mkRearrange:
    if (!F.rearranges) break;
    lastsorttick = int32_t(platform::gettickcount());
    {
      const int32_t t = std::abs(ts);
      TSpieler& live = spieler[t];
      const TSpieler& image = shadowstack[t];
      // One landing settles the whole hand up to the shadow's count; the live count itself is not
      // changed.
      for (int32_t j = 1; j <= image.anz; ++j) {
        if (live.k[j].flight.flightcode != ASIDE) live.k[j].code = image.k[j].code;
        live.k[j].place = image.k[j].place;
      }
    }
    break;
  case mkFixed18: {
    // The fixed kinds act on the source slot and its own shadow, not on the target. This one takes
    // over the angles and leaves x, y and z.
    const TPlacement& p = shadowstack[std::abs(fs)].k[fi].place.at;
    TPlacement& q = src.k[fi].place.at;
    q.a = p.a, q.b = p.b, q.c = p.c;
    break;
  }
  case mkFixed19:
    src.k[fi].place.at = shadowstack[std::abs(fs)].k[fi].place.at;
    src.k[fi].place.at.z -= 120;
    break;
  case mkFixed20:
  case mkFixed21: src.k[fi].place.at = shadowstack[std::abs(fs)].k[fi].place.at; break;
  default: break;
  }
}

// The hover tilt factor of a lifted card.
float tiltfactor(bool tablecard, int32_t stack) {
  if (tablecard) return 2;
  const int32_t n = stack >= 1 && stack <= STACKCOUNT ? spieler[stack].anz : 0;
  return rows().lifttilt ? rows().lifttilt(n) : 1;
}

// liftstate 0 rises, 2 hovers and 1 sinks. Rising and sinking change progress by 8 / fps, so at 60
// fps a full lift takes about eight frames. The step leaves moving set in each state.
void liftstep(TFlight& f, float P, int32_t stack, int32_t index) {
  const TFlightRules& F = rows();
  const float H = stack == 1 && index != selcard ? F.otherlift : 40;
  static const TPrompt none;
  const TPrompt& bl = tablegame ? tablegs->bl : none;
  const bool tablecard = (stack >= 11 && stack <= 13) || (bl.tableinput && stack == bl.tablestack1);
  float offset = 0;
  if (f.liftstate == 2) {
    f.wobble += 5 / fps;
    // wobble grows by 5 radians a second, one swing in about 1.26 seconds. For a table card with
    // factor 2 the tilt runs between -4.2 and 3.8 degrees.
    const float tilt = float(-2 * std::sin(f.wobble) * tiltfactor(tablecard, stack) - 0.2);
    if (F.tiltsideways && tablecard) f.rb = tilt;
    else f.ra = tilt;
    offset = H;
  } else if (f.liftstate == 0) {
    offset = H * P;
    f.progress = std::min(f.progress + 8 / fps, 1.0f);
  } else if (f.liftstate == 1) {
    offset = H * P;
    // The tilt shrinks towards 0 without crossing it, is scaled by the remaining height, and is
    // cut to 0 below a fifth of it.
    f.ra += f.ra > 0 ? -std::min(f.ra, 1 / fps) : std::min(-f.ra, 1 / fps);
    f.ra = P < 0.2f ? 0 : f.ra * P;
    f.ffan0 = f.ffan0 < 0 ? std::min(f.ffan0 + 1 / fps, 0.0f) : 0;
    f.progress = std::max(f.progress - 8 / fps, 0.0f);
  }
  if (tablecard) {
    // Cards of stack 12 stand upright in the side view, so they rise along y as hand cards do;
    // other table cards rise off the cloth along z.
    if (meldsideview() && stack == 12) {
      f.fy = -offset;
      f.fz = 0;
    } else f.fz = offset;
  } else f.fy = -offset;
  if (f.progress > DONE) {
    f.progress = 1;
    if (f.liftstate == 0) {
      f.liftstate = 2;
      // A newly hovering card copies the wobble of another one in its stack, so that selected
      // cards sway in step.
      if (bl.selectmode && stack >= 1 && stack <= STACKCOUNT) {
        const TSpieler& s = spieler[stack];
        for (int32_t j = 1; j <= s.anz; ++j) {
          const TFlight& o = s.k[j].flight;
          if (&o != &f && o.moving && o.mode == fmLift && o.liftstate == 2) {
            f.wobble = o.wobble;
            break;
          }
        }
      }
    }
  }
}

void shufflestep(TTableCard& card, float P, int32_t stack) {
  TFlight& f = card.flight;
  f.progress = std::min(f.progress + framestep * f.speed, 1.0f);
  if (f.progress >= 1) {
    if (f.fromindex <= 3) tablehost.soundeffect(10, f.tostack, f.toindex);
    f.moving = 0;
    f.fx = f.fy = f.fz = f.ra = f.rb = f.rc = 0;
    // kindof looks the move up in movelist, so the report has to come before finishmove removes
    // the entry.
    arrived(f, kindof(f));
    finishmove(f.slot);
    return;
  }
  f.fx = f.fy = f.fz = f.ra = f.rb = f.rc = 0;
  const double c = std::cos(f.swing), s = 1.5 * std::sin(f.swing);
  const int32_t i = f.fromindex, n = std::max(stackof(stack).anz, 1);
  // The index splits the stock into three packets: 0 and 1 slide out in opposite directions, while
  // 2 stays in place until the second half.
  const int32_t r = i % 3;
  if (P <= 0.04f || P > 0.96f) return;
  if (P <= 0.5f) {
    // Maps progress 0.04 to 0.5 onto t from 0 to 1, where the amplitude reaches tumblewidth. The
    // second half starts at 220, so a tumblewidth of 220 joins the two without a jump.
    const double t = (P - 0.04) / 0.46;
    const double A = (std::sin(PI * t / 2) * t + t * (1 - t)) * rows().tumblewidth;
    if (r == 0) f.fx = float(c * A), f.fy = float(s * A);
    if (r == 1) f.fx = float(-c * A), f.fy = float(-s * A);
    return;
  }
  const double t = (P - 0.5) / 0.46, u = 1 - t;
  const double A = (std::sin(PI * u / 2) * u + u * t) * 220;
  if (r == 0) {
    f.fx = float(c * A), f.fy = float(s * A);
    // The terms without a sine remain at the end and part the packets in height. With 30 cards,
    // card 14 ends 21.3 up, card 15 at 0 and card 16 21.3 down.
    f.fz = float(200 * std::sin(PI * t) + 0.667 * t * (n - i) - 0.667 * t * i);
  } else if (r == 1) {
    f.fx = float(-c * A), f.fy = float(-s * A);
    f.fz = float(10 * std::sin(PI * t) - 1.333 * t * i);
  } else f.fz = float(400 * std::sin(PI * t) + 1.333 * t * (n - i));
  f.fz += float(30 * std::sin(PI * t) * i / n);
}

void flightstep(TTableCard& card, float P) {
  TFlight& f = card.flight;
  const uint8_t kind = kindof(f);
  TTableCard source;
  // Read before land, which may empty or overwrite the source slot, because the reports after the
  // landing still need the card.
  cardat(f.fromstack, f.fromindex, false, source);
  const TCard code = source.code;

  flightpath(card, P, kind);
  if (f.startdelay > 0) {
    // The start delay counts in units of progress. Under layoffpace, waiting cards run it down at
    // the laid-off card's speed instead of their own.
    const float speed = rows().layoffpace && meldtable && meldtable->pending ? layoffspeed() : f.speed;
    f.startdelay -= framestep * speed;
  } else {
    f.started = 1;
    f.progress = std::min(f.progress + framestep * f.speed, 1.0f);
  }
  if (f.progress > DONE && f.enddelay > 0) {
    // While the end delay runs, progress is pushed back below DONE each frame, so both the report
    // and the landing hold off until it is used up.
    f.enddelay = std::max(f.enddelay - framestep * f.speed, 0.0f);
    f.progress = 0.99998f;
  }
  if (f.progress > DONE && !f.reported) {
    f.reported = 1;
    arrived(f, kind);
  }
  if (f.progress <= DONE) return;

  f.progress = 1;
  f.moving = 0;
  // The landing can overwrite this very slot: keep what the reports need.
  const TFlight done = f;
  land(kind, done.fromstack, done.fromindex, done.tostack, done.toindex, code, done);
  finishmove(done.slot);

  const int32_t fs = std::abs(done.fromstack), ts = std::abs(done.tostack);
  if (rows().seesflights &&
      (kind == mkToHand || (kind >= mkTurnOver && kind <= mkFixed19) || fs == 11 || ts == 11)) {
    const uint8_t ph = tablegame ? tablegs->phase : 0;
    int32_t mode = -1;
    // The first match wins: in phase 1 even a card from stack 11 reports 0, and -1 remains when no
    // case fits.
    if (ph == 1) mode = 0;
    else if (fs == 11) mode = 1;
    else if (kind == mkTurnOver) mode = 2;
    else if (kind == mkFixed18 || kind == mkFixed19) mode = 3;
    else if (kind == mkRearrange) mode = 4;
    tablerules().cardseen(fs, done.fromindex, ts, done.toindex, code, tablerules().cardfaceup(ts, done.toindex), mode);
  }
  if (fs != ts)
    tablehost.cardmoved(fs, ts, code);
  // Slots may have changed hands with the landing, so the selected and raised indexes are dropped.
  selcard = 0;
  raisedcard = 0;
}

} // namespace

bool meldsideview() { return tablerules().layout.melds && isseitlich(); }

bool landingsounds(int32_t fromstack, int32_t tostack, int32_t toindex) {
  // Targets below 7, which include the hands and the negative shadow stacks, are silent, as is a
  // move within one stack.
  if (tostack < 7 || tostack == fromstack) return false;
  return rows().landingsound(fromstack, tostack, toindex);
}

void finishmove(int32_t slot) {
  if (slot < 1 || slot > movecount) {
    framework::achtung(platform::format("ACHTUNG! glu.finishmove: Zug %d nicht in der Zugliste (%d)", slot, movecount));
    return;
  }
  const TCardMove m = movelist[slot];
  if (landingsounds(m.fromstack, m.tostack, m.toindex))
    tablehost.soundeffect(10, m.tostack, m.toindex);
  // Only a live source slot is reset here; for a shadow card the step function has already cleared
  // moving.
  if (m.fromstack >= 1 && m.fromstack <= STACKCOUNT && m.fromindex >= 1 && m.fromindex <= HANDMAX) {
    TTableCard& c = spieler[m.fromstack].k[m.fromindex];
    if (tablegame) cardtable::lastarrived = {c.code, m.tostack, m.toindex, m.fromstack, m.fromindex};
    c.flight.stage = 0;
    c.flight.flightcode = 0;
    c.flight.moving = 0;
  }
  // Closes the gap and renumbers the cards behind it: finishing 2 of 4 turns 3 into 2 and 4 into
  // 3. The slot test spares a card that now belongs to another move.
  for (int32_t i = slot; i < movecount; ++i) {
    const TCardMove& next = movelist[i + 1];
    movelist[i] = next;
    TFlight& f = stackof(next.fromstack).k[next.fromindex].flight;
    if (f.slot == i + 1) f.slot = i;
  }
  --movecount;
}

void animstep(TTableCard& card, int32_t stack, int32_t index) {
  TFlight& f = card.flight;
  if (!f.moving) return;
  float P = f.progress;
  if (meldsideview() && f.mode != fmLift) {
    // A flight to stack 12 is in place at two thirds of its progress, and one from it sets off at
    // one third: at 0.4 they stand at 0.6 and 0.1. Landing still waits for the full progress.
    if (f.tostack == 12 || f.tostack == -12) P = std::min(1.5f * f.progress, 1.0f);
    else if (f.fromstack == 12 || f.fromstack == -12) P = std::max(1.5f * f.progress - 0.5f, 0.0f);
  }
  switch (f.mode) {
  case fmShuffle: shufflestep(card, P, stack); break;
  case fmNormal:
  case fmFromStock:
  case fmImages: flightstep(card, P); break;
  case fmLift: liftstep(f, P, stack, index); break;
  default: break;
  }
}

void slidestack(const TPlacement& placement, int32_t stack, int32_t argument) {
  platform::checkrange(stack, 1, STACKCOUNT, "glu.slidestack");
  TSpieler& s = spieler[stack];
  s.current = s.base;
  s.slidetarget = placement;
  s.slideprogress = 0;
  s.slidespeed = float(envparam.cardspeed);
  s.slidetick = int32_t(platform::gettickcount());
  s.slideargument = argument;
  s.slidestarted = 2;
  s.sliding = 1;
}

void slidestep(int32_t stack) {
  TSpieler& s = spieler[stack];
  if (s.sliding && s.slideprogress < DONE) {
    s.slideprogress = std::min(s.slideprogress + framestep * s.slidespeed, 1.0f);
    const float p = s.slideprogress, q = 1 - p;
    // base must stay the starting point for the whole slide. Angles blend as plain numbers, so 350
    // to 10 turns back through 180.
    const TPlacement& b = s.base;
    const TPlacement& t = s.slidetarget;
    s.current = {b.x * q + t.x * p, b.y * q + t.y * p, b.z * q + t.z * p,
                 b.a * q + t.a * p, b.b * q + t.b * p, b.c * q + t.c * p};
  } else {
    // The call after progress reached 1 makes the target the new base and ends the slide. At rest
    // current follows base, so a new base shows at once.
    if (s.sliding) {
      s.sliding = 0;
      s.base = s.current;
    }
    s.current = s.base;
  }
  shadowstack[stack].base = s.base;
  shadowstack[stack].current = s.current;
}

void liftcard(TFlight& f, int32_t how, int32_t stack, int32_t index) {
  const uint32_t now = platform::gettickcount();
  if (how == 1) {
    if (!f.moving) return;
    // The hook is told when the raised card starts down, not when it goes up.
    if (index == raisedcard && tablegame && !tablegs->schnapsen.marriagepartner())
      tablerules().cardlifted();
    if (f.liftstate == 2) f.liftms = 100;
    else f.liftms = int32_t(now - uint32_t(f.lifttick));
    f.lifttick = int32_t(now);
  } else {
    // Only a new lift resets progress. A card lowered at 0.6 sinks from there, without first
    // jumping to full height.
    f.progress = 0;
    f.fx = f.fy = f.fz = f.ra = f.rb = f.rc = 0;
    f.ffanned = 0;
    f.ffan0 = f.ffan1 = f.wobble = 0;
    f.dealorder = 0;
    f.liftms = 100;
    f.lifttick = int32_t(now);
  }
  f.tostack = f.fromstack = stack;
  f.toindex = f.fromindex = index;
  f.moving = 1;
  f.mode = fmLift;
  f.speed = 3.0f;
  f.liftstate = uint8_t(how);
}

void animframe() {
  fps = animfps();
  // At 60 fps this is 1/600, so speed 10 gains 1/60 a frame and takes one second at any frame
  // rate.
  framestep = 1 / fps / 10;
  const TFlightRules& F = rows();
  const TTableRules& game = tablehost.rules(currentgame());
  if (!game.chipgame) {
    spinangle += 30 / fps;
    if (spinangle > 360) spinangle = 0;
  }
  game.chipframe();
  // Advanced once a frame, before the cards are stepped.
  if (meldtable && meldtable->pending) meldtable->progress += framestep * layoffspeed();

  // With four players and seatpiles this covers stacks 1 to 10, live and shadow. The second loop
  // starts at 11 and steps live cards only.
  const int32_t n = std::min(F.seatpiles ? players() + 6 : players(), STACKCOUNT);
  for (int32_t i = 1; i <= n; ++i) {
    slidestep(i);
    // Every slot: a card whose stack shrank while it flew must still land.
    for (int32_t j = 1; j <= HANDMAX; ++j) {
      if (spieler[i].k[j].flight.moving) animstep(spieler[i].k[j], i, j);
      if (shadowstack[i].k[j].flight.moving) animstep(shadowstack[i].k[j], -i, j);
    }
  }
  const int32_t m = std::min(F.seatpiles15 ? players() + 14 : 10 + tablestackcount, STACKCOUNT);
  for (int32_t i = 11; i <= m; ++i) {
    slidestep(i);
    for (int32_t j = 1; j <= HANDMAX; ++j)
      if (spieler[i].k[j].flight.moving) animstep(spieler[i].k[j], i, j);
  }
}

} // namespace cardtable
