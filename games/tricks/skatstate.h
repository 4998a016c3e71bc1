// Skat's part of the game state: the game record, the contract record, the bidding, the options,
// the card lists of the deal and the special-game queue. The skat region of gs holds them at fixed
// byte offsets, written and read field by field.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/gamerecord.h"
#include "cardtable/typen.h"
#include "games/tricks/skatrules.h"
#include "platform/sysutils.h"

namespace games {

constexpr int32_t SKATSEATS = 3;
constexpr int32_t SKATQUEUEMAX = 255;

// The bid evaluation of one seat's hand, made when the cards are dealt.
struct TSkatEval {
  int16_t planspiel = 0;   // 1..4, 10, 11
  int16_t spielstaerke = 0;
  int16_t reizgrenze = 0;  // the highest bid the seat says or holds
  int16_t nullart = 0;     // 0 Null, 1 Null Hand, 2 Null Ouvert
  platform::TRangeArray<uint8_t, 1, 4> wish{}; // Hand, Schneider, Schwarz, Ouvert
  int16_t dangercount = 0; // dangerous cards for Null
  cardtable::TCard danger1, danger2;
};
enum : int32_t { wiHand = 1, wiSchneider = 2, wiSchwarz = 3, wiOuvert = 4 };

struct TSkatOptions {
  uint8_t isko = 1;
  int32_t scoring = 1;        // 1..4
  int32_t gameslimit = 36;
  int32_t firstdealer = 0;    // 1..3, 0 random
  uint8_t rum = 0, spitze = 0, grand20 = 0;
  uint8_t kontra = 1;         // "Kontra/Re"
  uint8_t kontraonly = 0, kontrare = 1, kontraall = 0;
  uint8_t kontraafterdeclaration = 1;
  uint8_t bockramsch = 0;
  int32_t bockchoice = 1, ramschchoice = 1; // 1..5: 0, 1, 3, 6, 9 games per event
  uint8_t onpassed = 0, onkontralost = 0, ongrandhandwon = 0, ongrandhandlost = 0;
  uint8_t ramschnobid = 0, on6060 = 0, over100 = 0, onschneider = 0, onmatchend = 0;
  uint8_t pushjacks = 0, jungfrau = 0, grandhand = 0, durchmarsch = 0, skattomost = 0;
  uint8_t money = 0;
  int32_t moneyamount = 1;
  int32_t grandbase() const { return grand20 ? 20 : 24; }
};

struct TSkatState {
  int32_t dealer = 1, leader = 1;
  // The game record.
  platform::TRangeArray<int32_t, 1, SKATSEATS> bidword{};
  int32_t gamebid = 0, declarer = 1, level = 0, contract = 0, keptcontract = 0, spitze = 0;
  uint8_t announce = 0, hand = 0;
  int32_t value = 0;
  uint8_t won = 0;
  int32_t declarerpoints = 0, defenderpoints = 0;
  uint8_t ramsch = 0, schieberamsch = 0, bock = 0;
  platform::TRangeArray<uint8_t, 1, SKATSEATS> virgin{}, jungfrau{};
  int32_t pushes = 0, failedjungfrau = 0, kontralevel = 0, loops = 0;
  uint8_t spitzefailed = 0, rum = 0;
  // The bidding.
  int32_t dealercopy = 1, listener = 1, bidder = 1, currentbid = 1;
  uint8_t bidderspeaks = 0;
  platform::TRangeArray<int32_t, 1, 100> bidtable{};
  int32_t bidcount = 0, bidindex = 0;
  // The contract record.
  int32_t playdeclarer = 1, playcontract = 0, trickleader = 1, tocome = 2;
  TSkatOptions o;
  int32_t kontraseat = 0, secondoffered = 0;
  uint8_t marker = 0; // 'B', 'R' or 0
  platform::TRangeArray<TSkatEval, 1, SKATSEATS> eval{};
  // The card lists of the deal.
  cardtable::THand skatcopy, dealtskat, declarertricks, defendertricks, played;
  platform::TRangeArray<cardtable::THand, 1, SKATSEATS> seattricks;
  cardtable::THand trick, trickorder, lasttrick; // trick: slot s the card of seat s (count 3)
  uint8_t earlyend = 0;
  std::string queue; // the special games still to come: "B" and "R"
  platform::TRangeArray<cardtable::THand, 1, SKATSEATS> dealt;
};

TSkatState skatLoadState(const cardtable::TTableRec& gs);
void skatStoreState(cardtable::TTableRec& gs, const TSkatState& s);

} // namespace games
