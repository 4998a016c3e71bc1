// The meld table as the card table uses it: the melds of stack 12 by slot and the lay-off in
// progress. The controller's meld table implements it and sets meldtable with its own pointer.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"

namespace cardtable {

// The meld slots: 1..20 for the local side's melds, 21..60 for the others'.
constexpr int32_t MELDSLOTCOUNT = 60, OTHERSFIRSTSLOT = 21;

class TMeldTable {
public:
  virtual ~TMeldTable() = default;
  // The cards of a meld slot with their stack-12 indexes in pos (empty for an unknown slot).
  virtual THand64 getmeld(int32_t slot) const = 0;
  // Opens a meld of count cards for player; answers its slot. The cards are stack 12's cards that
  // carry the slot.
  virtual int32_t newmeld(int32_t player, int32_t count) = 0;
  // The meld slot would become with list laid on (dropped at place of the meld); the card that
  // takes a joker's place is marked with pos 444. Empty when it cannot be.
  virtual THand64 legenanhand(const THand64& list, int32_t slot, int32_t place) const = 0;
  virtual THand64 calegenanhand(const THand64& list, int32_t slot) const = 0;
  // Records a pending lay-off until its cards have arrived: add holds the laid cards with their
  // places in the new meld, firstpos the hand place of the first of them.
  virtual void prepareanlegen(const THand& selection, const THand64& add, const THand64& newmeld, int32_t slot,
                              int32_t player, int32_t firstpos, bool jokerswap, int32_t extra) = 0;
  virtual void finishanlegen() = 0;
  // A card leaves its meld.
  virtual void removecard(int32_t slot, int32_t index) = 0;
  virtual void writeback() = 0;
  // mode 0 animated, 1 without the pending lay-off, 2 as if it were complete.
  virtual void meldplacement(int32_t slot, bool withpending, int32_t mode, TPlacement& out) const = 0;
  // The card's place within its meld; enters the stack-12 card record into the slot.
  virtual void cardplacement(int32_t slot, int32_t place, int32_t record, bool nolift, TCardPlace& out) = 0;
  // How large the slot's cards are drawn against the table's cards (a crowded area's smaller).
  virtual float slotcardscale(int32_t) const { return 1; }
  // Seats a and b lay their melds together (Canasta partners); a seat alone otherwise.
  virtual bool sameside(int32_t a, int32_t b) const { return a == b; }
  // The last slot in use of the local side's area (slots 1..20) or of the others' (21..60).
  virtual int32_t lastslot(bool localarea) const { return localarea ? OTHERSFIRSTSLOT - 1 : MELDSLOTCOUNT; }
  // May the seat to move lay sel (its selected cards as a meld) on the slot now?
  virtual bool maylayon(const THand64& sel, int32_t slot) const { return sel.anz > 0 && slot >= 1; }

  // The lay-off in progress.
  uint8_t pending = 0;
  uint8_t jokerswap = 0;  // a card of the lay-off takes a joker's place
  int32_t jokerpos = 0;   // that place in the new meld
  int32_t jokerref = 0;   // the joker's index in stack 12
  TCard jokercard;        // the card the joker's record becomes
  float progress = 0;     // advanced by the table's frame step
  int32_t layplayer = 0;  // the stack the cards come from
  int32_t layfirstpos = 0; // the hand place of the first of them
};

// The meld table in use (null while no meld game runs).
extern TMeldTable* meldtable;

} // namespace cardtable
