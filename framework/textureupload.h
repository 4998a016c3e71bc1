// Textures whose pixels wait: the name exists, GL gets the pixels when the texture is first bound for
// drawing or in the idle time after a frame. The software driver clears every byte of a texture's
// storage when it makes it, and the start makes far more pictures than the main menu shows.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "framework/pixelcache.h"

namespace framework {

// Binds name to GL_TEXTURE_2D; pixels still waiting for it go to GL first. Every bind of a texture
// that is drawn with or read back goes through here.
void bindtexture(uint32_t name);

// The texture name (bound now, its parameters set) gets these pixels later. `generate`: level 0
// only (mipmaps by the driver where the texture asks for them), else the whole mipmap chain.
// Pixels without an owner cannot wait: they go to GL at once. Where the pixels of the cache file
// turn out cut or damaged when they go, `decode` makes them anew (none: the texture stays empty).
void teximage(uint32_t name, const TPixels& pixels, bool generate, TDecodeAgain decode = {});
// The texture name (bound now, its parameters set) gets pixels that are still being made: `make`
// waits for them and hands them over (none: the texture stays empty).
void teximagelater(uint32_t name, bool generate, TDecodeAgain make);
// Every texture whose pixels are still being made waits for them now; from then on they wait as
// other pixels in memory do.
void finishmaking();
// The name's waiting pixels are not wanted any more (the texture is deleted or made anew).
void forgetwaiting(uint32_t name);
// The context goes, and every name with it.
void forgetallwaiting();

// Hands waiting pixels to GL, the lowest names first, until about `budgetms` have passed; the
// bound texture stays bound. True when none are left.
bool uploadwaitingtextures(uint32_t budgetms);
size_t waitingtextures();

} // namespace framework
