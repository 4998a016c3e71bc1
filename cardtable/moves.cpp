/*
 * Starts the flights of cards between stacks and answers where cards lie. gethand, playtotrick and
 * the movecard calls all end in startmove, which checks the move, asks flightchoice and
 * flightspeed how it flies, fills one movelist entry and stores the flight state in the source
 * card. Hands are rearranged through their shadow: a negative stack number names it, and its
 * codes, count and places are prepared as the target while the live cards fly there. The running
 * game's rules steer most choices. The closing functions look up placements, close gaps and shift
 * places; the meld table takes over stack 12 while melds are laid.
 */
#include "cardtable/moves.h"

#include <algorithm>
#include <cstdlib>

#include "cardtable/cardpositions.h"
#include "cardtable/gtool.h"
#include "cardtable/hooks.h"
#include "cardtable/layout.h"
#include "cardtable/meldtable.h"
#include "cardtable/picking.h"
#include "cardtable/skat_1.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"
#include "framework/achtung.h"
#include "platform/forms.h"
#include "platform/ticks.h"

namespace cardtable {


namespace {

int32_t players() { return anzspieler; }
// Phase and step read as 0 while no game runs, so tests for phase 4 or step 1 then fail without a
// check of their own.
uint8_t phase() { return tablegame ? tablegs->phase : 0; }
int32_t step() { return tablegame ? tablegs->phasestate : 0; }
bool chance() { return rnd() < 0.5; }
const TMoveRules& rows() { return tablerules().moves; }
// A choice of a flight code that keeps the common one.
int32_t orcommon(int32_t code, int32_t common) { return code == COMMONFLIGHT ? common : code; }
// While this holds, stack 12 has no single place: each card's placement comes from its meld slot
// instead of the pile.
bool meldareaon() { return tablegame && tablegs->meldsactive && meldtable; }

// Zero needs its own test because it lies inside the range from -STACKCOUNT to STACKCOUNT that the
// second check accepts. Either failure throws, unlike the refusals in startmove that are only
// reported.
void checkstack(int32_t n, const char* where) {
  if (n == 0) throw platform::ERangeError(std::string("Range check error in ") + where + ": stack 0");
  platform::checkrange(n, -STACKCOUNT, STACKCOUNT, where);
}

// The pile stacks of the players in Hearts and War: 15 .. anzspieler + 14.
bool playerpile(int32_t s) { return s >= 15 && s <= players() + 14; }

// Starts one card, answering false when the move was refused.
bool startmove(int32_t fromstack, int32_t fromindex, int32_t tostack, int32_t toindex, bool arc, uint8_t mode,
               uint8_t kind, float startdelay, int32_t dealorder, float enddelay) {
  // Everything is checked before anything changes: a refused move must not stay in the move list,
  // where the game would wait for it for ever.
  checkstack(fromstack, "glu.movecard");
  checkstack(tostack, "glu.movecard");
  // Index errors on the source are reported and answered with false, so the table goes on; a bad
  // target slot throws below.
  if (fromindex < 1) {
    framework::achtung(platform::format("Fehler 0: movecard from zero index at spi%d.%d:spi%d.%d", fromstack, fromindex,
                                        tostack, toindex));
    return false;
  }
  if (fromindex > HANDMAX) {
    framework::achtung(
        platform::format("Fehler: Bereichsüberschreitung bei glu.movecard:%d.%d", fromstack, fromindex));
    return false;
  }
  platform::checkrange(toindex, 1, HANDMAX, "glu.movecard");

  // A working copy: the flight is built here and reaches the table only when it is written back at
  // the end.
  TSpieler& src = stackof(fromstack);
  TTableCard card = src.k[fromindex];
  const TFlight& was = card.flight;
  // A card already in flight keeps its entry: a second one would never land.
  const bool flying = was.moving && (was.mode == fmNormal || was.mode == fmFromStock || was.mode == fmShuffle ||
                                     was.mode == fmImages) &&
                      was.slot >= 1 && was.slot <= movecount &&
                      movelist[was.slot].fromstack == fromstack &&
                      movelist[was.slot].fromindex == fromindex;
  // A card already flying reuses its own entry, so a full list refuses only cards that would need
  // a new one.
  if (!flying && movecount >= MOVEMAX) {
    framework::achtung(platform::format("ACHTUNG! glu.movecard: Zugliste voll, Zug %d.%d -> %d.%d abgewiesen", fromstack,
                                        fromindex, tostack, toindex));
    return false;
  }

  // The target slot is laid out first, so that the flight ends on a slot already showing the right
  // side.
  if (rows().facebyslot)
    placecards(tostack, toindex, 1, tablerules().cardfaceup(tostack, toindex) ? PLACEOPEN : PLACECLOSED, mode);

  // Prepares the stock slot the card will land on: unfanned, turned by 180 and at the height of
  // its index. A sort within the stock is left out, since its cards already lie there.
  if (tostack == 11 && !(kind == mkResort && fromstack == 11)) {
    TTableCard& t = spieler[11].k[toindex];
    t.flight.liftstate = 3;
    t.flight.fz = 0;
    t.place.at.z = stockheight(toindex);
    t.place.at.a = 180;
    t.place.at.c = 20;
    t.place.fanned = 0;
    t.place.fanparams[0] = t.place.fanparams[1] = 0;
  }

  aStatus = asAnimation;
  card = src.k[fromindex]; // the target preparation may have touched the source slot

  // Stack 14 holds a single card, a copy of the code of the card last sent to stack 12.
  if (tostack == 12) {
    spieler[14].anz = 1;
    spieler[14].k[1].code.t = card.code.t;
    spieler[14].k[1].code.f = card.code.f;
  }

  int32_t slot = was.slot;
  if (!flying) {
    slot = ++movecount;
  }
  // For a card redirected in mid-flight this overwrites the old entry, so one card never has two
  // landings pending.
  movelist[slot] = TCardMove{kind, fromstack, fromindex, tostack, toindex};

  // The sound is asked for only when one of the top two cards leaves stacks 11 to 13 for another
  // stack; with 20 cards these are indexes 19 and 20. Moves within the stack or to its shadow stay
  // silent.
  if (fromstack >= 11 && fromstack <= 13 && fromstack != tostack && tostack != -fromstack &&
      fromindex >= src.anz - 1)
    tablehost.soundeffect(12, fromstack, fromindex);

  TFlight& f = card.flight;
  if (f.moving) {
    // Continue from where the card is now. A lift or the shuffle keeps an offset from the card's
    // place; a flight keeps the position itself, and adding it would move the card twice as far.
    if (f.mode == fmLift || f.mode == fmShuffle) {
      card.place.at.x += f.fx;
      card.place.at.y += f.fy;
      card.place.at.z += f.fz;
    } else {
      card.place.at.x = f.fx;
      card.place.at.y = f.fy;
      card.place.at.z = f.fz;
    }
  }
  // This call can also move the stock aside, and it reads the count of stack 12, so it belongs
  // after the checks that may still refuse the move.
  const TFlightChoice c = flightchoice(fromstack, tostack, arc, kind, dealorder);
  f.liftstate = 3;
  f.mode = mode;
  f.tostack = tostack;
  f.toindex = toindex;
  // A negative speed in the choice means it has none of its own; only turning a card in place
  // (mkFace) fixes one.
  f.speed = c.speed >= 0 ? c.speed : flightspeed(fromstack, tostack, mode);
  f.flightcode = c.flightcode;
  if (c.setswing) f.swing = c.swing;
  f.progress = 0;
  f.reported = 0;
  f.started = 0;
  f.stage = c.stage;
  // Deal order -1 is handed through untouched. Otherwise the choice's own value counts, which
  // takes over the caller's order only for non-flat flights into a hand.
  f.dealorder = dealorder == -1 ? -1 : c.dealorder;
  f.startdelay = c.startdelay >= 0 ? c.startdelay : startdelay;
  f.enddelay = enddelay;
  f.moving = 1;
  f.fromstack = fromstack;
  f.fromindex = fromindex;
  f.slot = slot;
  src.k[fromindex] = card;
  return true;
}

// Records the place a card left as the game's last move and marks it pending with 3; without a
// running game nothing is recorded.
void announce(int32_t stack, int32_t index) {
  if (!tablegame) return;
  tablegs->lastmovestack = int16_t(stack);
  tablegs->lastmoveindex = int16_t(index);
  tablegs->pendingmove = 3;
}

// The shadow of a hand is laid out like the hand itself.
void layoutshadow(int32_t stack, int32_t n) {
  TSpieler& sh = shadowstack[stack];
  sh.nr = stack;
  sh.anz = n;
  // Only stacks 1 to 10 are fanned as hands. For higher numbers just the number and the count are
  // set, and the places stay as they were.
  if (stack <= 10) placehand(sh, isopenhand(stack), float(n));
}

// The card of live slot (stack, from) flies to place to of its shadow, its code copied there first.
void resortto(int32_t stack, int32_t from, int32_t to, float delay, int32_t dealorder) {
  // The code must be in the shadow slot because the landing place is described there; the live
  // slot keeps its card until the flight is over.
  shadowstack[stack].k[to].code = spieler[stack].k[from].code;
  startmove(stack, from, -stack, to, false, fmNormal, mkResort, delay, dealorder, 0);
}

} // namespace

// The base is the player's card speed setting. The rule factors multiply it in turn, so a base of
// 100 towards stack 8 with neutral factors gives 80.
float flightspeed(int32_t fromstack, int32_t tostack, uint8_t mode) {
  const TMoveRules& M = rows();
  float speed = float(envparam.cardspeed);
  if (M.sortpace) {
    if (mode == fmImages) speed = 50;
    // Unsigned subtraction keeps the distance right when the tick counter wraps. Up to 200 ticks
    // after a sort the speed is 300, up to 400 it is 200, up to 600 it is 100; these steps also
    // replace the 50 set for images.
    const uint32_t since = platform::gettickcount() - uint32_t(lastsorttick);
    if (since <= 200) speed = 300;
    else if (since <= 400) speed = 200;
    else if (since <= 600) speed = 100;
  }
  if ((fromstack == 1 || fromstack == 11 || fromstack == 13) && tostack == -1 && phase() != 1 && step() == 1)
    speed *= M.stepdrawspeed;
  speed *= tablerules().speedfactor();
  if (tostack >= 7 && tostack <= 10) speed *= 0.8f;
  return speed;
}

// Picks flight code, swing, stage and delay from the kind of move first, then from the two stacks.
// Fields left at their defaults let startmove fall back to the caller's delay and the common
// speed, and a swing not marked as set leaves the card's old one in place. The outcome is partly
// random, so two equal calls may differ.
TFlightChoice flightchoice(int32_t fromstack, int32_t tostack, bool arc, uint8_t kind, int32_t dealorder) {
  const TMoveRules& M = rows();
  TFlightChoice c;
  const auto randomswing = [&] {
    c.swing = float(rnd());
    c.setswing = true;
  };
  const auto fixedswing = [&](float v) {
    c.swing = v;
    c.setswing = true;
  };
  // Each addition happens half the time, independently: 0x2021 can stay, or become 0x20a1, 0x2022
  // or 0x20a2.
  const auto chances = [&] {
    if (chance()) c.flightcode += 0x80;
    if (chance()) c.flightcode += 1;
  };
  switch (kind) {
  case mkFace:
    c.flightcode = 0x2020;
    c.speed = 1.0f;
    break;
  case mkOntoPile:
    // The game's own code applies only onto the stock and skips the random variants; the swing
    // below is still chosen by the deal order.
    if (M.understock != COMMONFLIGHT && tostack == 11) c.flightcode = M.understock;
    else if (dealorder != 0) c.flightcode = 0x12121;
    else {
      c.flightcode = 0x2021;
      chances();
    }
    if (dealorder != 0) fixedswing(0.5f);
    else randomswing();
    break;
  case mkTurnOver: c.flightcode = 0x12241; break;
  case mkTrick:
    // The game's code for taking a trick away counts only from stack 12 to stack 7 outside the top
    // view.
    c.flightcode = fromstack == 12 && tostack == 7 && !isvonoben() ? orcommon(M.trickaway, 0x2020) : 0x2020;
    break;
  case mkNoArc:
  case mkRearrange:
  case mkFixed18:
  case mkFixed19:
  case mkFixed20:
  case mkFixed21: c.flightcode = 0; break;
  case mkTransfer2: c.flightcode = 0x2020; break;
  case mkTransfer:
    c.flightcode = tostack == 11 ? 0x13331 : 0x3231;
    if (dealorder == 0) {
      chances();
      randomswing();
    } else fixedswing(0.5f);
    break;
  case mkToHand: {
    // The absolute value treats a shadow as its live stack, so cards from either take the same
    // code.
    const int32_t from = std::abs(fromstack);
    if (M.flattohand) c.flightcode = 0x2020;
    else if ((from >= 7 && from <= 10) || playerpile(from)) {
      if (M.passfrompiles && tablegame && tablegs->subphase == 0) c.flightcode = tostack == -1 ? 0x101 : 0x2020;
      else c.flightcode = from == 7 || from == 15 ? 0xd08 : 0x60;
    } else c.flightcode = tostack == -1 ? 0xd09 : 0x201;
    if (!M.flattohand) {
      if (dealorder == 0) {
        chances();
        fixedswing(1.0f);
      } else {
        // Cards dealt in a series get no random variation: from the stock to the human's hand,
        // 0xd09 becomes 0xd0a with swing 0.8, and the order is kept for the flight.
        c.flightcode += 1;
        fixedswing(0.8f);
        c.dealorder = dealorder;
      }
    }
    if (M.swapmiddle && fromstack == 16 && phase() == 4 && step() == 4) c.flightcode = tostack == -1 ? 0 : 0x1230;
    // Comes last, so a game that sets tohand overrides every code chosen above, the middle trade's
    // included; swing and deal order remain.
    c.flightcode = orcommon(M.tohand, c.flightcode);
    break;
  }
  default:
    // Without an arc the code is 0, and the break also skips the middle trade's settings below.
    if (!arc) {
      c.flightcode = 0;
      break;
    }
    // With four players the targets meant here are stacks 8 to 10 and 15 to 18.
    if (M.flattopiles && ((tostack >= 8 && tostack <= players() + 6) || playerpile(tostack))) c.flightcode = 0x2020;
    else if (tostack == 11) {
      if (fromstack == 1) c.flightcode = 0x161;
      else if (M.topstock2 != COMMONFLIGHT && isvonoben() && fromstack == 2) c.flightcode = M.topstock2;
      else {
        c.flightcode = 0x8c89;
        if (M.stockaside()) {
          // Both placements are changed because tsr_getplayerpos answers current while a stack
          // slides and base otherwise.
          for (TPlacement* p : {&spieler[11].base, &spieler[11].current}) {
            p->x = 400;
            p->c = 120;
          }
        }
      }
    } else if (fromstack == 1) {
      randomswing();
      c.flightcode = M.fromhand;
    } else {
      if (M.trickarcs) {
        // An empty stack 12 means this card opens the trick, which takes the lower arc outside the
        // top view.
        if (M.toptrickarcs && isvonoben())
          c.flightcode = fromstack == 4 ? 0xb4b0 : 0x9490;
        else c.flightcode = spieler[12].anz == 0 ? 0x1471 : 0x94f1;
      } else c.flightcode = 0x1471;
      c.stage = 1;
      chances();
      randomswing();
    }
    // Applied after the branches above, so it replaces their random swing and also the caller's
    // start delay.
    if (M.swapmiddle && phase() == 4 && step() == 4) {
      c.startdelay = 0.05f;
      fixedswing(0);
      if (fromstack != 1) c.stage = 1;
    }
    break;
  }
  return c;
}

void movecard(int32_t fromstack, int32_t fromindex, int32_t tostack, int32_t toindex, bool arc, uint8_t mode,
              uint8_t kind, float startdelay, int32_t dealorder, float enddelay) {
  startmove(fromstack, fromindex, tostack, toindex, arc, mode, kind, startdelay, dealorder, enddelay);
}

void movecardsetlast(int32_t fromstack, int32_t fromindex, int32_t tostack, int32_t toindex, bool arc, uint8_t mode,
                     uint8_t kind, float startdelay, int32_t dealorder) {
  movecard(fromstack, fromindex, tostack, toindex, arc, mode, kind, startdelay, dealorder, 0);
  announce(fromstack, fromindex);
}

// Searches down from the top for the first lower rank and answers the slot after it, so a card
// goes before its equals: with ranks 3, 5, 5, 9 a new 5 gets slot 2. An empty stack, or one
// without a lower rank, gives 1.
int32_t sortinto(const TSpieler& stack, const TCard& card, bool) {
  for (int32_t i = stack.anz; i >= 1; --i)
    if (stack.k[i].code.t < card.t) return i + 1;
  return 1;
}

// Moves n cards from stack s to hand p, skipping sub cards below index i, where i = 0 means the
// top card. With 30 cards, sub 2 and n 3, cards 28, 27 and 26 are taken in that order. The drawn
// cards and the old ones both fly to the hand's shadow, so the hand opens up while they arrive.
void gethand(int32_t p, int32_t n, int32_t sub, float delay, int32_t s, int32_t i) {
  checkstack(p, "glu.gethand");
  checkstack(s, "glu.gethand");
  const TMoveRules& M = rows();
  seltableindex = 0;
  prevtableindex = 0;
  const int32_t givenindex = i;
  TSpieler& src = stackof(s);
  TSpieler& hand = spieler[p];
  if (i == 0) i = src.anz;

  int32_t pos = 1;
  const int32_t first = i - sub;
  if (first >= 1 && first <= src.anz) pos = sortinto(hand, src.k[first].code, true);
  else
    framework::achtung(platform::format("Error in gethand.sortinto, spni:%d geti:%d sub:%d", p, i, sub));
  // Other seats get drawn cards at the front, unless the rules append them. This position serves
  // the simple path below; the sorted path works out its own targets.
  if (p > 1) pos = 1;
  if (M.appendtohand) pos = hand.anz + 1;
  bool simple = n <= 0;
  if (M.drawbyinsertpos && p == 1 && phase() == 4 && n == 1 && src.anz >= 1) {
    // The code list is refreshed from the table slots first, because insertpos reads that list.
    hand_fromdisplay(hand);
    pos = tablerules().insertpos(hand.hand, src.k[src.anz].code);
    simple = true;
  }

  const int32_t had = hand.anz;
  // Never more cards than the source holds below the first one taken: the shadow would count
  // cards that never come.
  n = std::clamp(n, 0, std::max(simple ? src.anz : i - sub, 0));
  // Takes cards straight from the top and keeps the hand's order: one card drawn to slot 3 of a
  // five-card hand sends cards 3 to 5 to slots 4 to 6. With n = 0 nothing is drawn and each card
  // flies to its own shadow slot.
  if (simple) {
    for (int32_t k = 1; k <= n; ++k) {
      const int32_t from = src.anz - k + 1, to = pos + k - 1;
      shadowstack[p].k[to].code = src.k[from].code;
      startmove(s, from, -p, to, true, fmNormal, mkToHand, delay, n == 1 ? 0 : n - k + 1, 0);
    }
    layoutshadow(p, had + n);
    for (int32_t j = 1; j <= had; ++j) resortto(p, j, j < pos ? j : j + n, delay, 0);
  } else {
    // Only the span about to be taken is sorted, cards 26 to 28 in the example above, and this
    // must come before their codes are copied.
    if (M.sortstock && s == 11) {
      const int32_t low = std::max(i - sub - n + 1, 1);
      if (i - sub >= low) stacksort(src, low, i - sub - low + 1, false);
    }
    // Static records keep the contents of the previous call, so both are emptied before use.
    static TSpieler taken, sorted;
    static const TSpieler empty;
    taken = empty;
    sorted = empty;
    // Ids are given before the cards are added to sorted: the slot plus 50 per stack, so card 3 of
    // hand 1 gets 53.
    for (int32_t j = 1; j <= had; ++j) {
      hand.k[j].id = j + 50 * p;
      stackaddcard(sorted, hand.k[j], false);
    }
    for (int32_t j = sub + 1; j <= sub + n; ++j) {
      const int32_t q = i + 1 - j;
      if (q < 1 || q > src.anz) continue;
      src.k[q].id = (src.anz - j + 1) + 50 * s;
      stackaddcard(taken, src.k[q], true);
      stackaddcard(sorted, src.k[q], true);
    }
    if (M.sortdrawn() && p == 1) {
      if (M.suitsort) stacksort0(sorted, 1, 0, false);
      else stacksort(sorted, 1, 0, false);
    }
    float running = delay;
    for (int32_t j = sub + 1; j <= sub + n; ++j) {
      const int32_t q = i + 1 - j, turn = j - sub;
      if (q < 1 || q > src.anz) continue;
      int32_t target = turn;
      if (p == 1) {
        target = stackfindcard(src.k[q], sorted);
        if (target == 0) target = std::min(had + turn, HANDMAX); // reported; the card goes behind the hand
      }
      // A dealt row grows at its end. The live slot's rank is cleared so that it does not count as
      // a card before the flight lands.
      if (M.dealrow) {
        target = had + turn;
        hand.k[target].code.t = 0;
        // Delays add up from card to card: two cards dealt to an empty row with delay 0 start at
        // 0.05 and, if the second lies differently, at 0.30.
        if (target == 2)
          running += tablerules().cardfaceup(p, 1) != tablerules().cardfaceup(p, 2) || (p == 1 && tablegame && tablegame->is17und4()) ? 0.25f
                                                                                                           : 0.05f;
        else running += 0.05f;
      }
      if (M.highestrank > 0 && src.k[q].code.t > M.highestrank) framework::achtung("getcardtyp fehler");
      shadowstack[p].k[target].code = src.k[q].code;
      const uint8_t kind = s > players() || target > players() ? mkToHand : mkTake;
      startmove(s, q, -p, target, true, fmNormal, kind, running, n - turn + 1, 0);
    }
    shadowstack[p].anz = had + n;
    // Stack 15 and dealt rows do not rearrange their old cards, so for them only the shadow's
    // count is raised.
    if (p != 15 && !M.dealrow) {
      layoutshadow(p, had + n);
      for (int32_t j = 1; j <= had; ++j) {
        int32_t to = stackfindcard(hand.k[j], sorted);
        if (to == 0) to = j; // reported; the card keeps its place
        resortto(p, j, to, delay, 0);
      }
    }
  }

  // A card drawn out of another hand: that hand closes up through its shadow.
  if (s < 11 && s > 0 && givenindex != 0 && n == 1) {
    TSpieler& from = spieler[s];
    hand_fromdisplay(from);
    THand rest = from.hand;
    // The removal is done on a copy; the live hand keeps its cards until the closing flights land.
    // Drawing card 3 of 5 sends cards 4 and 5 to slots 3 and 4.
    if (givenindex >= 1 && givenindex <= rest.anz) handdeli(rest, givenindex);
    TSpieler& sh = shadowstack[s];
    for (int32_t j = 1; j <= rest.anz; ++j) sh.k[j].code = rest.k[j];
    layoutshadow(s, rest.anz);
    announce(s, givenindex);
    for (int32_t j = 1; j <= from.anz; ++j) {
      if (j == givenindex) continue;
      // Deal order -1: each landing takes the shadow's count, so the stale top slot drops out.
      resortto(s, j, j < givenindex ? j : j - 1, 0, -1);
      if (tablegame) tablegs->lastmoveindex = int16_t(j);
    }
  }
}

// Plays card d of stack a to slot e of stack c and answers the index it really left from, which
// differs from d when a concealed hand swapped it. A c of -1 means stack 12, and an e of 0 the
// slot after the last card.
int32_t playtotrick(int32_t a, int32_t d, int32_t c, int32_t e) {
  const TMoveRules& M = rows();
  if (c == -1) c = 12;
  if (a < 1) a = 1;
  checkstack(a, "glu.playtotrick");
  checkstack(c, "glu.playtotrick");
  TSpieler& hand = spieler[a];
  const bool explicitplace = e != 0;
  if (e == 0 && M.trickpile && c == 12 && a != 1 && a <= 10 && !isopenhand(a) && hand.anz >= 1) {
    // A concealed hand gives no hint where the card sat.
    const int32_t r = 1 + rndint(hand.anz);
    hand_fromdisplay(hand);
    // Only the codes trade slots, so the chosen card is still the one played but starts from a
    // random place in the fan.
    swapk(hand.hand.k[r], hand.hand.k[d]);
    hand_todisplay(hand);
    d = r;
  }
  if (e == 0) e = stackof(c).anz + 1;
  platform::checkrange(d, 1, HANDMAX, "glu.playtotrick");
  platform::checkrange(e, 1, HANDMAX, "glu.playtotrick");

  if (M.middlepile && (c == 12 || c == 16)) {
    TCardPlace& place = spieler[c].k[e].place;
    if (explicitplace) tricklanding(a, a, place);
    place.at.z = -97;
  }
  if (M.trickpile && c == 12) {
    TCardPlace& place = spieler[12].k[e].place;
    tricklanding(a, a, place);
    // The height is set after tricklanding so that the landing place cannot overwrite it.
    if (M.trickheight && tablegame) place.at.z = float(M.trickheight());
  }
  // On a refusal the shadow and the remaining cards are left alone, so the hand does not close
  // around a card that never left.
  if (!startmove(a, d, c, e, true, a == 11 ? fmFromStock : fmNormal, mkPlay, 0, 0, 0)) return d;

  const int32_t had = hand.anz;
  if (a < 11) {
    layoutshadow(a, had - 1);
    if (M.resortafterplay) {
      hand_fromdisplay(hand);
      THand rest = hand.hand;
      handdeli(rest, d);
      handsort0(rest, 1, 0, false);
      for (int32_t j = 1; j <= had; ++j) {
        if (j == d) continue;
        int32_t to = j < d ? j : j - 1;
        // Only the human's cards go to their sorted places; the other seats just close the gap.
        // The position is cleared before the lookup by code, and a card not found closes up as
        // well.
        if (a == 1) {
          TCard k = hand.k[j].code;
          k.pos = 0;
          to = handposk(rest, k);
          if (to == 0) to = j < d ? j : j - 1;
        }
        resortto(a, j, to, 0, 0);
      }
    } else
      for (int32_t j = 1; j <= had; ++j)
        if (j != d) resortto(a, j, j < d ? j : j - 1, 0, 0);
  } else shadowstack[a].anz = std::max(had - 1, 0);
  return d;
}

// Answers the placement of a whole stack or, while melds are laid, of the meld holding the card.
// An index outside 1 to HANDMAX falls back to stack 12's own placement, and a stack number out of
// range leaves out unchanged.
void tsr_getplayerpos(int32_t stack, int32_t index, TPlacement& out) {
  if (stack == 0) throw platform::ERangeError("Range check error in glu.tsr_getplayerpos: stack 0");
  if (stack < -STACKCOUNT || stack > STACKCOUNT) {
    framework::achtung("tsr_getplayerpos:illegal playerid");
    return;
  }
  if (meldareaon() && std::abs(stack) == 12 && index >= 1 && index <= HANDMAX) {
    meldtable->meldplacement(spieler[12].k[index].meldslot, true, 0, out);
    return;
  }
  const TSpieler& s = stackof(stack);
  out = s.sliding ? s.current : s.base;
}

// Fills out with a copy of the card's record, or an empty record for index 0 and below. For melds
// the place comes from the meld table, and the code from the meld's list as long as that reaches
// the index; a card without a slot gets rank 0.
void cardat(int32_t stack, int32_t index, bool fortarget, TTableCard& out) {
  checkstack(stack, "glu.cardat");
  if (index <= 0) {
    out = TTableCard{};
    return;
  }
  platform::checkrange(index, 1, HANDMAX, "glu.cardat");
  out = stackof(stack).k[index];
  if (meldareaon() && std::abs(stack) == 12) {
    meldtable->cardplacement(out.meldslot, out.meldindex, index, fortarget, out.place);
    const THand64 meld = meldtable->getmeld(out.meldslot);
    if (out.meldslot < 1 || out.meldindex < 1) out.code.t = 0;
    else if (out.meldindex <= meld.anz) out.code = meld.k[out.meldindex];
  }
}

void compactstack(int32_t stack) {
  checkstack(stack, "glu.compactstack");
  TSpieler& s = stackof(stack);
  // Only the slots the count covers: the landings keep every gap below the top counted, and the
  // slots above hold stale codes of cards that moved down through the shadow.
  hand_fromdisplay(s);
  // Running from the top down keeps the lower indexes valid after each removal: ranks 5, 0, 8, 0
  // become 5, 8.
  for (int32_t i = s.hand.anz; i >= 1; --i)
    if (s.hand.k[i].t == 0) handdeli(s.hand, i);
  hand_todisplay(s);
}

void copyplace(const TCardPlace& from, TCardPlace& to) { to = from; }

// Trades only the places of two slots; codes and flights stay where they are.
void swapplaces(int32_t stack, int32_t b, int32_t c) {
  TSpieler& s = stackof(stack);
  const TCardPlace x = s.k[b].place;
  copyplace(s.k[c].place, s.k[b].place);
  copyplace(x, s.k[c].place);
}

// Moves one place to another slot by neighbour swaps, shifting those between by one: from 5 to 2,
// places 1 2 3 4 5 become 1 5 2 3 4. Stack 1 is left as it is.
void rotateplaces(int32_t stack, int32_t toindex, int32_t fromindex) {
  if (stack == 1) return;
  if (fromindex > toindex)
    for (int32_t i = fromindex; i > toindex; --i) swapplaces(stack, i, i - 1);
  else
    for (int32_t i = fromindex; i < toindex; ++i) swapplaces(stack, i, i + 1);
}

// True when the meld of card a has the same or a larger y than that of card b, and also when the
// question does not apply. Two cards of one meld give true both ways round, so this is no strict
// order to sort by.
bool meldbefore(int32_t a, int32_t b) {
  if (!tablerules().layout.melds || !meldtable) return true;
  const TSpieler& s12 = spieler[12];
  if (a < 1 || a > s12.anz || b < 1 || b > s12.anz) return true;
  TPlacement pa, pb;
  meldtable->meldplacement(s12.k[a].meldslot, true, 0, pa);
  meldtable->meldplacement(s12.k[b].meldslot, true, 0, pb);
  return pa.y >= pb.y;
}

} // namespace cardtable
