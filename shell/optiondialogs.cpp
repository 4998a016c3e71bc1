/*
 * Makes the games' option dialogs in three stretches. Each dialog's number follows from when it is
 * made, and other dialogs come between the stretches, so neither the stretches nor the calls
 * inside them can be swapped.
 */
#include "shell/optiondialogs.h"

#include "framework/tessera.h"
#include "shell/gameoptions.h"
#include "shell/optionrows.h"
#include "shell/options_casino.h"
#include "shell/options_doko.h"
#include "shell/options_rummy.h"
#include "shell/options_skat.h"
#include "shell/options_tricks.h"

namespace shell {

void makeskatmaumaudialogs() {
  // Runs before the first maker and in neither later stretch; clearing again there would lose the
  // numbers stored so far.
  clearoptiontables();
  makeskatsubdialogs();
  makeskatdialog();
  makemaumaudialog();
}

void makeoptiondialogs1() {
  makeschwimmendialog();
  makedezoddialog();
  makecanastadialog();
  makedoppelkopfdialog();
  makeschafkopfdialog();
  makepokerdialog();
  // The frame tick's label on the framework's window-button dialog.
  framework::TTSRDialogs& m = optrows::model();
  // New elements go to the dialog in createin, so it is switched for this one label and then put
  // back.
  const int32_t saved = m.createin;
  m.setcreatein(m.options().di_tsrfps);
  i_windowlabel = m.addelementex(framework::ekLabel, 0, 580, "", 52, 1, 0, 0.8f);
  m.setcreatein(saved);
}

void makeoptiondialogs2() {
  makeschnapsendialog(false);
  makeblackjackdialog(false);
  makeblackjackdialog(true);
  makeschnapsendialog(true);
  makejassdialog();
  makeheartsdialog();
  makegofishdialog();
  makeoldmaiddialog();
  makewardialog();
  makeginrummydialog();
}

void selectgame(uint8_t gametype) { selectgame(gametype, 0); }

} // namespace shell
