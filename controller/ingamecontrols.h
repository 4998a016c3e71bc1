// The geometry and state of the in-game controls: the picture buttons of "#ipanel", the four suit
// buttons of "#ingamedialog" and the focus buttons over the hand and the piles. Computed here,
// put on the panels through the controller's host hooks.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controller/central.h"

namespace controller {

constexpr int32_t OWNPICTURE = -1; // the button's own picture; else the number n of f_u n

// One picture button of "#ipanel" as a game wants it.
struct TPanelButton {
  int32_t element = 0;
  int32_t picture = OWNPICTURE;
  int32_t width = 0, height = 0, x = 0, y = 0;
  int32_t basewidth = 0, basex = 0;
};

// The ten picture buttons, in the order 11..18, 9, 10, as the game's panel row arranges them.
std::vector<TPanelButton> panelbuttons(TGameType game, bool widescreen);
// For the games' arrangements: a small button, and the button of an element in the list.
TPanelButton smallpanelbutton(int32_t element, int32_t picture, int32_t x, int32_t y, int32_t basex);
TPanelButton& panelbutton(std::vector<TPanelButton>& list, int32_t element);

// Width and x of the suit buttons "Kreuz", "Pik", "Herz", "Karo".
struct TSuitButton {
  int32_t width, x;
};
using TSuitButtons = std::array<TSuitButton, 4>;
constexpr TSuitButtons COMMONSUITBUTTONS{{{75, 0}, {75, 80}, {75, 160}, {75, 240}}};
TSuitButtons suitbuttons(TGameType game, bool germanterms);

// The marks of "#ipanel" that the shedding games keep: a column of eight slots, each empty or showing
// a picture, the picture of the suit to follow (0 none) or of a game without trumps in its place,
// the arrow of the play direction (0 none), and a text of lines ended by "\r" (empty: none).
enum TPanelMark : uint8_t { pmNone, pmDraw, pmSitOut, pmKnock, pmPass };
enum TNoTrumpMark : uint8_t { nmNone, nmObenabe, nmUndenufe, nmSlalom };
constexpr int32_t MARKSLOTS = 8;
struct TInfoMarks {
  std::array<TPanelMark, MARKSLOTS + 1> slots{}; // 1..8
  int32_t suit = 0;
  TNoTrumpMark notrump = nmNone;
  int32_t direction = 0;
  std::string text;
};

// The focus buttons 1..54: 1..48 over the hand slots, 49 the stock, 51..54 the pile.
constexpr int32_t HANDBUTTONS = 48, STOCKBUTTON = 49, PILEBUTTONS = 51, FOCUSBUTTONS = 54;
constexpr int8_t LEAVE = -1; // the button keeps its state
struct TFocusButtons {
  TFocusButtons() {
    visible.fill(LEAVE);
    enabled.fill(LEAVE);
  }
  std::array<int8_t, FOCUSBUTTONS + 1> visible, enabled; // 1 on, 0 off, LEAVE
  // With keyboard focus on: the focus button that takes it, OPTIONFOCUS for the prompt's option
  // buttons, 0 for none.
  int32_t focus = 0;
};
constexpr int32_t OPTIONFOCUS = -1, FIRSTFOCUSBUTTONS = 24;
// What the buttons show for the prompt now open; playable(slot) says whether hand slot may be played.
TFocusButtons focusbuttons(const TCG& game, const std::function<bool(int32_t slot)>& playable, bool keyboardfocus);

} // namespace controller
