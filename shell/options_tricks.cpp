/*
 * Builds the settings dialogs of Schnapsen, Sechsundsechzig, Jass and Hearts and reads them back
 * for the rules. The make functions keep the element numbers they get for each row, box and
 * selector, in per-game arrays or in file-local variables, and the read functions use those
 * numbers to fetch captions and ticks through optionhost().model. The connect functions hand over
 * the readers themselves, not their results, so the rules get the page as it stands when they ask.
 * A reader that finds no model or no valid dialog number returns the page's default values.
 */
#include "shell/options_tricks.h"

#include "controller/central.h"
#include "games/tricks/heartsend.h"
#include "games/tricks/jassend.h"
#include "games/tricks/schnapsenend.h"
#include "shell/gameoptions.h"
#include "shell/optionrows.h"

namespace shell {

using namespace optrows;

namespace {

// The two check boxes of the Schnapsen and the Sechsundsechzig page: closing, exchanging.
int32_t snclose[2] = {}, snexchange[2] = {};

// Which of the two pages is read depends on the running game: without a cg it is the Schnapsen
// page. The bool is66 also serves as index, 0 for Schnapsen and 1 for Sechsundsechzig, just as
// makeschnapsendialog stores the boxes.
games::TSchnapsenPage readschnapsenpage() {
  games::TSchnapsenPage p;
  const bool is66 = cg && cg->is66();
  const uint8_t g = is66 ? controller::gtSechsundsechzig : controller::gtSchnapsen;
  framework::TTSRDialogs* m = optionhost().model;
  const int32_t d = di_gamesettings[g];
  if (!m || d < 1 || d > m->diags.count) return p;
  // The rules receive the caption itself, not a number, so the wording of the rows in
  // makeschnapsendialog is part of what they have to understand.
  if (i_rundenzahl[g] > 0) p.limitcaption = m->getselectedtext(d, i_rundenzahl[g]);
  if (i_punktzahl[g] > 0) p.pointscaption = m->getselectedtext(d, i_punktzahl[g]);
  if (snclose[is66] > 0) p.mayclose = m->getchecked(d, snclose[is66]) != 0;
  if (snexchange[is66] > 0) p.mayexchange = m->getchecked(d, snexchange[is66]) != 0;
  return p;
}

// The "Sonne" check box of the Hearts page.
int32_t htsonne = 0;

games::THeartsPage readheartspage() {
  games::THeartsPage p;
  const uint8_t g = controller::gtHearts;
  framework::TTSRDialogs* m = optionhost().model;
  const int32_t d = di_gamesettings[g];
  if (!m || d < 1 || d > m->diags.count) return p;
  if (i_rundenzahl[g] > 0) p.roundscaption = m->getselectedtext(d, i_rundenzahl[g]);
  if (i_punktzahl[g] > 0) p.pointscaption = m->getselectedtext(d, i_punktzahl[g]);
  // Without a check box this becomes false, whereas the other entries keep the page's default when
  // their element is missing.
  p.roundschosen = i_rundenzahlbox[g] > 0 && m->getchecked(d, i_rundenzahlbox[g]) != 0;
  if (htsonne > 0) p.sonne = m->getchecked(d, htsonne) != 0;
  return p;
}

} // namespace

void connectschnapsenpage() { games::schnapsenpage = readschnapsenpage; }
void connectheartspage() { games::heartspage = readheartspage; }

namespace {

// The Jass page's check boxes and its counting-order selector.
struct {
  int32_t weis = 0, stoeck = 0, countlabel = 0, countorder = 0, obenabe = 0, undenufe = 0, slalom = 0;
} jassitems;

// The label and the selector are switched together. The rules reach this through
// games::jasscountorderenable; before the Jass dialog is made, countorder is 0 and the call does
// nothing.
void enablejasscountorder(bool enabled) {
  framework::TTSRDialogs* m = optionhost().model;
  const int32_t d = di_gamesettings[controller::gtJass];
  if (!m || d < 1 || d > m->diags.count || jassitems.countorder <= 0) return;
  for (int32_t e : {jassitems.countlabel, jassitems.countorder}) m->setenabled(d, e, enabled ? 1 : 0);
}

games::TJassPage readjasspage() {
  games::TJassPage p;
  const uint8_t g = controller::gtJass;
  framework::TTSRDialogs* m = optionhost().model;
  const int32_t d = di_gamesettings[g];
  if (!m || d < 1 || d > m->diags.count) return p;
  if (i_rundenzahl[g] > 0) p.roundscaption = m->getselectedtext(d, i_rundenzahl[g]);
  if (i_punktzahl[g] > 0) p.pointscaption = m->getselectedtext(d, i_punktzahl[g]);
  // An element number of 0 means the box was not made; the page's own default then stays in place
  // instead of turning into false.
  const auto ticked = [&](int32_t e, bool fallback) { return e > 0 ? m->getchecked(d, e) != 0 : fallback; };
  p.weis = ticked(jassitems.weis, p.weis);
  p.stoeck = ticked(jassitems.stoeck, p.stoeck);
  p.obenabe = ticked(jassitems.obenabe, p.obenabe);
  p.undenufe = ticked(jassitems.undenufe, p.undenufe);
  p.slalom = ticked(jassitems.slalom, p.slalom);
  // The position in the list is passed on, not the caption, so the order of the three entries
  // given to selector in makejassdialog fixes what the number means.
  if (jassitems.countorder > 0) p.countorder = m->element(d, jassitems.countorder).TopIndex;
  return p;
}

} // namespace

void connectjasspage() {
  games::jasspage = readjasspage;
  games::jasscountorderenable = enablejasscountorder;
}

// Runs once for each of the two games: the flag picks the game's slot in the shared arrays and its
// entry in snclose and snexchange, so the second call leaves the first page's numbers alone.
void makeschnapsendialog(bool sechsundsechzig) {
  const uint8_t g = sechsundsechzig ? controller::gtSechsundsechzig : controller::gtSchnapsen;
  const int32_t d = begin(g, "Spiel Starten");
  presets(g, 440, 397, "Standardregeln", false);
  rundenelem[g] = lengthrow(false, "Bummerl/Partie", 140,
                            numbered({1, 2, 3, 6, 9, 10, 12, 15, 18, 20, 25, 30, 36, 50, 100}, "Bummerl", true));
  punkteelem[g] = lengthrow(false, "Punkte/Bummerl", 140, {"7 Punkte", "11 Punkte"});
  snclose[sechsundsechzig] = check(90, 150, "Sperren des Talons (Zudrehen) erlaubt ");
  snexchange[sechsundsechzig] = check(90, 190, sechsundsechzig ? "Tauschen der Atout-Karte (Trumpfkarte) mit Atout-Neun erlaubt  "
                                 : "Tauschen der Atout-Karte (Trumpfkarte) mit Atout-Bube erlaubt  ");
  maketabcon(d);
}

void makejassdialog() {
  const uint8_t g = controller::gtJass;
  const int32_t d = begin(g, "Spiel Starten");
  presets(g, 440, 397, "Standardregeln", false);
  rundenelem[g] = lengthrow(false, "Rundenzahl", 140, rounds("200 Runden"));
  punkteelem[g] =
      lengthrow(false, "Spielen bis", 140, numbered({500, 750, 1000, 1500, 2000, 2500, 3000, 5000}, "Punkte", true));
  group(58, 120, 528, 150, "Weis und Stöck");
  jassitems.weis = check(90, 162, "Mit Weisen ");
  jassitems.stoeck = check(90, 194, "Mit Stöcken ");
  jassitems.countlabel = label(65, 226, "Reihenfolge bei Spielausgang");
  jassitems.countorder = selector(285, 231, 160, 20, {"Stöck-Weis-Stich", "Stöck-Stich-Weis", "Stich-Stöck-Weis"});
  // The frame ends at 58 + 370 = 428, short of the button at x 440. The frame above may be wider,
  // since it ends at 120 + 150 = 270, well above the button's y of 397.
  group(58, 280, 370, 150, "Spielrichtungen"); // leaves the presets button outside
  jassitems.obenabe = check(90, 322, "Obenabe - Spiele erlaubt ");
  jassitems.undenufe = check(90, 354, "Undenufe - Spiele erlaubt ");
  jassitems.slalom = check(90, 386, "Slalom - Spiele erlaubt ");
  maketabcon(d);
}

void makeheartsdialog() {
  const uint8_t g = controller::gtHearts;
  const int32_t d = begin(g, "Spiel Starten");
  presets(g, 440, 397, "Standardregeln", false);
  rundenelem[g] = lengthrow(true, "Rundenzahl", 140, rounds("100 Runden"));
  punkteelem[g] = lengthrow(true, "Bis Punktzahl", 140,
                            numbered({80, 90, 100, 110, 120, 150, 200, 250, 300, 350, 400, 450, 500, 1000}, "Punkte",
                                     true));
  htsonne = check(65, 135, "Mit Sonderregel \"Die Sonne abschießen\"");
  maketabcon(d);
}

} // namespace shell
