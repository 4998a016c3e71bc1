// How the card lists of a game count and keep suits: the flags the list functions read from the
// running game's row. The defaults count as the common games do.
#pragma once

namespace cardtable {

struct THandRules {
  // A clear keeps the list's per-seat bytes and groups.
  bool keepseatbytes = false;
  // Any card may follow: keeping a suit keeps the whole list.
  bool anysuitfollows = false;
  // Trumps belong to no suit but the trumps; in the long lists they count in their suit as well.
  bool trumpsownsuit = false, trumpsinsuit64 = false;
  // An Ace also ends a straight below the Two.
  bool acelowstraights = false;
};

// How the pointer picks the game's cards.
struct TPickRules {
  // The human draws out of another seat's hand.
  bool drawfromseats = false;
  // A hit on a meld (names 100..200) wins over the stacks behind it.
  bool meldhitsfirst = false;
};

} // namespace cardtable
