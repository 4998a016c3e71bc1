/*
 * Turns one table move, given as source and target stacks and indices, a count and a kind, into
 * card flights. amove picks the helper by kind; the helper starts the flights with movecard,
 * gethand or playtotrick and then records through announce which stack and index stand for the
 * move. Cards that stay in a hand close the gap by flying to the negative stack number, the hand's
 * shadow, whose codes and count are set here. Melding and laying off take their cards from the
 * selection in tablegs, not from b and n, and laying off checks the new meld before any card
 * moves.
 */
#include "cardtable/amove.h"

#include "cardtable/gtool.h"
#include "cardtable/hooks.h"
#include "cardtable/layout.h"
#include "cardtable/meldtable.h"
#include "cardtable/moves.h"
#include "cardtable/skat_1.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"
#include "framework/achtung.h"
#include "platform/forms.h"

namespace cardtable {


namespace {

constexpr int16_t JOKERPLACE = 444; // a selected card takes a joker's place in the meld
constexpr uint8_t JOKER = 14;

bool in(int32_t v, std::initializer_list<int32_t> set) {
  for (int32_t s : set)
    if (v == s) return true;
  return false;
}
bool hand(int32_t s) { return s >= 1 && s <= 10; }
// With four players these are stacks 15 to 18.
bool playerpile(int32_t s) { return s >= 15 && s <= anzspieler + 14; }

// Without a table game the flights still start, but nothing is recorded.
void announce(int32_t stack, int32_t index) {
  if (!tablegame) return;
  tablegs->lastmovestack = int16_t(stack);
  tablegs->lastmoveindex = int16_t(index);
  tablegs->pendingmove = 3;
}

// Code and place must both agree, so that of two equal cards in a hand only the chosen one
// matches. This needs pos in sel to be the card's index in the hand.
bool selected(const THand& sel, const TTableCard& card, int32_t index) {
  for (int32_t i = 1; i <= sel.anz; ++i)
    if (samecard(sel.k[i], card.code) && sel.k[i].pos == index) return true;
  return false;
}

// The cards of hand a that stay close up through its shadow, shift places further right; answers
// the index of the last card moved (0: none).
int32_t closeup(int32_t a, const THand& sel, float delay, int32_t shift) {
  TSpieler& live = spieler[a];
  TSpieler& sh = shadowstack[a];
  int32_t passed = 0, last = 0;
  const int32_t had = live.anz;
  for (int32_t i = 1; i <= had; ++i) {
    if (selected(sel, live.k[i], i)) {
      ++passed;
      continue;
    }
    // With five cards, 2 and 4 selected and shift 0, cards 1, 3 and 5 go to places 1, 2 and 3.
    // With shift 1 they go to 2, 3 and 4, and place 1 stays free for a card coming in.
    const int32_t to = i - passed + shift;
    sh.k[to].code = live.k[i].code;
    movecard(a, i, -a, to, false, 2, mkResort, delay, -1, 0);
    last = i;
  }
  sh.nr = a;
  sh.anz = had - sel.anz + shift;
  placehand(sh, false, float(sh.anz));
  return last;
}

// The first branch that fits is taken, and a pair of stacks that fits none moves and announces
// nothing. The order matters because the groups overlap: stacks 7 to 10 count both as hands and as
// piles.
void transfer(int32_t a, int32_t b, int32_t c, int32_t e, int32_t n) {
  const bool pile = in(a, {7, 8, 9, 10, 12, 13, 16}) || playerpile(a);
  // Stack 13 is also in the pile list, so it must be tested first: here the cards run upward from
  // b and e, not downward.
  if (a == 13 && hand(c)) {
    for (int32_t k = 0; k < n; ++k) movecard(13, b + k, c, e + k, true, 2, mkTrick, 0, 0, 0);
    announce(13, b + n - 1);
  } else if (pile && hand(c)) {
    if (n == 1) {
      gethand(c, 1, 0, 0, a, b);
      TSpieler& live = spieler[a];
      TSpieler& sh = shadowstack[a];
      // Only stack 12 moves its codes down through the shadow; there each landing also takes the
      // shadow's count, so the top card is not counted twice.
      const int32_t order = a == 12 ? -1 : 0;
      sh.anz = live.anz - 1;
      // The cards above the taken one each drop a place: with five cards and b = 3, card 4 goes to
      // 3 and 5 to 4, and the shadow counts four.
      for (int32_t i = b; i <= live.anz - 1; ++i) {
        sh.k[i].code = live.k[i + 1].code;
        sh.k[i].place = live.k[i].place;
        sh.k[i].place.at.z = -97;
        movecard(a, i + 1, a, i, false, 2, mkResort, 0, order, 0);
      }
      announce(a, b);
    } else {
      for (int32_t k = 0; k < n; ++k) movecard(a, b - k, -c, e - k, true, 2, mkToHand, 0, 0, 0);
      announce(a, b);
    }
  } else if (a == 11 && hand(c)) {
    gethand(c, n, 0, 0, 11, 0);
    announce(11, b - n + 1);
  } else if (in(a, {11, 15}) && in(c, {11, 15})) {
    for (int32_t k = 0; k < n; ++k) movecard(a, b - k, c, e - k, true, 2, mkTrick, 0, 0, 0);
    announce(a, b - n + 1);
  } else if (hand(a) && in(c, {12, 13, 16})) {
    if (n > 1) {
      const int32_t top = spieler[c].anz;
      THand leaving;
      for (int32_t k = 0; k < n; ++k) {
        TCard card = spieler[a].k[b + k].code;
        // closeup recognises a leaving card by its index, so pos must hold the place in the hand.
        card.pos = int16_t(b + k);
        handaddk(leaving, card);
        movecard(a, b + k, c, top + 1 + k, true, 2, mkPlay, 0, 0, 0);
      }
      // The rest of the hand closes the gap through its shadow, as after a single card.
      closeup(a, leaving, 0, 0);
    } else playtotrick(a, b, c == 13 ? 13 : 12, 0);
    announce(a, b + n - 1);
  } else if (in(a, {11, 15}) && c == 12) {
    // The cards leave the stock even when the call names stack 15.
    for (int32_t k = 0; k < n; ++k)
      movecardsetlast(11, b - k, 12, e + k, false, fmFromStock, mkOntoPile, 0.1f * float(k), n);
    announce(11, b - n + 1);
  } else if (in(a, {12, 13, 16}) && in(c, {12, 13, 16})) {
    for (int32_t k = 0; k < n; ++k) movecard(a, b - k, c, e - k, true, 2, mkNoArc, 0, 0, 0);
    announce(a, b - n + 1);
  } else if (in(a, {12, 13, 16}) && in(c, {11, 15})) {
    for (int32_t k = 0; k < n; ++k) movecard(a, b - k, c, e - k, true, fmFromStock, mkOntoPile, 0, n, 0);
    announce(a, b - n + 1);
  }
}

void middle(int32_t a, int32_t b, int32_t c, int32_t e, int32_t n) {
  if (n == 1) {
    TSpieler& live = spieler[c];
    TSpieler& sh = shadowstack[c];
    const int32_t p = stackinsertpos(live, spieler[a].k[b].code);
    if (tablegame) tablerules().moves.middleinsert(p);
    // From the top down, each card moves into a place that the one above has already been sent
    // from. With four cards and p = 3, 4 goes to 5 and 3 to 4, which leaves 3 for the played card.
    for (int32_t i = live.anz; i >= p; --i) {
      live.k[i + 1].place.at.z = -97;
      sh.k[i + 1].place = live.k[i + 1].place;
      sh.k[i + 1].code = live.k[i].code;
      movecard(c, i, c, i + 1, false, 2, mkResort, 0, 0, 0);
    }
    playtotrick(a, b, 12, p);
    announce(a, b);
  } else {
    TSpieler& s = spieler[a];
    if (s.anz >= 3) stacksort(s, s.anz - 2, 3, false);
    for (int32_t k = 0; k < n; ++k) movecard(a, b - k, c, e - k, false, 2, mkResort, 0, 0, 0);
    announce(a, b + n - 1);
  }
}

// Empty without a table game or when the rules do not let several cards be selected. With
// wildfirst, and if the rules ask for it, the wild cards come first and both groups keep their own
// order.
THand selection(bool wildfirst) {
  THand sel;
  const TMoveRules& M = tablerules().moves;
  if (!tablegame || !M.selectseveral) return sel;
  const THand& from = tablegs->bl.selhand;
  if (!wildfirst || !M.wildsfirst) return from;
  for (int32_t pass = 0; pass < 2; ++pass)
    for (int32_t i = 1; i <= from.anz; ++i)
      if (tablerules().iswild(from.k[i]) == (pass == 0)) handaddk(sel, from.k[i]);
  return sel;
}

void meld(int32_t a, int32_t c) {
  const THand sel = selection(true);
  int32_t lastsel = 0;
  if (tablerules().moves.passselection) {
    const int32_t top = stackof(c).anz;
    for (int32_t i = 1; i <= sel.anz; ++i) {
      const int32_t t = top + i;
      movecard(a, sel.k[i].pos, c, t, true, 2, mkPlay, 0, -1, 0);
      // Written after movecard, so that the target place holds the selected card's code together
      // with its pos in the hand.
      stackof(c).k[t].code = sel.k[i];
      lastsel = sel.k[i].pos;
    }
  } else if (sel.anz > 0) {
    const bool melds = tablerules().layout.melds;
    // Without a meld table the cards go on top of what the target holds (a book pile).
    int32_t t = melds ? spieler[12].anz : stackof(c).anz;
    const int32_t player = tablegame ? tablegs->akspieler : 1;
    const int32_t slot = melds && meldtable ? meldtable->newmeld(player, sel.anz) : 0;
    for (int32_t i = 1; i <= sel.anz; ++i) {
      ++t;
      movecard(a, sel.k[i].pos, c, t, true, 2, mkPlay, 0.15f * float(i - 1), -1, 0);
      TTableCard& card = stackof(c).k[t];
      if (melds) {
        // anlegen later reads slot and index from the card it is pointed at to find the meld and
        // the place in it.
        card.meldslot = slot;
        card.meldindex = i;
      }
      card.code = sel.k[i];
      lastsel = sel.k[i].pos;
    }
  }
  // The codes take their present index as pos before closeup copies them to the shadow.
  const int32_t turn = tablegame ? tablegs->akspieler : 0;
  if (turn >= 1 && turn <= STACKCOUNT)
    for (int32_t j = 1; j <= spieler[turn].anz; ++j) spieler[turn].k[j].code.pos = int16_t(j);
  // The rest of the hand waits for the laid cards: three start at 0, 0.15 and 0.3, and the closing
  // up at 0.45. If the whole hand was laid, closeup answers 0 and the last selected card is
  // announced instead.
  const int32_t last = closeup(a, sel, 0.15f * float(sel.anz), 0);
  announce(a, last != 0 ? last : lastsel);
}

void anlegen(int32_t a, int32_t c, int32_t e) {
  const TMoveRules& M = tablerules().moves;
  const auto report = [&](const char* what) {
    framework::achtung(platform::format("ERROR at amtAnlegen(%d->%d.%d): %s", a, c, e, what));
  };
  if (!meldtable) return;
  // Selection order is kept, because list is built from sel and the loop below pairs the two by
  // index.
  const THand sel = selection(false);
  TSpieler& live = spieler[a];
  TSpieler& s12 = spieler[12];
  const int32_t slot = s12.k[e].meldslot, place = s12.k[e].meldindex;

  hand_fromdisplay(live);
  THand64 list;
  for (int32_t i = 1; i <= sel.anz; ++i) hand64addk(list, live.hand.k[sel.k[i].pos]);
  if (sel.anz == 0) {
    // Nothing to lay off: a pending lay-off without a card would never finish.
    report("cg.gs.bl.selhand.anz=0");
    return;
  }

  const THand64 oldmeld = meldtable->getmeld(slot);
  THand64 newh;
  if (M.rankmelds) {
    newh = meldtable->calegenanhand(list, slot);
    if (!tablerules().isvalidmeld(newh)) {
      report("ismeldung(newh)=false");
      return; // laying off an invalid meld would corrupt it: the cards stay where they are
    }
  } else {
    newh = meldtable->legenanhand(list, slot, place);
    if (!tablerules().isvalidmeld(newh)) {
      report("isset(newh)=false");
      return;
    }
  }

  // A working copy, in which matched cards are struck out so that two equal cards cannot claim the
  // same place of the new meld.
  THand64 places = newh, add;
  int32_t jokers = 0, lasttarget = 0;
  const int32_t top = s12.anz;
  for (int32_t i = 1; i <= sel.anz; ++i) {
    // A card that takes a joker's place needs no new place on top. With top = 12 and the second of
    // three cards replacing a joker, the first goes to 13, the second to the joker's place and the
    // third to 12 + 3 - 1 = 14.
    int32_t t = top + i - jokers;
    TCard want = list.k[i];
    want.pos = JOKERPLACE;
    const int32_t m = hand64posk(places, want);
    const bool replaces = m >= 1 && places.k[m].pos == JOKERPLACE;
    if (m >= 1) places.k[m].t = 0; // used up
    TCard laid = list.k[i];
    laid.pos = int16_t(m);
    hand64addk(add, laid);
    if (M.jokerlayoff && replaces) {
      ++jokers;
      for (int32_t j = 1; j <= s12.anz; ++j)
        if (s12.k[j].meldslot == slot && s12.k[j].code.t == JOKER) t = j;
    }
    TTableCard& target = s12.k[t];
    target.meldslot = slot;
    target.meldindex = m;
    // A place already in the pile keeps its code, as the joker swap below still reads a joker's
    // code from stack 12.
    if (t > s12.anz) {
      target.code.t = list.k[i].t;
      target.code.f = list.k[i].f;
    }
    const int32_t pos = sel.k[i].pos;
    if (sel.anz == 1) rotateplaces(a, pos, live.anz);
    movecard(a, pos, c, t, true, 2, mkPlay, 0, -1, 0);
    lasttarget = t;
  }

  // The comparison tells whether a card left the meld: four cards plus one laid off that still
  // make four means 4 < 5, an exchange. jokerswap and jokerref are read only after this call.
  meldtable->prepareanlegen(sel, add, newh, slot, a, sel.anz > 0 ? sel.k[1].pos : 0,
                            newh.anz < oldmeld.anz + list.anz, lasttarget);
  int32_t shift = 0;
  if (meldtable->jokerswap) {
    const int32_t j = meldtable->jokerref;
    shadowstack[a].k[1].code = s12.k[j].code;
    movecard(12, j, -a, 1, true, 2, mkToHand, 0, 0, 0);
    // The joker takes place 1 of the shadow hand, so the remaining cards close up from place 2.
    shift = 1;
  }
  const int32_t last = closeup(a, sel, 0, shift);
  // The hand's last card: no card closes up, the laid-off card is the last move.
  announce(a, last != 0 ? last : sel.k[sel.anz].pos);
}

} // namespace

void amove(int32_t a, int32_t b, int32_t c, int32_t e, int32_t n, uint8_t kind) {
  switch (kind) {
  case amtTransfer: transfer(a, b, c, e, n); break;
  case amtPlay:
    playtotrick(a, b, 12, 0);
    announce(a, b + n - 1);
    break;
  case amtMiddle: middle(a, b, c, e, n); break;
  case amtMeld: meld(a, c); break;
  case amtAnlegen: anlegen(a, c, e); break;
  case amtFromDiscard:
    // Other stacks start no flight and announce nothing.
    if (a == 13 && c >= 1 && c <= 9) {
      gethand(c, n, 0, 0, 13, 0);
      announce(13, b - n + 1);
    }
    break;
  case amtTurnOver:
    // The order is reversed: with b = 20, e = 1 and n = 3, card 20 goes to 1, 19 to 2 and 18 to 3,
    // each starting 0.1 after the one before.
    for (int32_t k = 0; k < n; ++k) movecard(a, b - k, c, e + k, true, fmFromStock, mkTurnOver, 0.1f * float(k), 0, 0);
    announce(a, 1);
    break;
  case amtTakePile:
    gethand(c, n, 0, 0, 13, 0);
    announce(13, 1);
    break;
  default: break;
  }
}

} // namespace cardtable
