// A game's rule options for network play: the catalogue the setup dialog offers (titles and value
// labels as text-table keys) and the game's own step that writes the agreed values into its option
// fields when the network game starts. Each game's unit fills its row's record.
#pragma once
#include <array>
#include <cstdint>
#include <cstddef>
#include <initializer_list>
#include <string>

namespace controller {

constexpr int NETOPTIONS = 9;     // options 1..9
constexpr int NETTIMEOPTION = 2;  // the move time limit, the same in every game
constexpr int NETVALUESMAX = 9;   // values 1..9, one digit each in the rules text

// A label: a fragment key with up to two texts for its placeholders. An empty key with a text shows
// that text as it is (digits that need no translation); both empty is the empty label.
struct TNetLabel {
  const char* key = "";
  const char* a1 = "";
  const char* a2 = "";
};

struct TNetOption {
  TNetLabel title;
  int32_t count = 0; // 0: the game has no such option
  std::array<TNetLabel, NETVALUESMAX> values{};
};

// The values the players agreed on: option[n] for n = 1..9 (0 where a digit was 0), and the number
// the label of option 3's value begins with (1 when option 3 is 0).
struct TNetAgreed {
  std::array<int32_t, NETOPTIONS + 1> option{};
  int32_t optionnumber3 = 1;
};

struct TNetRules {
  // Options 1..9 at index 1..9 (option 2 is filled for every game by the network layer itself).
  std::array<TNetOption, NETOPTIONS + 1> options{};
  // Options the setup dialog never shows as a list (bit n for option n).
  uint32_t hidden = 0;
  // Writes the agreed options into the game's option fields; null while the game's options are
  // not built (the game then starts with the options of its settings page).
  void (*apply)(const TNetAgreed& agreed) = nullptr;
  // The value each option starts at when a game is set up (0: the first value).
  std::array<int8_t, NETOPTIONS + 1> initial{};
  // The option the room's rule boxes stand for, their values 1, 2 and 4 summed (0: none).
  int32_t boxesoption = 0;
  // Rules beside the rules text that the chef sends with it (null: none), and their reading on
  // every machine: true when they were taken into the rules page (a machine that is not chef).
  std::string (*extrarules)() = nullptr;
  bool (*readextrarules)(const std::string& text, bool chef) = nullptr;
  // Corrects the chosen options where they do not fit together for this many players.
  void (*constrain)(std::array<int32_t, NETOPTIONS + 1>& options, int32_t players) = nullptr;
  // The seat the state checksum names after the active seat (null: none; a result below 1 is
  // written as 0).
  int32_t (*checksumseat)() = nullptr;
};

// An option of the catalogue: its title and its values 1, 2, ... in order; count is the number of
// values unless given (an option may count values it leaves empty).
inline TNetOption netoption(TNetLabel title, std::initializer_list<TNetLabel> values, int32_t count = -1) {
  TNetOption o;
  o.title = title;
  std::size_t i = 0;
  for (const TNetLabel& v : values)
    if (i < o.values.size()) o.values[i++] = v;
  o.count = count < 0 ? int32_t(i) : count;
  return o;
}

} // namespace controller
