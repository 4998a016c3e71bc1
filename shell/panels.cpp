/*
 * Builds the panels laid over the table, one dialog per function, and loads the pictures that they
 * and the table use. newdialog starts a dialog and the add calls after it fill it, numbering the
 * elements in the order they are made, so the order of these calls is part of each panel's layout.
 * makeipanel holds the most state: it loads the textures first, because its buttons take over
 * texture ids, then records the elements for contracts, hand slots and seats in shared globals and
 * gives the table its hooks for the hand slots.
 */
#include "shell/panels.h"

#include <algorithm>
#include <array>
#include <utility>

#include "cardtable/plates.h"
#include "cardtable/tablerules.h"
#include "controller/prompts.h"
#include "framework/tessera.h"
#include "games/casino/pokerchips.h"
#include "platform/files.h"
#include "shell/dialogbuild.h"
#include "shell/dialogids.h"
#include "shell/entry.h"
#include "shell/globals.h"
#include "shell/platefill.h"

namespace shell {

using namespace framework;

namespace {

// The 11 groups match the indices 0 to 10 of the plate arrays in platefill.cpp, and the 6 row
// markers match its SEATMARKERS. Change them together, or assignplateelements will number elements
// that belong to something else.
constexpr int32_t IPANELGROUPS = 11, IPANELMARKERS = 55, IPANELROWMARKERS = 6;
constexpr int32_t FIRSTIPANELMARKER = 52;
constexpr int32_t PANELTEXTWIDTH = 360; // the text at the top left: a line a side of two names and a total

std::string bilder(const std::string& file) { return installdir() + "/data/bilder/" + file; }

// A style-9 image button of "#ipanel": its value (level) is the first metric / 100.
int32_t levelbutton(TTSRApplication& form, int32_t y, int32_t level, int32_t picture) {
  const int32_t e = form.addbutton(IMAGEBUTTON, 56, y, 20, 60, LEVELSTYLE, " ", "", level, 40, 20, 5, MENUTEXTSCALE);
  // A picture of 0 leaves the button without an image.
  if (picture > 0) form.setimage(form.createin, e, static_cast<int16_t>(picture));
  return e;
}

// Fills the global texture ids. It has to run before the level buttons are made, because
// levelbutton takes the id by value and skips an id that is still 0.
void loadpanelpictures(TTSRApplication& form) {
  form.loadtexture(tex_aussetz, bilder("aussetz.jpg"));
  form.loadtexture(tex_dran, bilder("dran.jpg"));
  form.loadtexture(tex_ziehen, bilder("ziehen.jpg"));
  form.loadtexture(tex_klopfen, bilder("klopfen.jpg"));
  form.loadtexture(tex_schieben, bilder("schieben.jpg"));
  for (int n = 1; n <= 3; ++n)
    form.loadtexture(tex_notrump[static_cast<size_t>(n)], bilder("f_j" + std::to_string(n) + ".jpg"));
  for (int n = 1; n <= 2; ++n) form.loadtexture(tex_r[static_cast<size_t>(n)], bilder("r" + std::to_string(n) + ".jpg"));
  // The number follows the "f1" of the name, so the files are f110.jpg, f111.jpg and f112.jpg. The
  // index is the contract number, which contracttexture in connectplates relies on.
  for (int n = 10; n <= 12; ++n)
    form.loadtexture(tex_f1[static_cast<size_t>(n)], bilder("f1" + std::to_string(n) + ".jpg"));
  for (int n = 0; n <= 5; ++n)
    form.loadtexture(tex_fu[static_cast<size_t>(n)], bilder("f_u" + std::to_string(n) + ".jpg"));
  cardtable::TIconPictures& icons = cardtable::iconpictures;
  for (const auto& [id, file] : {std::pair<int32_t*, const char*>{&icons.mark, "f_x.jpg"}, {&icons.tout, "f_tout.jpg"},
                                 {&icons.fox, "f_fox.jpg"}, {&icons.karl, "f_karl.jpg"},
                                 {&icons.karlcaught, "f_karlx.jpg"}, {&icons.doppelkopf, "f_dk.jpg"},
                                 {&icons.dulle, "f_dullefang.jpg"}, {&icons.sau, "f_sau.jpg"},
                                 {&icons.hochzeit, "f_hochzeit.jpg"}})
    form.loadtexture(*id, bilder(file));
  // The file numbers run from 9 while the index runs from 0: party[0] is f_p9.jpg and party[2] is
  // f_p11.jpg.
  for (int n = 0; n < 3; ++n) form.loadtexture(icons.party[size_t(n)], bilder("f_p" + std::to_string(9 + n) + ".jpg"));
  for (int k = 1; k <= 4; ++k) form.loadtexture(icons.suitsolo[size_t(k)], bilder("f_s" + std::to_string(k) + ".jpg"));
  // The first index is the file's last number: solo[2][5] is loaded from f_s5_2.jpg. Entries below
  // 1 and 5 are not filled here.
  for (int d = 1; d <= 3; ++d)
    for (int k = 5; k <= 8; ++k)
      form.loadtexture(icons.solo[size_t(d)][size_t(k)], bilder("f_s" + std::to_string(k) + "_" + std::to_string(d) + ".jpg"));
  form.loadtexture(tex_logo1, bilder("logo1.jpg"));
  form.loadtexture(tex_logo2, bilder("logo2.jpg"));
  form.loadtexture(tex_logo3, bilder("logo3.bmp"));
  form.loadtexture(tex_hltische, bilder("hl_tische.bmp"));
  form.loadtexture(tex_hlraeume, bilder("hl_raeume.bmp"));
  form.loadtexture(tex_hlkarten, bilder("hl_karten.bmp"));
  // The chip pictures lie in a folder named after the texture set, so set 2 reads "2/chips2.jpg".
  const std::string set = std::to_string(form.appopt.textureset) + "/";
  form.loadtexture(tex_chips2, bilder(set + "chips2.jpg"));
  form.loadtexture(tex_chipk2, bilder(set + "chipk2.jpg"));
  // Comes after tex_chips2 and tex_chipk2 are loaded, because pk_loadchips2 copies those two ids
  // along with its own five.
  pk_loadchips2(form);
}

int32_t marker(TTSRApplication& form, int32_t x, int32_t y) { return addtextbutton(form, x, y, 10, 10, "_"); }

} // namespace

// Both stay 0 until makeipanel has made the elements.
int32_t i_ipanelseparator = 0, i_ipaneltext = 0;

// loadtexture keeps an id whose file is unchanged, so each set loads once per run.
void pk_loadchips2(TTSRApplication& form) {
  const std::string set = std::to_string(form.appopt.textureset) + "/";
  form.loadtexture(tex_echips, bilder(set + "_echips.jpg"));
  form.loadtexture(tex_echipk, bilder(set + "_echipk.jpg"));
  form.loadtexture(tex_chips, bilder(set + "chips.jpg"));
  form.loadtexture(tex_chips_, bilder(set + "chips_.jpg"));
  form.loadtexture(tex_chipk, bilder(set + "chipk.jpg"));
  // The ids are copied by position, so their order must follow the fields of chiptextures. The
  // copy has to be renewed after a load, which is why it stands at the end here.
  games::chiptextures = {tex_chips, tex_chips_, tex_chipk, tex_echips, tex_echipk, tex_chips2, tex_chipk2};
}

void makefpspanel(TTSRApplication& form) {
  di_fpspanel = form.newdialog(200, 20, 0, 0, 0, "#fpspanel", 0, 10, "", 1.0f);
  addlabel(form, 6, 6, "", -1, -1, 2.5f);
}

void makeipanel(TTSRApplication& form) {
  const int32_t d = di_ipanel = form.newdialog(0, 0, 0, 600, 0, "#ipanel", 0, 0, "", 2.0f);
  loadpanelpictures(form);
  // Pairs of y and level: the higher a button stands, the lower its level, from 100 at y 470 down
  // to 10 at y 50.
  const int32_t marks[8][2] = {{470, 100}, {410, 80}, {350, 60}, {290, 40}, {230, 30}, {170, 20}, {110, 10}, {50, 10}};
  for (const auto& m : marks) levelbutton(form, m[0], m[1], 0);
  // Both buttons share one place and differ only in their picture.
  for (int n = 1; n <= 2; ++n) levelbutton(form, 536, 100, tex_r[static_cast<size_t>(n)]);
  // Index i stands for contract i + 1. Contracts 1 to 5 fill the indices 0 to 4 and contracts 10
  // to 12 the indices 9 to 11; the others must be 0, since panelcontract in connectplates skips an
  // entry of 0.
  ipanelcontracts.fill(0);
  // These five are made without a picture, unlike the three that follow.
  for (size_t i = 0; i < 5; ++i) ipanelcontracts[i] = levelbutton(form, 470, 100, 0);
  for (int n = 10; n <= 12; ++n)
    ipanelcontracts[static_cast<size_t>(n) - 1] = levelbutton(form, 470, 100, tex_f1[static_cast<size_t>(n)]);
  int32_t firstgroup = 0;
  for (int g = 0; g < IPANELGROUPS; ++g) {
    // Each group is text, chat, picture, in this order and with nothing made in between:
    // assignplateelements works out all numbers from the first one and a step of 3.
    for (uint8_t kind : {ekTextBlock, ekTextBlock, ekLabel}) {
      const int32_t e = form.addelement(kind, 20, 20, "");
      form.setvisiblenow(d, e, 0);
      if (firstgroup == 0) firstgroup = e;
    }
  }
  // Slot 0 becomes element 52 and slot 54 element 106. The numbers are kept in handslotelems,
  // where an entry of 0 means the slot has no button.
  for (int i = 0; i < IPANELMARKERS; ++i) handslotelems[i] = marker(form, 20 + 20 * i, 20);
  // A card landing in the human's hand shows its slot's focus button at once, fully opaque.
  cardtable::tablehost.handslotbutton = [&form](int32_t slot, bool enabled) {
    if (slot < 0 || slot >= IPANELMARKERS || handslotelems[slot] == 0) return;
    form.setvisiblenow(di_ipanel, handslotelems[slot], 1);
    form.setenabled(di_ipanel, handslotelems[slot], enabled ? 1 : 0);
  };
  // Unlike handslotbutton this enables the button even when it hides it, and it calls setvisible
  // only when the wanted state differs from the present one, so repeated calls ask for nothing
  // new.
  cardtable::tablehost.showhandslot = [&form](int32_t slot, bool shown) {
    if (slot < 0 || slot >= IPANELMARKERS || handslotelems[slot] == 0) return;
    form.setenabled(di_ipanel, handslotelems[slot], 1);
    if ((form.element(di_ipanel, handslotelems[slot]).visible != 0) != shown) form.setvisible(di_ipanel, handslotelems[slot], shown);
  };
  i_stockfocusbutton = marker(form, 3, 20);
  int32_t firstseatmarker = 0;
  for (int i = 0; i < IPANELROWMARKERS; ++i) {
    // The six seat markers must be made in one run, as only the first number is passed on and the
    // rest are counted up from it.
    const int32_t e = marker(form, 40 + 20 * i, 50);
    form.setvisiblenow(d, e, 0);
    if (i == 0) firstseatmarker = e;
  }
  // Needs the groups and the seat markers to exist already, because it also moves them off the
  // window at once.
  assignplateelements(form, firstgroup, firstseatmarker);
  // The separator line is one line: as wide as the table, so it never breaks.
  i_ipanelseparator = addlabel(form, -2, 250, std::string(61, '-'), 800);
  i_ipaneltext = addlabel(form, 0, 0, "", PANELTEXTWIDTH);
  addlabel(form, 5, 550, std::string(1, '\x13'), 10, 10);
  // The 19 is the first element after 8 level buttons, 2 with tex_r pictures and 8 contract
  // buttons, 18 in all. The groups take 19 to 51 and the hand markers start at 52. The check
  // compares constants only, so a button added before the groups must be counted in here by hand.
  static_assert(FIRSTIPANELMARKER == 19 + 3 * IPANELGROUPS, "the markers follow the text groups");
}

void makehelppanel(TTSRApplication& form) {
  const int32_t d = di_helppanel = form.newdialog(105, 20, 590, 120, 0, "#helppanel", 0, 0, "", 2.0f);
  // The number is also kept in form, beside the shell's own global, so that the framework can find
  // the panel without the shell's headers.
  form.di_helppanel = d;
  menu2style(form, d);
  addlabel(form, 10, 0, "text", 70, 100);
  form.addimage(IMAGEBUTTON, 545, -2, 39, 39, 1, "");
  // These tooltips belong to another dialog, the one numbered di_tsrfps. The third argument is the
  // tooltip's slot: 1 to 3 are used here, 5 and 6 in makesortiermenue and 7 to 12 in
  // makefarbsortiermenue, so no two of them collide.
  const int32_t w = form.appopt.di_tsrfps;
  form.settooltip(w, 2, 1, form.getfragment("f_label_mininimizebtn"));
  form.settooltip(w, 4, 2, form.getfragment("f_label_sizebtn"));
  form.settooltip(w, 3, 3, form.getfragment("f_label_movebtn"));
}

void makefarbsortiermenue(TTSRApplication& form) {
  // The dialog sits at 0, 0 without a size of its own, so the buttons' coordinates are those of
  // the whole table.
  const int32_t d = di_farbsortiermenue = form.newdialog(0, 0, 0, 0, 0, "#farbsortiermenü_skat", 1, 0, "", 1.0f);
  struct TSortButton {
    int32_t y;
    const char* caption;
    const char* key;
    int32_t slot;
  };
  static const TSortButton buttons[] = {
      {354, "1", "f_label_sortclubsbtn", 7},    {389, "2", "f_label_sortspadesbtn", 8},
      {424, "3", "f_label_sortheartsbtn", 9},   {459, "4", "f_label_sortdiamondsbtn", 10},
      {494, "G", "f_label_sortgrandbtn", 11},   {529, "N", "f_label_sortnullbtn", 12},
  };
  for (const TSortButton& b : buttons) {
    const int32_t e = form.addimage(IMAGEBUTTON, 772, b.y, 39, 39, 12, b.caption);
    form.settooltip(d, e, b.slot, form.getfragment(b.key));
  }
  // The menu starts out hidden; this comes last, once its buttons and tooltips are in place.
  form.hidedialog(d);
}

void makefarbpanel(TTSRApplication& form) {
  di_farbpanel = form.newdialog(310, 560, 0, 0, 1, "#farbpanel", 0, 10, "", 2.0f);
  int32_t x = 0;
  for (const char* suit : {"Kreuz", "Pik", "Herz", "Karo"}) {
    addtextbutton(form, x, 0, 60, 35, suit);
    // Buttons 60 wide at steps of 70 leave gaps of 10; the last one runs from 210 to 270.
    x += 70;
  }
}

namespace {

// The option buttons of "#ingamedialog" as built, by element: each row where the row formula puts a
// row of its size, inside a dialog as wide as the widest row. A prompt places its row anew.
struct TBuiltButton {
  int32_t x = 0, width = 0;
  const char* caption = "";
};
// Rows of one to seven buttons need 1 + 2 + ... + 7 = 28 elements, and the row of eight adds just
// one of its own, which makes 29. The 400 is the least width of the panel.
constexpr int32_t ROWBUTTONS = 29, PANELDESIGNWIDTH = 400;
// Row n - 1 holds the captions of a prompt with n options. The last row names only its first
// button, because its other seven are already captioned in the row before.
constexpr const char* ROWCAPTIONS[][controller::MAXOPTIONS] = {
    {"!Weiter"}, {"Ja", "Nein"}, {"1", "2", "3"}, {"Kreuz", "Pik", "Herz", "Karo"}, {"1", "2", "3", "4", "5"},
    {"1", "2", "3", "4", "5", "6"}, {"Kein Spiel", "Kreuz", "Pik", "Herz", "Karo", "Grand", "Null"}, {"?"}};

// Fills buttons, indexed by element number with entry 0 unused, and returns half the width the
// dialog needs. The places are measured from the middle, so a row reaching from -230 to 230 would
// give 230, and narrower rows still give at least 200.
int32_t builtrows(std::array<TBuiltButton, ROWBUTTONS + 1>& buttons) {
  int32_t half = PANELDESIGNWIDTH / 2;
  for (int32_t count = 1; count <= controller::MAXOPTIONS; ++count) {
    const auto row = controller::promptrow(count);
    const auto places = controller::layoutrow(controller::TButtonRow{}, count, 1.0);
    // Only the two ends of the row are looked at, which relies on layoutrow returning the places
    // from left to right.
    half = std::max({half, -places.front().designx, places.back().designx + places.back().width});
    for (size_t i = 0; i < row.size(); ++i) {
      // The row of eight shares its last seven buttons with the row of seven.
      if (count == controller::MAXOPTIONS && i > 0) continue;
      buttons[size_t(row[i].element)] = {places[i].designx, places[i].width, ROWCAPTIONS[count - 1][i]};
    }
  }
  return half;
}

} // namespace

void makeingamedialog(TTSRApplication& form) {
  std::array<TBuiltButton, ROWBUTTONS + 1> buttons{};
  const int32_t half = builtrows(buttons);
  // Centred on x 400 whatever the width: a half of 230 would put the dialog at 170 with a width of
  // 460.
  const int32_t d = di_ingamedialog =
      form.newdialog(400 - half, 560, 2 * half, 0, 1, "#ingamedialog", 0, 10, "menu2.jpg", 2.0f);
  for (int32_t e = 1; e <= ROWBUTTONS; ++e) {
    const TBuiltButton& b = buttons[size_t(e)];
    // Adding half turns a place measured from the middle into one measured from the dialog's left
    // edge. The loop goes by element number, so these must be the first elements made, or the
    // numbers from promptrow would no longer fit.
    addtextbutton(form, b.x + half, 0, b.width, 40, b.caption);
  }
  // The page buttons are made as 10 x 10 image buttons and then set to their size.
  for (const auto& [y, style] : {std::pair{10, 28}, {28, 29}, {10, 16}, {28, 17}}) {
    const int32_t e = form.addbutton(IMAGEBUTTON, 100, y, 10, 10, static_cast<uint8_t>(style), "", "", 45, 40, 20, 5,
                                     MENUTEXTSCALE);
    // At 18 high, the button at y 10 ends exactly where the one at y 28 begins. The four buttons
    // form two such pairs in the same place, with different styles.
    form.element(d, e).width = 18;
    form.element(d, e).height = 18;
  }
  // The info line stands over the cards of the hand: it sits in a frame of its own.
  const int32_t info = addlabel(form, half - 25, -35, "text");
  form.element(d, info).image = framework::FRAMEDCAPTION;
}

void maketextpanel(TTSRApplication& form) {
  di_textpanel = form.newdialog(200, 25, 400, 32, 0, "#textpanel", 0, 50, "", 2.0f);
  addlabel(form, 190, -3, "!Information", 150, 35);
}

void makebuttonpanel(TTSRApplication& form) {
  di_buttonpanel = form.newdialog(370, 560, 0, 0, 1, "#buttonpanel", 0, 10, "", 2.0f);
  addtextbutton(form, 0, 0, 150, 35, "!Weiter");
}

void makeinfopanel(TTSRApplication& form) {
  di_infopanel = form.newdialog(10, 10, 500, 200, 0, "#infopanel", 0, 10, "", 2.0f);
  int32_t y = 6;
  for (const char* t : {"", "Selcard: 0", "Getcard: 0", "aStatus: 0", "Info: 0"}) {
    addlabel(form, 6, y, t);
    y += 20;
  }
  struct TDebugButton {
    const char* caption;
    int32_t x, y, width;
  };
  // The table's order sets the element numbers: after the five labels these are 6 to 19. "+" and
  // "-" occur twice each, so a caption alone does not tell which button is meant.
  static const TDebugButton buttons[] = {
      {"Grafikoptionen", 240, 5, 140}, {"ResetHighscore", 240, 35, 140}, {"Konsistenz", 390, 5, 100},
      {"Cheat", 390, 35, 100},         {"X", 240, 65, 140},              {"Save", 390, 65, 100},
      {"+", 240, 92, 30},              {"-", 280, 92, 30},               {"+", 340, 92, 30},
      {"-", 380, 92, 30},              {"TimerStart", 240, 120, 100},    {"TimerStop", 350, 120, 100},
      {"Testfall1", 240, 150, 100},    {"Testfall2", 350, 150, 100},
  };
  for (const TDebugButton& b : buttons) addtextbutton(form, b.x, b.y, b.width, 24, b.caption);
  addlabel(form, 6, 286, "SBSTRING");
}

void makechatpanel(TTSRApplication& form) {
  di_chatpanel = form.newdialog(185, 230, 440, 85, 0, "#chatpanel", 0, 10, "", 2.0f);
  addlabel(form, 4, 8, "Chat-Nachricht:");
  // The edit field ends at 16 + 324 = 340, which leaves 12 before the send button.
  form.addelementex(ekEdit, 16, 43, "", 324, 0, 64, 1.0f);
  addtextbutton(form, 352, 41, 79, 32, "Senden");
  form.addimage(IMAGEBUTTON, 400, -1, 39, 39, 1, "");
}

void makepokerpanel(TTSRApplication& form) {
  di_pokerpanel = form.newdialog(15, 520, 140, 60, 0, "#pokerpanel", 0, 10, "", 2.0f);
  addlabel(form, 6, 6, "Pot: 0 €");
  addlabel(form, 6, 26, "Einsatz: 0 €");
}

void makesortiermenue(TTSRApplication& form) {
  const int32_t d = di_sortiermenue = form.newdialog(1, 0, 0, 0, 0, "#sortiermenü_romme", 1, 0, "", 1.0f);
  struct TSortButton {
    int32_t y;
    char glyph;
    const char* key;
    int32_t slot;
  };
  // Each glyph is a single byte above 0x7F, turned into a one-character string as it is, without
  // any conversion of encoding.
  for (const TSortButton& b : {TSortButton{476, '\x8a', "f_label_sortbysuitbtn", 5},
                               TSortButton{522, '\x89', "f_label_sortbyrankbtn", 6}}) {
    const int32_t e = form.addimage(IMAGEBUTTON, 766, b.y, 39, 39, 12, std::string(1, b.glyph));
    TTSRElement& el = form.element(d, e);
    // Made at 39 and then reduced to 36, with a larger text scale for the glyph.
    el.width = el.height = 36;
    el.textscale = 1.6f;
    form.settooltip(d, e, b.slot, form.getfragment(b.key));
  }
  form.hidedialog(d);
}

// The panel is made 106 high, not 100: the second row of buttons (80 + 22) would reach past its bottom.
constexpr int32_t CLUSTERHEIGHT = 106;

void makeclusterpanel(TTSRApplication& form) {
  di_clusterpanel = form.newdialog(5, 500, 155, CLUSTERHEIGHT, 0, "#clusterpanel", 0, 10, "", 2.0f);
  addlabel(form, 0, 4, "-");
  addlabel(form, 0, 24, ".in:");
  addlabel(form, 50, 24, ".brain:");
  struct TDebugButton {
    const char* caption;
    int32_t x, y, width;
  };
  // Elements 4 to 9, after the three labels. The on and off buttons touch, 10 + 35 = 45, and the
  // third column ends at 147 of the panel's 155.
  static const TDebugButton buttons[] = {{"!on", 10, 52, 35},  {"!off", 45, 52, 35},  {"!reset", 100, 52, 47},
                                         {"!pon", 10, 80, 35}, {"!poff", 45, 80, 35}, {"!save", 100, 80, 47}};
  for (const TDebugButton& b : buttons) addtextbutton(form, b.x, b.y, b.width, 22, b.caption);
}

void makeletzterstich(TTSRApplication& form) {
  const int32_t d = di_letzterstich = form.newdialog(188, 70, 424, 410, 0, "Letzter Stich", 0, 0, "", 1.9f);
  // Kept in form as well, as makehelppanel does with its number.
  form.di_letzterstich = d;
  form.addimage(IMAGEBUTTON, 384, 34, 39, 39, 1, "");
}

} // namespace shell
