#include "shell/savedialogs.h"

#include "framework/tessera.h"
#include "shell/dialogbuild.h"
#include "shell/dialogids.h"

namespace shell {

using namespace framework;

namespace {
constexpr uint8_t FILENAMEINPUT = 3; // refuses " * / : < > ? \ |
constexpr int32_t MENUROW6 = 310;     // the row below the fifth
constexpr int32_t SPIELLISTEWIDTH = 565;
} // namespace

void makespeichern(TTSRApplication& form) {
  di_speichern = form.createdialog(3, "Speichern");
  menubutton(form, MENUBACKY, "Zurück");
  form.addelementex(ekList, 30, 50, "Dateiname", 214, 175, 0, 1.0f);
  addlabel(form, 16, 203, "Name", 180);
  form.addelementex(ekEdit, 81, 208, "Spiel", 183, FILENAMEINPUT, SAVENAMELEN, 1.0f);
  menubutton(form, MENUY + 4 * MENUSTEP, "OK");
  menubutton(form, MENUROW6, "Löschen");
}

void makespielladen(TTSRApplication& form) {
  di_spielladen = form.createdialog(3, "Spiel laden");
  menubutton(form, MENUBACKY, "Zurück");
  form.addelementex(ekList, 30, 50, "Dateiname", 214, 210, 0, 1.0f);
  menubutton(form, MENUY + 4 * MENUSTEP, "OK");
  menubutton(form, MENUROW6, "Löschen");
}

void makespielliste(TTSRApplication& form) {
  const int32_t d = di_spielliste = makestyleddialog(form, "Spielliste");
  // The score sheet's lists place their arrows by this number, so it is known before they are made.
  form.di_spielliste = d;
  form.dialog(d).stayopen = 1;
  shellbutton(form, 270 - (MENUW - 140) / 2, 440, MENUW, MENUH, "Weiter");
  // 650 wide the lists and their arrows ran over the dialog's right edge: they keep inside it.
  // The lower list's names stand raised above it: its top keeps clear of the upper list's frame.
  const int32_t upper = form.addelementex(ekLongList, 35, 95, "Spielliste", SPIELLISTEWIDTH, 190, 1, 1.0f);
  form.addelementex(ekLongList, 35, 325, "Spielliste", SPIELLISTEWIDTH, 62, 1, 1.0f);
  addlabel(form, 16, 390, "", 600, 28);
  addlabel(form, 16, 410, "", 600, 28);
  for (int n = 1; n <= SPIELLISTEPLACEHOLDERS; ++n) form.addstring(upper, "Nr. " + std::to_string(n), 0);
}

void makemeldung(TTSRApplication& form) {
  const int32_t d = di_meldung = form.newdialog(100, 420, 600, 190, 1, " ", 0, 10, "", 1.5f);
  form.di_gamemessage = d;
  form.element(d, 1).x = 270;
  form.element(d, 1).y = -12;
  addlabel(form, 10, 23, "Messagetext", 78, 2);
  shellbutton(form, 260, 135, MENUW, 40, "Weiter");
}

} // namespace shell
