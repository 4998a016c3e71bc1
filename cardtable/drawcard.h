// Drawing of one side of one card in the table scene: transform, bent and rounded mesh, texture
// window, per-vertex brightness, mirror fading and the shadow volume.
#pragma once
#include <cstdint>

namespace cardtable {

void drawcard(int32_t tex, bool sideways, bool backside, float x, float y, float z, float width, float height,
              float corner, float bend, float bendtaper, float tilt, float roll, float turn, int32_t spare,
              int32_t stack, int32_t index, bool highlight);

// Shape counts of a card, worked out as drawcard does (exposed so tests can check the detail rules).
struct TCardMesh {
  int32_t rows = 1;    // band rows
  int32_t corners = 1; // points per corner curve minus one
  float corner = 5;    // the corner length in percent after the detail rule
};
TCardMesh cardmesh(int32_t stack, int32_t index, float corner);

// The crop window across the card picture that hides the sheet margins (backs are not cropped).
void texwindow(int32_t tex, float& s0, float& s1);

} // namespace cardtable
