// Drawing of one side of one card in the table scene: transform, bent mesh, texture window,
// per-vertex brightness, mirror fading and the shadow volume.
#pragma once
#include <cstdint>
#include <vector>

#include "cardtable/screencover.h"

namespace cardtable {

void drawcard(int32_t tex, bool sideways, bool backside, float x, float y, float z, float width, float height,
              float corner, float bend, float bendtaper, float tilt, float roll, float turn, int32_t spare,
              int32_t stack, int32_t index, bool highlight);

// The melds standing in the side view, in the mirrored pass: a card's reflection is a strip that
// fades out towards its top.
bool meldsidemirror(int32_t stack);

// The owner labels on the last cards of the other seats' melds, after the stacks of the normal pass.
void drawmeldlabels();
// The game's texts on the top cards of the seats' trick piles, after the seats' stacks.
void drawpilelabels();

// The window rectangles the shadow volumes drawn since the last reset reach, the overlapping ones
// joined (rectangles may still overlap): the stencil holds no count outside them.
void resetshadowbounds();
std::vector<TWinRect> shadowbounds();

// The window rectangle the card sides drawn since the last reset cover, while collecting is on.
void resetcardbounds();
TWinRect cardbounds();
extern bool collectcardbounds;
// The card sides only add to the bounds, drawing nothing; each side's rectangle is listed too.
extern bool cardboundsonly;
const std::vector<TWinRect>& cardrects();

// The table plane in eye coordinates (a, b, c, d with a x + b y + c z + d = 0), where the shadow
// volumes end; the shadow pass sets it.
extern float shadowplane[4];
// The shadow pass only finds the window rectangles its volumes would reach, drawing nothing.
extern bool shadowboundsonly;
// The shadow volume of an outline of n points (at most 64) in the current model frame, as a
// card's in the shadow pass.
void drawoutlinevolume(const float (*points)[3], int32_t n);
// The fade 0..1 of the button over a marked card, below 0 while it is hidden; the shell fills it.
extern float (*markfade)(int32_t stack, int32_t index);

// The benchmarks' reference: every card side drawn as a bare textured quad at its place, with
// depth test only (no light, blending, colour or bend).
extern bool barecards;

// What of a resting card's look goes with the clock rather than its record: the brightness of a
// marked card while its button fades, and the lift of a raised meld card (which also rocks).
struct TCardMotion {
  float brightness, lift;
};
TCardMotion cardmotion(int32_t stack, int32_t index, bool highlight);

// Shape of a card, worked out as drawcard does (exposed so tests can check the detail rules).
struct TCardMesh {
  int32_t rows = 1;    // mesh rows along the card's bend (across for a sideways card)
  float corner = 5;    // the corner length in percent after the detail rule
};
TCardMesh cardmesh(int32_t stack, int32_t index, float corner);

// The crop window across the card picture that hides the sheet margins (backs are not cropped).
void texwindow(int32_t tex, float& s0, float& s1);

} // namespace cardtable
