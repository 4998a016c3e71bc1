#include "shell/gamenames.h"

#include "framework/tessera.h"

namespace shell {

TGameNameTable gamenames, gamecodes, gamefilecodes;
std::array<std::array<std::string, 31>, 4> suitnames;
std::array<std::array<std::string, 21>, 6> ranknames;
uint8_t edition = 3;

namespace {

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

bool iskey(const std::string& s) { return s.rfind("f_", 0) == 0; }

// A key's text, or the literal as it stands; never longer than the table's strings.
std::string lookup(const framework::TTSRApplication& form, const std::string& s) {
  return (iskey(s) ? form.getfragment(s) : s).substr(0, NAMELEN);
}

void filldisplayname(const framework::TTSRApplication& form, int t) { gamenames[t] = lookup(form, gamerows[t].display); }

void fillsuits(const framework::TTSRApplication& form) {
  static const char* const prefixes[4] = {"", "f_franz_farbname_", "f_de_farbname_", "f_en_farbname_"};
  static const char* const suits[5] = {"", "kreuz", "pik", "herz", "karo"};
  for (int deck = 1; deck <= 3; ++deck) {
    auto& row = suitnames[deck];
    row.fill("");
    row[0] = "Überreizt";
    for (int s = 1; s <= 4; ++s) row[s] = form.getfragment(std::string(prefixes[deck]) + suits[s]);
    row[10] = "Null";
    row[11] = "Grand";
    row[12] = "Ramsch";
    row[14] = "Kein Spiel";
    row[15] = "Obenabe";
    row[16] = "Undenufe";
    row[17] = "Slalom";
    row[18] = "Slalom Obenabe";
    row[19] = "Slalom Undenufe";
  }
}

void fillranks(const framework::TTSRApplication& form) {
  // Rank codes 1..14: 7, 8, 9, Jack, Queen, King, 10, Ace, 2..6, Joker.
  static const char* const words[15] = {"", "7", "8", "9", "bube", "dame", "könig", "10", "as",
                                        "2", "3", "4", "5", "6", "joker"};
  static const char* const english[15] = {"", "7", "8", "9", "Jack", "Queen", "King", "10", "Ace",
                                          "2", "3", "4", "5", "6", "Joker"};
  static const char* const decks[4] = {"", "f_franz_", "f_de_", "f_en_"};
  for (auto& row : ranknames) row.fill("");
  for (int r = 1; r <= 14; ++r) {
    const bool picture = r == 4 || r == 5 || r == 6 || r == 8 || r == 14;
    for (int deck = 1; deck <= 3; ++deck)
      ranknames[deck][r] = picture ? form.getfragment(std::string(decks[deck]) + words[r]) : words[r];
    ranknames[4][r] = form.getfragment(std::string("f_plural_") + words[r]);
    ranknames[5][r] = english[r];
  }
}

} // namespace

uint8_t editionof(const std::string& firstargument) {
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
  fillsuits(form);
  fillranks(form);
}

void resetvariantnames(const framework::TTSRApplication& form) {
  for (int t : {3, 7, 9}) {
    filldisplayname(form, t);
    gamecodes[t] = gamerows[t].code;
    gamefilecodes[t] = gamerows[t].filecode;
  }
}

void copyvariantnames(uint8_t variant, uint8_t base) {
  if (variant >= GAMETYPES || base >= GAMETYPES) return;
  for (TGameNameTable* table : {&gamenames, &gamecodes, &gamefilecodes}) (*table)[base] = (*table)[variant].substr(0, NAMELEN);
}

} // namespace shell
