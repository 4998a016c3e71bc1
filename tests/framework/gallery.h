// A dialog that holds every element kind in its looks (normal, under the pointer, pressed, disabled,
// keyboard focus, edit caret, tooltip), shared by the screenshot test and the overlay benchmark.
#pragma once
#include <GL/gl.h>

#include <string>
#include <vector>

#include "framework/tessera.h"
#include "platform/ticks.h"

namespace gallery {

using namespace framework;

struct TGallery {
  int32_t dialog = 0;
  int32_t hoverbutton = 0, pressedbutton = 0, disabledbutton = 0, focusbutton = 0;
  int32_t hoverimage = 0, pressedimage = 0, menufocus = 0, menuhover = 0;
  int32_t label = 0, boxhover = 0, boxoff = 0, boxdisabled = 0;
  int32_t edit = 0, list = 0, longlist = 0, scroller = 0, listselector = 0, slider = 0, tabs = 0;
};

inline TGallery build(TTSRApplication& app) {
  TGallery g;
  // Only the gallery is on screen.
  for (int32_t other = 1; other <= app.diags.count; ++other) {
    TTSRDialog& o = app.dialog(other);
    o.visible = 0;
    o.fade = {};
  }
  app.curdialog = 0;
  const int32_t d = g.dialog = app.newdialog(10, 8, 780, 584, 0, "Galerie", 1, 1, "", 1.0f);
  TTSRDialog& dl = app.dialog(d);
  dl.enabled = dl.visible = 1;
  dl.fade = {1, 1, 0, 0, 0, 1.0f};
  auto button = [&](int32_t x, const char* caption) {
    return app.addelementex(ekButton, x, 44, caption, 130, 36, 0, 1.0f);
  };
  button(20, "Normal");
  g.hoverbutton = button(170, "Zeigen");
  g.pressedbutton = button(320, "Gedrückt");
  g.disabledbutton = button(470, "Gesperrt");
  g.focusbutton = button(620, "Tastatur");
  app.settooltip(d, g.hoverbutton, 1, "Zeigt einen Hinweis");

  // Image buttons of the stock styles, then the round symbol buttons.
  int32_t x = 20;
  for (uint8_t style : {1, 4, 5, 6, 16, 17, 28, 29, 18, 19}) {
    const int32_t e = app.addimage(ekImage, x, 100, 32, 32, style, "");
    if (style == 16) g.hoverimage = e;
    if (style == 17) g.pressedimage = e;
    x += 40;
  }
  for (const char* caption : {"1", "2", "3", "4", "?"}) {
    app.addimage(ekImage, x, 96, 39, 39, 12, caption);
    x += 44;
  }
  app.addimage(ekImage, x + 4, 100, 120, 32, 21, "!Hinweis");

  // Menu entries: one with the keyboard marker, one under the pointer.
  g.menufocus = app.addimage(ekImage, 600, 150, 160, 30, 8, "Neues Spiel");
  g.menuhover = app.addimage(ekImage, 600, 184, 160, 30, 8, "Optionen");
  for (int32_t e : {g.menufocus, g.menuhover}) {
    TTSRElement& el = app.element(d, e);
    el.width = 160;
    el.height = 30;
    el.pagesize = 28; // caption offset and marker size
    el.SelIndex = 28;
  }
  dl.lastfocus = static_cast<int16_t>(g.menufocus);

  // Labels.
  g.label = app.addelementex(ekLabel, 20, 150, "Eine einfache Beschriftung", 260, -1, 0, 1.0f);
  const int32_t wrapped = app.addelementex(
      ekLabel, 20, 175, "Ein längerer Text bricht an den Leerzeichen in mehrere Zeilen um.", 260, -1, 0, 1.0f);
  app.element(d, wrapped).basewidth = 48;
  const int32_t framed = app.addelementex(ekLabel, 330, 152, "Gerahmt", 200, -1, 0, 1.0f);
  app.element(d, framed).image = 123;
  app.addelementex(ekLabel, 330, 190, "!Überschrift", 200, -1, 0, 1.0f);

  // Check boxes in a group frame.
  app.addelementex(ekGroup, 20, 226, "Optionen", 250, 170, 0, 1.0f);
  g.boxoff = app.addelement(ekCheckbox, 40, 262, "Spiegelung");
  const int32_t on = app.addelement(ekCheckbox, 40, 294, "Schatten");
  app.setchecked(d, on, 1);
  g.boxhover = app.addelement(ekCheckbox, 40, 326, "Musik");
  g.boxdisabled = app.addelement(ekCheckbox, 40, 358, "Gesperrt");
  app.setchecked(d, g.boxdisabled, 1);

  // Text edits: one being edited with its caret, one scrolled with a text too long for it.
  g.edit = app.addelementex(ekEdit, 300, 250, "Spieler", 200, -1, 20, 1.0f);
  const int32_t longedit = app.addelementex(ekEdit, 300, 290, "Ein sehr langer Name, der nicht passt", 200, -1, 40, 1.0f);
  for (int32_t e : {g.edit, longedit}) {
    TTSRElement& el = app.element(d, e);
    el.basewidth = el.width;
    el.shown = static_cast<int16_t>(app.gettext(d, e).size());
  }
  app.element(d, longedit).TopIndex = 4;

  // Selectors: with arrows and a field, and the slider look over the detail picture.
  g.listselector = app.addelementex(ekSelector, 290, 336, "HorList2", 180, 20, 0, 1.0f);
  for (const char* t : {"Niedrig", "Standard", "Hoch"}) app.addstring(g.listselector, t, 0);
  app.settopindex(d, g.listselector, 2);
  g.slider = app.addelementex(ekSelector, 290, 372, "Lautstärke", 180, 20, 0, 0.9f);
  for (const char* t : {"0", "1", "2", "3", "4", "5"}) app.addstring(g.slider, t, 0);
  {
    TTSRElement& el = app.element(d, g.slider);
    el.TopIndex = 5;
    el.image = static_cast<int16_t>(-app.tex_detail);
    el.thumb = 17;
    el.effect = 0.53f;
    TTSRElement& area = app.element(d, g.slider + 3);
    area.TopIndex = 100;
  }

  // A crawling text.
  g.scroller = app.addelementex(ekScroller, 380, 150, "", 230, 250, 0, 1.0f);
  for (const char* t : {"!Mitwirkende", "!Spielregeln", "!Grafik", "!Musik", "!Stimmen", "!Test", "!Dank", "!Ende"}) app.addstring(g.scroller, t, 0);

  // A list with a selected line and one under the pointer, and a long list with a header row.
  g.list = app.addelementex(ekList, 20, 430, "", 220, 150, 0, 1.0f);
  for (const char* t : {"Maumau", "Skat", "Schwimmen", "Dezod", "Canasta", "Doppelkopf", "Schafkopf", "Poker"})
    app.addstring(g.list, t, 0);
  app.element(d, g.list).SelIndex = 2;
  g.longlist = app.addelementex(ekLongList, 290, 430, "", 230, 150, 3, 1.0f);
  for (const char* t : {"!Name", "!Punkte", "!Spiele", "Anna", "!120", "!4", "Bernd", "!96", "!4", "Clara", "!87",
                        "!3", "Summe", "!303", "!11"})
    app.addstring(g.longlist, t, 0);

  g.tabs = app.addelementex(ekTabs, 570, 520, "Grafik/Sound", 190, 40, 0, 1.0f);
  for (int32_t e = 1; e <= dl.count; ++e) dl.el(e).fade = {1, 1, 0, 0, 0, 1.0f}; // shown, no fade running
  return g;
}

// The looks the pointer and the keyboard would give; set before every drawing, since drawing
// itself recomputes some fields.
inline void setstates(TTSRApplication& app, const TGallery& g) {
  const int32_t d = g.dialog;
  auto el = [&](int32_t e) -> TTSRElement& { return app.element(d, e); };
  el(g.hoverbutton).mousestate = 1;
  el(g.pressedbutton).mousestate = 2;
  app.setenabled(d, g.disabledbutton, 0);
  app.focusshown = 1;
  app.focusdialog = d;
  app.focuselement = g.focusbutton;
  el(g.hoverimage).mousestate = 1;
  el(g.pressedimage).mousestate = 2;
  el(g.menuhover).mousestate = 1;
  el(g.boxhover).mousestate = 1;
  app.setenabled(d, g.boxdisabled, 0);
  el(g.edit).active = 1;
  el(g.edit).SelIndex = 7;
  app.dialog(d).editelement = static_cast<int16_t>(g.edit);
  el(g.list).mousestate = 1;
  el(g.list).pointerpos = 5 + 3 * el(g.list).lineheight + 4; // on line 4
  el(g.scroller).mousestate = 2;                              // held: the crawl stands still
  el(g.scroller).scroll = 150;
  // The caret in its visible phase, the tooltip of the hovered button fully shown.
  const uint32_t now = platform::gettickcount();
  app.blinkon = 1;
  app.blinkms = 0;
  app.blinktick = now;
  app.hoverstart = now - 2000;
  app.hoverseen = g.hoverbutton;
  auto& tip = app.tooltips[1];
  tip.shown = 1;
  tip.fade = {1, 1, 0, 0, 0, 1.0f};
  app.setangle(2, 45);
}

// One overlay frame of the gallery into the back buffer.
inline void draw(TTSRApplication& app, const TGallery& g) {
  setstates(app, g);
  glClearColor(0.05f, 0.16f, 0.12f, 1); // a table-green backdrop
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  app.drawui(0);
}

} // namespace gallery
