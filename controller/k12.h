// The meld table: which cards of stack 12 form which meld in Dezod, Gin Rummy and Canasta, the
// lay-off onto a meld while its cards fly, and where every meld and meld card lies on the table.
// The card records of stack 12 (meldslot, meldindex) are the lasting truth; the slots are rebuilt
// from them.
#pragma once
#include <cstdint>
#include <vector>

#include "cardtable/meldtable.h"
#include "cardtable/typen.h"
#include "controller/linkedptr.h"
#include "platform/sysutils.h"

namespace controller {

constexpr int32_t MELDSLOTS = 60, AREA1SLOTS = 20, AREA2FIRST = 21;
constexpr int16_t JOKERSWAPPOS = 444; // marks the card that takes a joker's place in a new meld

// The meld rules of the running game, filled by the game units at start-up. An empty entry
// answers as the table did before the games filled it: every meld valid, nothing forbidden.
struct TMeldRules {
  // Dezod and Gin Rummy.
  bool (*isvalidmeld)(const cardtable::THand& meld, int32_t seat, bool musthavelaid, bool skipminimum) = nullptr;
  bool (*maylayoffothers)() = nullptr;
  bool (*checkforbidden)(const cardtable::THand& hand, const cardtable::THand& cards) = nullptr;
  int32_t (*meldvalue)(const cardtable::THand& meld) = nullptr;
  bool (*ginrummy)() = nullptr;
  cardtable::THand (*layoffcards)() = nullptr; // Gin: the cards laid off on the knocker's melds
  // Canasta.
  bool (*caisvalidmeld)(const cardtable::THand& meld) = nullptr;
  bool (*casameteam)(int32_t a, int32_t b) = nullptr;
  bool (*caiswild)(const cardtable::TCard& c) = nullptr;
  bool (*caisteamgame)() = nullptr;
  int32_t (*teamof)(int32_t seat) = nullptr; // Canasta partnership: the seat's team 1..
};
extern TMeldRules meldrules;

class Tk12Container : public cardtable::TMeldTable {
public:
  // Empties every slot and the meld references of stack 12's cards.
  void clear();
  // Opens a meld of count cards: area 1 for seat 1 and its side, area 2 for the others; when an
  // area is full the other one takes the meld. Answers the slot (0 when both are full).
  int32_t newmeld(int32_t player, int32_t count) override;
  int32_t lastmeld(int32_t player) const;
  // The slot's cards with their stack-12 indexes in pos; its owner in the list's owner byte.
  cardtable::THand64 getmeld(int32_t slot) const override;
  // Slot numbers (in pos) of a seat's melds, of its side's.
  void meldsofplayer(int32_t player, cardtable::THand& slots) const;
  void meldsofteam(int32_t player, cardtable::THand& slots) const;
  // All cards of a seat's melds (Gin Rummy: and the cards laid off on them).
  void meldcards(int32_t player, cardtable::THand& cards) const;
  // Entry index leaves slot; an emptied slot closes up the slots behind it.
  void removecard(int32_t slot, int32_t index) override;
  // The slots' references from stack 12's card records, and back.
  void rebuild();
  void writeback() override;
  bool sameside(int32_t a, int32_t b) const override;

  // Dezod: the meld slot becomes with sel laid on (the joker exchanged where a card fits in its
  // place, marked pos 444); empty when it cannot be. dropat: the place in the meld dropped onto.
  cardtable::THand64 legenanhand(const cardtable::THand64& sel, int32_t slot, int32_t dropat) const override;
  // Canasta: wild cards in front, the others behind; empty when that is no meld.
  cardtable::THand64 calegenanhand(const cardtable::THand64& sel, int32_t slot) const override;
  // May the seat to move lay sel onto the slot now; hand: that seat's cards.
  bool checkanlegen(const cardtable::THand64& sel, int32_t slot, const cardtable::THand& hand, int32_t seat) const;
  bool maylayon(const cardtable::THand64& sel, int32_t slot) const override;
  int32_t lastslot(bool localarea) const override { return localarea ? s1count : AREA1SLOTS + sothercount; }

  // The lay-off in flight: sel the selection (pos = hand places), add the laid cards (pos = their
  // places in the new meld), newh the new meld.
  void prepareanlegen(const cardtable::THand& sel, const cardtable::THand64& add, const cardtable::THand64& newh,
                      int32_t slot, int32_t player, int32_t firstpos, bool swap, int32_t extra) override;
  // Books the lay-off once its last card has landed.
  void finishanlegen() override;
  bool iscanastagrowing() const;
  bool becomescanasta() const;
  bool ispendingtarget(int32_t place) const;

  // The meld layout. mode 0 animated, 1 without the pending lay-off, 2 as if it were complete.
  void meldplacement(int32_t slot, bool withpending, int32_t mode, cardtable::TPlacement& out) const override;
  // The others' melds from above, as large as the cloth has room for.
  float slotcardscale(int32_t slot) const override;
  // Card place within its meld; also enters the card record into the slot.
  void cardplacement(int32_t slot, int32_t place, int32_t record, bool nolift, cardtable::TCardPlace& out) override;
  float meldspacing() const;
  float meldcardscale() const;
  float cardspacing() const; // the step unit of the cards within a meld
  float areaboundary() const;
  float meldrowshift() const;

  // The image in a saved game, field by field.
  static constexpr int32_t IMAGEBYTES = 18824;
  std::vector<uint8_t> image() const;
  bool restore(const uint8_t* block, size_t size);

  platform::TRangeArray<cardtable::THand64, 1, MELDSLOTS> slots{};
  int32_t s1count = 0, sothercount = 0;
  // The pending lay-off, besides what the card table sees of it.
  int32_t targetslot = 0, layextra = 0;
  cardtable::THand oldmeldcopy, selpos, oldmeld, addcards;
  // Canasta: a meld drawn as a closed pile; the layout sets it while it places the melds.
  mutable platform::TRangeArray<uint8_t, 1, MELDSLOTS> closedpile{};

private:
  // The stack-12 index of a slot's entry: its reference when the record agrees, else the record
  // that carries the slot and place (0 when none).
  int32_t record(int32_t slot, int32_t place) const;
  int32_t area1(int32_t player) const;
  void closeup(int32_t slot);
  float countreduction(int32_t slot, int32_t mode, int32_t withpending) const;
  // The size of the others' melds against the table's cards.
  float othersscale() const;
  // The placement of slot v with the others' melds at the size others; answers v's row in its area.
  int32_t placeslot(int32_t v, bool withpending, int32_t mode, float others, cardtable::TPlacement& out) const;
};

// The card's hop height at flight progress t.
float hoparc(float t);

} // namespace controller

// Created by the main form's create handler (null before and after); setting it gives the card
// table the same meld table.
extern controller::TLinkedPtr<controller::Tk12Container> k12;
