#include "games/flightrows.h"

#include <cstdlib>

#include "cardtable/tablegame.h"

namespace games {

using namespace cardtable;

TFlightRules maumauflights() {
  TFlightRules F;
  F.playablebuttons = true;
  return F;
}

TFlightRules skatflights() {
  TFlightRules F;
  F.secondslotarc = 540;
  F.stockturns = true;
  F.trickfansout = true;
  return F;
}

TFlightRules schwimmenflights() {
  TFlightRules F;
  F.middlerow = true;
  // Landings in the middle are silent; on stack 15 only the first, fourth and fifth are heard.
  F.landingsound = [](int32_t fromstack, int32_t tostack, int32_t toindex) {
    if (tostack == 16) return false;
    if (fromstack == 15 || tostack == 15) return toindex == 1 || toindex == 4 || toindex == 5;
    return true;
  };
  return F;
}

TFlightRules rommeflights() {
  TFlightRules F;
  F.rearranges = true;
  F.imagestotarget = true;
  F.layoffpace = true;
  // Gin Rummy's melds are the table's.
  F.tablemelds = [] { return currentgame() == gtGinRummy || (tablegame && tablegame->isgin()); };
  // The card taken from the discard pile is remembered by its slot until it is discarded again; a
  // card laid onto the melds leaves the memory to the rules, which follow the hand's changes.
  F.discarded = [](const TCard& code, int32_t fromindex, int32_t tostack) {
    constexpr int32_t PILE = 13;
    const TDiscardMemory d = tablegs->romme.cfdiscardx();
    if (tostack == PILE && samecard(d.code, code) && d.index == fromindex) tablegs->romme.setcfdiscardx({});
  };
  F.handresorted = [](int32_t fromstack, int32_t tostack, int32_t fromindex, int32_t toindex) {
    TDiscardMemory d = tablegs->romme.cfdiscardx();
    // In steps 1 and 2 the memory keeps its slot.
    if (std::abs(fromstack) == -tostack && d.index == fromindex && tablegs->phasestate != 1 &&
        tablegs->phasestate != 2) {
      d.index = toindex;
      tablegs->romme.setcfdiscardx(d);
    }
  };
  return F;
}

TFlightRules canastaflights() {
  TFlightRules F;
  F.tablemelds = [] { return true; };
  // The long hands tilt less, the longest least.
  F.lifttilt = [](int32_t count) { return count >= 30 ? 0.5f * 0.6f : 0.5f; };
  return F;
}

TFlightRules partnershipflights() {
  TFlightRules F;
  F.trickarc = 85;
  return F;
}

TFlightRules schnapsenflights() {
  TFlightRules F;
  F.otherlift = 26; // the human's other cards lift less than the one under the pointer
  return F;
}

TFlightRules pokerflights() {
  TFlightRules F;
  F.turndip = true;
  return F;
}

TFlightRules blackjackflights() {
  TFlightRules F;
  F.lowarcs = true;
  F.seesflights = true;
  // Landings on the heap are silent; on the stock only the first and the third are heard.
  F.landingsound = [](int32_t fromstack, int32_t tostack, int32_t toindex) {
    if (fromstack == 13 || tostack == 13) return false;
    if (tostack == 11) return toindex == 1 || toindex == 3;
    return true;
  };
  return F;
}

TFlightRules jassflights() {
  TFlightRules F;
  F.trickcard = [] { return tablegs->jass.trickcard(); };
  return F;
}

TFlightRules heartsflights() {
  TFlightRules F;
  F.passflat = true;
  F.seatpiles = true;
  return F;
}

TFlightRules warflights() {
  TFlightRules F;
  F.plateauarcs = true;
  F.rearrangehops = true;
  F.tiltsideways = true;
  F.tumblewidth = 320;
  F.nohandshadow = true;
  F.seatpiles = F.seatpiles15 = true;
  return F;
}

TFlightRules oldmaidflights() {
  TFlightRules F;
  // The fuller the hand, the less its cards tilt.
  F.lifttilt = [](int32_t count) {
    return count >= 10 ? 0.3f : count >= 8 ? 0.45f : count >= 6 ? 0.6f : count >= 4 ? 0.75f : 1.0f;
  };
  return F;
}

} // namespace games
