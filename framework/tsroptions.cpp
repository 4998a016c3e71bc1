/*
 * Builds the two option dialogs, reads their fields into the options and answers clicks on their
 * buttons. buildtsrdialogs creates every field and keeps its number in the TTSROptions that
 * m.options() hands out; the other functions find fields by those numbers, so it has to run first.
 * settsrdefaults then selects rows, and applyoptions turns texts, check marks and rows into values
 * and compares them with the applied ones to decide whether the apply button is enabled.
 * optionsaction starts from a click and saves, rebuilds the context or changes the display mode.
 * Rows of selectors count from 1 throughout, and most values are plain row numbers.
 */
#include "framework/tsroptions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/host.h"
#include "framework/tessera.h"
#include "platform/forms.h"
#include "platform/sysutils.h"
#include "platform/ticks.h"

namespace framework {

namespace {
// The built colours of the option fields (two decimal digits per channel, 99 = full).
constexpr const char* WHITE = "99999999";
// The channels run red, green, blue, alpha, as the field labels say: 00 35 45 70 is no red, 35
// green, 45 blue and 70 alpha. These constants are both the first text of the fields and what
// applyoptions falls back to.
constexpr const char* BORDERLIGHT = "00354570";
constexpr const char* BORDERDARK = "00003380";

// The row number is the stored value, so 1 means enabled and 2 disabled; changing the order
// changes the meaning of saved options.
const char* const onoff[] = {"Enabled", "Disabled"};
// GL_COL.MATERIAL offers only the first six of these and GL_MATERIAL all eight, so an entry for
// the second alone belongs at the end.
const char* const materials[] = {"Disabled", "GL_EMISSION", "GL_AMBIENT", "GL_DIFFUSE", "GL_SPECULAR",
                                 "GL_AMBIENT&D.", "GL_SHININESS", "GL_COLOR_INDEXES"};
// Row 1 is off and row 6 full volume. applyoptions stores 7 minus the row, so the levels run the
// other way: off is 6 and 100% is 1.
const char* const levels[] = {"Aus", "Ein (20%)", "Ein (40%)", "Ein (60%)", "Ein (80%)", "Ein (100%)"};

// N comes from the array itself, and `count` can only shorten the list: a count above N stops at
// the end of the array.
template <size_t N> void fill(TTSRDialogs& m, int32_t e, const char* const (&entries)[N], size_t count = N) {
  for (size_t i = 0; i < count && i < N; ++i) m.addstring(e, entries[i], 0);
}

// A selector row: a label and a compact selector with its two arrows.
int32_t rowselector(TTSRDialogs& m, int32_t x, int32_t y, int32_t lx, const char* label, int32_t width,
                    float labelscale = 0.8f) {
  m.addelementex(ekLabel, lx, y + 4, label, -1, -1, 0, labelscale);
  return m.addelementex(ekSelector, x, y, "HorList2", width, 25, 0, 0.9f);
}

// An edit row: a label and a text edit; mode 1 takes digits only.
int32_t rowedit(TTSRDialogs& m, int32_t y, const char* label, const char* text, int32_t maxlen, int32_t mode,
                int32_t x = 200, int32_t width = 130) {
  // The label goes in directly before its edit and so has the number one below it. applyoptions
  // relies on this when it names an unreadable colour field by the text of element e - 1.
  m.addelementex(ekLabel, 25, y + 4, label, -1, -1, 0, 0.8f);
  // For an edit the height argument carries the mode, and the float after it the greatest text
  // length, hence the cast.
  return m.addelementex(ekEdit, x, y, text, width, mode, static_cast<float>(maxlen), 0.9f);
}
} // namespace

// The aspect ratio is matched within 0.01, because real sizes seldom hit it exactly: 1366 x 768 is
// 1.7786 against 1.7778 and still gets (16:9), while 1024 x 768 is 1.333 and gets no tag. A height
// of zero gives ratio 0 instead of a division by zero.
std::string windowrowtext(int32_t width, int32_t height) {
  const double ratio = height > 0 ? static_cast<double>(width) / height : 0;
  if (std::fabs(ratio - 1.6) < 0.01) return platform::format("%d x %d (16:10)", width, height);
  if (std::fabs(ratio - 16.0 / 9.0) < 0.01) return platform::format("%d x %d (16:9)", width, height);
  return platform::format("%d x %d", width, height);
}

// Empties the full-screen list before filling it, so it can be called again with another set of
// modes. Both the dialog and its selector must exist by then.
void filldisplaymodes(TTSRDialogs& m, const std::vector<TModeEntry>& modes) {
  const TTSROptions& opt = m.options();
  m.clearlist(opt.di_tsrgrafik, opt.i_g_lbfull, 0);
  // addstring takes no dialog, so the one it adds to has to be chosen first.
  m.setcreatein(opt.di_tsrgrafik);
  // The zero record that ends the mode list is no mode: it gets no line.
  for (const TModeEntry& mode : modes)
    m.addstring(opt.i_g_lbfull, platform::format("%d x %d, %d Bit", mode.width, mode.height, mode.bits), 0);
}

// The order of creation fixes the element numbers, and the option files depend on that order. A
// new element therefore goes after the existing ones of its dialog, not beside its neighbours on
// the screen.
void buildtsrdialogs(TTSRDialogs& m, const std::vector<TModeEntry>& modes) {
  TTSROptions& o = m.options();
  // ---- "TesseraKit - Einstellungen" ----
  const int32_t d = m.newdialog(100, 30, 600, 540, 1, "TesseraKit - Einstellungen", 1, 0, "", 1.0f);
  o.di_tsropt = d;
  o.i_o_tabs = m.addelementex(ekTabs, 15, 45, "Schrift/Border", 335, 300, 0, 1.0f);
  o.i_o_tabfont = m.addelementex(ekButton, 25, 52, "Schrift", 110, 30, 0, 0.9f);
  o.i_o_tabborder = m.addelementex(ekButton, 140, 52, "Border", 110, 30, 0, 0.9f);

  // The page later takes everything added since this count. Rows can be added to or dropped from
  // the block without a number to correct, as long as they stay between here and putonpage.
  int32_t first = m.dialog(d).count;
  o.i_o_font = rowedit(m, 95, "Font (Charwidth):", "Arial", 128, 0);
  o.i_o_colfont = rowedit(m, 130, "Schrift (normal) RGBA:", WHITE, 8, 1);
  o.i_o_colfocus = rowedit(m, 165, "Schrift (fokus) RGBA:", WHITE, 8, 1);
  o.i_o_coldisabled = rowedit(m, 200, "Schrift (disabled) RGBA:", WHITE, 8, 1);
  o.i_o_spacing = rowedit(m, 235, "Schriftabstand %:", "100", 3, 1);
  m.putonpage(m.dialog(d).count - first, 1);

  first = m.dialog(d).count;
  // Both names refer to the same element; applyoptions reads the colour through i_o_border1.
  o.i_o_border1 = o.i_o_border1b = rowedit(m, 95, "Border 1 (oben) RGBA:", BORDERLIGHT, 8, 1);
  o.i_o_border2 = o.i_o_border2b = rowedit(m, 125, "Border 2 (def) RGBA:", BORDERDARK, 8, 1);
  o.i_o_border3 = rowedit(m, 155, "Border 3 (unten) RGBA:", BORDERLIGHT, 8, 1);
  o.i_o_border4 = rowedit(m, 185, "Border 4 (weg) RGBA:", BORDERDARK, 8, 1);
  o.i_o_element = rowedit(m, 215, "Elem-Backgr. RGBA:", BORDERDARK, 8, 1);
  o.i_o_windowstyle = rowselector(m, 165, 250, 25, "Windowstyle:", 140);
  m.addstring(o.i_o_windowstyle, "Default", 0);
  m.addstring(o.i_o_windowstyle, "Rounded", 0);
  m.addstring(o.i_o_windowstyle, "Curved", 0);
  m.addstring(o.i_o_windowstyle, "Texture", 0);
  o.i_o_highlight = rowselector(m, 165, 285, 25, "Highlight:", 140);
  m.addstring(o.i_o_highlight, "Shining", 0);
  m.addstring(o.i_o_highlight, "Shining+Turning", 0);
  m.addstring(o.i_o_highlight, "Spiegel", 0);
  m.addstring(o.i_o_highlight, "Schatten", 0);
  m.putonpage(m.dialog(d).count - first, 2);

  // Added after both putonpage calls, so this row and what follows belong to neither tab page.
  o.i_o_folder = rowedit(m, 360, "Tessera-Ordner:", "data\\tessera\\", 128, 3, 200, 145);

  m.addelementex(ekGroup, 15, 395, "Sonstige", 335, 55, 0, 1.0f);
  m.addelementex(ekLabel, 25, 419, "Drehgeschw.", -1, -1, 0, 0.8f);
  o.i_o_rotspeed[0] = m.addelementex(ekEdit, 150, 415, "550", 55, 1, 3, 0.9f);
  o.i_o_rotspeed[1] = m.addelementex(ekEdit, 215, 415, "200", 55, 1, 3, 0.9f);
  o.i_o_rotspeed[2] = m.addelementex(ekEdit, 280, 415, "50", 55, 1, 3, 0.9f);

  m.addelementex(ekGroup, 360, 45, "Infos", 225, 120, 0, 1.0f);
  m.addelementex(ekLabel, 370, 70, "Bildrate:", -1, -1, 0, 0.8f);
  o.i_o_fpsvalue = m.addelementex(ekLabel, 470, 70, "0", -1, -1, 0, 0.8f);
  m.addelementex(ekLabel, 370, 92, "Auflösung:", -1, -1, 0, 0.8f);
  // These size labels and the position labels below are storage as well as display: loadgeometry
  // reads the window's size and place back from their texts. They must stay bare numbers; a unit
  // after the number would make the size unreadable there.
  o.i_o_width = m.addelementex(ekLabel, 470, 92, "640", 40, -1, 0, 0.8f);
  o.i_o_height = m.addelementex(ekLabel, 525, 92, "480", 40, -1, 0, 0.8f);
  m.addelementex(ekLabel, 370, 114, "Position:", -1, -1, 0, 0.8f);
  o.i_o_left = m.addelementex(ekLabel, 470, 114, "0", 40, -1, 0, 0.8f);
  o.i_o_top = m.addelementex(ekLabel, 525, 114, "0", 40, -1, 0, 0.8f);
  m.addelementex(ekLabel, 370, 136, "TesseraKit 1.0", -1, -1, 0, 0.8f);

  m.addelementex(ekGroup, 360, 170, "OpenGL", 225, 270, 0, 1.0f);
  static const char* const glnames[7] = {"GL_CULL_FACE:", "GL_DEPTH_TEST:", "GL_BLEND:", "Stenciltest:",
                                         "16 Bit Test:", "GL_COL.MATERIAL:", "GL_MATERIAL:"};
  // Rows stand 34 units apart, from 195 for the first to 399 for the last, inside the group that
  // ends at 440. The index of a selector here is also its index in glrows of settsrdefaults and in
  // glvalues of applyoptions, so the three lists must keep one order.
  for (int i = 0; i < 7; ++i) {
    // Smaller names leave the entries ("GL_DIFFUSE") a field they fit in.
    const int32_t s = rowselector(m, 452, 195 + i * 34, 366, glnames[i], 98, 0.68f);
    o.glselector[i] = s;
    // Selectors 0 to 4 are switches; 5 gets the first six material entries and 6 all eight.
    if (i < 5) fill(m, s, onoff);
    else fill(m, s, materials, i == 5 ? 6 : 8);
  }

  m.addelementex(ekGroup, 15, 455, "Einstellungen", 570, 70, 0, 1.0f);
  o.i_o_refresh = m.addelementex(ekButton, 25, 480, "Aktualisieren", 132, 36, 0, 0.9f);
  o.i_o_grafik = m.addelementex(ekButton, 165, 480, "Grafikoptionen", 132, 36, 0, 0.9f);
  o.i_o_glinfo = m.addelementex(ekButton, 305, 480, "GLInfo", 132, 36, 0, 0.9f);
  o.i_o_back = m.addelementex(ekButton, 445, 480, "Zurück", 132, 36, 0, 0.9f);
  m.setpage(d, o.i_o_tabs, 1);

  // ---- "Grafik/Sound" ----
  const int32_t g = m.newdialog(150, 50, 500, 500, 1, "Grafik/Sound", 1, 0, "", 1.0f);
  o.di_tsrgrafik = g;
  // Has to stay the first element added after newdialog: no handle is kept for it, and
  // optionsaction knows it by the number 2. Number 1 is the title that showoptionpage rewrites.
  m.addelementex(ekButton, 340, 450, "Zurück", 140, 36, 0, 0.9f); // element 2
  o.i_g_tabs = m.addelementex(ekTabs, 10, 40, "Grafik/Sound", 480, 400, 0, 1.0f);
  // Puts an element on a page of the tabs and returns its number, so that it can wrap the call
  // that adds the element.
  auto onpage = [&](int32_t e, int16_t page) {
    m.linkelement(o.i_g_tabs, e);
    m.element(g, e).page = page;
    return e;
  };
  o.i_g_unused = onpage(m.addelementex(ekGroup, 20, 50, "Bildschirmmodus", 225, 190, 0, 1.0f), 1);
  // An invisible parent for the two mode check boxes. Each check box is in turn the parent of its
  // own selector, which is how enablechildren on a check box reaches the list beside it.
  o.i_g_modegroup = m.addelement(ekValue, 0, 0, "Bildschirmmodus");
  m.element(g, o.i_g_modegroup).visible = 0;
  o.i_g_window = onpage(m.addelement(ekCheckbox, 30, 75, "Fenster"), 1);
  m.addchild(o.i_g_modegroup, o.i_g_window);
  o.i_g_lbwindow = onpage(m.addelementex(ekSelector, 30, 105, "HorList2", 170, 25, 0, 0.9f), 1);
  m.addchild(o.i_g_window, o.i_g_lbwindow);
  // The resolution table counts from 1 like the rows, so row r is windowresolutions[r] and
  // applyoptions can use the row as an index unchanged.
  for (int r = 1; r <= RESOLUTIONCOUNT; ++r)
    m.addstring(o.i_g_lbwindow, windowrowtext(windowresolutions[r].width, windowresolutions[r].height), 0);
  o.i_g_fullscreen = onpage(m.addelement(ekCheckbox, 30, 145, "Vollbild"), 1);
  m.addchild(o.i_g_modegroup, o.i_g_fullscreen);
  o.i_g_lbfull = onpage(m.addelementex(ekSelector, 30, 175, "HorList2", 170, 25, 0, 0.9f), 1);
  m.addchild(o.i_g_fullscreen, o.i_g_lbfull);
  filldisplaymodes(m, modes);

  onpage(m.addelementex(ekGroup, 255, 50, "Grafikdetail", 225, 190, 0, 1.0f), 1);
  o.i_g_texdetail = onpage(m.addelementex(ekSelector, 265, 97, "Texturgenauigkeit", 170, 20, 0, 0.9f), 1);
  m.addstring(o.i_g_texdetail, "Niedriges Detail", 0);
  m.addstring(o.i_g_texdetail, "Standard", 0);
  m.addstring(o.i_g_texdetail, "Hohes Detail", 0);
  // The sixth entry is not a detail level of its own: applyoptions turns it into level 5 with the
  // higher effects setting.
  o.i_g_detail3d = onpage(m.addelementex(ekSelector, 265, 173, "3D - Detailstufe", 170, 20, 0, 0.9f), 1);
  for (const char* t : {"Sehr niedrig", "Niedrig", "Standard", "Hoch", "Sehr hoch", "Extrem hoch"})
    m.addstring(o.i_g_detail3d, t, 0);

  o.i_g_shadows = onpage(m.addelement(ekCheckbox, 30, 260, "Schatteneffekt"), 1);
  o.i_g_reflection = onpage(m.addelement(ekCheckbox, 30, 295, "Spiegelung"), 1);
  o.i_g_softshadows = onpage(m.addelement(ekCheckbox, 30, 330, "Weiche Schatten"), 1);

  // Kept for the option files; nothing shows them.
  o.i_g_effects = m.addelementex(ekSelector, 265, 260, "Effekte (nur 32 Bit)", 170, 20, 0, 0.9f);
  for (const char* t : {"Keine", "Reflektion", "Schatten", "Alle"}) m.addstring(o.i_g_effects, t, 0);
  o.i_g_effectdetail = m.addelementex(ekSelector, 265, 340, "Effekte Detail", 170, 20, 0, 0.9f);
  for (const char* t : {"Niedrig", "Standard", "Hoch"}) m.addstring(o.i_g_effectdetail, t, 0);
  // The children are hidden separately, as hiding the selector is a call for that one element.
  for (int32_t e : {o.i_g_effects, o.i_g_effectdetail}) {
    m.setvisible(g, e, 0);
    m.showchildren(g, e, 0);
  }

  onpage(m.addelementex(ekGroup, 20, 50, "Lautstärke", 460, 215, 0, 1.0f), 2);
  o.i_g_speech = onpage(m.addelementex(ekSelector, 40, 75, "Sprachausgabe", 380, 20, 0, 0.9f), 2);
  o.i_g_sfx = onpage(m.addelementex(ekSelector, 40, 140, "Soundeffekte", 380, 20, 0, 0.9f), 2);
  o.i_g_music = onpage(m.addelementex(ekSelector, 40, 205, "Musik", 380, 20, 0, 0.9f), 2);
  for (int32_t e : {o.i_g_speech, o.i_g_sfx, o.i_g_music}) fill(m, e, levels);
  onpage(m.addelementex(ekGroup, 20, 280, "Musik", 460, 90, 0, 1.0f), 2);
  o.i_g_musictitle = onpage(m.addelementex(ekSelector, 40, 305, "Musiktitel", 380, 20, 0, 0.9f), 2);
  for (const char* t : {"Gemischt", "Musiktitel 1", "Musiktitel 2", "Musiktitel 3", "Musiktitel 4", "Musiktitel 5"})
    m.addstring(o.i_g_musictitle, t, 0);

  // applyoptions enables this button only while a choice differs from what is applied.
  o.i_g_apply = m.addelementex(ekButton, 20, 450, "Änderungen übernehmen", 240, 36, 0, 0.9f);
  // The names of the selectors, whose own captions show their entries (after every element the
  // option files store, so older files keep their order).
  const std::pair<int32_t, int16_t> named[] = {
      {o.i_g_texdetail, 1}, {o.i_g_detail3d, 1}, {o.i_g_speech, 2}, {o.i_g_sfx, 2}, {o.i_g_music, 2}};
  for (const auto& [e, page] : named) {
    const TTSRElement sel = m.element(g, e); // a copy: adding elements may move them
    const bool slider = page == 2;            // the volume sliders keep their names beside the bars
    // A volume name sits on its slider's line, any other name above its field: the slider at 40,
    // 75 gets its label at 50, 76, and the texture detail selector at 265, 97 gets one at 270, 76.
    onpage(m.addelementex(ekLabel, sel.x + (slider ? 10 : 5), sel.y + (slider ? 1 : -21), std::string(sel.caption), -1,
                          -1, 0, 0.8f),
           page);
  }
  // Page 1 is chosen last, when the name labels are on their pages too.
  m.setpage(g, o.i_g_tabs, 1);
}

// Packs the display choices into one number, so that a single comparison with applieddisplay tells
// whether any of them changed.
int32_t displaykeyof(const TTSROptions& o) {
  // Each choice has a digit place of its own, so no two display choices share a key (a window of
  // one row and full screen with another once did).
  constexpr int32_t texdetails = 4, rows = 32, modes = 4096;
  // Distinct keys need texdetail in 0 to 3, windowres in 0 to 31 and fullscreenmode in -1 to 4094;
  // the + 1 makes room for -1. Detail 2, window row 9 and mode 0 give 2 + 4 * (9 + 32 * 1) = 166.
  const int32_t key = o.texdetail + texdetails * (o.windowres + rows * (o.fullscreenmode + 1));
  // Full screen adds 4 * 32 * 4096 = 524288, above anything the other choices reach: 166 becomes
  // 524454. The largest key still fits easily in 32 bits.
  return o.fullscreen ? key + texdetails * rows * modes : key;
}

// Gives the 3-D detail selector and the three volume sliders the picture as their strip.
// loadframeworktextures calls it once the picture has its id. Without a graphics dialog or a
// picture (id 0, as when there is no context) nothing changes.
void setsliderlook(TTSRDialogs& m, int32_t picture) {
  const TTSROptions& o = m.options();
  if (o.di_tsrgrafik <= 0 || picture <= 0) return;
  // One step of the picture is about seven times as wide as high: the 3-D detail's strip fills
  // its field, the wide volume sliders take a strip of the same shape a little taller.
  struct TLook {
    int32_t e, thumb;
    float effect;
  };
  const TLook looks[] = {{o.i_g_detail3d, 22, 0.74f}, {o.i_g_speech, 26, 0.42f}, {o.i_g_sfx, 26, 0.42f},
                         {o.i_g_music, 26, 0.42f}};
  // The element stores the id negated in 16 bits, so it is held to 1 to 32767 first; the negative
  // then fits as well.
  const auto id = static_cast<int16_t>(platform::checkrange(picture, 1, INT16_MAX, "setsliderlook"));
  for (const TLook& look : looks) {
    TTSRElement& el = m.element(o.di_tsrgrafik, look.e);
    el.image = static_cast<int16_t>(-id);
    el.thumb = look.thumb;
    el.effect = look.effect;
  }
}

// Sets the choices of a first start. It changes only the dialogs; the values in the options follow
// when applyoptions reads them.
void settsrdefaults(TTSRDialogs& m) {
  const TTSROptions& o = m.options();
  const int32_t d = o.di_tsropt, g = o.di_tsrgrafik;
  // Selecting a row does not by itself set the text here, so the entry is copied into the caption
  // too, cut to the length a caption holds.
  auto row = [&](int32_t dialog, int32_t e, int16_t r) {
    m.settopindex(dialog, e, r);
    m.settext(dialog, e, 0, m.getstring(dialog, e, r).substr(0, CAPTIONLEN));
  };
  row(d, o.i_o_windowstyle, 1);
  row(d, o.i_o_highlight, 1);
  // In the order of glselector: culling, depth test, blending and stencil enabled, the 16 bit test
  // disabled, colour material on GL_DIFFUSE (row 4) and material disabled (row 1).
  static const int16_t glrows[7] = {1, 1, 1, 1, 2, 4, 1};
  for (int i = 0; i < 7; ++i) row(d, o.glselector[i], glrows[i]);

  m.setchecked(g, o.i_g_window, 1);
  m.setchecked(g, o.i_g_fullscreen, 0);
  m.enablechildren(g, o.i_g_window, 1);
  m.enablechildren(g, o.i_g_fullscreen, 0);
  row(g, o.i_g_lbwindow, 9); // 1024 x 768
  // The mode list can be empty, and then there is no row 1 to select.
  if (m.element(g, o.i_g_lbfull).stringcount > 0) row(g, o.i_g_lbfull, 1);
  row(g, o.i_g_texdetail, 2);
  row(g, o.i_g_detail3d, 4);
  row(g, o.i_g_effects, 4);
  row(g, o.i_g_effectdetail, 2);
  m.setchecked(g, o.i_g_shadows, 1);
  m.setchecked(g, o.i_g_reflection, 1);
  m.setchecked(g, o.i_g_softshadows, 0);
  // Row 6 is 100% for speech and effects; row 4 below starts the music at 60%.
  row(g, o.i_g_speech, 6);
  row(g, o.i_g_sfx, 6);
  row(g, o.i_g_music, 4);
  row(g, o.i_g_musictitle, 1);
}

// ---- the form's options ----

void TTSRApplication::applyoptions(bool remember) {
  // Reads the dialogs into the options, works out the keys, sets the apply button and finally
  // picks the effects. With `remember` the values just read also become the applied ones, against
  // which later calls compare.
  TTSROptions& o = appopt;
  const int32_t d = o.di_tsropt, g = o.di_tsrgrafik;
  if (d <= 0 || g <= 0) return;
  // A selector's row outside its entries comes only from a damaged option file: it becomes the
  // nearest entry, shown and saved so, before anything indexes a table with it.
  auto top = [&](int32_t dialog, int32_t e) {
    const TTSRElement& el = element(dialog, e);
    // With six entries, row 12 becomes 6 and row -3 becomes 1. Row 0 passes as it is, and so does
    // any row of a list without entries, so callers still check before they index.
    if (el.kind == ekSelector && el.stringcount > 0 && (el.TopIndex < 0 || el.TopIndex > el.stringcount)) {
      const int32_t row = std::clamp<int32_t>(el.TopIndex, 1, el.stringcount);
      settopindex(dialog, e, static_cast<int16_t>(row));
      settext(dialog, e, 0, getstring(dialog, e, row).substr(0, CAPTIONLEN));
    }
    return static_cast<int32_t>(element(dialog, e).TopIndex);
  };
  bool toprow = false;
  bool failed = false;
  try {
    for (int i = 0; i < 3; ++i) o.rotspeed[i] = platform::strtoint(gettextor0(d, o.i_o_rotspeed[i], true));
    o.fontname = gettext(d, o.i_o_font);
    // An unreadable colour (a damaged option file) takes its default, in the field too, so the
    // bad text is not saved again; the other fields keep their values.
    const auto colour = [&](int32_t e, const char* fallback) {
      // Caught for each field on its own, so one bad colour does not send the whole block to the
      // fallback values below.
      try {
        return parsecolour(gettext(d, e));
      } catch (const platform::Exception& bad) {
        // Element e - 1 is the label that rowedit put before the field, so the log names the field
        // in words.
        host.reportexception(bad, "TTSRApplication.applyoptions: " + gettext(d, e - 1));
        settext(d, e, 0, fallback);
        return parsecolour(fallback);
      }
    };
    o.colfont = colour(o.i_o_colfont, WHITE);
    o.colfocus = colour(o.i_o_colfocus, WHITE);
    o.coldisabled = colour(o.i_o_coldisabled, WHITE);
    o.colborder1 = colour(o.i_o_border1, BORDERLIGHT);
    o.colborder2 = colour(o.i_o_border2, BORDERDARK);
    o.colborder3 = colour(o.i_o_border3, BORDERLIGHT);
    o.colborder4 = colour(o.i_o_border4, BORDERDARK);
    o.colelement = colour(o.i_o_element, BORDERDARK);
    o.windowstyle = top(d, o.i_o_windowstyle);
    o.highlight = top(d, o.i_o_highlight);
    o.letterspacing = 1.1f;
    int32_t* const glvalues[7] = {&o.glcullface, &o.gldepthtest, &o.glblend, &o.glstenciltest,
                                  &o.gl16bit,    &o.glcolmaterial, &o.glmaterial};
    // A row below 1 means nothing is selected, and the value from before stays.
    for (int i = 0; i < 7; ++i)
      if (top(d, o.glselector[i]) >= 1) *glvalues[i] = top(d, o.glselector[i]);

    o.shadows = getchecked(g, o.i_g_shadows);
    o.reflection = getchecked(g, o.i_g_reflection);
    // Without a stencil buffer the box is cleared before it is read, so softshadows comes out 0.
    // With shadows merely switched off the box is only disabled: its mark stays, and softshadows
    // can be 1 while shadows is 0.
    if (o.nostencil) setchecked(g, o.i_g_softshadows, 0);
    setenabled(g, o.i_g_softshadows, o.shadows && !o.nostencil);
    o.softshadows = getchecked(g, o.i_g_softshadows);
  } catch (const platform::Exception&) {
    // The exception may have come at any field, so some values are new and some old. The speeds,
    // font, colours and shadow switches are therefore replaced together; the display and sound
    // choices below are still read from the dialogs.
    failed = true;
    o.rotspeed[0] = 550;
    o.rotspeed[1] = 250;
    o.rotspeed[2] = 50;
    o.fontname = "Arial";
    o.colfont = o.colfocus = o.coldisabled = parsecolour(WHITE);
    o.colborder1 = o.colborder3 = parsecolour(BORDERLIGHT);
    o.colborder2 = o.colborder4 = o.colelement = parsecolour(BORDERDARK);
    o.datafolder = "data/tessera";
    o.letterspacing = 1.0f;
    o.shadows = o.softshadows = o.reflection = 0;
  }

  o.fullscreen = getchecked(g, o.i_g_fullscreen);
  o.windowres = top(g, o.i_g_lbwindow);
  // Turns the row into an index into the mode list, which counts from 0: row 3 is mode 2. Row 0
  // stays 0 instead of becoming -1, so no selection and the first row both give mode 0.
  o.fullscreenmode = top(g, o.i_g_lbfull) > 0 ? top(g, o.i_g_lbfull) - 1 : top(g, o.i_g_lbfull);
  o.texdetail = 2;
  o.detail3d = top(g, o.i_g_detail3d);
  // Row 6 counts as detail 5, and toprow remembers that it was chosen, which raises the effects
  // level further down.
  if (!failed && o.detail3d > 5) {
    o.detail3d = 5;
    toprow = true;
  }
  o.texfilter = 3;
  // Reverses the row, so 1 is the loudest level: row 6 (100%) gives 1 and row 1 (off) gives 6.
  o.speechlevel = 7 - top(g, o.i_g_speech);
  o.effectlevel = 7 - top(g, o.i_g_sfx);
  o.musiclevel = 7 - top(g, o.i_g_music);
  o.musictitle = top(g, o.i_g_musictitle);
  o.displaykey = displaykeyof(o);
  // The key is 2 in a window and 102 in full screen. Compared with appliedmode, it tells
  // optionsaction whether the kind of display changed or just its size.
  o.modekey = o.texdetail;
  if (o.fullscreen) o.modekey += 100;
  // One decimal place for each volume, enough because a level stays below 10. The default rows
  // give music 3, speech 1 and effects 1, so 3 + 10 + 100 = 113.
  const int32_t applied = o.appliedmusic + 10 * o.appliedspeech + 100 * o.appliedeffects;
  const int32_t now = o.musiclevel + 10 * o.speechlevel + 100 * o.effectlevel;
  bool changed = o.displaykey != o.applieddisplay || o.musictitle != o.appliedtitle || applied != now;
  // A window whose width is not that of its selected row also counts as a change, even with the
  // same row as before. The range test comes first because windowres is about to index the table.
  if (!o.fullscreen && o.windowres >= 1 && o.windowres <= RESOLUTIONCOUNT &&
      windowresolutions[o.windowres].width != o.windowwidth)
    changed = true;
  setenabled(g, o.i_g_apply, changed);
  // Only after the comparison: remembered earlier, the new keys and volumes would be compared with
  // themselves.
  if (remember) {
    o.applieddisplay = o.displaykey;
    o.appliedtitle = o.musictitle;
    o.appliedspeech = o.speechlevel;
    o.appliedeffects = o.effectlevel;
    o.appliedmusic = o.musiclevel;
  }
  // After a failed read the effects follow the row of the hidden effect detail selector, and the
  // driver and colour depth are not consulted.
  if (failed) {
    const int32_t row = top(g, o.i_g_effectdetail);
    o.effectslow = row <= 1;
    o.effectsmedium = row <= 2;
    return;
  }
  // The top detail row gives level 3 and any other row 2. So effectslow is false on this path, and
  // effectsmedium is false just for the top row.
  const int32_t level = toprow ? 3 : 2;
  o.effectslow = level <= 1;
  o.effectsmedium = level <= 2;
  if (appstate == asResizing && hascontext()) probegl(0);
  o.texdetail = 2;
  const int32_t m = o.fullscreenmode;
  // The depth comes from the chosen mode only in full screen and when the index lies inside the
  // list; otherwise the desktop's depth decides.
  seteffectsbydepth(isfullscreen && m >= 0 && m < fullscr.resolutionscount ? fullscr.modes[static_cast<size_t>(m)].bits
                                                                          : desktopdepth);
}

void TTSRApplication::loadgeometry() {
  // The files come first, because the size and position are read from the labels they fill.
  loadoptionfiles();
  TTSROptions& o = appopt;
  const int32_t d = o.di_tsropt;
  if (d > 0) {
    // An unreadable size keeps the present one, while an unreadable or negative position becomes
    // 0.
    o.windowwidth = platform::strtointdef(gettext(d, o.i_o_width), o.windowwidth);
    o.windowheight = platform::strtointdef(gettext(d, o.i_o_height), o.windowheight);
    o.windowleft = std::max(0, platform::strtointdef(gettext(d, o.i_o_left), 0));
    o.windowtop = std::max(0, platform::strtointdef(gettext(d, o.i_o_top), 0));
  }
  // Set before the position is checked, as the checks use the size the window really has.
  setsize(o.windowwidth, o.windowheight);
  const int32_t sw = platform::screenwidth(), sh = platform::screenheight();
  // Moves the window left until it fits: at 1200 with a width of 1024 on a 1920 screen it goes to
  // 896. A window wider than the screen starts at 0, and the same holds for the height.
  if (o.windowleft + width() > sw) o.windowleft = std::max(0, sw - width());
  if (o.windowtop + height() > sh) o.windowtop = std::max(0, sh - height());
  setposition(o.windowleft, o.windowtop);
  // A window at least as high as the screen has been moved to the top by now and gets exactly the
  // screen's height.
  if (height() >= sh) setsize(width(), sh);
  // Last, because it compares the chosen row with the window width set above; what was loaded then
  // counts as applied.
  applyoptions(true);
}

// Opens the graphics dialog on one of its pages and names it accordingly; before the dialogs are
// built it does nothing.
void TTSRApplication::showoptionpage(int16_t page) {
  const TTSROptions& o = appopt;
  const int32_t g = o.di_tsrgrafik;
  if (g <= 0) return;
  setpage(g, o.i_g_tabs, page);
  settext(g, 1, 0, page == 1 ? "Grafik" : "Sound");
  opendialog(g);
  // The mode choices belong to page 1 only. They are set after opendialog, so this visibility is
  // the one that stands, and the children of both selectors get the same state in separate calls.
  const uint8_t on = page == 1;
  for (int32_t e : {o.i_g_fullscreen, o.i_g_window, o.i_g_lbwindow, o.i_g_lbfull}) setvisible(g, e, on);
  showchildren(g, o.i_g_lbwindow, on);
  showchildren(g, o.i_g_lbfull, on);
}

void TTSRApplication::showgrafikpage() { showoptionpage(1); }
void TTSRApplication::showsoundpage() { showoptionpage(2); }

void TTSRApplication::markturnstart() { turnstarttick = platform::gettickcount(); }

// Returns true when the click was one of these dialogs' buttons and has been dealt with, false
// when the caller may still use it.
bool TTSRApplication::optionsaction(int32_t d, int32_t e) {
  TTSROptions& o = appopt;
  // A dialog that is not built is marked by a number of 0 or less, so such a number must not reach
  // the comparisons below.
  if (d <= 0) return false;
  if (d == o.di_tsropt) {
    if (e == o.i_o_tabfont) setpage(d, o.i_o_tabs, 1);
    else if (e == o.i_o_tabborder) setpage(d, o.i_o_tabs, 2);
    else if (e == o.i_o_back) closedialog(d);
    else if (e == o.i_o_glinfo) glinfo();
    else if (e == o.i_o_grafik) opendialog(o.di_tsrgrafik);
    else if (e == o.i_o_refresh) {
      // Saved before anything else, since loadgeometry further down reads the option files again
      // and would bring back the old choices.
      saveoptionfiles();
      if (o.displaykey != o.applieddisplay) {
        if (hascontext()) {
          // A new context has none of the old textures, so they are made again, after the probe
          // has looked at what the new context offers.
          createglcontext(width(), height());
          probegl(0);
          loadframeworktextures(o.datafolder);
        }
        loadgeometry();
      }
    } else {
      return false;
    }
    return true;
  }
  if (d != o.di_tsrgrafik) return false;
  if (e == 2) {
    closedialog(d);
    raiseevent(EV_OPTIONSCLOSED, EV_OPTIONSCLOSED);
    // Closing restores the window mode only where the display is a window and its kind is
    // unchanged; a pending switch is left to the apply button.
    if (!isfullscreen && o.appliedmode == o.modekey) applywindowmode();
    return true;
  }
  if (e != o.i_g_apply) return false;
  graphicsorigin = 2;
  // Taken before the next line makes both keys equal; afterwards the difference could no longer be
  // seen.
  const bool changed = o.displaykey != o.applieddisplay;
  o.applieddisplay = o.displaykey;
  // The display is as it was, so just the volumes, the title and the other options are taken over,
  // and no context or window is touched.
  if (!changed) {
    applyoptions(true);
    raiseevent(EV_OPTIONSCLOSED, EV_OPTIONSCLOSED);
  } else if (o.fullscreen) {
    applyoptions(true);
    // The music is held for the whole mode switch and goes on before the options are saved.
    host.pausemusic();
    setdisplaymode(-1, 1);
    host.resumemusic();
    saveoptionfiles();
    raiseevent(EV_DISPLAYCHANGED, EV_DISPLAYCHANGED);
  } else {
    applyoptions(false);
    // The mode the display had before: only a new size keeps it (leaving full screen makes the
    // textures anew in the window's new context).
    const bool samemode = o.appliedmode == o.modekey;
    // Comes after samemode is taken, so that the comparison is with the mode before the switch.
    // Going from full screen (102) to a window (2) raises EV_DISPLAYCHANGED, a mere change of
    // window size EV_OPTIONSCLOSED.
    applywindowmode();
    if (samemode)
      raiseevent(EV_OPTIONSCLOSED, EV_OPTIONSCLOSED);
    else
      raiseevent(EV_DISPLAYCHANGED, EV_DISPLAYCHANGED);
  }
  return true;
}

} // namespace framework
