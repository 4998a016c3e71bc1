// How a text becomes the name of its voice file, and how each game names and voices its texts.
// Kept free of everything else: the voice generator of the build names its files with it.
#pragma once
#include <cstdint>
#include <array>
#include <string>
#include <vector>

namespace controller {

constexpr int32_t VOICES = 6, FIRST_CODE = 10, LAST_CODE = 43, PHRASES = 20, PHRASE_CHARS = 64;

// How the current game names and voices its texts.
struct TVoiceRules {
  bool droplead7 = false;       // a leading "7" of a text is no part of its file name
  bool strictquotes = false;    // the strict name form drops only "'"
  bool folderzero = false;      // named voice files fall back to the shared folder "0"
  bool shortxsilent = false;    // a phrase "X..." of at most four characters shows no bubble
  bool onceperturn = false;     // a seat comments at most once per turn
  bool commentsonlywide = true; // "Nur Kommentare" voices all of 27..41, else 27..33 and 39
};

// A text as a file name: umlauts spelled out, blanks and marks as "_", and nothing but ASCII
// letters, digits and "_" kept, so that a name can never leave its folder.
std::string soundname(const std::string& t, bool withoutquotes, bool strict, const TVoiceRules& rules);
// Whether a voice of the edition ever uses the code (edition = the game type the program sells).
bool isunusedcode(int32_t code, uint8_t edition);

// A phrase needs a file of its own unless it is one character, "%?" or shown only ("X...").
bool phraseneedsfile(const std::string& p);
// The phrases of a voice table's text per code 10..43: a label field, then up to 20 phrases, each
// field ended by "#", a code's list by an empty field.
std::array<std::vector<std::string>, LAST_CODE - FIRST_CODE + 1> splitcodes(const std::string& text);

} // namespace controller
