/*
 * Builds the option dialogs of Doppelkopf and Schafkopf, copies the former into a rules dialog for
 * network tables, and moves settings between the dialogs and the games' page records. Doppelkopf's
 * readers and writers find elements by fixed pr numbers, so the order in which its dialog makes
 * them matters; Schafkopf keeps its numbers in skelements. The copy has the same numbering, which
 * lets one reader serve both Doppelkopf dialogs. makedoppelkopfdialog has to run before
 * makedokoregeln, and the two connect functions hook the readers and writers into the games.
 */
#include "shell/options_doko.h"

#include <tuple>

#include "controller/central.h"
#include "games/partnership/dokonet.h"
#include "games/partnership/doppelkopf.h"
#include "games/partnership/schafkopf.h"
#include "shell/gameoptions.h"
#include "shell/optiondialogs.h"
#include "shell/optionrows.h"

namespace shell {

using namespace framework;
using namespace optrows;

namespace {

// The first entry is written out because its noun is singular. The index is not the number of
// games, since index 3 is "6 Spiele", so the pages store the chosen caption.
TEntries games() {
  TEntries out{"1 Spiel"};
  for (int32_t n : {2, 3, 6, 9, 10, 12, 15, 18, 20, 24, 30, 36, 50, 100, 200, 500, 1000})
    out.push_back(std::to_string(n) + " Spiele");
  out.emplace_back("Keine Grenze");
  return out;
}

TEntries gamepoints() {
  return numbered({3, 5, 10, 12, 15, 20, 25, 30, 40, 50, 75, 100, 200, 500, 1000}, "Punkte", true);
}

// Frames made after the tab assembly, each on its own page.
void frames(int32_t dialog, int32_t tabs, std::initializer_list<std::tuple<int, int, int, int, const char*, int>> list) {
  for (const auto& [x, y, w, h, caption, page] : list) {
    // group adds to the dialog being built, so dialog must still be that one here. The tab
    // assembly has already run, hence the page and the parent are set by hand.
    const int32_t f = group(x, y, w, h, caption);
    model().element(dialog, f).page = static_cast<int16_t>(page);
    child(tabs, f);
  }
}

} // namespace

// Keep the order of creation. The numbers of the rule rows are not stored; the page functions use
// constants such as games::prFuchs instead. An element inserted in between would shift the later
// ones, and the page would read the wrong boxes.
void makedoppelkopfdialog() {
  const uint8_t g = controller::gtDoppelkopf;
  const int32_t d = begin(g, "Starten");
  // Both buttons can share one place because they lie on different pages: false stands for page 2,
  // true for page 3.
  presets(g, 440, 397, "Zurücksetzen", false);
  presets(g, 440, 397, "Zurücksetzen", true);
  labelled(46, 113, "Kartengeber", 166, 120, dealers(4));
  rundenelem[g] = lengthrow(false, "Anzahl Spiele", 160, games());
  punkteelem[g] = lengthrow(false, "Spielen bis", 160, gamepoints());
  check(56, 152, "2. Dulle (Herz Zehn) zählt höher");
  check(56, 181, "Ohne Neunen spielen");
  check(69, 152, "Fuchs fangen");
  check(69, 181, "Karlchen Müller (Letzten Stich mit Kreuz Bube machen)");
  check(69, 210, "Doppelkopf (Stich mit 40 oder mehr Augen)");
  check(69, 239, "Letzten Stich mit dem Fuchs machen");
  check(69, 268, "Karlchen fangen (im letzten Stich)");
  check(49, 344, "Schmeißen..");
  check(49, 373, "Armut erlaubt (bei 3 oder weniger Trümpfen)");
  label(41, 403, "Schweine");
  selector(125, 407, 240, 20, {"Ohne Schweine", "Mit (Ansage vor Spiel)", "Mit (Ansage vor Ausspiel)"});
  // By position this box continues the special points column that ended at y 268, yet it is made
  // after the Schweine selector. Its number follows the order of making, so it cannot simply move
  // up to its neighbours.
  check(69, 297, "Dulle fangen");
  int32_t y = 149;
  // These five must be made directly one after another, because the page addresses them as
  // prAnsage + 0 to prAnsage + 4. They run from y 149 to 289.
  for (const char* c : {"Re / Kontra", "Keine 90", "Keine 60", "Keine 30", "Schwarz"}) {
    check(425, y, c);
    y += 35;
  }
  labelled(51, 357, "Beim Solospiel zieht an", 250, 180, {"Solospieler", "normal", "nicht Solospieler"});
  check(81, 250, "Farbsolo");
  check(81, 281, "Bubensolo");
  check(209, 281, "Damensolo");
  check(81, 312, "Buben-Damensolo");
  check(196, 250, "Fleischloses Solo");
  check(59, 398, "Pflichtsolo");
  label(171, 394, "(alle        Spiele)");
  // At most two digits fit, so 99 is the highest number that can be entered.
  edit(212, 398, 30, "4", 2, 1); // in the gap of the label
  const int32_t tabs = maketabcon(d);
  frames(d, tabs, {{400, 109, 190, 230, "Limits", 2}, {52, 116, 538, 215, "Sonderpunkte", 3},
                   {61, 213, 327, 133, "Solospiele", 2}});
}

namespace {

// The Schafkopf page's elements as the dialog was made.
struct TSkElements {
  // As the numbers are stored, rows may change their order in the code, provided laufende stays
  // the last one filled: the reader compares it with the dialog's element count.
  int32_t dealer = 0, money = 0, spielwert = 0, ramsch = 0, stilles = 0, laufende = 0, kontra = 0, re = 0;
  int32_t solo[5] = {}; // "Tout", "Farbgeier", "Farbwenz", "Bettel", "Sie"
} skelements;

} // namespace

void makeschafkopfdialog() {
  const uint8_t g = controller::gtSchafkopf;
  TSkElements& e = skelements;
  const int32_t d = begin(g, "Starten");
  presets(g, 420, 392, "Zurücksetzen", false);
  e.dealer = labelled(45, 120, "Kartengeber", 190, 175, dealers(4));
  rundenelem[g] = lengthrow(false, "Anzahl Spiele", 160, games());
  punkteelem[g] = lengthrow(false, "Spielen bis", 160, gamepoints());
  int32_t y = 152, n = 0;
  // The order of the names fixes the indexes of solo that the reader uses, from 0 for "Tout" to 4
  // for "Sie".
  for (const char* c : {"Tout", "Farbgeier", "Farbwenz", "Bettel", "Sie"}) {
    e.solo[n++] = check(442, y, c);
    y += 38;
  }
  e.kontra = check(70, 306, "Kontra");
  e.re = check(210, 306, "Re");
  e.money = labelled(45, 154, "Um Geld spielen", 190, 175,
                     {"Ohne Geld", "1 Cent / Punkt", "2 Cent / Punkt", "5 Cent / Punkt", "10 Cent / Punkt",
                      "20 Cent / Punkt", "50 Cent / Punkt"});
  e.ramsch = check(55, 195, "Ramsch, wenn keiner spielen will");
  e.stilles = check(55, 229, "Eigenes As rufen erlauben (Stilles Solo)");
  label(45, 357, "Solo, Wenz und Geier Spielwert");
  // Indexes 0, 1 and 2 stand for 2, 4 and 5 points, which is why the reader takes the caption and
  // not the index.
  e.spielwert = selector(310, 359, 130, 20, numbered({2, 4, 5}, "Punkte", false));
  e.laufende = check(55, 395, "Laufende zählen");
  const int32_t tabs = maketabcon(d);
  frames(d, tabs, {{427, 113, 165, 230, "Solo", 2}, {57, 265, 350, 75, "Kontra und Re", 2}});
}

namespace {

constexpr uint8_t doko = controller::gtDoppelkopf;

// The rules dialog shows the rules only: no start and no tab buttons, "Zurück" in the middle.
void dokoRegelLayout(int32_t type, bool keeptitle) {
  TTSRDialogs& m = model();
  const int32_t d = di_dokoregeln;
  TTSRDialog& dl = m.dialog(d);
  // The visible start button marks a dialog that has not been moved yet. It is hidden below, so a
  // later call skips the shift; otherwise the elements would climb further each time a page is
  // opened.
  if (dl.el(2).visible) {
    for (int32_t e = 2; e <= dl.count; ++e) {
      // The tab container rises by 18, the back button by 10 and the rest by 25. The loop starts
      // at 2, so the title is not shifted and gets a fixed y below.
      const int32_t up = e == i_reiter[doko] ? 18 : e == i_zurueck[doko] ? 10 : 25;
      dl.el(e).y = static_cast<int16_t>(dl.el(e).y - up);
    }
  }
  for (int32_t e : {2, i_allgemein[doko], i_regeln[doko], i_seite3[doko]}) m.setvisiblenow(d, e, 0);
  TTSRElement& back = dl.el(i_zurueck[doko]);
  // Half of the free width goes to the left: a dialog 600 wide and a button 120 wide give x 240.
  // The old x plays no part, so repeated calls give the same place.
  back.x = static_cast<int16_t>((dl.width - back.width) / 2);
  dl.el(1).y = 30;
  if (!keeptitle && type == 2) m.settext(d, 1, 0, "Regeln");
  if (!keeptitle && type == 3) m.settext(d, 1, 0, "Extra");
  const TOptionHost& host = optionhost();
  // Without an ischef function the player counts as the one who decides. Anyone else gets the tab
  // container and its children disabled and can look at the rules but not change them.
  const bool chef = !host.ischef || host.ischef();
  m.setenabled(d, i_reiter[doko], chef);
  m.enablechildren(d, i_reiter[doko], chef);
}

void loadpreset(bool page3) {
  const TOptionHost& host = optionhost();
  // The name is formed from the option dialog while the values go into the rules dialog, so both
  // use the same presets.
  if (host.loadpreset) host.loadpreset(di_dokoregeln, presetname(di_gamesettings[doko], page3), page3 ? 3 : 2);
}

} // namespace

void doko_neuRegelCheck(int32_t a) {
  if (di_dokoregeln <= 0) return;
  TOptionHost& host = optionhost();
  // Small numbers are commands: 3 and 4 open page 2 and 3, while 12 and 13 lay out these pages
  // with the title kept. A button arrives as its element number plus 100, for example 40 as 140,
  // and so cannot collide with a command.
  switch (a) {
  case 0:
    loadpreset(false);
    loadpreset(true);
    dokoRegelLayout(0, false);
    break;
  case 3:
  case 4:
    model().setpage(di_dokoregeln, i_reiter[doko], static_cast<int16_t>(a - 1));
    dokoRegelLayout(a - 1, false);
    // The refresh comes after the page change and before the opening, so the dialog appears with
    // its texts and enabled states up to date.
    if (host.dokooptionsrefresh) host.dokooptionsrefresh();
    if (host.opendialog) host.opendialog(di_dokoregeln);
    break;
  case 12:
  case 13: dokoRegelLayout(a - 10, true); break;
  default:
    if (a == i_zurueck[doko] + 100) {
      model().closedialog(di_dokoregeln);
    } else if (a == i_standardregeln[doko] + 100 || a == i_standardregeln2[doko] + 100) {
      const bool page3 = a == i_standardregeln2[doko] + 100;
      loadpreset(page3);
      dokoRegelLayout(page3 ? 3 : 2, false);
    }
    break;
  }
}

// Derives a number from 1 to 4 from the seats alone, so the same seats in the same order give the
// same result anywhere. With "Anna" on seat 1 and the others at state 0, 65 * 2 + 110 * 17 = 2000,
// plus 14 + 21 + 28 = 63, makes 2063; the remainder 3 gives 4.
int32_t doko_neuRegelRnd(const std::array<TRuleSeat, 4>& seats) {
  int64_t s = 0;
  for (int32_t i = 1; i <= 4; ++i) {
    const TRuleSeat& seat = seats[static_cast<size_t>(i - 1)];
    if (seat.state == 0) {
      s += 7 * i;
      continue;
    }
    const std::string& n = seat.name;
    // The cast keeps bytes above 127 positive. With a signed char the sum and its remainder could
    // turn negative and the result could fall below 1. An empty name adds nothing, and one shorter
    // than three bytes adds its first byte only.
    if (n.size() >= 1) s += static_cast<uint8_t>(n[0]) * 2 * i;
    if (n.size() >= 3) s += static_cast<uint8_t>(n[2]) * 17 * i;
  }
  return static_cast<int32_t>(s % 4) + 1;
}

// The rules dialog of a network Doppelkopf table: a copy of the option dialog under the same numbers,
// with texts of its own in the string pool.
void makedokoregeln() {
  TTSRDialogs& m = model();
  const TOptionHost& host = optionhost();
  const int32_t source = di_gamesettings[doko];
  if (source <= 0) return;
  di_dokoregeln = m.createdialog(1, host.displayname ? host.displayname(doko) : "Doppelkopf");
  // The assignment takes over the elements with their numbers, but their text pointers still lead
  // to the source's strings. The loop below gives each element its own block, so that changing a
  // text here leaves the option dialog alone.
  m.dialog(di_dokoregeln) = m.dialog(source);
  TTSRDialog& dl = m.dialog(di_dokoregeln);
  auto copyblock = [&](int32_t from, int32_t slots) {
    const int32_t to = m.scon.reserveslots(slots);
    // A block extends downwards from its pointer, so the copy counts down: 4 slots cover from to
    // from - 4, five strings. The returned pointer marks the same place in the new block.
    for (int32_t k = 0; k <= slots; ++k) m.scon.setslot(m.scon.getslot(from - k), to - k);
    return to;
  };
  for (int32_t e = 1; e <= dl.count; ++e) {
    TTSRElement& el = dl.el(e);
    el.conpointer = copyblock(el.conpointer, el.conslots);
    if (el.text2pointer > 0) el.text2pointer = copyblock(el.text2pointer, 4);
    if (el.text3pointer > 0) el.text3pointer = copyblock(el.text3pointer, 4);
  }
  // This needs di_dokoregeln to be set: command 0 loads the presets of both pages and then does
  // the first layout.
  doko_neuRegelCheck(0);
  // The edition's game takes the gender from the player's name.
  const int32_t own = di_gamesettings[host.edition];
  if (own > 0 && i_geschlecht[host.edition] > 0) m.element(own, i_geschlecht[host.edition]).page = -1;
}

namespace {

bool dokodialog(TTSRDialogs*& m, int32_t& d, bool rules = false) {
  m = optionhost().model;
  d = rules ? di_dokoregeln : di_gamesettings[doko];
  // prPflichtGames is the entry field made last before the tab assembly, so a count that reaches
  // it shows that the rule rows exist.
  return m && d >= 1 && d <= m->diags.count && m->dialog(d).count >= games::prPflichtGames;
}

// The table's options shown in the rules dialog of a network game (the limits are not on it).
void writenetpage(const games::TDokoPage& p) {
  TTSRDialogs* m = optionhost().model;
  const int32_t d = di_dokoregeln;
  if (!m || d < 1 || d > m->diags.count || m->dialog(d).count < games::prPflichtGames) return;
  // This local check sets a box and hides the function of the same name that creates one.
  const auto check = [&](int32_t e, bool on) { m->setchecked(d, e, on ? 1 : 0); };
  m->settopindex(d, games::prDealer, int16_t(p.dealerentry));
  check(games::prZweiteDulle, p.zweitedulle), check(games::prOhneNeunen, p.ohneneunen);
  check(games::prFuchs, p.fuchs), check(games::prKarlchen, p.karlchen), check(games::prDoppelkopf, p.doppelkopf);
  check(games::prFuchsLetzter, p.fuchsletzter), check(games::prKarlchenFangen, p.karlchenfangen);
  check(games::prDulleFangen, p.dullefangen);
  check(games::prSchmeissen, p.schmeissen), check(games::prArmut, p.armut);
  m->settopindex(d, games::prSchweine, int16_t(p.schweineentry));
  for (int32_t l = 0; l < 5; ++l) check(games::prAnsage + l, p.ansage[l]);
  m->settopindex(d, games::prZiehtAn, int16_t(p.ziehtanentry));
  check(games::prFarbsolo, p.farbsolo), check(games::prBubensolo, p.bubensolo);
  check(games::prDamensolo, p.damensolo), check(games::prBubenDamen, p.bubendamen);
  check(games::prFleischlos, p.fleischlos), check(games::prPflichtsolo, p.pflichtsolo);
  m->settext(d, games::prPflichtGames, 0, p.pflichtgames);
}

games::TDokoPage readdoppelkopfpage(bool rules) {
  TTSRDialogs* m = nullptr;
  int32_t d = 0;
  games::TDokoPage p;
  if (!dokodialog(m, d, rules)) return p;
  const auto checked = [&](int32_t e) { return m->getchecked(d, e) != 0; };
  m->gettopindex(d, games::prDealer, p.dealerentry);
  if (i_rundenzahl[doko] > 0) p.gamescaption = m->getselectedtext(d, i_rundenzahl[doko]);
  if (i_punktzahl[doko] > 0) p.pointscaption = m->getselectedtext(d, i_punktzahl[doko]);
  // With no box the number of games counts as chosen. The test for the missing element comes
  // first, so checked is not asked about it.
  p.gameschosen = i_rundenzahlbox[doko] <= 0 || checked(i_rundenzahlbox[doko]);
  p.zweitedulle = checked(games::prZweiteDulle), p.ohneneunen = checked(games::prOhneNeunen);
  p.fuchs = checked(games::prFuchs), p.karlchen = checked(games::prKarlchen), p.doppelkopf = checked(games::prDoppelkopf);
  p.fuchsletzter = checked(games::prFuchsLetzter), p.karlchenfangen = checked(games::prKarlchenFangen);
  p.dullefangen = checked(games::prDulleFangen);
  p.schmeissen = checked(games::prSchmeissen), p.armut = checked(games::prArmut);
  m->gettopindex(d, games::prSchweine, p.schweineentry);
  for (int32_t l = 0; l < 5; ++l) p.ansage[l] = checked(games::prAnsage + l);
  m->gettopindex(d, games::prZiehtAn, p.ziehtanentry);
  p.farbsolo = checked(games::prFarbsolo), p.bubensolo = checked(games::prBubensolo);
  p.damensolo = checked(games::prDamensolo), p.bubendamen = checked(games::prBubenDamen);
  p.fleischlos = checked(games::prFleischlos), p.pflichtsolo = checked(games::prPflichtsolo);
  p.pflichtgames = m->gettext(d, games::prPflichtGames);
  return p;
}

void writelook(TTSRDialogs& m, int32_t d, const games::TDokoPageLook& look, bool decides) {
  m.settext(d, games::prSchmeissen, 0, look.schmeissencaption);
  m.settext(d, games::prLeadLabel, 0, look.leadcaption);
  // A player who does not decide gets new texts only. Setting the enabled states here could undo
  // the lock made by dokoRegelLayout.
  if (decides) {
    m.setenabled(d, games::prPflichtGames, look.cycleenabled);
    for (int32_t e : {int32_t(games::prLeadLabel), int32_t(games::prZiehtAn), int32_t(games::prPflichtsolo),
                      int32_t(games::prPflichtLabel)})
      m.setenabled(d, e, look.soloenabled);
    m.enablechildren(d, games::prZiehtAn, look.soloenabled);
  }
  // An entry field that already holds the right text is not written again.
  if (m.gettext(d, games::prPflichtGames) != look.pflichtgames) m.settext(d, games::prPflichtGames, 0, look.pflichtgames);
}

void writedoppelkopfpage(const games::TDokoPageLook& look) {
  TTSRDialogs* m = nullptr;
  int32_t d = 0;
  if (!dokodialog(m, d)) return;
  const TOptionHost& host = optionhost();
  const bool decides = !host.ischef || host.ischef();
  // The option dialog gets the full look in any case; decides matters for the rules dialog alone.
  writelook(*m, d, look, true);
  if (di_dokoregeln > 0 && di_dokoregeln <= m->diags.count && m->dialog(di_dokoregeln).count >= games::prPflichtGames)
    writelook(*m, di_dokoregeln, look, decides);
}

} // namespace

namespace {

games::TSkPage readschafkopfpage() {
  games::TSkPage p;
  const uint8_t g = controller::gtSchafkopf;
  TTSRDialogs* m = optionhost().model;
  const int32_t d = di_gamesettings[g];
  const TSkElements& e = skelements;
  // Before the dialog is made skelements holds zeros; testing laufende catches that before the
  // other numbers are used.
  if (!m || d < 1 || d > m->diags.count || e.laufende < 1 || m->dialog(d).count < e.laufende) return p;
  const auto checked = [&](int32_t el) { return m->getchecked(d, el) != 0; };
  m->gettopindex(d, e.dealer, p.dealerentry);
  if (i_rundenzahl[g] > 0) p.gamescaption = m->getselectedtext(d, i_rundenzahl[g]);
  if (i_punktzahl[g] > 0) p.pointscaption = m->getselectedtext(d, i_punktzahl[g]);
  p.gameschosen = i_rundenzahlbox[g] <= 0 || checked(i_rundenzahlbox[g]);
  p.tout = checked(e.solo[0]), p.farbgeier = checked(e.solo[1]), p.farbwenz = checked(e.solo[2]);
  p.bettel = checked(e.solo[3]), p.sie = checked(e.solo[4]);
  p.kontra = checked(e.kontra), p.re = checked(e.re), p.ramsch = checked(e.ramsch);
  p.stillessolo = checked(e.stilles), p.laufende = checked(e.laufende);
  m->gettopindex(d, e.money, p.moneyentry);
  p.spielwertcaption = m->getselectedtext(d, e.spielwert);
  return p;
}

} // namespace

void connectschafkopfpage() { games::schafkopfpage = readschafkopfpage; }

void connectdoppelkopfpage() {
  // The two pages differ in their dialog alone, so one reader serves both, with the flag fixed
  // here.
  games::doppelkopfpage = [] { return readdoppelkopfpage(false); };
  games::doppelkopfrulespage = [] { return readdoppelkopfpage(true); };
  games::doppelkopfpagewrite = writedoppelkopfpage;
  games::doppelkopfnetpagewrite = writenetpage;
  optionhost().dokooptionsrefresh = [] { games::dokoOptionsRefresh(0, 0); };
}

} // namespace shell
