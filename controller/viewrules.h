// What the shell's views ask of the running game: its highscore lists, its cards' size and pace,
// its words in texts, its hints and its panels. The defaults answer for a game that keeps the
// common views; each game's unit fills what its views show differently.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "cardtable/tablegame.h"

namespace controller {

// The game's highscore lists.
struct THighscoreRules {
  // How many categories the list has (1..3), and their captions: text keys, or with plaincaptions
  // the captions themselves (none for a one-category list).
  int32_t categories = 1;
  std::array<const char*, 3> captions{};
  bool plaincaptions = false;
  // The list the running game books into, a variant keeping its own (null: the game's own list).
  cardtable::TGameType (*list)(const cardtable::TTableGame& game) = nullptr;
};

// The size of the game's cards and how the display options treat them.
struct TCardSizeRules {
  // The cards' scale at the same card size; where viewscale is given it answers by the view
  // instead (gin: Dezod runs as Gin Rummy).
  float scale = 1;
  float (*viewscale)(bool gin, bool topview, bool sideview) = nullptr;
  // A crowded meld table takes smaller cards.
  bool crowdedmelds = false;
  // The top view enlarges the cards by this much more.
  float topview = 1;
  // A change of the card size lays the table out again.
  bool relayout = false;
  // The table's places follow the cards' scale (the top view's rows and piles): a new scale lays
  // the table out again, drawing no random numbers of the deal's.
  bool scaledlayout = false;
  // The game plays the short deck, Seven to Ace: only those faces are loaded.
  bool shortdeck = false;
  // The cards the game does not allow are dimmed at this level, whatever "Ausblenden" says
  // (0: as the player chose).
  int32_t dimming = 0;
};

// How long the game lets the computer pause before its moves and keeps bubbles and messages up, as
// factors on the display options' times (each step rounded).
struct TPaceRules {
  double aipause = 1, showtime = 1;
  // At display time 4 (of 6) both times are stretched by this first.
  double displaytime4 = 1;
};

// How the game's texts name the cards.
enum TCardWords : uint8_t {
  cwDeck,   // as the chosen deck does: the German deck's words with the German picture
  cwFrench, // always in the French deck's words, whatever the picture
  cwPoker,  // the suits as glyphs and the actions in the poker terms
};

// How the game's texts read.
struct TTextRules {
  TCardWords cardwords = cwDeck;
  // Where this is given, the game adds a note to every hint (the prompt's chapter of its own,
  // 0: an empty note).
  int32_t (*hintnote)(const cardtable::TPrompt& bl) = nullptr;
  // A hint longer than this starts on a line of its own (0: never).
  size_t hintbreak = 0;
  // The width of the tutorial panel's text (0: the common width).
  int32_t tutorialwidth = 0;
};

// The buttons and panels over the game's table, and the pointer over its cards.
struct TTableViewRules {
  // The card under the pointer rises and the seat under it is marked (false: no card ever rises).
  bool hover = true;
  // The sort panel of the hand ("by suit", "by rank") shows during the game.
  bool sortpanel = false;
  // The colour sort panel shows now (null: never).
  bool (*colorsortpanel)(const cardtable::TTableRec& gs) = nullptr;
  // The toolbar holds the last trick's button: chat and names stand a slot lower.
  bool lasttrickbutton = false;
  // The game list opens before the first game is booked.
  bool listbeforefirstgame = false;
};

// The voice heard when a speaker is picked on the opponents' page.
struct TVoicePreviewRules {
  // The word the speaker says ("": the page plays none).
  const char* word = "";
  // The game's speakers from the third on sit one folder further.
  bool skipsfolder3 = false;
};

// A rule box of the network room: its place and caption.
struct TRoomRule {
  int16_t x = 0, y = 0;
  const char* caption = nullptr;
};

// What the program sold as this game builds into its dialogs.
struct TEditionRules {
  // The game list's two lists stand this much further right.
  int32_t listshift = 0;
  // The game's rule boxes in the network room (the unused ones without caption).
  std::array<TRoomRule, 3> roomrules{};
};

struct TViewRules {
  THighscoreRules highscores;
  TCardSizeRules cards;
  TPaceRules pace;
  TTextRules texts;
  TTableViewRules table;
  TVoicePreviewRules voicepreview;
  TEditionRules edition;
};

} // namespace controller
