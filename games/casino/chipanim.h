// The chip animation handler of Poker and Blackjack: the only way money changes place. The rules
// queue moves of amounts between chip places; the handler splits them into chips, starts them in
// batches, flies them frame by frame, lands each in its target store and says when the table has
// come to rest. It also keeps the seats' stacks tidy by changing chips with the bank.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "games/casino/chipplaces.h"

namespace games {

// How a chip moves: an ordinary flight, a marker's flight (it flips), a crossing to or from the bank
// (it fades out at one place and in at the other).
enum : uint8_t { msNone = 0, msMove = 1, msMarker = 5, msBank = 6 };
// How an amount is split into chips: spread over the small denominations (start money), or largest
// first from what the payer holds.
enum : uint8_t { mmSpread = 0, mmLargest = 1, mmSingle = 4 };

struct TChipMove {
  uint8_t from = 0, to = 0;
  int16_t fromslot = 0, toslot = 0;
  uint8_t type = ctNone;
  uint8_t style = msNone;
  float speed = 0, progress = 0;
};

struct TPendingMove {
  int16_t from = 0, to = 0;
  int16_t amount = 0; // MARKERAMOUNT for one marker
  int16_t code = -1;  // the marker's code; -1 any
  uint8_t mode = mmLargest;
  uint8_t single = 0;
};

// What the running chip game tells the handler each frame.
struct TChipFacts {
  bool chipgame = false;
  int32_t players = 0;
  bool startswhileflying = false; // a new batch may start while others fly
  bool bankmovesfly = false;      // moves to and from the bank fly as all others
  bool textsbusy = false;         // a seat's action text is still fading in
  bool centchips = false;
  int32_t chipset = csetEuro;
  float speed = 18;               // the cards' flight speed of the display options
};

// The chip game's hooks, set by its start and restore.
struct TChipGame {
  TChipFacts (*facts)() = nullptr;
  void (*texts)(float dt) = nullptr; // advances the seats' action-text fades
  // A seat takes part in the tidying of stacks.
  bool (*inmatch)(int32_t seat) = nullptr;
};
extern TChipGame chipgame;

class TAnimationHandler {
public:
  static constexpr int32_t RUNNINGMAX = 181, PENDINGMAX = 501, STARTMAX = 180, BATCHMAX = 120;

  explicit TAnimationHandler(TChipPlaces& places) : places(places) {}
  void reset();
  // Queues a move; false for an amount that is no money and no marker, or a full stack.
  bool addmove(int32_t from, int32_t to, int32_t amount, bool single, int32_t mode, int32_t code = -1);
  // Starts queued moves; true when nothing flies, waits or still fades in.
  bool update(const TChipFacts& f);
  // Advances the flights by the time since the last call.
  void animate(uint32_t now, const TChipFacts& f);
  // Takes the chips that landed elsewhere out of their old stores.
  void removedeparted();

  // Resting chips of a type at a place less those queued to leave singly; type ctNone: their money.
  int32_t freechips(int32_t place, int32_t type) const;
  bool hashigherchips(int32_t place, int32_t type) const;
  // A place's stacks are too high or too low: the next step changes chips with the bank first.
  bool needsexchange(int32_t players) const;
  void lowterminatenew(int32_t players);
  // Changes the pot's largest chip into smaller ones from the bank.
  void changepotchip();

  int32_t runningcount() const { return running; }
  int32_t pendingcount() const { return pending; }
  const TChipMove& move(int32_t i) const { return moves[size_t(i)]; }
  // The place a chip in flight goes to; 0 for a chip at rest.
  int32_t destination(const TChip& c) const;
  // Any chip flying, waiting to fly or waiting for removal.
  bool busy() const;

  // The chip stack under the pointer (a hover id, below; anything else none): its top chip rises
  // and the one of the stack left sinks back.
  void sethover(int32_t id);
  int32_t hovered() const { return hover; }
  // A click on the hovered stack becomes the table's chip action (area, chip code).
  void clickchip();
  // How far the top chip of a store is lifted, 0..1; whether a lifted chip still rises or sinks.
  float lift(int32_t place, int32_t type) const;
  bool lifting() const;
  float angle = 0; // turns a little every frame (the drawing may use it)

private:
  TChipPlaces& places;
  bool clicked = false;
  int32_t running = 0;
  std::array<TChipMove, RUNNINGMAX> moves{};
  int32_t pending = 0;
  std::array<TPendingMove, PENDINGMAX> stack{};
  uint32_t lasttick = 0;
  // A lifted stack: rising towards 1, or sinking (its height then 1 - progress).
  struct TChipLift {
    int32_t id = 0;
    float progress = 0;
    bool rising = false;
  };
  static constexpr int32_t LIFTS = 4;
  std::array<TChipLift, LIFTS> lifts{};
  int32_t hover = 0;

  void liftchip(int32_t id, bool rising);
  void animatelifts(float dt);

  void startbatch(const TChipFacts& f);
  void startsingle(const TPendingMove& m, const TChipFacts& f);
  void split(const TPendingMove& m);
  void startmove(uint8_t style, int32_t from, int32_t fromslot, int32_t to, int32_t toslot, int32_t type,
                 const TChipFacts& f);
  void land(int32_t k, const TChipFacts& f);
  void removemove(int32_t k);
  void push(const TPendingMove& m);
  int32_t queuedsingles(int32_t place, int32_t type) const;
  // Store edits made at once, keeping the flights' slots right.
  void removeslot(int32_t place, int32_t type, int32_t slot);
  bool appendchips(int32_t place, int32_t type, int32_t n);
  int32_t removeresting(int32_t place, int32_t type, int32_t n);
  bool makeroom(int32_t place, int32_t type, int32_t n);
  bool bankchip(int32_t type);
  bool breakchip(int32_t place, int32_t below);
  void even(int32_t place, std::array<int32_t, CHIPVALUETYPES>& give, std::array<int32_t, CHIPVALUETYPES>& take);
};

extern TAnimationHandler chipanimation;

// Hover ids of the stacks a click takes: 10 + the chip code at the human's place, 20 + the code in
// the bank; 0 for any other store.
constexpr int32_t HOVERAREA = 10;
int32_t pkHoverId(int32_t place, int32_t type);
bool pkHoverStack(int32_t id, int32_t& place, int32_t& type);

// The controller's hooks: the running chip game's facts; the handler's update and reset.
TChipFacts pkChipFacts();
bool pkChipsIdle();
void pkResetChips();
// Every frame of the table: flights and text fades advance, landed chips leave their old stores.
void pkChipFrame();

} // namespace games
