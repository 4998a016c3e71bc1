// The settlement of a Skat game as numbers: the game level and value with matadors, Hand,
// Schneider, Schwarz, announcements, Ouvert, Spitze and Rum; the overbid test; Null values; Bock and
// Kontra doublings; the four scoring modes; and the Ramsch count with Jungfrau, Durchmarsch and pushes.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace games {

enum TSkatScoring : int32_t { scStandard = 1, scTournament = 2, scMinusOnly = 3, scPlusOnly = 4 };
constexpr int32_t SKATTOURNAMENTBONUS = 50, SKATTOURNAMENTDEFENDER = 40;
constexpr int32_t SKATTRICKS = 10;

// What the settlement of a declarer's game needs to know of it.
struct TSkatGameFacts {
  int32_t contract = 0;     // 1..4, 10, 11 declared; 0 no game chosen; 100 passed in
  int32_t declarer = 1;
  int32_t bid = 0;          // the declarer's bid word
  bool hand = false;
  int32_t announced = 0;    // 0, 2 Schneider, 4 Schwarz, 5 Ouvert (Null: 5 Null Ouvert)
  bool spitze = false, spitzefailed = false, rum = false;
  int32_t matadors = 0;     // of the hand as dealt with the skat
  bool with = false;
  int32_t declarerpoints = 0, defenderpoints = 0; // the declarer's with the skat
  int32_t declarertricks = 0, defendertricks = 0;
  bool earlyend = false;    // the game ended early because it was lost (Null, Schwarz, Ouvert, Spitze)
  bool bock = false;
  int32_t kontra = 0;       // doublings said, 0..4
  int32_t scoring = scStandard;
  int32_t grandbase = 24;
};

// One step of the value line: a counted level (kind) and the level or value it reaches.
enum TSkatLineStep : int32_t {
  lsGame, lsHand, lsSchneider, lsSchneiderAnnounced, lsSchwarz, lsSchwarzAnnounced, lsOuvert, lsSpitze, lsRum,
  lsBock, lsKontra, lsRe, lsSup, lsHirsch
};
struct TSkatStep {
  TSkatLineStep kind;
  int32_t value;
};

struct TSkatSettlement {
  int32_t contract = 0;  // 0 when the game was overbid
  bool overbid = false;
  bool won = false;
  int32_t level = 0;     // the game level (0 for Null and games without a value)
  int32_t gamevalue = 0; // before the doublings and the loss
  int32_t value = 0;     // signed
  int32_t reached = 0;   // announcement level as reached: 0..5 (3 also for Schwarz after an announced Schneider)
  std::vector<TSkatStep> steps;
  std::array<int32_t, 4> points{}; // seats 1..3
};

// The game's level with every counted step (none for Null).
int32_t skatGameLevel(const TSkatGameFacts& g, bool schneider, bool schwarz, std::vector<TSkatStep>* steps);
// Schneider and Schwarz as the tricks reached them.
bool skatSchneiderReached(const TSkatGameFacts& g);
bool skatSchwarzReached(const TSkatGameFacts& g);
// The game's value before doublings (Null: its Null value).
int32_t skatDeclaredValue(const TSkatGameFacts& g);
// The value a lost overbid game is counted at.
int32_t skatOverbidLoss(const TSkatGameFacts& g, int32_t declaredcontract);
TSkatSettlement skatSettleGame(const TSkatGameFacts& g);

struct TSkatRamschFacts {
  std::array<int32_t, 4> trickpoints{}; // seats 1..3
  int32_t skatpoints = 0;
  int32_t lasttrickwinner = 1;
  bool skattomost = false;     // "Spieler mit meisten Augen"
  bool durchmarschallowed = false;
  std::array<bool, 4> virgin{};    // still a Jungfrau candidate
  std::array<bool, 4> announced{}; // announced Jungfrau
  int32_t failedjungfrau = 0;      // seat that announced and won a trick
  int32_t pushes = 0;
};
struct TSkatRamschResult {
  int32_t loser = 0;
  int32_t points = 0;      // the loser's card points (120 after a failed Jungfrau)
  bool durchmarsch = false;
  int32_t value = 0;       // signed
  std::vector<int32_t> doubledby; // seats 1..3 that doubled as Jungfrau; 10 + seat: announced too
};
int32_t skatRamschPoints(const TSkatRamschFacts& r, int32_t seat);
TSkatRamschResult skatSettleRamsch(const TSkatRamschFacts& r);

} // namespace games
