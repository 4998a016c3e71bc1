/*
 * Builds the settings dialogs of four card games (Schwimmen, Dezod, Canasta, Gin Rummy) and
 * carries their settings between the dialogs and the rules. Each make function creates the
 * elements and, except for Schwimmen, records their numbers in a row table shared through this
 * file; the read and write functions later use those numbers to reach the same elements. A reader
 * starts from a page struct with default values and overwrites what the dialog shows, so the rules
 * never touch elements directly. connectrommepage installs the readers and writers as hooks. The
 * voice row and the opponents page are built only for the game that is the running edition.
 */
#include "shell/options_rummy.h"

#include <array>
#include <string>

#include "controller/central.h"
#include "shell/gameoptions.h"
#include "shell/optionrows.h"
#include "games/rummy/canastaend.h"
#include "games/rummy/romme.h"
#include "games/rummy/schwimmen.h"

namespace shell {

using namespace framework;
using namespace optrows;

// Element number of the local player's voice selector; it stays 0 unless buildplayervoice runs for
// the edition's game.
int32_t spielerstimme = 0;
// Indexed by seat, not by computer number: buildopponentspage fills 2 to 6, so "Computer 1" is at
// index 2, and indices 0 and 1 stay 0.
std::array<int32_t, 7> oppnamefields{}, oppvoiceselectors{}, oppstrengthselectors{}, oppboxes{};
// Index 0 is an empty placeholder so that voices count from 1. voicelist skips it and puts
// "Zufällig" first, which makes voice v the selector entry v + 1: "Anna" is voice 1 but entry 2.
const std::array<const char*, 7> speakernames = {"", "Anna", "Greta", "Lotte", "Jakob", "Konrad", "Moritz"};

namespace {

TEntries voicelist() {
  TEntries out{"Zufällig"};
  for (int v = 1; v <= 6; ++v) out.emplace_back(speakernames[static_cast<size_t>(v)]);
  return out;
}

TEntries points(std::initializer_list<int32_t> numbers) { return numbered(numbers, "Punkte", true); }

// Puts an element on page 3 of the dialog under construction and hangs it under parent. It works
// on building(), so it has to run before another dialog is begun.
void page3(int32_t parent, int32_t element) {
  model().element(building(), element).page = 3;
  child(parent, element);
}

// The rows of a rummy page that its reader takes (0 where the page has none). Dezod's three check
// boxes are "Um die Ecke", "Doppelte Farben", "Anlegen an fremde"; Gin Rummy's "Oklahoma Gin" and
// the two lay-off rows.
struct TRummyRows {
  // Element numbers in the dialog, not selected entries. The zero default matters: the readers
  // take 0 as "no such row" and keep the page's default value.
  int32_t firstdealer = 0, nextdealer = 0, packs = 0, scoring = 0, joker = 0, firstmeld = 0, sort = 0;
  int32_t check1 = 0, check2 = 0, check3 = 0;
};
// Filled by makedezoddialog and makeginrummydialog. Gin Rummy sets only sort and the three checks;
// its other rows remain 0.
TRummyRows dezodrows, ginrows;

// The rows of the Canasta page that its reader takes.
struct TCanastaRows {
  int32_t firstdealer = 0, nextdealer = 0, packs = 0, startcards = 0, draw = 0;
  int32_t teams = 0, wild = 0, frozen = 0, negative = 0, red3 = 0;
  // The score values in the order of valuerows in makecanastadialog; the last one has to be the
  // wild canasta, because writecanastapage takes it with back().
  std::array<int32_t, 8> edits{};
};
TCanastaRows canastarows;

} // namespace

// Serves both games with one page struct. Without a model or with a dialog number outside 1 to
// count it returns the default page; otherwise each row the game lacks keeps the default that p
// was created with.
games::TRommePage readrommepage(bool ginrummy) {
  TTSRDialogs* m = optionhost().model;
  const uint8_t g = ginrummy ? controller::gtGinRummy : controller::gtRomme;
  const int32_t d = di_gamesettings[g];
  if (!m || d < 1 || d > m->diags.count) return games::rommeDefaultPage();
  const TRummyRows& r = ginrummy ? ginrows : dezodrows;
  games::TRommePage p;
  // gettopindex delivers through its reference argument, so n is preloaded with the fallback,
  // which is what an absent row returns. Entries count from 1.
  const auto entry = [&](int32_t e, int32_t fallback) {
    int32_t n = fallback;
    if (e > 0) m->gettopindex(d, e, n);
    return n;
  };
  // Passes on the displayed text instead of the entry number, so rewording a list entry in a make
  // function changes what the rules receive.
  const auto caption = [&](int32_t e, const std::string& fallback) { return e > 0 ? m->getselectedtext(d, e) : fallback; };
  // Unlike the two helpers above, this has no fallback: an absent box reads as false, whatever the
  // page's default is.
  const auto checked = [&](int32_t e) { return e > 0 && m->getchecked(d, e) != 0; };
  // The element numbers go along with the values, so the rules can name the rows concerned. For
  // Gin Rummy the dealer and pack rows are 0.
  p.playersrow = i_spielerzahl[g], p.firstdealerrow = r.firstdealer, p.packsrow = r.packs;
  p.playersentry = entry(i_spielerzahl[g], p.playersentry);
  p.firstdealerentry = entry(r.firstdealer, p.firstdealerentry);
  p.nextdealerentry = entry(r.nextdealer, p.nextdealerentry);
  p.packsentry = entry(r.packs, p.packsentry);
  p.scoringentry = entry(r.scoring, p.scoringentry);
  // The same field has a different meaning per game: entry 1 is "Automatisch" in Dezod but
  // "Kartenfarbe" in Gin Rummy.
  p.sortentry = entry(r.sort, p.sortentry);
  p.roundscaption = caption(i_rundenzahl[g], p.roundscaption);
  p.pointscaption = caption(i_punktzahl[g], p.pointscaption);
  p.roundschosen = checked(i_rundenzahlbox[g]);
  p.jokercaption = caption(r.joker, p.jokercaption);
  p.firstmeldcaption = caption(r.firstmeld, p.firstmeldcaption);
  // The three generic check slots get their meaning here, so the order of check1 to check3 in each
  // make function must match these assignments.
  if (ginrummy) p.oklahoma = checked(r.check1), p.layoffknock = checked(r.check2), p.layoffgin = checked(r.check3);
  else p.aroundcorner = checked(r.check1), p.dupsuits = checked(r.check2), p.layoffothers = checked(r.check3);
  return p;
}

void writerommepage(const games::TRommePage& page) {
  TTSRDialogs* m = optionhost().model;
  const int32_t d = di_gamesettings[controller::gtRomme];
  if (!m || d < 1 || d > m->diags.count) return;
  if (dezodrows.firstdealer > 0) m->settopindex(d, dezodrows.firstdealer, int16_t(page.firstdealerentry));
  if (dezodrows.packs > 0) m->settopindex(d, dezodrows.packs, int16_t(page.packsentry));
}

// Writes only the sort row, the one selector that Gin Rummy records in its table.
void writeginsort(int32_t entry) {
  TTSRDialogs* m = optionhost().model;
  const int32_t d = di_gamesettings[controller::gtGinRummy];
  if (m && d >= 1 && d <= m->diags.count && ginrows.sort > 0) m->settopindex(d, ginrows.sort, int16_t(entry));
}

games::TSchwimmenPage readschwimmenpage() {
  // Schwimmen keeps no row table; these are fixed element numbers that depend on the creation
  // order in makeschwimmendialog.
  constexpr int32_t SCORING = 10, PASCH = 24, SWAPALL = 25;
  TTSRDialogs* m = optionhost().model;
  const uint8_t g = controller::gtSchwimmen;
  const int32_t d = di_gamesettings[g];
  // The count test ensures that elements 24 and 25 exist before they are read without a further
  // check below.
  if (!m || d < 1 || d > m->diags.count || m->dialog(d).count < SWAPALL) return games::schwimmenDefaultPage();
  games::TSchwimmenPage p;
  const auto entry = [&](int32_t e, int32_t fallback) {
    int32_t n = fallback;
    if (e > 0) m->gettopindex(d, e, n);
    return n;
  };
  p.playersentry = entry(i_spielerzahl[g], p.playersentry);
  p.firstdealerentry = entry(games::srDealer, p.firstdealerentry);
  p.scoringentry = entry(SCORING, p.scoringentry);
  if (i_rundenzahl[g] > 0) p.roundscaption = m->getselectedtext(d, i_rundenzahl[g]);
  if (i_punktzahl[g] > 0) p.pointscaption = m->getselectedtext(d, i_punktzahl[g]);
  p.roundschosen = i_rundenzahlbox[g] > 0 && m->getchecked(d, i_rundenzahlbox[g]) != 0;
  p.pasch = m->getchecked(d, PASCH) != 0;
  p.swapall = m->getchecked(d, SWAPALL) != 0;
  return p;
}

void writeschwimmenpage(const games::TSchwimmenPage& page) {
  TTSRDialogs* m = optionhost().model;
  const int32_t d = di_gamesettings[controller::gtSchwimmen];
  // The dealer row is addressed by a fixed number, so the dialog must have at least that many
  // elements.
  if (m && d >= 1 && d <= m->diags.count && m->dialog(d).count >= games::srDealer)
    m->settopindex(d, games::srDealer, int16_t(page.firstdealerentry));
}

games::TCanastaPage readcanastapage() {
  TTSRDialogs* m = optionhost().model;
  const uint8_t g = controller::gtCanasta;
  const int32_t d = di_gamesettings[g];
  if (!m || d < 1 || d > m->diags.count) return games::canastaDefaultPage();
  const TCanastaRows& r = canastarows;
  games::TCanastaPage p;
  const auto entry = [&](int32_t e, int32_t fallback) {
    int32_t n = fallback;
    if (e > 0) m->gettopindex(d, e, n);
    return n;
  };
  const auto checked = [&](int32_t e) { return e > 0 && m->getchecked(d, e) != 0; };
  p.playersentry = entry(i_spielerzahl[g], p.playersentry);
  p.firstdealerentry = entry(r.firstdealer, p.firstdealerentry);
  p.nextdealerentry = entry(r.nextdealer, p.nextdealerentry);
  p.packsentry = entry(r.packs, p.packsentry);
  p.startcardsentry = entry(r.startcards, p.startcardsentry);
  p.drawentry = entry(r.draw, p.drawentry);
  if (i_rundenzahl[g] > 0) p.roundscaption = m->getselectedtext(d, i_rundenzahl[g]);
  if (i_punktzahl[g] > 0) p.pointscaption = m->getselectedtext(d, i_punktzahl[g]);
  p.roundschosen = checked(i_rundenzahlbox[g]);
  p.teams = checked(r.teams), p.wildcanasta = checked(r.wild), p.frozenpile = checked(r.frozen);
  p.negnocanasta = checked(r.negative), p.red3positive = checked(r.red3);
  // A value field that was not built leaves the page's default text in place; an empty field in a
  // built dialog is read as it stands.
  for (size_t i = 0; i < r.edits.size(); ++i)
    if (r.edits[i] > 0) p.edits[i] = m->gettext(d, r.edits[i]);
  // The enabled state is read as well as the tick, since writecanastapage sets both from the page
  // and would otherwise lose the current state.
  if (r.teams > 0) p.teamsenabled = m->element(d, r.teams).enabled != 0;
  p.playersrow = i_spielerzahl[g], p.firstdealerrow = r.firstdealer, p.packsrow = r.packs, p.teamsrow = r.teams;
  return p;
}

void writecanastapage(const games::TCanastaPage& page) {
  TTSRDialogs* m = optionhost().model;
  const int32_t d = di_gamesettings[controller::gtCanasta];
  const TCanastaRows& r = canastarows;
  // All or nothing: if one of these three rows is missing, none is written.
  if (!m || d < 1 || d > m->diags.count || r.firstdealer < 1 || r.packs < 1 || r.teams < 1) return;
  m->settopindex(d, r.firstdealer, int16_t(page.firstdealerentry));
  m->settopindex(d, r.packs, int16_t(page.packsentry));
  m->setchecked(d, r.teams, page.teams ? 1 : 0);
  m->setenabled(d, r.teams, page.teamsenabled ? 1 : 0);
  const int32_t wild = r.edits.back(); // its caption stands just before it
  // Guarantees that wild - 1 is still a valid element number, as numbering starts at 1.
  if (wild > 1) {
    m->setenabled(d, wild, page.wildvalueenabled ? 1 : 0);
    // The caption is enabled in either case, even when the value beside it has just been locked.
    m->setenabled(d, wild - 1, 1);
  }
}

// Stores only function pointers. The dialog numbers and row tables are looked up at every call, so
// a dialog rebuilt later is picked up without connecting again.
void connectrommepage() {
  games::canastapage = readcanastapage;
  games::canastapagewrite = writecanastapage;
  games::schwimmenpage = readschwimmenpage;
  games::schwimmenpagewrite = writeschwimmenpage;
  games::rommepage = readrommepage;
  games::rommepagewrite = writerommepage;
  games::rommeginsortwrite = writeginsort;
}

// For another game nothing is made and y comes back unchanged. For the edition's game the selector
// sits at y + 126 while the result is y - 20: with y = 100 it stands at 226 and the next row
// starts at 80.
int32_t buildplayervoice(int32_t x, int32_t y, uint8_t game) {
  if (game != optionhost().edition) return y;
  const int32_t y1 = y + 25;
  spielerstimme = selector(x + 110, y1 + 101, 165, 20, voicelist());
  label(x - 20, y1 + 99, "Spielerstimme");
  return y - 20;
}

// The dialog must be the one under construction, because page3 works on building() while the box
// is addressed through the dialog argument.
void buildopponentspage(int32_t dialog, int32_t parent) {
  if (dialog != di_gamesettings[optionhost().edition]) return;
  TTSRDialogs& m = model();
  for (int32_t x : {50, 160, 280, 415, 435}) page3(parent, label(x, 70, ""));
  for (int32_t r = 2; r <= 6; ++r) {
    // Rows are 69 apart: seat 2 gives y = 109 and seat 6 gives y = 385.
    const int32_t y = 69 * r - 29;
    const int32_t frame = group(50, y - 27, 540, 82, "");
    page3(parent, frame);
    page3(parent, label(50, y + 5, "Computer " + std::to_string(r - 1) + ":"));
    const int32_t box = check(160, y + 34, "Zufällig");
    // Set by hand instead of through page3, which would hang the box under parent; it belongs to
    // its frame.
    m.element(dialog, box).page = 3;
    m.element(dialog, box).image = -1; // no single choice: the box frees the name field
    child(frame, box);
    oppboxes[static_cast<size_t>(r)] = box;
    const int32_t name = edit(166, y + 4, 110, "Zufällig", 24);
    m.linkelement(box, name);
    page3(parent, name);
    oppnamefields[static_cast<size_t>(r)] = name;
    page3(parent, label(280, y, "Spielstärke:"));
    TEntries strengths = levels();
    // Here the random choice is the last entry, whereas in the voice list it is the first.
    strengths.emplace_back("Zufällig");
    oppstrengthselectors[static_cast<size_t>(r)] = selector(370, y + 2, 165, 20, strengths);
    page3(parent, oppstrengthselectors[static_cast<size_t>(r)]);
    page3(parent, label(304, y + 30, "Stimme:"));
    oppvoiceselectors[static_cast<size_t>(r)] = selector(370, y + 32, 165, 20, voicelist());
    page3(parent, oppvoiceselectors[static_cast<size_t>(r)]);
  }
}

void makeschwimmendialog() {
  const uint8_t g = controller::gtSchwimmen;
  const int32_t d = begin(g, "Spiel Starten");
  presets(g, 440, 397, "Standardregeln", false);
  labelled(130, 145, "Kartengeber", 270, 150, dealers(6));
  labelled(130, 185, "Punkte-Wertung", 270, 150, {"Positiv", "Negativ"});
  rundenelem[g] = lengthrow(true, "Rundenzahl", 140, rounds("200 Runden"));
  punkteelem[g] = lengthrow(true, "Spielen bis", 140, points({3, 5, 10, 12, 15, 20, 25, 30, 40, 50, 75, 100, 200}));
  // readschwimmenpage reads these two boxes by number, as it does the scoring and dealer rows. An
  // element inserted or moved ahead of them shifts the numbers and makes it read the wrong ones.
  check(150, 230, "Mit 3er Pasch");
  check(150, 270, "Alle Karten tauschen erlaubt");
  maketabcon(d);
}

void makedezoddialog() {
  const uint8_t g = controller::gtRomme;
  const int32_t d = begin(g, "Starten");
  TRummyRows& r = dezodrows;
  presets(g, 420, 392, "Zurücksetzen", false);
  r.firstdealer = labelled(43, 122, "1. Kartengeber", 182, 167, dealers(6));
  r.nextdealer = labelled(43, 159, "Nächster Geber", 182, 167, nextdealer());
  label(43, 196, "Kartenblatt");
  r.packs = selector(182, 199, 167, 20, {"1 Satz (52+3)", "2 Sätze (104+6)", "3 Sätze (156+9)"});
  label(43, 233, "Punkte-Wertung");
  r.scoring = selector(182, 237, 167, 20, {"Positiv", "Negativ"});
  rundenelem[g] = lengthrow(true, "Rundenzahl", 150, rounds("200 Runden"));
  punkteelem[g] = lengthrow(true, "Spielen bis", 150,
                            points({100, 200, 300, 400, 500, 750, 1000, 1500, 2000, 2500, 3000, 4000, 5000, 10000}));
  label(405, 120, "Joker zählt:");
  r.joker = selector(410, 155, 125, 20, numbered({15, 20, 25, 40}, "Punkte", false));
  label(405, 190, "1. Satz ab:");
  r.firstmeld = selector(410, 225, 125, 20, numbered({0, 20, 25, 30, 35, 40}, "Punkte", false));
  // Created from the bottom of the page upwards; the slot, not the position on screen, decides
  // which rule the reader sets.
  r.check1 = check(56, 398, "Um die Ecke legen erlauben");
  r.check2 = check(56, 358, "Doppelte Farben in Sätzen erlauben");
  r.check3 = check(56, 318, "Anlegen an fremde Sätze erlauben");
  label(43, 268, "Sortieren nach");
  r.sort = selector(182, 272, 167, 20, {"Automatisch", "Nach Kartenfarbe", "Nach Kartenwert", "Nach links", "Nach rechts"});
  maketabcon(d);
}

void makecanastadialog() {
  const uint8_t g = controller::gtCanasta;
  const int32_t d = begin(g, "Starten");
  presets(g, 420, 392, "Zurücksetzen", false);
  presets(g, 420, 392, "Zurücksetzen", true);
  TCanastaRows& r = canastarows;
  r.firstdealer = labelled(71, 128, "Erster Kartengeber", 251, 195, dealers(6));
  r.nextdealer = labelled(71, 161, "Nächster Geber", 251, 195, nextdealer());
  r.packs = labelled(71, 194, "Kartenblatt", 251, 195, {"1 Satz (52+2)", "2 Sätze (104+4)", "3 Sätze (156+6)"});
  rundenelem[g] = lengthrow(true, "Rundenzahl", 165, rounds("200 Runden"));
  punkteelem[g] = lengthrow(true, "Spielen bis", 165,
                            points({1000, 1500, 2000, 2500, 3000, 4000, 5000, 6000, 7500, 10000, 15000, 20000, 25000,
                                    30000, 50000}));
  TEntries startcards{"Standard"};
  // Entry 1 is "Standard", so entry k from 2 on stands for k + 6 cards: entry 2 is 8 cards and
  // entry 10 is 16.
  for (int32_t n = 8; n <= 16; ++n) startcards.push_back(std::to_string(n) + " Karten");
  r.startcards = labelled(71, 228, "Startkarten", 251, 195, startcards);
  r.draw = labelled(71, 261, "Karten ziehen", 251, 195, {"1 Karte", "2 Karten"});
  // On the first page, between the name row and the player count (lower it would cover the count).
  r.teams = check(99, 205, "In Zweierteams spielen (gegenübersitzende Spieler)");
  r.wild = check(81, 305, "Wilde Canastas erlauben");
  r.frozen = check(81, 340, "Ablagestapel immer eingefroren");
  label(0, 0, "");
  r.negative = check(70, 318, "Negative Wertung, wenn kein Canasta vorhanden");
  r.red3 = check(70, 288, "Rote 3 immer positiv werten");
  // The point values of the score sheet; the captions are the texts before any state file.
  struct TValueRow {
    // x and y place the caption; ex is the left edge of the value field, which is set 3 lower.
    int32_t x, y, ex;
    const char *caption, *value;
    int32_t length;
  };
  static const TValueRow valuerows[] = {
      {291, 188, 369, "Joker", "50", 3},           {291, 128, 519, "Fertigmachen Bonus", "100", 4},
      {291, 158, 519, "Hand fertigmachen Bonus", "200", 4}, {62, 218, 229, "Rote 3 Bonus", "100", 4},
      {62, 248, 229, "4x Rote 3 Bonus", "800", 4}, {62, 128, 229, "Unechter Canasta", "300", 4},
      {62, 158, 229, "Echter Canasta", "500", 4},  {62, 188, 229, "Wilder Canasta", "1000", 4},
  };
  size_t n = 0;
  // Fills edits in table order, and edits has exactly eight places, so a ninth row needs a larger
  // array here and in the page. The label must come directly before its field, because
  // writecanastapage finds the wild canasta's caption at the number before.
  for (const TValueRow& v : valuerows) {
    label(v.x, v.y, v.caption);
    r.edits[n++] = edit(v.ex, v.y + 3, 54, v.value, v.length, 1);
  }
  const int32_t tabs = maketabcon(d);
  // Made after maketabcon because the frame is hung under the tab element which that call returns.
  const int32_t frame = group(53, 205, 531, 184, "Abrechnung");
  model().element(d, frame).page = -1;
  child(tabs, frame);
}

void makeginrummydialog() {
  const uint8_t g = controller::gtGinRummy;
  const int32_t d = begin(g, "Starten");
  presets(g, 420, 392, "Zurücksetzen", false);
  rundenelem[g] = lengthrow(true, "Rundenzahl", 140, rounds("100 Runden"));
  punkteelem[g] = lengthrow(true, "Bis Punktzahl", 140, points({20, 40, 60, 80, 100, 150, 200, 300, 500, 1000}));
  // The dealer, pack, scoring, joker and first meld rows are left at 0 here, so readrommepage
  // reports defaults for them.
  TRummyRows& r = ginrows;
  r.sort = labelled(48, 246, "Sortieren nach", 180, 150, {"Kartenfarbe", "Kartenwert"});
  r.check1 = check(60, 135, "Oklahoma Gin");
  r.check2 = check(60, 170, "Zweiter Spieler darf Karten an Hand des Ersten anlegen");
  r.check3 = check(60, 205, "Zweiter Spieler darf Karten an Gin-Hand des Ersten anlegen");
  maketabcon(d);
}

} // namespace shell
