/*
 * Keeps three tables indexed by game type, all filled from one constant row per game, so an index
 * means the same game in each. fillgamenames fills them at the start, copyvariantnames lays one
 * row over another, and resetvariantnames restores rows 3, 7 and 9 from the constants.
 */
#include "shell/gamenames.h"

#include "cardtable/gtool.h"
#include "framework/tessera.h"

namespace shell {

TGameNameTable gamenames, gamecodes, gamefilecodes;
uint8_t edition = 3;

namespace {

// A row's position is its game type, so rows cannot be reordered; the empty last row is type 18.
struct TGameRow {
  const char* display; // a key when it begins with "f_"
  const char* code;
  const char* filecode;
};

// The grave accent of the poker name is the character the fonts draw for it.
const TGameRow gamerows[GAMETYPES] = {
    {"f_maumau_name", "crazyeights", "crz"},  {"f_skat_name", "skat", "ska"},
    {"Schwimmen", "schwimmen", "swi"},        {"f_romme_name", "rummy", "rum"},
    {"f_canasta_name", "canasta", "can"},     {"Doppelkopf", "doppelkopf", "dok"},
    {"Schafkopf", "schafkopf", "shk"},        {"Schnapsen", "schnapsen", "snp"},
    {"Texas Hold`em Poker", "poker", "pok"},  {"f_blackjack_name", "blackjack", "bjk"},
    {"Sechsundsechzig", "66", "66_"},         {"17 und 4", "17und4", "174"},
    {"Jass", "jass", "jas"},                  {"f_hearts_name", "hearts", "hts"},
    {"f_ginrummy_name", "ginrummy", "gin"},   {"f_war_name", "war", "war"},
    {"f_gofish_name", "gofish", "gof"},       {"f_oldmaid_name", "oldmaid", "oma"},
    {"", "", ""},
};

// Searching backwards from position 0 can match only at the very start.
bool iskey(const std::string& s) { return s.rfind("f_", 0) == 0; }

// A key's text, or the literal as it stands; never longer than the table's strings.
std::string lookup(const framework::TTSRApplication& form, const std::string& s) {
  return (iskey(s) ? form.getfragment(s) : s).substr(0, NAMELEN);
}

void filldisplayname(const framework::TTSRApplication& form, int t) { gamenames[t] = lookup(form, gamerows[t].display); }

} // namespace

uint8_t editionof(const std::string& firstargument) {
  // This test comes first, so "romme_gin" gives 3. Any word holding the letters counts: "beginner"
  // gives 14.
  if (firstargument.find("romme") != std::string::npos) return 3;
  if (firstargument.find("gin") != std::string::npos) return 14;
  return 3;
}

void fillgamenames(const framework::TTSRApplication& form) {
  for (int t = 0; t < GAMETYPES; ++t) {
    filldisplayname(form, t);
    gamecodes[t] = gamerows[t].code;
    gamefilecodes[t] = gamerows[t].filecode;
  }
  cardtable::fillnametables([&form](const std::string& key) { return form.getfragment(key); });
}

void resetvariantnames(const framework::TTSRApplication& form) {
  for (int t : {3, 7, 9}) {
    filldisplayname(form, t);
    gamecodes[t] = gamerows[t].code;
    gamefilecodes[t] = gamerows[t].filecode;
  }
}

void copyvariantnames(uint8_t variant, uint8_t base) {
  // An index outside the tables changes nothing.
  if (variant >= GAMETYPES || base >= GAMETYPES) return;
  // With variant 14 and base 3, row 3 then holds "ginrummy" and "gin", while row 14 stays as it
  // was.
  for (TGameNameTable* table : {&gamenames, &gamecodes, &gamefilecodes}) (*table)[base] = (*table)[variant].substr(0, NAMELEN);
}

} // namespace shell
