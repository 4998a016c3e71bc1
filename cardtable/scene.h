// The table scene of one frame: background, table top, mirror image, stacks, shadow volumes and
// the plates layer, composed from numbered passes.
#pragma once
#include <cstdint>

namespace cardtable {

extern uint8_t lowdetailpass;
extern float mirrorsign;
extern uint8_t shadowfrontface;
extern int32_t pickname;

// kind 0 plain, 1 selection, 2 shadows, 4 reflections, 5 both; bench draws only a cleared frame.
void renderframe(uint8_t kind, bool bench);
// Whether the last frame drew its moving part over the kept picture of the still part.
bool drawnoverkept();
// pass 1 table top, 2 stacks, 3 chips, 4 shadow volumes, 5 shadow shading, 7 plates layer;
// mode 0 textured, 1 light map, 2 normal, 4 mirrored, 6 depth only, 7 stencil/selection, 8 reflection map.
void renderpass(uint8_t pass, uint8_t mode, bool nocover = false, bool bench = false);
// Whether the pass draws anything at all (the chips of the casino games are not drawn yet).
bool passdraws(uint8_t pass);
void drawstacks(int32_t first, int32_t onlystack);

// Whether the driver has built what a frame of this kind at the table draws with, in this context
// and game, and the cloth is baked.
bool tablewarm(uint8_t kind);
// A frame of this kind drawn where nobody sees it (it keeps nothing): the cloth is baked and the
// driver builds its programs, so that the frames the player sees do not wait for either.
void warmtable(uint8_t kind);

// The table's pictures were loaded anew: the cloth with its baked light map is made again.
void clothchanged();

// A fingerprint of everything a frame of the scene draws from: equal stamps, equal frames.
uint64_t scenestamp();
// Cards fly or wait to be reported: the next frames differ.
bool scenemoving();

// The plates layer: every seat's plate after the cards, without depth test.
void drawplateslayer();

} // namespace cardtable
