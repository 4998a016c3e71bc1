/*
 * Works out where a run of cards in one stack lies. Mode 6 derives shadow places from the live
 * ones and leaves the live cards alone; other modes compute a place and store it in both. Layouts
 * with slotfaces are handled in mode 6 only.
 */
#include "cardtable/cardpositions.h"

#include <cstdlib>

#include "cardtable/gtool.h"
#include "cardtable/hooks.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"

namespace cardtable {


void placecards(int32_t stack, int32_t first, int32_t count, uint8_t open, uint8_t mode) {
  const int32_t st = std::abs(stack);
  const int32_t last = first + count - 1;
  TSpieler& live = spieler[st];
  TSpieler& shadow = shadowstack[st];

  if (tablerules().layout.slotfaces) {
    if (mode != 6) return;
    for (int32_t j = first; j <= last; ++j) {
      TCardPlace& cp = shadow.k[j].place;
      cp = live.k[j].place;
      if (!tablerules().cardfaceup(st, j)) {
        cp.at.a += 180, cp.at.z += 200, cp.at.y -= 500;
      } else if (j > 1) {
        cp.at.y += 500, cp.at.z += 240, cp.at.a += 95;
      }
      cp.fanned = 0;
    }
    return;
  }

  // Stacks beyond the players' hands keep their places.
  if (st > anzspieler) return;
  if (mode == 6) {
    for (int32_t j = first; j <= last; ++j) {
      TCardPlace& cp = shadow.k[j].place;
      cp = live.k[j].place;
      if (!tablerules().cardfaceup(st, j)) {
        // With cards 1 to 5, card 2 takes the place of card 4.
        if (tablegame && tablegame->is17und4()) cp = live.k[first + last - j].place; // the mirrored card's place
        cp.at.b += 180, cp.at.z += 120;
      } else {
        if (st == 1) cp.at.z += 250;
        else cp.at.c += 30, cp.at.a += 30, cp.at.z += 120, cp.at.y += 400;
        cp.fanparams[1] = 1.5f;
      }
      cp.fanned = 0;
    }
    return;
  }

  const bool dealer = tablegame && st == tablegs->blackjack.dealer();
  for (int32_t j = first; j <= last; ++j) {
    // Starting from the live place keeps whatever is not set below.
    TCardPlace cp = live.k[j].place;
    cp.fanned = 0;
    cp.fanparams[0] = cp.fanparams[1] = 0;
    TPlacement& p = cp.at;
    p.b = 0, p.c = 0;
    if (st == 1) {
      p.a = first >= 3 ? -1.3f : -1;
      // With the 100 added below, cards 1 and 2 placed together get y 170 and 110, and a third
      // placed alone gets 30.
      p.y = float(50 - 60 * (j - 1) + (first == 1 ? 20 : 0));
      p.x = float(30 * (rnd() - 0.5) - 160);
      p.z = float(4.5 + (first >= 3 ? 1.2 * j : 0));
      p.x += 210, p.y += 100;
    } else {
      p.a = first == 1 ? 0 : 2;
      p.y = float(60 * (j - 1) + 120);
      p.x = float(30 * (rnd() - 0.5));
      p.z = float(0.3 * j + 1);
      if (dealer) {
        // The dealer's cards lie in a row without the random shift: x is 20, 70, 120.
        p.x = float(50 * j - 30), p.y = 0;
      } else {
        const int32_t off = tablerules().seatoffset(st);
        if (off == 0 || off == 1) p.x -= 200, p.y -= 85;
        else p.x -= 240, p.y -= 145;
      }
    }
    p.b = open == PLACECLOSED ? -180 : 0;
    live.k[j].place = cp;
    shadow.k[j].place = cp;
  }
}

} // namespace cardtable
