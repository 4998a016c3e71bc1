// Making textures from picture files, the texture list, the loading screen and the sprite primitives.
#include "framework/textures.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <thread>

#include "framework/atlascells.h"
#include "framework/framegaps.h"
#include "framework/host.h"
#include "framework/images.h"
#include "framework/picturedecoder.h"
#include "framework/quadbatch.h"
#include "framework/textureupload.h"
#include "framework/tessera.h"
#include "framework/tsroptions.h"
#include "platform/files.h"
#include "platform/sysutils.h"
#include "platform/ticks.h"

#ifndef GL_GENERATE_MIPMAP
#define GL_GENERATE_MIPMAP 0x8191
#endif

namespace framework {

int32_t TCustomTextureList::find(int32_t id) const {
  for (int32_t i = 1; i <= count; ++i)
    if (ids[static_cast<size_t>(i)] == id) return i;
  return 0;
}

int32_t TCustomTextureList::append() {
  names.emplace_back();
  ids.push_back(0);
  return ++count;
}

void TCustomTextureList::clear() {
  names.assign(1, "");
  ids.assign(1, 0);
  count = 0;
}

std::string fallbackfolder(const std::string& file) {
  for (size_t i = file.size(); i-- > 1;) {
    if (file[i - 1] != '/' || (file[i] != '1' && file[i] != '2')) continue;
    // Only a whole folder name counts: "/1/" or a trailing "/1".
    if (i + 1 < file.size() && file[i + 1] != '/') continue;
    std::string out = file;
    out[i] = static_cast<char>(file[i] + 1);
    return out;
  }
  return file;
}

// A texture name of our own for id (names below 40 are taken and kept, so that later names start at 40).
void TTSRApplication::texturename(int32_t& id) {
  if (id >= FIRSTTEXTUREID) return;
  if (id >= 1 && hascontext()) {
    const GLuint old = static_cast<GLuint>(id);
    forgetwaiting(old);
    glDeleteTextures(1, &old);
  }
  GLuint name = 0;
  if (hascontext()) do glGenTextures(1, &name); while (name != 0 && name < FIRSTTEXTUREID);
  id = static_cast<int32_t>(name);
}

namespace {

TPixels pixelsof(const TTexture& tex) {
  const bool alpha = !tex.rgba.empty();
  return {tex.width, tex.height, alpha ? 4 : 3, alpha ? tex.rgba.data() : tex.rgb.data()};
}

// A picture without alpha goes to GL as RGBA all the same (alpha 1 everywhere, so it draws the
// same): the software driver keeps RGB textures as RGBX and would convert every pixel, at every start.
void opaquealpha(TTexture& tex) {
  if (tex.rgb.empty() || !tex.rgba.empty()) return;
  const size_t n = tex.rgb.size() / 3;
  tex.rgba.resize(n * 4);
  const uint8_t* src = tex.rgb.data();
  uint8_t* dst = tex.rgba.data();
  for (size_t i = 0; i < n; ++i, src += 3, dst += 4) dst[0] = src[0], dst[1] = src[1], dst[2] = src[2], dst[3] = 255;
  tex.rgb.clear();
}

// A BMP or JPEG file: these decode on a worker, and only tell a damaged file (never throw).
bool decodesonworker(const std::string& path) {
  std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : "";
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext == ".BMP" || ext == ".JPG";
}

constexpr unsigned MAXDECODERS = 4;

TPictureDecoder& picturedecoder() {
  static TPictureDecoder decoder(std::min(MAXDECODERS, std::max(1u, std::thread::hardware_concurrency() / 2)));
  return decoder;
}

} // namespace

TTSRApplication::TPicture TTSRApplication::picture(const std::string& file, const std::string& alphafile,
                                                   bool forcealpha) const {
  TPicture p;
  p.path = platform::fileexists(file) ? file : fallbackfolder(file);
  const std::string mask = alphafile.empty() ? maskname(p.path) : alphafile;
  p.alpha = forcealpha || !alphafile.empty() || platform::fileexists(mask);
  // The cache entry: the file, the mask its alpha comes from (if any) and both as sources.
  p.key = p.alpha ? TPixelKey{"file " + p.path + " alpha " + mask, {p.path, mask}} : TPixelKey{"file " + p.path, {p.path}};
  return p;
}

TPixelCache& TTSRApplication::pixels() {
  if (pixelcache.file().empty()) pixelcache.setfile(host.appdatadir() + "/textures.cache");
  return pixelcache;
}

// The pictures still decoding are waited for: the file holds every picture of the start.
void TTSRApplication::savepixelcache() {
  finishmaking();
  pixels().save();
}

std::optional<TPixels> TTSRApplication::loadedpixels(const std::string& file) {
  finishmaking();
  const std::optional<TPixels> found = pixels().find(picture(file, "", false).key);
  return found ? inmemory(*found) : std::nullopt;
}

int32_t TTSRApplication::maketexture(int32_t& id, const std::string& file, const std::string& alphafile, bool mipmap,
                                     bool forcealpha) {
  platform::Application.processmessages();
  texturename(id);

  const TPicture p = picture(file, alphafile, forcealpha);
  const std::string& path = p.path;
  const bool e10 = path.size() >= 7 && path.compare(path.size() - 7, 7, "e10.bmp") == 0;
  if (const auto cached = pixels().find(p.key)) {
    // Found cut or damaged when it goes to GL, the picture is decoded then and kept anew.
    const auto decode = [this, p, alphafile]() -> std::optional<TPixels> {
      TTexture tex;
      std::string error;
      if (loadimage(p.path, alphafile, p.alpha, tex, error) != TImageResult::ok) return std::nullopt;
      opaquealpha(tex);
      pixels().add(p.key, pixelsof(tex));
      return pixels().find(p.key);
    };
    uploadtexture(id, *cached, mipmap && !e10, !e10, decode);
    return id;
  }

  if (platform::fileexists(path) && decodesonworker(path)) {
    // Decoded on a worker while the start goes on, the picture waits for its first draw or the
    // cache's save; a damaged file is told then.
    auto job = std::make_shared<std::future<TDecodedPicture>>(picturedecoder().decode([p, alphafile] {
      TDecodedPicture d;
      d.result = loadimage(p.path, alphafile, p.alpha, d.tex, d.error);
      if (d.result == TImageResult::ok) opaquealpha(d.tex);
      return d;
    }));
    const auto make = [this, p, job]() -> std::optional<TPixels> {
      TDecodedPicture d = job->get();
      if (d.result != TImageResult::ok) {
        host.reportexception(platform::EInOutError(d.error), "TTSRApplication.loadtexture");
        platform::messagebox(d.error, "Error in " + programname, platform::MB_OK | platform::MB_ICONERROR);
        return std::nullopt;
      }
      pixels().add(p.key, pixelsof(d.tex));
      if (auto kept = pixels().find(p.key); kept && kept->owner && !kept->fetch) return kept;
      auto own = std::make_shared<TTexture>(std::move(d.tex));
      TPixels mine = pixelsof(*own);
      mine.owner = own;
      return mine;
    };
    if (!hascontext() || id == 0) return id;
    uploadtexture(id, TPixels{}, mipmap && !e10, !e10); // the parameters, no pixels yet
    teximagelater(static_cast<uint32_t>(id), appopt.glversion > 20 && !e10, make);
    return id;
  }
  TTexture tex;
  tex.id = id;
  std::string error;
  switch (loadimage(path, alphafile, p.alpha, tex, error)) {
  case TImageResult::ok:
    opaquealpha(tex);
    pixels().add(p.key, pixelsof(tex));
    break;
  case TImageResult::cannotopen:
    // Kept in the log as well: the box is gone once read, and a damaged installation is looked for there.
    host.reportexception(platform::EInOutError(error), "TTSRApplication.loadtexture");
    platform::messagebox(error, "Error in " + programname, platform::MB_OK | platform::MB_ICONERROR);
    break;
  case TImageResult::missing: {
    const size_t slash = path.find_last_of('/');
    throw platform::EInOutError(error + " (folder searched: " + (slash == std::string::npos ? "." : path.substr(0, slash)) + ")");
  }
  default:
    throw platform::EInOutError(error);
  }
  uploadtexture(id, pixelsof(tex), mipmap && !e10, !e10);
  return id;
}

int32_t TTSRApplication::maketexture(int32_t& id, const TBitmap& picture, const TBitmap* mask, const TPixelKey* cachekey) {
  platform::Application.processmessages();
  texturename(id);
  TTexture tex;
  texturepixels(picture, mask, true, tex);
  if (cachekey) {
    pixels().add(*cachekey, pixelsof(tex));
    // The cache's copy waits for the first draw, as the pixels of a warm start do.
    if (const auto kept = pixels().find(*cachekey); kept && kept->owner && !kept->fetch) {
      uploadtexture(id, *kept, false, true);
      return id;
    }
  }
  uploadtexture(id, pixelsof(tex), false, true);
  return id;
}

bool TTSRApplication::cachedtexture(int32_t& id, const TPixelKey& cachekey) {
  const auto cached = pixels().find(cachekey);
  if (!cached) return false;
  platform::Application.processmessages();
  texturename(id);
  uploadtexture(id, *cached, false, true);
  return true;
}

// Hands the pixels to GL; mipmapped only where asked (and the driver builds them), e10 never. Pixels
// from the cache wait until the texture is first drawn with.
void TTSRApplication::uploadtexture(int32_t id, const TPixels& pixels, bool mipmap, bool maygenerate,
                                    TDecodeAgain decode) {
  if (!hascontext() || id == 0) return;
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(id));
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  const bool generate = appopt.glversion > 20 && maygenerate;
  if (generate) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, mipmap && loadertexdetail == 3 ? GL_TRUE : GL_FALSE);
  teximage(static_cast<uint32_t>(id), pixels, generate, std::move(decode));
}

