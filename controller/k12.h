// The meld table: the melds laid out in stack 12 of the meld games, by slot.
#pragma once
#include <cstdint>
#include <vector>

#include "cardtable/meldtable.h"
#include "cardtable/typen.h"
#include "controller/linkedptr.h"

namespace controller {

class Tk12Container : public cardtable::TMeldTable {
public:
  cardtable::THand64 getmeld(int32_t slot) const override;
  int32_t newmeld(int32_t player, int32_t count) override;
  cardtable::THand64 legenanhand(const cardtable::THand64& list, int32_t slot, int32_t place) const override;
  cardtable::THand64 calegenanhand(const cardtable::THand64& list, int32_t slot, int32_t place) const override;
  void prepareanlegen(const cardtable::THand& selection, const cardtable::THand64& list, int32_t lasttarget,
                      bool jokerleft, int32_t hand, int32_t slot, const cardtable::THand64& newmeld) override;
  bool checkanlegen(int32_t slot) const;
  void finishanlegen() override;
  void removecard(int32_t slot, int32_t index) override;
  void writeback() override;
  void meldplacement(int32_t slot, int32_t which, cardtable::TPlacement& out) const override;
  void cardplacement(int32_t slot, int32_t index, cardtable::TCardPlace& out, bool fortarget,
                     int32_t stackindex) const override;
  // Space between meld rows: 4 in Canasta.
  float meldspacing() const;

private:
  std::vector<uint8_t> owners; // the owner of slot i at i - 1
  int32_t pendingslot = 0;
  cardtable::THand64 pendingmeld;
};

} // namespace controller

// Created by the main form's create handler (null before and after); setting it gives the card
// table the same meld table.
extern controller::TLinkedPtr<controller::Tk12Container> k12;
