/*
 * Turns the open prompt into one move per call: a draw, a meld step or a discard, sent as
 * controller input. A meld turn spans several calls, each offering one meld or one lay-off, until
 * nothing fits or the tries run out and the turn is declared done. Hand, table and rules state are
 * read afresh on each call; only the count of tries is kept in between.
 */
#include "rommeautoplay.h"

#include "cardtable/gtool.h"
#include "cardtable/skat_1.h"
#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/k12.h"
#include "games/rummy/rommedeal.h"
#include "games/rummy/rommeflow.h"
#include "games/rummy/rommerules.h"
#include "games/rummy/rommesearch.h"

namespace rummytest {

using namespace games;
using namespace cardtable;

namespace {

constexpr int32_t MAXTRIES = 40; // meld moves one turn may try before the seat finishes

// One turn's tries, so that refused moves are not offered for ever; a turn is its seat, deal and
// number in the deal.
struct TTurnMemo {
  // The -1 defaults match no real deal or turn, so the first meld turn after a reset starts its
  // own count.
  int32_t seat = 0, deal = -1, turn = -1, tries = 0;
};
TTurnMemo memo;

THand handof(int32_t seat) {
  hand_fromdisplay(spieler[seat]);
  return spieler[seat].hand;
}

bool haslaid(int32_t seat) {
  THand slots;
  ::k12->meldsofplayer(seat, slots);
  return slots.anz > 0;
}

void choose(int32_t code) { cg->input(controller::akChoice, 0, code); }

// True means a move was sent, not that the controller took it; a refused meld comes up again on
// the next call, which is why the tries are counted.
bool trymeld(const TRommeState& s, int32_t seat, const THand& hand) {
  const TRommeOptions o = rommeOptionsOf(s);
  TSearchContext ctx;
  ctx.opts = o, ctx.seat = seat, ctx.cfdiscardx = s.cfdiscardx;
  for (const THand& m : rommeLeastDeadwood(hand, o).melds) {
    if (!rommeIsValidMeldFor(m, o, haslaid(seat), false, false) || !rommeCheckForbidden(hand, m, ctx)) continue;
    cg->input(controller::akSelection, 0, 0, &m);
    choose(CHLAYOUT);
    return true;
  }
  return false;
}

bool trylayoff(int32_t seat, const THand& hand) {
  for (int32_t i = 1; i <= hand.anz; ++i)
    for (int32_t slot = 1; slot <= controller::MELDSLOTS; ++slot) {
      const THand64 meld = ::k12->getmeld(slot);
      if (meld.anz == 0) continue;
      THand one;
      handaddk(one, hand.k[i]);
      THand64 one64;
      handtohand64(one, one64);
      if (!::k12->checkanlegen(one64, slot, hand, seat)) continue;
      cg->input(controller::akSelection, 0, 0, &one);
      // The card must be selected before this click, which names the meld by the position of its
      // last card.
      cg->input(controller::akTableCard, RMELDS, meld.k[meld.anz].pos);
      return true;
    }
  return false;
}

void meldturn(const TRommeState& s, int32_t seat) {
  const int32_t deal = cg->gs.sheet.sheetrows;
  if (memo.seat != seat || memo.deal != deal || memo.turn != s.turnsplayed) memo = {seat, deal, s.turnsplayed, 0};
  const THand hand = handof(seat);
  // Tries 0 to 39 may send a move, the next call finishes the turn. A lay-off is sought only when
  // no meld was sent.
  if (memo.tries++ < MAXTRIES && (trymeld(s, seat, hand) || trylayoff(seat, hand))) return;
  choose(CHDONE);
}

// The discard: Gin Rummy the card that leaves the least deadwood, Dezod the highest loose card.
void discard(const TRommeState& s, int32_t seat) {
  const THand hand = handof(seat);
  const TRommeOptions o = rommeOptionsOf(s);
  const THand rest = rommeLeastDeadwood(hand, o).rest;
  int32_t best = 0, bestvalue = 0;
  for (int32_t i = 1; i <= hand.anz; ++i) {
    // Hand and displayed stack share the index i, so the rule check and the scoring see the same
    // card.
    if (!tablerules().canplaycard(spieler[seat].k[i])) continue;
    const bool loose = handhaskpos(rest, hand.k[i]);
    // Gin deadwood of 12 scores 988 and 30 scores 970, so less wins. Otherwise a loose ten-point
    // card scores at least 110, and the random part only varies close choices.
    const int32_t v = s.ginrummy ? 1000 - ginDeadwoodAfterDiscard(hand, i, o)
                                 : (loose ? 100 : 0) + rommeCardPoints(hand.k[i].t, o) + rndint(3);
    if (best == 0 || v > bestvalue) best = i, bestvalue = v;
  }
  // With no playable card found, the first one is sent.
  cg->input(controller::akHandCard, seat, best == 0 ? 1 : best);
}

void draw(const TRommeState& s) {
  const TPrompt& bl = cg->gs.bl;
  if (bl.optionsshown && bl.optioncount > 0) { // the Gin upcard offer
    choose(rndint(3) == 0 ? CHUPCARD : CHPASS);
    return;
  }
  // An empty pile always leads to the talon.
  const int32_t stack = spieler[RPILE].anz > 0 && rndint(s.ginrummy ? 3 : 4) == 0 ? RPILE : RTALON;
  cg->input(controller::akTableCard, stack, spieler[stack].anz);
}

} // namespace

void rommeautoplay() {
  if (!cg || cg->gs.inputstate != isAwaiting) return;
  const TRommeState s = rommeLoadState(cg->gs.romme);
  const int32_t seat = cg->gs.akspieler;
  const TPrompt& bl = cg->gs.bl;
  switch (bl.promptcode) {
  case 'M':
  case 'N': draw(s); break;
  case 'O':
  case '}': meldturn(s, seat); break;
  case 'G':
  case 'F':
    if (bl.optioncount > 0 && bl.optioncodes[1] == CHKNOCK && rommeKnockDeadwood(s) <= s.knocklimit) choose(CHKNOCK);
    else discard(s, seat);
    break;
  default: discard(s, seat); break;
  }
}

void resetautoplay() { memo = {}; }

} // namespace rummytest