int16_t TTSRApplication::maketexture16(int16_t& id, const std::string& file, const std::string& alphafile, bool mipmap,
                                       bool forcealpha) {
  int32_t wide = id;
  maketexture(wide, file, alphafile, mipmap, forcealpha);
  id = static_cast<int16_t>(platform::checkrange(wide, INT16_MIN, INT16_MAX, "TTSRApplication.maketexture16"));
  return id;
}

int32_t TTSRApplication::loadtexture(int32_t& id, const std::string& file, int32_t filter, bool mipmap) {
  const int32_t keptfilter = appopt.texfilter;
  if (filter != -1) appopt.texfilter = filter;
  int32_t entry = texlist.find(id);
  if (entry == 0) entry = texlist.append();
  auto& name = texlist.names[static_cast<size_t>(entry)];
  if (name != file) {
    name = file;
    maketexture(id, file, "", mipmap, false);
    texlist.ids[static_cast<size_t>(entry)] = id;
    appopt.texfilter = keptfilter;
  }
  return id;
}

int16_t TTSRApplication::loadtexture16(int16_t& id, const std::string& file, int32_t filter, bool mipmap) {
  int32_t wide = id;
  loadtexture(wide, file, filter, mipmap);
  id = static_cast<int16_t>(platform::checkrange(wide, INT16_MIN, INT16_MAX, "TTSRApplication.loadtexture16"));
  return id;
}

