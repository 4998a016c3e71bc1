// The card-AI interface: the computer-player objects of the games that keep one (Hearts, Go Fish,
// Old Maid), the per-seat player objects they keep, and the list that owns them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "cardtable/typen.h"
#include "controller/central.h"

namespace controller {

// What the controller and the table ask of a card-AI object.
class ICardAI {
public:
  virtual ~ICardAI() = default;
  virtual void cleanup() = 0;
  // A card landed on another stack; stacks as positive numbers.
  virtual void karte_bewegt(int32_t fromstack, int32_t tostack, const cardtable::TCard& code) = 0;
  // Makes the move of the computer seat akspieler.
  virtual void play() = 0;
  virtual bool isforgame(TGameType game) const = 0;
  virtual void log(const std::string& text) const = 0;
  virtual std::string getname() const = 0;
};

class TAbstractCardAIImpl : public ICardAI {
public:
  TAbstractCardAIImpl(const std::string& name, TGameType game) : name(name), game(game) {}
  void karte_bewegt(int32_t, int32_t, const cardtable::TCard&) override {}
  // The AI's memory beside a saved game; the base keeps none.
  virtual bool savetofile(const std::string&) { return true; }
  virtual bool loadfromfile(const std::string&) { return true; }
  // A random legal move for the current seat.
  void play() override;
  bool isforgame(TGameType g) const override { return g == game; }
  void log(const std::string& text) const override;
  std::string getname() const override { return name; }

private:
  std::string name;
  TGameType game;
};

// The base of a card-AI object's player for one computer seat. Make one with makeaiplayer, which
// logs its kind when it is made.
class TAIPlayer {
public:
  explicit TAIPlayer(int32_t seat) : seat(platform::checkrange(seat, 1, MAXSEATS, "TAIPlayer seat")) {}
  virtual ~TAIPlayer() = default;
  virtual std::string ainame() const { return "TAIPlayer"; }
  // The seat's name and number, "Name(3)".
  std::string displayname() const;
  void log(const std::string& text) const;
  int32_t getseat() const { return seat; }

private:
  int32_t seat;
};

template <typename Player, typename... Args>
std::unique_ptr<Player> makeaiplayer(int32_t seat, Args&&... args) {
  auto p = std::make_unique<Player>(seat, std::forward<Args>(args)...);
  p->log(p->ainame() + " created");
  return p;
}

// The card-AI list: the objects of the running match, at most one per game.
// The first object that serves the game, or none.
TAbstractCardAIImpl* getCardAIByType(TGameType game);
void addCardAI(std::unique_ptr<TAbstractCardAIImpl> ai);
// cleanup on every object, then the list is emptied.
void clearCardAIs();
int32_t cardaicount();

} // namespace controller
