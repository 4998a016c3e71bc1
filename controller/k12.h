// The meld table: the melds laid out in stack 12 of the meld games, by slot.
#pragma once
#include <cstdint>
#include <vector>

#include "cardtable/typen.h"

namespace controller {

class Tk12Container {
public:
  // The cards of a meld slot (empty for an unknown slot).
  cardtable::THand64 getmeld(int32_t slot) const;
  // Opens a meld of count cards for player; answers its slot. The cards are stack 12's cards that
  // carry the slot.
  int32_t newmeld(int32_t player, int32_t count);
  // The meld slot would become with list added at place; a replaced joker's place is marked with
  // pos 444. Empty when the list holds two jokers.
  cardtable::THand64 legenanhand(const cardtable::THand64& list, int32_t slot, int32_t place) const;
  cardtable::THand64 calegenanhand(const cardtable::THand64& list, int32_t slot, int32_t place) const;
  // Records a pending lay-off until its cards have arrived.
  void prepareanlegen(const cardtable::THand& selection, const cardtable::THand64& list, int32_t lasttarget,
                      bool jokerleft, int32_t hand, int32_t slot, const cardtable::THand64& newmeld);
  bool checkanlegen(int32_t slot) const;
  void finishanlegen();
  // A card leaves its meld.
  void removecard(int32_t slot, int32_t index);
  void writeback();
  void meldplacement(int32_t slot, int32_t which, cardtable::TPlacement& out) const;
  void cardplacement(int32_t slot, int32_t index, cardtable::TCardPlace& out, bool fortarget, int32_t stackindex) const;
  // Space between meld rows: 4 in Canasta.
  float meldspacing() const;

  // Lay-off in progress.
  uint8_t anlegenpending = 0;
  uint8_t replacepending = 0;
  int32_t replaceindex = 0;          // stack-12 index whose card is replaced
  cardtable::TCard replacecode;      // the card that comes in
  int32_t anlegenstack = 0, anlegenindex = 0; // the card being laid off
  float anlegenprogress = 0;
  // Joker exchange of the pending lay-off.
  uint8_t jokerexchange = 0;
  int32_t jokerindex = 0;            // the joker's index in stack 12
  int32_t jokermeldindex = 0;        // its place in the new meld
  cardtable::TCard jokercode;        // the card that took the joker's place

private:
  std::vector<uint8_t> owners; // the owner of slot i at i - 1
  int32_t pendingslot = 0;
  cardtable::THand64 pendingmeld;
};

} // namespace controller

// Created by the main form's create handler (null before and after).
extern controller::Tk12Container* k12;
