// The prompt record's option routines, the in-game dialog's button rows and their
// layout, and the bet arrows' clamp. Everything here is a plain function on the record.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cardtable/gamerecord.h"

namespace controller {

using cardtable::TPrompt;

// Captions are cut at this length.
constexpr size_t OPTIONTEXTMAX = 80;
constexpr int32_t MAXOPTIONS = 8;

struct TOption {
  std::string caption;
  int16_t code = 0;
};
using TOptionList = std::array<TOption, MAXOPTIONS>;

// Writes captions and codes 1..8; the count is the number of leading non-empty captions, the
// info line is cleared and the options are shown.
void setoptions(TPrompt& bl, const TOptionList& options);
// The same with at least one option (the first caption is not tested); the game's filters run after.
void setfilteredoptions(TPrompt& bl, const TOptionList& options);
// Drops option j (1-based), moving the later ones down; the slot behind the new count keeps its content.
void removeoption(TPrompt& bl, int32_t j);
// Drops every option whose code is code (walking from option 1).
void removeoptioncode(TPrompt& bl, int16_t code);

// "#ingamedialog": the buttons of the row for count options, left to right, with the option each shows.
struct TRowButton {
  int32_t element = 0;
  int32_t option = 0;
};
std::vector<TRowButton> promptrow(int32_t count);
// The option a button element shows (1..8), 0 for an element of no row.
int32_t elementoption(int32_t element);
// The bet and raise arrows and the info line of "#ingamedialog".
constexpr int32_t ARROWFIRST = 30, ARROWLAST = 33, INFOLINE = 34;

// One button's place: design x and width, and x scaled by the window's aspect factor.
struct TButtonPlace {
  int32_t designx = 0;
  int32_t x = 0;
  int32_t width = 0;
};
// Where a game stands its row of buttons: the row's middle this far right of the dialog's middle
// (waitingshift further while a card of the game waits to be laid), a single button this wide (0:
// as wide as the common rows make it), and the whole row moved by shift after the aspect scaling.
struct TButtonRow {
  double offset = 43, waitingshift = 0;
  double singlewidth = 0;
  int32_t shift = 0;
};
// Lays out a row of n buttons; waiting: a card of the game waits to be laid.
std::vector<TButtonPlace> layoutrow(const TButtonRow& row, int32_t n, double aspectfactor, bool waiting = false);
// The same with the width each button's caption needs (design units, one per button): a button whose
// caption needs more than the row's common width gets what it needs, and the row keeps its middle.
std::vector<TButtonPlace> layoutrow(const TButtonRow& row, const std::vector<int32_t>& needs, double aspectfactor,
                                    bool waiting = false);

// The Poker raise amount after an arrow: capped by maximum (when capped), raised to the minimum
// raise, then held to what the seat can pay after calling, and never below 0.
int32_t clampraise(int32_t amount, bool capped, int32_t maximum, int32_t minraise, int32_t money, int32_t tocall);

} // namespace controller
