/*
 * Builds the display options, help, credits, highscore and tutorial dialogs. Each builder creates
 * its dialog, stores the number in a di_ global and adds the elements; filling and click handling
 * happen elsewhere through those numbers. Elements are numbered in creation order, with the title
 * as 1 in the styled dialogs, so the sequence of the calls matters as much as their coordinates.
 */
#include "shell/infodialogs.h"

#include "controller/central.h"
#include "controller/gameunit.h"
#include "framework/tessera.h"
#include "shell/credits.h"
#include "shell/dialogbuild.h"
#include "shell/dialogids.h"
#include "shell/entry.h"

namespace shell {

using namespace framework;

namespace {

// A selector of the display options with its entries; the first entry is its first value.
int32_t optionrow(TTSRApplication& form, int32_t x, int32_t y, int32_t w, int32_t h,
                  std::initializer_list<std::string> entries) {
  const int32_t e = form.addelementex(ekSelector, x, y, "HorList2", w, h, 0, 1.0f);
  addentries(form, e, entries);
  return e;
}

// The band of the chosen entry drawn above a selector: picture, height and width share.
void preview(TTSRApplication& form, int32_t d, int32_t e, int32_t picture, int32_t height, float widthshare) {
  // The entry's picture, height and width share go straight onto the element, so the selector must
  // already exist in dialog d.
  TTSRElement& el = form.element(d, e);
  el.image = static_cast<int16_t>(picture);
  el.thumb = height;
  el.effect = widthshare;
}

} // namespace

// Rows are created in numbering order, not from top to bottom. Inserting, dropping or moving a
// call changes the number of every element after it, so new rows belong at the end.
void makeanzeige(TTSRApplication& form) {
  const int32_t d = di_anzeige = makestyleddialog(form, "Anzeige");
  shellbutton(form, 242, 455, MENUW, MENUH, "Zurück");
  // Empty labels still take a number each: with the title as 1 and the button as 2, these two are
  // 3 and 4, and the table selector becomes 5.
  addlabel(form, 20, 100, "");
  addlabel(form, 20, 100, "");
  const int32_t tables = optionrow(form, 385, 273, 180, 20, {"Tisch 1", "Tisch 2", "Tisch 3", "Tisch 4", "Tisch 5"});
  preview(form, d, tables, tex_hltische, 90, 0.62f);
  form.addelementex(ekGroup, 30, 230, "Spezial", 345, 209, 0, 1.0f);
  addlabel(form, 20, 275, "");
  const int32_t backs =
      optionrow(form, 385, 140, 180, 20, {"Rückseite 1", "Rückseite 2", "Rückseite 3", "Rückseite 4", "Rückseite 5"});
  preview(form, d, backs, tex_hlkarten, 80, 0.36f);
  addlabel(form, 37, 180, "Kartenbild");
  optionrow(form, 161, 185, 160, 20, {"Französisch", "Englisch"});
  addlabel(form, 20, 315, "Ausblenden");
  optionrow(form, 120, 320, 150, 20, {"Nicht", "Dunkel", "Transparent", "Dunkel&Transp."});
  addlabel(form, 37, 294, "Kartengröße");
  optionrow(form, 150, 299, 171, 20, {"Mini", "Klein", "Groß"});
  addlabel(form, 37, 326, "Perspektive");
  optionrow(form, 150, 331, 171, 20, {"Von oben", "Seitlich"});
  form.addelementex(ekGroup, 30, 47, "Karten", 345, 169, 0, 1.0f);
  addlabel(form, 37, 77, "Geschwindigkeit");
  const int32_t speed = optionrow(form, 178, 82, 143, 25,
                                  {"Sehr langsam", "Langsam", "Normal", "Schnell", "Sehr schnell", "Blitzschnell"});
  // The picture number is passed negated here, unlike the other previews; the signed image field
  // keeps the sign.
  preview(form, d, speed, -form.tex_detail, 16, 0.65f);
  addlabel(form, 37, 111, "Anzeigedauer");
  optionrow(form, 161, 115, 160, 20, {"Minimal", "Sehr kurz", "Kurz", "Normal", "Lange", "Sehr lange"});
  addlabel(form, 0, 0, "");
  addlabel(form, 37, 145, "Austeilen");
  optionrow(form, 161, 150, 160, 20, {"Einzeln", "Alle auf einmal"});
  addlabel(form, 40, 270, "Richtung");
  optionrow(form, 130, 275, 150, 20, {"Uhrzeigersinn", "Gegen Uhrzeigersinn"});
  addlabel(form, 0, 0, "");
  addlabel(form, 37, 360, "Kommentare");
  optionrow(form, 150, 365, 171, 20, {"Keine", "Selten", "Normal", "Oft"});
  addlabel(form, 37, 395, "Sprache");
  optionrow(form, 150, 400, 171, 20, {"Ausgeschaltet", "Nur Kommentare", "Eingeschaltet"});
  form.addelement(ekCheckbox, 45, 265, "Hilfshinweise automatisch zeigen");
  const int32_t rooms = optionrow(form, 385, 405, 180, 20, {"Raum 1", "Raum 2", "Raum 3", "Raum 4", "Raum 5"});
  // The three selectors at x 385 leave room for their bands: 160 to 273 gives 113 units and 293 to
  // 405 gives 112, enough for a height of 90.
  preview(form, d, rooms, tex_hlraeume, 90, 0.62f);
}

// The creation order must match the element constants of the help view code. A list takes four
// numbers, itself and three parts: the contents list is 5 to 8, the edit 9, the results list 14 to
// 17, the tab containers 18 and 19, and the two text views start at 20 and 24.
void makehilfe(TTSRApplication& form) {
  const int32_t d = di_hilfe = makestyleddialog(form, "Hilfe");
  form.di_hilfe = d;
  TTSRDialog& dl = form.dialog(d);
  // Narrow enough to stay clear of the window's buttons at the top right.
  constexpr int32_t HILFEWIDTH = 710;
  dl.x = 25;
  dl.y = 2;
  dl.width = HILFEWIDTH;
  dl.height = 550;
  // Element 1 is the title, whose width does not follow the dialog's and is set along with it.
  form.element(d, 1).y = 5;
  form.element(d, 1).width = HILFEWIDTH;
  shellbutton(form, 305, 495, MENUW, MENUH, "Zurück");
  for (const auto& [x, caption] : {std::pair{199, "Hilfethemen"}, {529, "Suchen"}}) {
    const int32_t e = addlabel(form, x, 22, caption, -1, -1, 1.4f);
    form.element(d, e).style = 31;
  }
  form.addelementex(ekList, 75, 58, "Contentliste", 280, 160, 0, 1.0f);
  const int32_t edit = form.addelementex(ekEdit, 425, 98, "..", 210, 0, 28, 1.0f);
  const int32_t search = addtextbutton(form, 425, 143, 165, 35, "Suche starten");
  const int32_t again = addtextbutton(form, 550, 55, 120, 35, "Neue Suche");
  const int32_t term = addlabel(form, 412, 63, "Suchbegriff:");
  const int32_t results = addlabel(form, 412, 58, "Ergebnisse:");
  const int32_t list = form.addelementex(ekList, 425, 93, "Searchliste", 220, 125, 0, 1.0f);
  form.addelementex(ekTabs, 60, 52, "Inhalt/Suche", 330, 140, 0, 1.0f);
  const int32_t tabs = form.addelementex(ekTabs, 410, 52, "Inhalt/Suche", 280, 140, 0, 1.0f);
  struct TPaged {
    int32_t element;
    int16_t page;
  };
  // Page 1 holds the search form and page 2 the results. Both use the same area, so an element
  // without its page would lie over the other page's content. Only the first entry spells out
  // TPaged; the other braces take their type from it.
  for (const TPaged& p : {TPaged{list, 2}, {edit, 1}, {search, 1}, {again, 2}, {term, 1}, {results, 2}}) {
    form.element(d, p.element).page = p.page;
    form.addchild(tabs, p.element);
  }
  form.setpage(d, tabs, 1);
  // The lower view ends at 490 and the tall one at 480, both above the button at 495. They
  // overlap, so the help view code shows one and hides the other.
  form.addelementex(ekLongList, 62, 240, "highlight", 623, 250, 1, 1.0f);
  form.addelementex(ekLongList, 62, 50, "highlight", 623, 430, 1, 1.0f);
  // The content keeps its margins in the narrower dialog.
  constexpr int32_t INSET = 18;
  // Runs after the last element is created, so the lists' parts move as well; anything added later
  // would miss the shift. The title stays, as it spans the dialog. The text views go from x 62 to
  // 44 and end at 667, leaving 44 units on the left and 43 on the right of 710.
  for (int32_t e = 2; e <= form.dialog(d).count; ++e) form.element(d, e).x = static_cast<int16_t>(form.element(d, e).x - INSET);
}

void makecredits(TTSRApplication& form) {
  const int32_t d = di_credits = makestyleddialog(form, " ");
  form.dialog(d).x = 135;
  form.dialog(d).width = 540;
  form.element(d, 1).width = 540;
  shellbutton(form, 185, 445, MENUW, MENUH, "Zurück");
  // The crawl centres its lines 75 units right of its box's middle: the box lies at the dialog's left
  // edge, so that even the longest line ends inside the frame.
  const int32_t list = form.addelementex(ekScroller, 11, 0, "Credits", 350, 460, 0, 1.0f);
  // The box spans x 11 to 361 with its middle at 186, so the lines centre on 261, close to the
  // dialog's middle at 270.
  fillcredits(form, list, productnumber);
  struct TLogo {
    int32_t x, y, w, h, picture;
  };
  for (const TLogo& l : {TLogo{110, 393, 100, 45, tex_logo3}, {210, 385, 130, 62, tex_logo1}, {370, 390, 85, 52, tex_logo2}}) {
    const int32_t e = form.addimage(IMAGEBUTTON, l.x, l.y, l.w, l.h, LEVELSTYLE, " ");
    // Size and picture are written after creation, so these values hold whatever addimage derived
    // from its own arguments.
    TTSRElement& el = form.element(d, e);
    el.width = l.w;
    el.height = l.h;
    el.image = static_cast<int16_t>(l.picture);
  }
}

namespace {

constexpr int32_t TUTORIALWIDTH = 90; // characters of the tutorial panel's text

// Stores the element numbers that the highscore view fills and compares clicks with, so it must
// run before that view is used. The "Liste" texts are fillers: the title is replaced on each
// filling, a button's text where the game has a caption for it.
void buildhighscoredialog(TTSRApplication& form) {
  const int32_t d = di_highscore = makestyleddialog(form, "Highscore");
  shellbutton(form, 270, 470, 140, MENUH, "Zurück");
  i_hstitel = addlabel(form, 304, 52, "Liste x", -1, -1, 1.2f);
  // Thirty more units make room for the second button row at 470, below the category buttons at
  // 415.
  form.dialog(d).height = static_cast<int16_t>(form.dialog(d).height + 30);
  i_hsliste = form.addelementex(ekLongList, 20, 120, "Highscoreliste", 580, 277, 4, 1.0f);
  i_hsliste1 = shellbutton(form, 80, 415, 140, MENUH, "Liste 1");
  i_hsliste2 = shellbutton(form, 270, 415, 140, MENUH, "Liste 2");
  i_hsliste3 = shellbutton(form, 460, 415, 140, MENUH, "Liste 3");
  i_hsreset = shellbutton(form, 460, 470, 140, MENUH, "Zurücksetzen");
  // Fixed here because the caption fitting covers the three category buttons only.
  form.element(d, i_hsreset).textscale = 1.28f;
}

void buildtutorialpanel(TTSRApplication& form) {
  const int32_t d = di_tutorialpanel = form.newdialog(40, 462, 720, 178, 0, "#TutorialPanel", 0, 0, "", 1.0f);
  form.di_tutorialpanel = d;
  menu2style(form, d);
  // The width is read from the game current at build time; zero or less means the default of 90.
  const int32_t own = controller::gameunit(controller::currentgame()).views.texts.tutorialwidth;
  const int32_t width = own > 0 ? own : TUTORIALWIDTH;
  form.addelementex(ekLabel, 11, 6, "Tutorial Text.", width, 6, 0.02f, 1.0f);
  // Created before "Zurück" although it stands to its right, so it has the lower element number.
  shellbutton(form, 380, 123, 100, MENUH, form.getfragment("f_dialog_weiter"));
  shellbutton(form, 230, 123, 100, MENUH, form.getfragment("*Zurück"));
}

} // namespace

// Builds one panel per call; a name other than these two does nothing.
void buildpanels(TTSRApplication& form, const std::string& name) {
  if (name == "highscore") buildhighscoredialog(form);
  if (name == "tutorial") buildtutorialpanel(form);
}

} // namespace shell
