// The Dezod and Gin Rummy computer player's move search: every sequence of lay-offs and new melds
// the hand allows against the melds on the table, kept in a move buffer, and the choice of the
// sequence to play. Works on copies of the hand and of the melds; nothing here changes the table.
#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "cardtable/typen.h"
#include "games/rummy/rommerules.h"

namespace controller {
class Tk12Container;
}

namespace games {

constexpr int32_t ZUGBUFFERSIZE = 200; // nodes of one search
constexpr int32_t ZUGCHAINMAX = 9;     // moves of one sequence
constexpr int32_t NOCHAIN = -1000;     // wertsumme of "nothing to play"
constexpr int32_t LOWDANGER = 18;      // up to this danger a joker stays in the hand

// Search depth by strength: 1 "Anfänger" one level, 2 "Normal" 3, 3 "Profi" 8.
int32_t rommekiDepth(int32_t level);

// One move: lay one card onto a meld, or lay out a new meld.
struct TZug {
  uint8_t anlegen = 0;
  cardtable::THand karten; // the card laid off, or the new meld in meld order
  int32_t ziel = 0;        // lay-off: table index of the meld's end card where the card goes
  int32_t wert = 0;        // lay-off: gain in meld value; new meld: its value
};

// One searched sequence; next[0] is the move to play now.
struct TZugNode {
  std::array<TZug, ZUGCHAINMAX> next{};
  int32_t n = 0; // moves after the first
  int32_t wertsumme = 0;
  int32_t kartensumme = 0;
};

// The melds on the table as the search sees them: every slot 1..60 with its owner.
struct TMeldView {
  std::array<cardtable::THand, 61> slot{};
  int32_t a1 = 0, a2 = 0; // slots in use: 1..a1 and 21..20+a2
};
TMeldView rommeMeldView(const controller::Tk12Container& table);

// What a decision knows besides the hand and the melds.
struct TSearchContext {
  TRommeOptions opts;
  int32_t seat = 1;         // the acting seat
  bool maylayoffothers = false;
  int32_t kigefahr = 0;     // danger of the last meld decision
  cardtable::TCard cfdiscardx; // taken from the discard pile this turn (rank 0: none)
  bool allowempty = false;  // a play may use every card of the hand
};

// May these cards be played from the hand: one card must stay for the discard (not in Gin Rummy),
// and it must not be only the card just taken from the discard pile.
bool rommeCheckForbidden(const cardtable::THand& hand, const cardtable::THand& cards, const TSearchContext& ctx);

class TRommeSearch {
public:
  explicit TRommeSearch(const TSearchContext& context) : ctx(context) { buffer.reserve(ZUGBUFFERSIZE); }

  // All sequences of up to depthlimit + 1 moves, depth first.
  void search(const cardtable::THand& hand, const TMeldView& melds, int32_t depthlimit);
  // Single moves only.
  void searchonelevel(const cardtable::THand& hand, const TMeldView& melds);
  // The sequence to play at danger g for a seat holding handcount cards; wertsumme NOCHAIN when there
  // is none (then, outside Gin Rummy, the buffer is emptied).
  TZugNode choosechain(int32_t g, int32_t handcount);

  // Ways to add one card to a meld: 1 in front, 2 at the end, 3 in place of its last joker, 0 none.
  // hand is the seat's hand the card comes from.
  int32_t layoffway(const cardtable::THand& meld, const cardtable::TCard& card, bool haslaid,
                    const cardtable::THand& hand) const;
  cardtable::THand layoffmeld(const cardtable::THand& meld, const cardtable::TCard& card, bool haslaid) const;
  int32_t layoffgain(const cardtable::THand& meld, const cardtable::TCard& card, bool haslaid) const;
  bool maylayoffon(const cardtable::TCard& card, const cardtable::THand& hand) const;
  // The candidate melds that card c opens against the rest of the hand: group, up, down.
  std::array<cardtable::THand, 3> candidates(const cardtable::THand& hand, int32_t place, int32_t* doubling) const;

  const std::vector<TZugNode>& nodes() const { return buffer; }
  int32_t zuganz() const { return int32_t(buffer.size()); }
  void clear() { buffer.clear(); }
  // Replaces the searched sequences (the caller drops those it may not play).
  void keep(std::vector<TZugNode> nodes) { buffer = std::move(nodes); }

private:
  void recurse(const cardtable::THand& hand, TMeldView& melds, int32_t depth, int32_t parent);
  void layoffs(const cardtable::THand& hand, TMeldView& melds, int32_t depth, int32_t parent, bool deeper);
  void newmelds(const cardtable::THand& hand, TMeldView& melds, int32_t depth, int32_t parent, bool deeper);
  int32_t append(const TZug& move, int32_t parent);
  bool haslaid(const TMeldView& melds) const;
  bool valid(const cardtable::THand& meld, bool laid) const;
  bool sparesjoker(const cardtable::THand& hand) const;
  void sparejoker(TZugNode& node) const;

  TSearchContext ctx;
  int32_t limit = 0;
  bool laidbefore = false; // the seat had laid out before the move the search starts from
  std::vector<TZugNode> buffer;
};

// Gin: the least-value rest of the hand (without the card at place when above 0), exactly.
cardtable::THand ginLeastDeadwood(const cardtable::THand& hand, int32_t place, const TRommeOptions& o);

} // namespace games