int32_t TTSRApplication::deletetexture(int32_t id) {
  if (id < 1) return 0;
  if (hascontext()) {
    const GLuint name = static_cast<GLuint>(id);
    forgetwaiting(name);
    glDeleteTextures(1, &name);
  }
  return id;
}

void TTSRApplication::loadframeworktextures(const std::string& folder) {
  // Textures listed before this call belong to an older context and are made again below; the
  // ones this call lists are made as they are listed.
  const int32_t listedbefore = texlist.count;
  setloadtext("Tessera textures");
  showloading(0, true);
  appopt.colourdepth = 32;
  std::string dir = folder;
  if (dir.empty() || dir.back() != '/') dir += '/';
  if (!platform::fileexists(dir + "border.bmp")) dir = basefolder + "/data/tessera/";
  if (!platform::fileexists(dir + "border.bmp")) dir = appopt.datafolder + "/";
  loadertexdetail = appopt.texdetail;
  loaderdetail3d = appopt.detail3d;

  loadtexture(tex_load0, dir + "load0.jpg");
  loadtexture(tex_load1, dir + "load1.jpg");
  loadtexture(tex_back, dir + "back.bmp");
  loadtexture(tex_titel, dir + "titel.bmp");
  loadtexture(tex_titel2, dir + "titel2.bmp");
  showloading(3, true);
  deletetexture(tex_cm1);
  tex_cm1 = 0;
  if (platform::fileexists(dir + "cm1.bmp")) maketexture(tex_cm1, dir + "cm1.bmp", "", false, false);
  reflectmaptex = static_cast<uint32_t>(tex_cm1);
  maketexture(tex_elem, dir + "elem.bmp", "", false, false);
  if (platform::fileexists(dir + "logo.bmp")) maketexture(tex_logo, dir + "logo.bmp", "", false, true);
  if (platform::fileexists(dir + "logo2.bmp")) maketexture(tex_logo2, dir + "logo2.bmp", "", false, false);
  maketexture(tex_font, dir + "font.bmp", "", false, true);
  loadtexture(tex_detail, dir + "detail.bmp");
  setsliderlook(*this, tex_detail);
  for (int p : {6, 9, 12, 15, 16}) showloading(p, true);
  appopt.textureset = 5;

  showloading(17, true);
  showloading(18, true);
  for (int32_t i = 1; i <= listedbefore; ++i) {
    int32_t& id = texlist.ids[static_cast<size_t>(i)];
    if (!texlist.names[static_cast<size_t>(i)].empty()) maketexture(id, texlist.names[static_cast<size_t>(i)], "", false, false);
    showloading(19, true);
  }
  showloading(20, true);
  if (!noloadevent) raiseevent(EV_LOADTEXTURES, EV_LOADTEXTURES);
  // The start writes its pixels once, after everything it loads.
  if (!startingup) savepixelcache();
}

