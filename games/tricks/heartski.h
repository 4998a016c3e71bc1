// Hearts' computer players: the card-AI object with one player per seat by its level, and their
// decisions on card lists (the pass, the card of the rookie, the normal and the pro player, whose
// leads with few cards left look ahead through every seat's real hand).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cardtable/typen.h"
#include "controller/ICardAI.h"
#include "games/tricks/heartsrules.h"

namespace games {

using THtCards = std::vector<cardtable::TCard>;

// The players' values: 2..10 their face value, Jack 11 .. Ace 14; sort value = that + 10 x the
// players' suit weight (Clubs 0, Diamonds 1, Hearts 2, Spades 3).
int32_t heartsRankValue(const cardtable::TCard& c);
int32_t heartsSortValue(const cardtable::TCard& c);

// The three cards passed from hand (in hand order, pos its places): the Queen, King and Ace of
// Spades, then a lone club, diamond or heart, else the highest sort value.
cardtable::THand heartsChoosePass(const cardtable::THand& hand);

// A card choice and the comment that may go with it (level 0: none).
struct THtChoice {
  cardtable::TCard card;
  int32_t level = 0, emotion1 = 0, emotion2 = 0;
};
// The normal player's card from the legal cards for the trick so far (cards in order of play).
THtChoice heartsChooseNormal(const THtCards& legal, const THtCards& trick);
// The pro player leading with 7 cards or fewer: for each of the seat's hand places whose card is
// legal, the penalty points the seat takes over every line of play the simulation follows; the
// place (0-based) of the fewest, the first on a tie. hands[0..3] are the seats' real hands.
int32_t heartsBestLead(const std::array<THtCards, HTSEATS>& hands, int32_t seatindex, const THtCards& legal);
constexpr int32_t HTLOOKAHEAD = 7; // the pro player looks ahead when it leads with this many cards or fewer

// A player of one computer seat.
class THeartsAIPlayer : public controller::TAIPlayer {
public:
  using TAIPlayer::TAIPlayer;
  std::string ainame() const override { return "THeartsAIPlayer (rookie)"; }
  // The 1-based hand place of the card to play.
  virtual int32_t choosecard();
  // The pass into the state's pass record.
  cardtable::THand choosepass();

protected:
  THtCards legalcards() const;
  THtCards trickcards() const;
  // The hand place of card, -1 when the hand does not hold it.
  int32_t cardindex(const cardtable::TCard& card) const;
  int32_t play(const THtChoice& choice);
};

class THeartsProAIPlayer : public THeartsAIPlayer {
public:
  using THeartsAIPlayer::THeartsAIPlayer;
  std::string ainame() const override { return "THeartsProAIPlayer (normal)"; }
  int32_t choosecard() override;
};

class THeartsUltraProAIPlayer : public THeartsProAIPlayer {
public:
  using THeartsProAIPlayer::THeartsProAIPlayer;
  std::string ainame() const override { return "THeartsUltraProAIPlayer (pro)"; }
  int32_t choosecard() override;
};

class THeartsAIImpl : public controller::TAbstractCardAIImpl {
public:
  THeartsAIImpl();
  void cleanup() override;
  void play() override;
  const THeartsAIPlayer* player(int32_t seat) const;

private:
  void makeplayers();
  std::vector<std::unique_ptr<THeartsAIPlayer>> players; // index = seat; 0 unused
};

std::unique_ptr<controller::TAbstractCardAIImpl> heartski_create();

} // namespace games
