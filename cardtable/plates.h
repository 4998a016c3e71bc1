// The player plates: a framed label above every seat's cards with what the game says about the
// seat, the move-timer pie inside it, and the label primitive the chips, cards and seat tags share.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/sysutils.h"

namespace cardtable {

constexpr int32_t PLATESEATS = 10;

// What a seat's plate shows; the game (through its info panel) writes it, the plates read it
// every frame. An empty text draws no plate.
struct TPlateContent {
  std::string text;
  float alpha = 1; // the fade of the plate's text element, 0..1
  int32_t picture = 0;    // the status picture beside the plate (a texture; 0 none)
  float picturealpha = 0; // the fade of the picture's element
  std::string chat;       // the seat's chat lines (network play)
  float chatalpha = 0;
};
extern platform::TRangeArray<TPlateContent, 1, PLATESEATS> platecontent;

// The plate's text laid out: one or two lines at a scale.
struct TPlateLines {
  std::string line1, line2;
  float scale = 0.8f;
  int32_t lines = 1;
};
// Lays out a plate text of seat (1 gets the smaller scale); narrowseat: a side seat of the top
// view, where the plate has less room. A leading "?" asks for the long-text layout.
TPlateLines plateline(const std::string& text, int32_t seat, bool narrowseat);
// Whether a text makes a plate at all.
bool plateshown(const std::string& text);
// The text as the plate shows it: one holding "Jaa" loses its third character.
std::string platemarkers(std::string text);

// The move-timer glyph: marker 24 and the character 100 + the percentage of time left (0..100).
std::string timerpietext(int32_t percentleft);

// Loads the model-view matrix of the seat's plate (mode -1, 77, 78: its plate place, else its base).
void platetransform(int32_t seat, int32_t mode);
// Loads the model-view matrix of the seat's name tag.
void seattagtransform(int32_t seat);
// Where a frame was drawn on the window, pixels from the top left; mirrored: seen from behind, so
// its text reads backwards.
struct TPlateArea {
  bool drawn = false, mirrored = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// A framed label at the current model-view position; kind names the owner (chip place, stack,
// seat), flag the wider frame of chips and seat tags. A leading "!" centres the label. drawnat,
// if given, notes where its frame lies on the window.
void drawtext3d(const std::string& text, int32_t kind, bool flag, float alpha, TPlateArea* drawnat = nullptr);
// The seat's plate: frame and one or two lines of text.
void drawplate(int32_t seat);
// The picture of the seat to move, which stands smaller beside its plate than other pictures.
extern int32_t plateturnpicture;
// The plate icons' pictures, loaded by the main form (below 1 when a picture is missing): the
// mark laid over an icon that is not clear yet, and the Doppelkopf and Schafkopf icons.
struct TIconPictures {
  int32_t mark = 0, tout = 0;
  int32_t fox = 0, karl = 0, karlcaught = 0, doppelkopf = 0, dulle = 0, sau = 0, hochzeit = 0;
  std::array<int32_t, 5> suits{}; // [1..4] the suit pictures of the chosen deck
  // Doppelkopf's status pictures: the party (undecided, Re, Kontra), the suit solos 1..4 and the
  // solos 5..8 of each deck style 1..3.
  std::array<int32_t, 3> party{};
  std::array<int32_t, 5> suitsolo{};
  std::array<std::array<int32_t, 9>, 4> solo{};
};
extern TIconPictures iconpictures;
// The seat's status picture beside its plate, x offset in UI units.
void drawplateicons(int32_t seat, int32_t xoffset);
// The seat whose plate was drawn under the window point (pixels from the top left) in the last
// frame; 0 for none. A later seat wins where plates overlap.
int32_t plateatpoint(int32_t x, int32_t y);
// Where a seat's plate lay on the window in the last frame, pixels from the top left.
TPlateArea platearea(int32_t seat);
// Where a seat's name tag lay on the window in the last frame.
TPlateArea seattagarea(int32_t seat);
// Where a seat's picture by its plate lay on the window in the last frame.
TPlateArea platepicturearea(int32_t seat);
// Forgets where the plates and tags were drawn (the table is laid out anew).
void clearplateareas();
// The seat name tags above the opponents' plates. namemode 0 shows them while the seat's marker,
// the game result or the game list is on screen; 1 always with the seat number; 2 always without.
extern int32_t namemode;
struct TSeatTagHost {
  std::function<std::string(int32_t seat)> name = [](int32_t) { return std::string(); }; // display name
  std::function<float(int32_t seat)> markerfade = [](int32_t) { return 0.0f; }; // 0 while hidden
  std::function<float()> resultfade = [] { return 0.0f; }; // the message box with the game result
  std::function<float()> listfade = [] { return 0.0f; };   // the game list
  std::function<bool(int32_t seat)> disconnected = [](int32_t) { return false; };
};
extern TSeatTagHost seattaghost;
// The tag's text: "!" (centred), the seat number and a colon unless namemode is 2, the name; a
// disconnected seat shows marker 1 and a blank instead of its number.
std::string seattagtext(int32_t seat, const std::string& name, int32_t mode, bool disconnected);
// The tag's alpha; 0 draws no tag.
float seattagalpha(int32_t mode, float markerfade, float resultfade, float listfade);
// The seat's name tag (seats 2 and up; none in Poker).
void drawseatlabel(int32_t seat);
// Everything the plates draw from, for the scene's fingerprint.
uint64_t platestamp();

} // namespace cardtable