namespace {
// The loading screen shows a new bar at most this often: each picture is a full-window draw and a
// present, and the steps come faster than anyone can read them.
constexpr uint32_t LOADINGFRAMEMS = 40;
} // namespace

void TTSRApplication::showloading(int32_t percent, bool clear) {
  if (!hascontext()) return;
  const uint32_t now = platform::gettickcount();
  if (loadingshown && now - loadingtick < LOADINGFRAMEMS) return;
  loadingshown = true;
  loadingtick = now;
  ++loadingpictures;
  framegaps().loadingshown();
  const int32_t progress = std::min(percent, 100);
  const int32_t bar = platform::pround(400.0 * progress / 100);
  glClearColor(0, 0, 0, 1);
  glClearDepth(1);
  if (clear) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  flatsprites = true; // the loading screen is seen from the side, whatever the view
  const float ex = static_cast<float>(appopt.extendx), ey = static_cast<float>(appopt.extendy);
  {
    // Collected as the overlay's quads are, the pictures share the overlay's fragment program: the
    // driver builds one for both instead of one each before the first frame.
    const TCollectedQuads collected;
    const TSpriteRect r = coveringview({-ex, -ey, 808 + 2 * ex, 608 + 2 * ey});
    if (tex_back) drawsprite(tex_back, r.x, r.y, r.width, r.height);
    if (tex_load0) drawsprite(tex_load0, 200, 558, 400, 14);
    if (tex_load1 && bar > 0)
      drawsprite(tex_load1, 200, 558, static_cast<float>(bar), 14, 0, false, 0, 1, 0, 1,
                 static_cast<float>(bar / (400 + 0.00001)));
    if (tex_titel2) drawsprite(tex_titel2, 220, 100, 365, 350);
  }
  flatsprites = false;
  glEnable(GL_DEPTH_TEST);
  present(false);
}

