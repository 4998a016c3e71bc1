/*
 * Builds the network dialogs with fixed pixel coordinates and stores their numbers, and those of
 * many elements, in shared variables that the handlers and the room's refresh use. Each maker
 * creates its dialog first and then adds the elements, which do not name it. Elements are numbered
 * in the order of their making and netcommands.cpp counts on some of these numbers, so calls
 * cannot be reordered freely. The room gets a starting state here; refreshSetupDialog later fills,
 * moves and hides its parts.
 */
#include "shell/netdialogs.h"

#include "controller/gameunit.h"
#include "framework/tessera.h"
#include "shell/dialogbuild.h"
#include "shell/dialogids.h"
#include "shell/gamenames.h"

namespace shell {

using namespace framework;

namespace {

constexpr uint8_t FILENAMEINPUT = 3, ANYINPUT = 0;
constexpr int32_t REMOVEBUTTONS = 8;
// Tooltip slots of the removal buttons. The first would share slot 13 with the toolbar's help button,
// whose tooltip then never showed: it takes the free slot 23.
constexpr int32_t REMOVESLOTS[REMOVEBUTTONS] = {23, 14, 15, 16, 17, 18, 19, 20};

int32_t placeddialog(TTSRApplication& form, const std::string& name, int32_t x, int32_t y, int32_t w, int32_t h) {
  const int32_t d = makestyleddialog(form, name);
  TTSRDialog& dl = form.dialog(d);
  dl.x = static_cast<int16_t>(x);
  dl.y = static_cast<int16_t>(y);
  dl.width = static_cast<int16_t>(w);
  dl.height = static_cast<int16_t>(h);
  return d;
}

int32_t addedit(TTSRApplication& form, int32_t x, int32_t y, int32_t w, const std::string& text, uint8_t mode,
                int32_t maxlen) {
  return form.addelementex(ekEdit, x, y, text, w, mode, static_cast<float>(maxlen), 1.0f);
}

void roomrules(TTSRApplication& form) {
  struct TRuleRow {
    int32_t labelx, labely, selx, sely;
  };
  // Row 0 is empty so that row and option share their number from 1 up. The heights are starting
  // places: fillrules computes them anew and keeps the x values, so the labels of rows 8 and 9 can
  // share the place of row 1.
  static const TRuleRow rows[NETRULES + 1] = {{},
                                              {324, 94, 501, 99},   {324, 127, 501, 132}, {324, 160, 501, 165},
                                              {324, 193, 501, 198}, {324, 226, 501, 231}, {324, 259, 501, 264},
                                              {324, 292, 501, 297}, {324, 94, 501, 99},   {324, 94, 501, 330}};
  for (int i = 1; i <= NETRULES; ++i) {
    const TRuleRow& r = rows[i];
    i_netrulelabel[static_cast<size_t>(i)] = addlabel(form, r.labelx, r.labely, "Regel" + std::to_string(i));
    i_netrule[static_cast<size_t>(i)] = form.addelementex(ekSelector, r.selx, r.sely, "HorList2", 175, 20, 0, 1.0f);
  }
}

void roomseats(TTSRApplication& form) {
  for (int k = 1; k <= NETSEATS; ++k) {
    const int32_t y = 97 + 32 * (k - 1);
    const size_t i = static_cast<size_t>(k);
    i_netseatkind[i] = form.addelementex(ekSelector, 20, y, "HorList3", 118, 20, 0, 1.0f);
    // netsetup.cpp relies on this order: value 1 is a free seat, value 2 a computer.
    addentries(form, i_netseatkind[i], {"Frei", "Computer"});
    i_netstrength[i] = form.addelementex(ekSelector, 144, y, "HorList2", 115, 20, 0, 1.0f);
    addentries(form, i_netstrength[i], {"Anfänger", "Normal", "Profi"});
    // The name lies over the seat selector; fillseatrows shows the selector when the name row is
    // empty and the seat is in use.
    i_netseatname[i] = addlabel(form, 39, y - 2, form.getfragment("f_leer"));
  }
  // The entry past the last seat repeats its numbers, so index NETSEATS + 1 still names real
  // elements.
  i_netseatkind[NETSEATS + 1] = i_netseatkind[NETSEATS];
  i_netstrength[NETSEATS + 1] = i_netstrength[NETSEATS];
  i_netseatname[NETSEATS + 1] = i_netseatname[NETSEATS];
}

void roomremovebuttons(TTSRApplication& form, int32_t d) {
  const std::string tip = form.getfragment("f_removeplayer");
  // The first button's number alone is kept. The others are found by adding to it, so no other
  // element may be made in between.
  for (int k = 1; k <= REMOVEBUTTONS; ++k) {
    const int32_t e = form.addimage(IMAGEBUTTON, 34, 103 + 32 * (k - 1), 18, 18, 2, "");
    if (k == 1) i_netremove1 = e;
    form.settooltip(d, e, REMOVESLOTS[k - 1], tip);
    form.settext3(d, e, tip);
  }
}

} // namespace

void makenetzwerkspiel(TTSRApplication& form) {
  const int32_t d = di_netzwerkspiel = placeddialog(form, "Netzwerkspiel", 22, 8, 752, 585);
  // These two come first because roomclick knows them by number: element 1 belongs to the dialog,
  // so Abbruch is 2 and Start is 3.
  addtextbutton(form, 178, 505, 129, 43, "Abbruch", 1.3f);
  addtextbutton(form, 36, 505, 131, 43, "Start", 1.3f);
  form.addelementex(ekGroup, 28, 60, "Spieler", 280, 303, 0, 1.0f);
  form.addelementex(ekGroup, 318, 60, "Regeln", 405, 303, 0, 1.0f);
  form.addelementex(ekGroup, 318, 368, "Chat", 405, 182, 0, 1.0f);
  roomrules(form);
  const auto& boxes = controller::gameunit(controller::TGameType(edition)).views.edition.roomrules;
  // A box without a caption is not made and gets number 0, which the helpers in netsetup.cpp pass
  // over.
  for (size_t i = 0; i < boxes.size(); ++i)
    i_netrulebox[i] = boxes[i].caption ? form.addelement(ekCheckbox, boxes[i].x, boxes[i].y, boxes[i].caption) : 0;
  roomseats(form);
  roomremovebuttons(form, d);
  i_netchatlist = form.addelementex(ekList, 341, 404, "ChatLB", 348, 143, 0, 0.87f);
  i_netchatedit = addedit(form, 341, 523, 250, "Nachricht", ANYINPUT, 64);
  i_netsend = addtextbutton(form, 597, 520, 94, 31, "Senden");
  addlabel(form, 23, 392, "Name:");
  i_netname = addedit(form, 91, 397, 152, "Spieler 1", ANYINPUT, 20);
  i_netgender = form.addelementex(ekSelector, 214, 398, "HorList3", 56, 20, 0, 1.0f);
  addgenderentries(form, i_netgender);
  i_netready = form.addelement(ekCheckbox, 32, 435, "Bereit zum Start");
  i_netip = addtextbutton(form, 223, 435, 55, 30, "IP");
  i_netinfo = addlabel(form, 24, 463, "Info");
  i_netinfotext =
      addlabel(form, 34, 302, form.getfragment("f_multiplayerinfo1") + "\r\n" + form.getfragment("f_multiplayerinfo2"));
  i_netrules = addtextbutton(form, 339, 235, 132, 42, "Regeln", 1.3f);
  i_netextra = addtextbutton(form, 484, 235, 132, 42, "Extra", 1.3f);
}

void makenetzmenue(TTSRApplication& form) {
  di_netzmenue = form.createdialog(3, "Netzwerkspiel");
  menubutton(form, MENUBACKY, "Zurück");
  menubutton(form, MENUY, "Einleiten");
  menubutton(form, MENUY + MENUSTEP, "Teilnehmen");
}

void makenetzteilnehmen(TTSRApplication& form) {
  di_netzteilnehmen = placeddialog(form, "Netzwerkspiel teilnehmen", 100, 170, 600, 280);
  shellbutton(form, 217, 185, MENUW, MENUH, "Zurück");
  addlabel(form, 35, 85, "Host/IP");
  addedit(form, 130, 90, 180, "", FILENAMEINPUT, 28);
  addtextbutton(form, 330, 84, 130, 38, "Verbinden");
  // This empty label is the status line. statuselement takes the last label of the dialog, so a
  // label made after this one would receive the messages instead.
  addlabel(form, 35, 130, "", 67, 1);
}

void makenetzspiele(TTSRApplication& form) {
  di_netzspiele = placeddialog(form, "Spiele im Netzwerk", 120, 120, 580, 378);
  form.addelementex(ekList, 28, 70, "GameLB", 504, 160, 0, 1.0f);
  addlabel(form, 25, 240, "Bitte Spiel wählen.");
  // spieleclick finds both buttons by these exact captions, exclamation mark included, so a new
  // caption needs a change there too.
  addtextbutton(form, 128, 285, 140, 45, "!Abbruch", 1.4f);
  addtextbutton(form, 275, 285, 175, 45, "!Teilnehmen", 1.4f);
}

void makeinternetinfo(TTSRApplication& form) {
  // The title is joined from two literals because a hex escape takes in all hex digits that
  // follow: in one literal the 0 would become part of the character code.
  const int32_t d = di_internetinfo =
      form.newdialog(90, 240, 620, 120, 1, std::string("\x19") + "0Internetspiel", 0, 10, "", 1.5f);
  form.element(d, 1).textscale = 1.8f;
  form.element(d, 1).y = -29;
  addlabel(form, 60, 40, "Info");
}

void makeinternetspiel(TTSRApplication& form) {
  const int32_t d = di_internetspiel = placeddialog(form, "Internetspiel", 85, 18, 640, 570);
  form.di_internetspiel = d;
  shellbutton(form, 230, 470, MENUW, MENUH, "Zurück");
  addlabel(form, 30, 80, "InternetTEXT", 500, 30);
  form.addelementex(ekList, 38, 120, "InternetLB", 544, 268, 0, 1.0f);
  form.setvisible(d, shellbutton(form, 77, 400, 163, 40, "Button1"), 0);
  const int32_t second = shellbutton(form, 288, 400, 100, 40, "Button2");
  // At 700 the button lies below the dialog's height of 570, so showing it also means moving it.
  form.element(d, second).y = 700;
  form.setvisible(d, second, 0);
  form.setvisible(d, shellbutton(form, 436, 400, 152, 40, "Button3"), 0);
}

void makenetzeinleiten(TTSRApplication& form) {
  const int32_t d = di_netzeinleiten = placeddialog(form, "Netzwerkspiel einleiten", 100, 140, 600, 320);
  // The lower label is made first, the upper one second. With the edit field next, the field is 4,
  // Zurück 5 and OK 6, as netcommands.cpp expects.
  addlabel(form, 25, 135, "Spielname:");
  addlabel(form, 25, 65, "Bitte geben Sie einen Namen für das Spiel ein.");
  addedit(form, 110, 140, 220, "Spiel", FILENAMEINPUT, 28);
  shellbutton(form, 155, 235, 140, MENUH, "Zurück");
  shellbutton(form, 340, 235, 120, 40, "OK");
  addgenderentries(form, form.addelementex(ekSelector, 324, 140, "HorList3", 56, 20, 0, 1.0f));
  form.addelement(ekCheckbox, 34, 180, "Privater Bereich");
  addlabel(form, 231, 176, "Passwort:");
  addedit(form, 326, 178, 105, "", FILENAMEINPUT, 10);
  const int32_t help = shellbutton(form, 251, 178, 32, 32, "?");
  TTSRElement& h = form.element(d, help);
  h.width = 25;
  h.height = 28;
  h.textscale = 1.1f;
}

} // namespace shell
