// The meld table as the card table uses it: the melds of stack 12 by slot and the lay-off in
// progress. The controller's meld table implements it and sets meldtable with its own pointer.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"

namespace cardtable {

class TMeldTable {
public:
  virtual ~TMeldTable() = default;
  // The cards of a meld slot (empty for an unknown slot).
  virtual THand64 getmeld(int32_t slot) const = 0;
  // Opens a meld of count cards for player; answers its slot. The cards are stack 12's cards that
  // carry the slot.
  virtual int32_t newmeld(int32_t player, int32_t count) = 0;
  // The meld slot would become with list added at place; a replaced joker's place is marked with
  // pos 444. Empty when the list holds two jokers.
  virtual THand64 legenanhand(const THand64& list, int32_t slot, int32_t place) const = 0;
  virtual THand64 calegenanhand(const THand64& list, int32_t slot, int32_t place) const = 0;
  // Records a pending lay-off until its cards have arrived.
  virtual void prepareanlegen(const THand& selection, const THand64& list, int32_t lasttarget, bool jokerleft,
                              int32_t hand, int32_t slot, const THand64& newmeld) = 0;
  virtual void finishanlegen() = 0;
  // A card leaves its meld.
  virtual void removecard(int32_t slot, int32_t index) = 0;
  virtual void writeback() = 0;
  virtual void meldplacement(int32_t slot, int32_t which, TPlacement& out) const = 0;
  virtual void cardplacement(int32_t slot, int32_t index, TCardPlace& out, bool fortarget,
                             int32_t stackindex) const = 0;

  // Lay-off in progress.
  uint8_t anlegenpending = 0;
  uint8_t replacepending = 0;
  int32_t replaceindex = 0;          // stack-12 index whose card is replaced
  TCard replacecode;                 // the card that comes in
  int32_t anlegenstack = 0, anlegenindex = 0; // the card being laid off
  float anlegenprogress = 0;
  // Joker exchange of the pending lay-off.
  uint8_t jokerexchange = 0;
  int32_t jokerindex = 0;            // the joker's index in stack 12
  int32_t jokermeldindex = 0;        // its place in the new meld
  TCard jokercode;                   // the card that took the joker's place
};

// The meld table in use (null while no meld game runs).
extern TMeldTable* meldtable;

} // namespace cardtable
