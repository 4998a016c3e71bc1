// A meld table for the card table's tests: its slots lie at the height of their number (or the
// other way round), each slot has an owner, and seats 1 and 3 are partners when teams are on.
#pragma once
#include <array>

#include "cardtable/meldtable.h"

namespace cardtest {

class FakeMeldTable : public cardtable::TMeldTable {
public:
  bool rising = true;
  bool teams = false;
  std::array<uint8_t, 61> owners{};

  cardtable::THand64 getmeld(int32_t slot) const override {
    cardtable::THand64 m;
    if (slot >= 1 && slot <= 60) m.owner = owners[size_t(slot)];
    return m;
  }
  int32_t newmeld(int32_t, int32_t) override { return 0; }
  cardtable::THand64 legenanhand(const cardtable::THand64&, int32_t, int32_t) const override { return {}; }
  cardtable::THand64 calegenanhand(const cardtable::THand64&, int32_t) const override { return {}; }
  void prepareanlegen(const cardtable::THand&, const cardtable::THand64&, const cardtable::THand64&, int32_t, int32_t,
                      int32_t, bool, int32_t) override {}
  void finishanlegen() override {}
  void removecard(int32_t, int32_t) override {}
  void writeback() override {}
  void meldplacement(int32_t slot, bool, int32_t, cardtable::TPlacement& out) const override {
    out.z = float(rising ? slot : -slot);
  }
  void cardplacement(int32_t, int32_t, int32_t, bool, cardtable::TCardPlace&) override {}
  bool sameside(int32_t a, int32_t b) const override { return a == b || (teams && (a - b) % 2 == 0); }
};

} // namespace cardtest
