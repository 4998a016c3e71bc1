// Doppelkopf's rules as plain functions on card lists: the deck, the trump order of every game
// kind, the trick winner, the cards a seat may play, card points, the party table, the
// announcements and their limits, the reservations and their priority, and the settlement.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "cardtable/typen.h"

namespace games {

constexpr int32_t DKSEATS = 4;
enum : uint8_t { DKNINE = 3, DKJACK = 4, DKQUEEN = 5, DKKING = 6, DKTEN = 7, DKACE = 8 };
enum : uint8_t { DKCLUBS = 1, DKSPADES = 2, DKHEARTS = 3, DKDIAMONDS = 4 };
constexpr int32_t DKTRUMPS = 6; // the suit class of the trumps

// Game kinds; 85 and 86 stand while a Pflicht- or Lustsolo is being chosen.
enum TDokoKind : int32_t {
  dkNormal = 0, dkClubs = 1, dkSpades = 2, dkHearts = 3, dkDiamonds = 4, dkBuben = 5, dkDamen = 6,
  dkFleischlos = 7, dkBubenDamen = 8, dkChoosePflicht = 85, dkChooseLust = 86
};
inline bool dokoIsSolo(int32_t kind) { return kind >= dkClubs && kind <= dkBubenDamen; }

// Party codes.
enum TDokoParty : int32_t { dpOpen = 9, dpRe = 10, dpKontra = 11 };

// ---- Cards and trump order ----

// The pack in build order: twice every rank from the lowest up, each in the four suits.
cardtable::THand dokoDeck(bool ohneneunen);
int32_t dokoCardPoints(const cardtable::TCard& c);
int32_t dokoHandPoints(const cardtable::THand& h);

// The trumps highest first and a rank value for every card (higher beats lower).
struct TDokoOrder {
  cardtable::THand trumps;
  std::array<std::array<int32_t, 9>, 5> value{}; // [suit 1..4][rank 3..8]
  int32_t of(const cardtable::TCard& c) const;
  bool istrump(const cardtable::TCard& c) const;
};
constexpr int32_t DKSCHWEINVALUE = 100;
TDokoOrder dokoTrumpOrder(int32_t kind, bool schweine);

// a beats b, the best card of the trick so far; zweitedulle: the second heart ten beats the first.
bool dokoBeats(const cardtable::TCard& a, const cardtable::TCard& b, const TDokoOrder& o, bool zweitedulle);
// The trick's entries in play order, entry 1's pos the leader: the winning seat by turn order.
int32_t dokoTrickWinner(const cardtable::THand& trick, const TDokoOrder& o, bool zweitedulle);
// a may follow the led card (rank 0: nothing led).
bool dokoFollows(const cardtable::TCard& a, const cardtable::TCard& lead, const TDokoOrder& o);
// The hand's cards that may be played on lead, with their hand places in pos.
cardtable::THand dokoLegalCards(const cardtable::THand& hand, const cardtable::TCard& lead, const TDokoOrder& o);
// With s = 6 the trumps, else the plain cards of suit s.
int32_t dokoCountSuit(const cardtable::THand& h, int32_t s, const TDokoOrder& o);
int32_t dokoCountCard(const cardtable::THand& h, uint8_t t, uint8_t f);
// seat + n brought into 1..4.
int32_t dokoSeatPlus(int32_t seat, int32_t n);

// ---- Parties ----

// One view of the party table: elements 1..39 (1..4 recorded, 5..8 estimated, 29 the game kind
// when built).
struct TDokoView {
  std::array<int32_t, 40> e{};
  int32_t party(int32_t seat) const { return e[size_t(seat)]; }
};
using TDokoParties = std::array<TDokoView, 5>; // view 0 public, 1..4 what each seat knows
constexpr int32_t DKVIEWKIND = 29;
// Two known Re make the open seats Kontra, two known Kontra make them Re (not in a solo).
void dokoComplete(TDokoView& v);
// A view at the start: solo: soloist Re, others Kontra; Hochzeit: its player Re.
TDokoView dokoBuildView(int32_t kind, int32_t soloist, int32_t hochzeitseat);
// Sets the seat's party in every view (in a solo the others become Kontra), then completes.
void dokoSetParty(TDokoParties& p, int32_t seat, int32_t party, int32_t kind, int32_t soloist);

// ---- Announcements ----

// 0 none, 1 "Re"/"Kontra", 2 "Keine 90", 3 "Keine 60", 4 "Keine 30", 5 "Schwarz".
using TDokoAnsageOptions = std::array<bool, 6>; // [1..5]
// The next level above current that the options allow, or 0.
int32_t dokoNextAnsage(int32_t current, const TDokoAnsageOptions& allowed);
struct TDokoAnsageTime {
  int32_t next = 0;          // the level to be announced
  int32_t cards = 0;         // in the seat's hand
  bool ohneneunen = false;
  bool hochzeitopen = false;
  int32_t hochzeitcards = 0; // the partner's cards when the Hochzeit was clarified; 0 not clarified
};
bool dokoAnsageAllowed(const TDokoAnsageTime& t);
// Card points each party needs for its level; other: the other party's level.
int32_t dokoReTarget(int32_t re, int32_t kontra);
int32_t dokoKontraTarget(int32_t re, int32_t kontra);

// ---- Reservations ----

struct TDokoReserve {
  bool pflicht = false, lust = false, schmeissen = false, armut = false, hochzeit = false;
};
enum TDokoReserveKind : int32_t { drNone = 0, drPflicht, drLust, drSchmeissen, drArmut, drHochzeit };
struct TDokoResolved {
  TDokoReserveKind kind = drNone;
  int32_t seat = 0;
};
// The reservation that is played: Pflichtsolo, Lustsolo, Schmeißen, Armut, Hochzeit, each kind
// scanned from the seat after the opener round to the opener.
TDokoResolved dokoResolve(const std::array<TDokoReserve, 5>& seats, int32_t opener);
constexpr int32_t DKARMUTMAXTRUMPS = 3;
bool dokoArmutAllowed(const cardtable::THand& h, const TDokoOrder& o, bool option, bool pflichtdue);
bool dokoSchmeissenAllowed(const cardtable::THand& h, const TDokoOrder& o, bool option, bool ohneneunen,
                           bool pflichtdue);
// The seat that must play its Pflichtsolo now looking ahead deals ahead, 0 none.
struct TDokoCycle {
  bool on = false;
  int32_t games = 4;  // cycle length
  int32_t played = 0; // games played in the match
  int32_t opener = 1;
  std::array<bool, 5> done{};
};
int32_t dokoPflichtsoloDue(const TDokoCycle& c, int32_t ahead);
constexpr int32_t DKMINCYCLE = 4;
// The cycle length as the options reader keeps it: at least 4, whatever the field holds.
int32_t dokoCycleLength(const std::string& field);
// The number before the last blank of a list text ("10 Spiele"), 99999 without one.
int32_t dokoParseLimit(const std::string& text);

// ---- Special points and the settlement ----

struct TDokoSpecials {
  std::array<bool, 2> fuchs{};
  std::array<int32_t, 2> fuchsfrom{};
  int32_t doppelkopf = 0; // tricks of 40 or more
  bool karlchen = false, fuchsletzter = false, karlchengefangen = false, dullegefangen = false;
  int32_t dullefrom = 0; // a caught Dulle waiting for the parties
};

enum TDokoEnd : int32_t { deplayed = 0, deschmeissen = 1, dearmut = 2 };
struct TDokoDeal {
  TDokoEnd end = deplayed;
  int32_t seat = 0; // the thrower, or the Armut player nobody took
  int32_t kind = dkNormal, soloist = 0;
  bool vorgefuehrt = false;
  std::array<int32_t, 5> party{};  // view 0 at the end
  std::array<int32_t, 5> points{}; // card points in each seat's tricks
  int32_t ansagere = 0, ansagekontra = 0;
  std::array<TDokoSpecials, 5> specials{};
};
// The texts: fragment by key, a seat's name, the solo's name.
struct TDokoTexts {
  std::function<std::string(const std::string& key)> fragment;
  std::function<std::string(const std::string& key, const std::string& a, const std::string& b)> fragment2;
  std::function<std::string(int32_t seat)> name;
  std::function<std::string(int32_t kind)> soloname;
};
struct TDokoSettled {
  std::array<int32_t, 5> points{};
  std::array<bool, 5> winner{};
  int32_t re = 0, kontra = 0; // card points of the parties
  int32_t value = 0;          // the game value o
  bool nobody = false;
  std::string firstline, scoreline;
};
TDokoSettled dokoSettle(const TDokoDeal& d, const TDokoTexts& t);
// The announcement word of a level.
std::string dokoAnsageText(bool kontra, int32_t level, const TDokoTexts& t);

// a / b as a percentage with n decimals ("33.33%").
std::string percentText(int32_t a, int32_t b, int32_t n);

} // namespace games
