// The Go Fish computer player: a card-AI object with one player per seat and a shared memory of
// what the table has shown of every seat's hand, kept beside a saved game in a side file.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controller/ICardAI.h"
#include "games/casino/gofishrules.h"

namespace games {

// memory[seat 1..7][rank 1..13]: cards of the rank seen going into the seat's hand minus those it
// gave away; 0 after it said it holds none; GFNEVERASK added once the stock is empty as well.
using TFishMemory = std::array<std::array<int32_t, 14>, 8>;
constexpr int32_t GFMEMORYSEATS = 7;
constexpr int32_t GFNEVERASK = -100000;
// The side file: the memory as 7 x 13 little-endian int32, seat-major.
constexpr int32_t GFSIDEFILEBYTES = GFMEMORYSEATS * 13 * 4;
static_assert(GFSIDEFILEBYTES == 364);

std::string gofishMemoryBytes(const TFishMemory& m);
// False, with the memory left empty, for a record of another length or a value no game can reach.
bool gofishMemoryFromBytes(const std::string& bytes, TFishMemory& m);

// What one seat's player sees when it chooses.
struct TFishView {
  int32_t seat = 1, players = 2;
  cardtable::THand hand;                 // its own hand
  std::array<int32_t, 7> handcounts{};   // cards in each seat's hand
  bool choosingseat = true;              // the ask prompt has no asked seat yet
};
// The ask a player makes: the seat and the rank.
struct TFishAsk {
  int32_t seat = 0, rank = 0;
};

class TFishPlayer : public controller::TAIPlayer {
public:
  TFishPlayer(int32_t seat, bool normal) : TAIPlayer(seat), normal(normal) {}
  std::string ainame() const override { return normal ? "TFishPlayer (normal)" : "TFishPlayer (beginner)"; }
  virtual TFishAsk choose(const TFishMemory& memory, const TFishView& view);
  bool isnormal() const { return normal; }

protected:
  TFishAsk chooseon(const TFishMemory& memory, const TFishView& view) const;

private:
  bool normal;
};

class TFishProPlayer : public TFishPlayer {
public:
  explicit TFishProPlayer(int32_t seat) : TFishPlayer(seat, true) {}
  std::string ainame() const override { return "TFishProPlayer"; }
  TFishAsk choose(const TFishMemory& memory, const TFishView& view) override;
  int32_t calls() const { return counter; }

private:
  int32_t counter = 0;
};

// The memory read from the real hands: 1 for a rank a seat holds, GFNEVERASK otherwise.
TFishMemory gofishPeek(int32_t players);

class TGoFishAI : public controller::TAbstractCardAIImpl {
public:
  TGoFishAI();
  void cleanup() override;
  void karte_bewegt(int32_t fromstack, int32_t tostack, const cardtable::TCard& code) override;
  bool savetofile(const std::string& path) override;
  bool loadfromfile(const std::string& path) override;
  void play() override;
  // The seats' players made anew from the seat levels of the running game (after a load).
  void makeplayers();
  const TFishMemory& memory() const { return mem; }
  void setmemory(const TFishMemory& m) { mem = m; }
  const TFishPlayer* player(int32_t seat) const;

private:
  TFishMemory mem{};
  std::vector<std::unique_ptr<TFishPlayer>> players;
};

std::unique_ptr<controller::TAbstractCardAIImpl> gofishki_create();
// The message of the text tables shown when a side file is refused.
constexpr int32_t MSGFISHMEMORY = 60;

} // namespace games