void TTSRApplication::hiddenframe(int32_t percent, const std::function<void()>& draw) {
  if (!hascontext()) return;
  loadingshown = false; // at once, however short ago the last loading picture was
  showloading(percent, true);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  for (GLenum m : {GL_PROJECTION, GL_TEXTURE, GL_MODELVIEW}) {
    glMatrixMode(m);
    glPushMatrix();
  }
  draw();
  if (reflectionmapdue()) drawreflectionmap();
  // The driver's own threads finish the picture here, not in the frame after.
  glFinish();
  for (GLenum m : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
    glMatrixMode(m);
    glPopMatrix();
  }
  glPopAttrib();
  glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
}

namespace {
// The common transform of the sprite primitives: UI units from the top-left corner of the 800 x 600 space.
void spriteorigin(float x, float y, float offset) {
  glLoadIdentity();
  glTranslatef(-0.635f - offset, 0.476f + offset, -1.5f);
  glTranslatef(x / 637, -y / 637, 0);
}
} // namespace

void TTSRApplication::tilttotable() const {
  // Seen from the top, a running game's table lies tilted and turned by its room.
  if (flatsprites || (gamemode != 1 && gamemode != 2)) return;
  const int32_t room = host.topviewroom();
  if (room <= 0) return;
  glRotatef(-25, 1, 0, 0);
  if (room == 1) {
    glRotatef(-25, 0, 0, 1);
    glTranslatef(-0.312989f, 0.312989f, 0);
  }
  if (room == 3) glRotatef(-70, 0, 0, 1);
  if (room == 4) glRotatef(-100, 0, 0, 1);
  glScalef(2, 2, 2);
}

