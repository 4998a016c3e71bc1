#include "controller/k12.h"

#include "cardtable/hooks.h"
#include "cardtable/skat_1.h"
#include "cardtable/tablestate.h"

namespace {
void linkmelds(controller::Tk12Container* melds) { cardtable::meldtable = melds; }
} // namespace

controller::TLinkedPtr<controller::Tk12Container> k12(&linkmelds);

namespace controller {

using namespace cardtable;

// The meld's cards are those of stack 12 that carry its slot, in the order of their places.
THand64 Tk12Container::getmeld(int32_t slot) const {
  THand64 m;
  if (slot < 1 || slot > int32_t(owners.size())) return m;
  m.owner = owners[size_t(slot - 1)];
  const TSpieler& s12 = cardtable::spieler[12];
  for (int32_t place = 1; place <= HAND64MAX; ++place) {
    bool found = false;
    for (int32_t i = 1; i <= s12.anz && !found; ++i)
      if (s12.k[i].meldslot == slot && s12.k[i].meldindex == place && s12.k[i].code.t != 0) {
        hand64addk(m, s12.k[i].code);
        found = true;
      }
    if (!found) break;
  }
  return m;
}

int32_t Tk12Container::newmeld(int32_t player, int32_t) {
  owners.push_back(uint8_t(player));
  return int32_t(owners.size());
}

THand64 Tk12Container::legenanhand(const THand64& list, int32_t slot, int32_t) const {
  int32_t jokers = 0;
  for (int32_t i = 1; i <= list.anz; ++i) jokers += list.k[i].t == 14;
  if (jokers >= 2) return THand64{};
  THand64 m = getmeld(slot);
  hand64appendh(m, list);
  return m;
}

THand64 Tk12Container::calegenanhand(const THand64& list, int32_t slot, int32_t place) const {
  return legenanhand(list, slot, place);
}

void Tk12Container::prepareanlegen(const THand&, const THand64&, int32_t lasttarget, bool, int32_t hand,
                                   int32_t slot, const THand64& newmeld) {
  anlegenpending = 1;
  anlegenstack = hand;
  anlegenindex = lasttarget;
  anlegenprogress = 0;
  jokerexchange = 0;
  pendingslot = slot;
  pendingmeld = newmeld;
}

bool Tk12Container::checkanlegen(int32_t) const { return true; }

void Tk12Container::finishanlegen() {
  anlegenpending = 0;
  pendingslot = 0;
}

// The card leaves stack 12 itself; the meld follows from the stack.
void Tk12Container::removecard(int32_t, int32_t) {}

void Tk12Container::writeback() {}

void Tk12Container::meldplacement(int32_t, int32_t, TPlacement& out) const { out = cardtable::spieler[12].base; }

void Tk12Container::cardplacement(int32_t, int32_t, TCardPlace& out, bool, int32_t stackindex) const {
  if (stackindex >= 1 && stackindex <= HANDMAX) out = cardtable::spieler[12].k[stackindex].place;
}

float Tk12Container::meldspacing() const { return rulesgame() == gtCanasta ? 4.0f : 0.0f; }

} // namespace controller
