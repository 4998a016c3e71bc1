// Saved games: the three files of a save (the record of the game state, the "#ipanel" image and
// the card-AI memory), written all or none, and read back only when all of them are sound.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "controller/central.h"
#include "controller/saverecord.h"

namespace controller {

// What saving and loading need of the form above; filled by the shell at start-up.
struct TSaveHost {
  // The file code of the running game ("rum", "gin", "can", ...).
  std::function<std::string()> filecode = [] { return std::string("sav"); };
  // The image of "#ipanel"; and putting one back: false (panel untouched) when it is damaged.
  std::function<std::string()> panelimage = [] { return std::string(); };
  std::function<bool(const std::string&)> loadpanel = [](const std::string&) { return true; };
  // The chip component: its record for a save, and the table put back from a loaded one.
  std::function<saverecord::TChipRecord()> chipstosave = [] { return saverecord::TChipRecord{}; };
  std::function<void(const saverecord::TChipRecord&)> chipsafterload = [](const saverecord::TChipRecord&) {};
  // A message of the text tables with its first argument; answers 6 for "yes".
  std::function<int32_t(int32_t id, const std::string& p1)> message = [](int32_t, const std::string&) {
    return 6;
  };
  // The display options read again, the card size, and the panels a finished game hides.
  std::function<void()> loadenv = [] {};
  std::function<void()> setksize = [] {};
  std::function<void()> hideendpanels = [] {};
};
TSaveHost& savehost();

// Messages of the text tables.
constexpr int32_t MSG_OVERWRITE = 7, MSG_SAVED = 8, MSG_SAVEFAILED = 46, MSG_LOADFAILED = 47;
constexpr int32_t MSG_YES = 6;

// The three files of the save at path for the file code.
struct TSaveFiles {
  std::string main, panel, ai;
};
TSaveFiles savefiles(const std::string& path, const std::string& code);

enum class TSaveOutcome : uint8_t { saved, declined, failed };

// Saves the running game at path (folder and name) under title. Unless silent it asks before
// replacing a save and confirms; a failure is always told, and leaves the old save as it was.
// stopafter lets tests break the writing after that many bytes.
TSaveOutcome savegame(TCG& game, const std::string& path, const std::string& title, bool silent,
                      size_t stopafter = SIZE_MAX);
// Loads the save at path for the current game type; false, told and with the state untouched
// when a file is missing or damaged.
bool loadgame(TCG& game, const std::string& path);
// Why the record cannot be a game of this program; empty when it is sound.
std::string recordfault(const TCG& staged, TGameType expected);
// After a successful load: the controls laid out, the game's display rebuilt, names and voices.
void resumegame(TCG& game);
// The table set up again inside each game's restore.
void restoretable(TCG& game);

} // namespace controller
