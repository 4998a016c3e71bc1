// The framework's options record: debug switches, the window's aspect class, graphics and sound
// settings, UI colours and the numbers of the framework's own dialogs and elements.
#pragma once
#include <cstdint>
#include <string>

namespace framework {

struct TTSRColour {
  float r = 0, g = 0, b = 0, a = 0;
};

struct TTSROptions {
  // Debug switches; cleared by the first paint, flipped only by debug keys.
  uint8_t showfps = 0, wireframe = 0, nonormalpass = 0, debug4 = 0, debug5 = 0, debug7 = 0;
  int32_t debugview = 0;
  uint8_t nolighting = 0, debug9 = 0, debug0 = 0;
  uint8_t debugq = 0; // always treat the program as active
  uint8_t debugw = 0; // never throttle in the background
  uint8_t silentmode = 0;
  uint8_t listtoggle = 0;

  // Aspect class of the window (set by the resize handling).
  uint8_t aspect169 = 0, aspect1610 = 0, aspect43 = 0, aspect54 = 0, aspectfree = 0, aspectwide = 0;
  float aspectratio = 0;
  int32_t extendx = 0, extendy = 0, shifty = 0;

  // Graphics and sound.
  uint8_t fullscreen = 0;
  int32_t windowres = 0, fullscreenmode = 0, texdetail = 0, detail3d = 0, texfilter = 0;
  int32_t speechlevel = 0, appliedspeech = 0, effectlevel = 0, appliedeffects = 0;
  int32_t musiclevel = 0, appliedmusic = 0, musictitle = 0, appliedtitle = 0;
  int32_t applieddisplay = 0, displaykey = 0, appliedmode = 0, modekey = 0;
  uint8_t shadows = 0, softshadows = 0, reflection = 0, effectsmedium = 0, effectslow = 0, depth16 = 0;

  // Framework options and the window.
  int32_t rotspeed[3] = {0, 0, 0};
  int32_t windowwidth = 0, windowheight = 0, windowleft = 0, windowtop = 0;
  int32_t colourdepth = 0;
  std::string fontname;
  std::string datafolder;
  float letterspacing = 0;
  TTSRColour colfont, colfocus, coldisabled;
  TTSRColour colborder1, colborder2, colborder3, colborder4, colelement;
  int32_t windowstyle = 0, highlight = 0;

  // Numbers of the framework's dialogs and elements (0 until built), in the order the dialogs list them.
  int32_t di_tsropt = 0, di_tsrgrafik = 0, di_tsrfps = 0, di_helptextpanel = 0, di_firstpanel = 0;
  int32_t i_fpslabel = 0, i_statuslabel = 0;
  int32_t i_o_fpsvalue = 0, i_o_font = 0, i_o_colfont = 0, i_o_colfocus = 0, i_o_coldisabled = 0;
  int32_t i_o_border1 = 0, i_o_border2 = 0, i_o_folder = 0, i_o_spacing = 0;
  int32_t i_o_refresh = 0, i_o_grafik = 0, i_o_back = 0, i_o_glinfo = 0;
  int32_t i_o_height = 0, i_o_width = 0, i_o_left = 0, i_o_top = 0;
  int32_t i_g_lbfull = 0, i_g_fullscreen = 0, i_g_modegroup = 0, i_g_tabs = 0, i_g_window = 0, i_g_lbwindow = 0;
  int32_t i_g_apply = 0, i_g_texdetail = 0, i_g_effects = 0, i_g_shadows = 0, i_g_reflection = 0,
          i_g_softshadows = 0;
  int32_t i_g_unused = 0;
  int32_t i_g_detail3d = 0, i_g_effectdetail = 0, i_g_speech = 0, i_g_sfx = 0, i_g_music = 0, i_g_musictitle = 0;
  int32_t glselector[7] = {0, 0, 0, 0, 0, 0, 0}; // cull face, depth test, blend, stencil test, 16 bit, col. material, material
  int32_t i_o_tabfont = 0, i_o_tabborder = 0;
  int32_t i_o_border1b = 0, i_o_border2b = 0, i_o_border3 = 0, i_o_border4 = 0, i_o_element = 0;
  int32_t i_o_tabs = 0, i_o_highlight = 0, i_o_windowstyle = 0;
  int32_t i_o_rotspeed[3] = {0, 0, 0};
  // The seven OpenGL selectors as read: face culling, depth test, UI blending, stencil test,
  // 16-bit test, colour material, material (entry numbers, 1-based; 0 = not read yet).
  int32_t glcullface = 1, gldepthtest = 1, glblend = 1, glstenciltest = 1, gl16bit = 1, glcolmaterial = 4,
          glmaterial = 1;

  int32_t textureset = 0;
  uint8_t nostencil = 0;
  int32_t glversion = 0;
};

} // namespace framework