void TTSRApplication::drawsprite(int32_t id, float x, float y, float width, float height, int32_t texeloffset,
                                 bool noblend, int32_t blendmode, float blendvalue, int32_t style, float alpha,
                                 float uscale, float umul, float vscale) {
  if (!hascontext()) return;
  const bool atlas = style == 4 || (id >= 0 && id < FIRSTTEXTUREID);
  float u0 = 0, v0 = 0, uw = 1, vh = 1;
  if (atlas) {
    u0 = static_cast<float>(id % 8) * 0.125f;
    v0 = static_cast<float>(id / 8) * 0.2f;
    uw = id == 1 ? 0.5f : 0.125f;
    vh = 0.2f;
  }
  if (!noblend && !uiblendingoff) glEnable(GL_BLEND);
  glDisable(GL_LIGHTING);
  if (blendmode == -7) {
    glBlendFunc(GL_ONE, GL_ONE);
    blendmode = 0;
  } else if (blendmode == -8) {
    glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
  } else {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  float opacity = blendmode == -8 ? blendvalue : 1;
  if (alpha < 1) opacity *= alpha;
  glColor4f(1, 1, 1, opacity);

  float offset = 0;
  if (texeloffset == 1 && style == 0) offset = 0.0025f;
  if (texeloffset == 2) offset = -0.0025f;
  if (blendvalue <= 0.00001f) offset = 0;
  spriteorigin(x, y, offset);
  glTranslatef(id == -4 ? 0.05f * width / 637 : width / 2 / 637, -height / 2 / 637, 0);
  // Picture -4 (the caret) is a tenth of the rectangle across.
  const float panelwidth = id == -4 ? 0.1f * width : width;
  const float hw = panelwidth / 639 / 2, hh = height / 639 / 2;

  if (noblend || id < 0) glDisable(GL_TEXTURE_2D);
  else {
    glEnable(GL_TEXTURE_2D);
    bindtexture(static_cast<GLuint>(atlas ? tex_elem : id));
  }
  if (id == -1) glColor4f(0, 0, 0, 0.4f * opacity);
  if (id == -2) glColor4f(1, 1, 1, 0.64f * opacity - 0.08f);
  if (id == -3) glColor4f(1, 1, 1, 0.45f * opacity);
  if (id == -4) glColor4f(1, 1, 1, opacity);
  if (id == -5) glColor4f(1, 1, 1, 0.4f * opacity);
  if (noblend) glColor4f(static_cast<float>(blendmode), 0, 0, opacity);
  if (style == 10) {
    glDisable(GL_BLEND);
    glColor4f(opacity, opacity, opacity, 1);
  }

  // Atlas cells count v from the bottom of the picture, as it is uploaded (bottom row first).
  if (style == 4) {
    if (blendmode == 2) glTranslatef(0, 0, -0.1f);
    glRotatef(getangle(1), 1, 0, 0);
    glRotatef(getangle(2), 0, 1, 0);
    glRotatef(getangle(3), 0, 0, 1);
    for (int side = 0; side < 2; ++side) {
      const float vb = v0 + (side == 0 ? 0.0f : 0.1f); // front: lower half of the cell, back: upper half
      beginprimitive(GL_QUADS);
      glTexCoord2f(u0, vb); glVertex2f(-hw, -hh);
      glTexCoord2f(u0 + uw, vb); glVertex2f(hw, -hh);
      glTexCoord2f(u0 + uw, vb + 0.1f); glVertex2f(hw, hh);
      glTexCoord2f(u0, vb + 0.1f); glVertex2f(-hw, hh);
      glEnd();
      glRotatef(180, 1, 0, 0);
    }
  } else if (atlas || id < 0) {
    drawroundpanel(panelwidth, height, opacity, atlas && !noblend ? tex_elem : 0, u0, v0, uw, vh,
                   id == elemcell::buttonface);
  } else {
    tilttotable();
    // A picture's top row is its last texture row: v runs up to 1 at the top of the quad.
    const float us = uscale * umul, bottom = 1 - vscale;
    const TQuadCorner quad[4] = {{-hw, -hh, 0, 0, bottom}, {hw, -hh, 0, us, bottom}, {hw, hh, 0, us, 1}, {-hw, hh, 0, 0, 1}};
    overlayquads.add(quad);
  }

  if (!appopt.nolighting) glEnable(GL_LIGHTING);
  glDisable(GL_BLEND);
  if (!appopt.wireframe) glEnable(GL_TEXTURE_2D);
}

void TTSRApplication::drawstrip(int32_t id, float x, float y, float width, float height, int32_t texeloffset, float u0,
                                float u1, float alpha, int32_t half) {
  if (!hascontext()) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_LIGHTING);
  glColor4f(1, 1, 1, alpha);
  spriteorigin(x, y, texeloffset == 2 ? -0.0025f : 0);
  glTranslatef(width / 2 / 637, -height / 2 / 637, 0);
  const float hw = width / 639 / 2, hh = height / 639 / 2;
  float v0 = 0, v1 = 1;
  if (half == 1) v1 = 0.5f;
  if (half == 2) v0 = 0.5f;
  glEnable(GL_TEXTURE_2D);
  bindtexture(static_cast<GLuint>(id));
  beginprimitive(GL_QUADS);
  // Half 1 is the lower half of the picture (rows are uploaded bottom first).
  glTexCoord2f(u0, v0); glVertex2f(-hw, -hh);
  glTexCoord2f(u1, v0); glVertex2f(hw, -hh);
  glTexCoord2f(u1, v1); glVertex2f(hw, hh);
  glTexCoord2f(u0, v1); glVertex2f(-hw, hh);
  glEnd();
  if (!appopt.nolighting) glEnable(GL_LIGHTING);
  glDisable(GL_BLEND);
  if (!appopt.wireframe) glEnable(GL_TEXTURE_2D);
}

} // namespace framework
