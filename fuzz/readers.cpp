// libFuzzer targets for the readers of bytes from outside: saved games, hs.dat, the voices' phrase
// tables, help topics and WAV files (a peer's frames have fuzz_netframe). One target per build, chosen by
// DEZOD_FUZZ_READER (scripts/fuzz).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/helpcontainer.h"
#include "controller/highscores.h"
#include "controller/k12.h"
#include "controller/savegame.h"
#include "controller/saverecord.h"
#include "controller/soundfiles.h"
#include "controller/voices.h"
#include "controller/wave.h"
#include "games/gameunits.h"
#include "games/rummy/rommecheck.h"
#include "games/rummy/rommedeal.h"

namespace {

namespace sr = controller::saverecord;

// Patches of three offset bytes and one value each laid over a sound image.
template <typename Bytes>
void patch(Bytes& image, const uint8_t* data, size_t size) {
  for (size_t i = 0; i + 4 <= size; i += 4) {
    const size_t at = (size_t(data[i]) | size_t(data[i + 1]) << 8 | size_t(data[i + 2]) << 16) % image.size();
    image[at] = static_cast<typename Bytes::value_type>(data[i + 3]);
  }
}

// A sound Dezod record the input damages: patches of three offset bytes and one value each, so the
// fuzzer works inside a record that otherwise passes, beside whole records of raw bytes.
const std::vector<uint8_t>& soundrecord() {
  static const std::vector<uint8_t> record = [] {
    auto g = std::make_unique<controller::TCG>();
    g->gametype = controller::gtRomme;
    g->playercount = 2;
    g->gs.dealdirection = 1;
    for (int p = 1; p <= 2; ++p) g->gs.seatsettings[p][cardtable::TTableRec::STRENGTH] = 2;
    games::rommeStoreState(g->gs.romme, games::TRommeState{});
    return sr::write(*g, sr::TChipRecord{});
  }();
  return record;
}

void readsave(const uint8_t* data, size_t size) {
  std::vector<uint8_t> record;
  if (size >= size_t(sr::RECORDSIZE)) {
    record.assign(data, data + size);
  } else {
    record = soundrecord();
    patch(record, data, size);
  }
  auto staged = std::make_unique<controller::TCG>();
  sr::TChipRecord chips;
  if (!sr::read(record, *staged, chips)) return;
  if (!controller::recordfault(*staged, controller::gtRomme).empty()) return;
  // What a load then takes from the record: the rules' state and the meld table's image.
  const games::TRommeState s = games::rommeLoadState(staged->gs.romme);
  (void)games::rommeStateFault(s, staged->playercount);
  controller::Tk12Container melds;
  melds.restore(record.data() + sr::MELDCOPY, controller::Tk12Container::IMAGEBYTES);
  (void)sr::fromolder(record);
}

// A whole file of raw bytes, or the sound default table with the input's patches.
void readhighscores(const uint8_t* data, size_t size) {
  auto table = std::make_unique<controller::THighscoreTable>();
  std::string image(reinterpret_cast<const char*>(data), size);
  if (size < controller::HSFILESIZE) {
    controller::resethighscores(*table, "leer");
    image = controller::encodehighscores(*table);
    patch(image, data, size);
  }
  if (!controller::decodehighscores(image, *table)) return;
  // A table read whole writes back the bytes it was read from.
  if (controller::encodehighscores(*table) != image.substr(0, controller::HSFILESIZE)) __builtin_trap();
  controller::inserthighscore(*table, 3, 1, 500, "Fuzz", false);
}

void readphrases(const uint8_t* data, size_t size) {
  static controller::TSoundFiles nofiles("/nonexistent");
  static controller::TSCReader reader(nofiles);
  const std::string text(reinterpret_cast<const char*>(data), size);
  reader.parsetable(1, text, 3);
  for (int32_t c = controller::FIRST_CODE; c <= controller::LAST_CODE; ++c) {
    (void)reader.pick(c, 1);
    for (int32_t n = 0; n <= reader.count(c, 1) + 1; ++n) (void)reader.phrase(1, c, n);
  }
}

void readtopic(const uint8_t* data, size_t size) {
  auto help = std::make_unique<controller::THelpContainer>();
  std::string fault;
  const std::string text = controller::joinlines(std::string(reinterpret_cast<const char*>(data), size));
  if (!controller::parsetopic(text, [](const std::string& s) { return s; }, *help, fault)) return;
  for (int32_t n = 0; n <= controller::MAXHELPCHAPTERS; ++n) (void)help->getchapter(n);
  help->search("KARTE");
  help->search("a");
}

void readwave(const uint8_t* data, size_t size) {
  controller::TWave w;
  if (!controller::wavreadheader(std::string(reinterpret_cast<const char*>(data), size), w)) return;
  std::vector<uint8_t> buffer(4096);
  while (controller::wavread(w, int32_t(buffer.size()), buffer.data()) > 0) {
  }
  controller::wavclose(w);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DEZOD_FUZZ_READER(data, size);
  return 0;
}
