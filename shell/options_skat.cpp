#include "shell/options_skat.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "games/rummy/maumau.h"
#include "games/rummy/maumaurules.h"
#include "games/tricks/skatflow.h"
#include "shell/gameoptions.h"
#include "shell/optionrows.h"

namespace shell {

using namespace framework;
using namespace optrows;

namespace {

// The rows of the Skat pages that its reader takes: the elements as the builders made them.
struct TSkatRows {
  int32_t page = 0, isko = 0, iskoshown = 0, ownlength = 0, games = 0;
  std::array<int32_t, 3> lengths{};  // "1 Runde (3 Spiele)", "12 Runden", "24 Runden"
  std::array<int32_t, 4> dealers{};  // the three seats, "Zufällig"
  std::array<int32_t, 6> extras{};   // "Mit Rum" .. "Um Geld"
  std::array<int32_t, 4> scorings{}; // "Standardwertung" .. "Nur Pluspunkte"
  std::array<int32_t, 3> kontralevels{};
  std::array<int32_t, 2> kontrawhen{}; // after the declaration, after the first trick
  std::array<int32_t, 8> events{};     // in the order of the page's boxes
  std::array<int32_t, 4> ramschrules{};
  int32_t bocklist = 0, ramschlist = 0, skatmost = 0, skatlast = 0, ramschnobid = 0;
  std::array<int32_t, 4> amounts{};
};
TSkatRows skatrows;

// The boxes of the choice whose hidden holder is holder: the n elements made just before it.
template <size_t N> std::array<int32_t, N> boxesof(int32_t holder) {
  std::array<int32_t, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = holder - int32_t(N) + int32_t(i);
  return out;
}

// A Skat sub-dialog: titled, in the option look, with its "Zurück" menu button as element 2.
int32_t subdialog(const char* name, int32_t backy) {
  TTSRDialogs& m = model();
  const int32_t d = m.createdialog(1, name);
  m.setdialogstyle(d, 10, "menu2.jpg", 1.8f, 1);
  constexpr int32_t menuwidth = 196, menuheight = 45;
  m.addbutton(ekImage, 270 - (menuwidth - 140) / 2, backy, menuwidth, menuheight, stMenuImage, "Zurück", "", 45, 40,
              20, 5, 1.3f);
  return d;
}

// Check boxes one below the other that form one choice under a hidden holder made after them.
int32_t choice(int32_t x, int32_t y, int32_t step, std::initializer_list<const char*> captions, const char* holder) {
  std::vector<int32_t> boxes;
  for (const char* c : captions) {
    boxes.push_back(check(x, y, c));
    y += step;
  }
  const int32_t v = value(holder);
  for (int32_t b : boxes) child(v, b);
  return v;
}

void makekontra() {
  di_kontra = subdialog("Kontra", 440);
  group(88, 90, 470, 150, "Kontra");
  skatrows.kontralevels =
      boxesof<3>(choice(120, 125, 34, {"Mit Kontra", "Mit Kontra und Re", "Mit Kontra, Re, Sup, Hirsch"}, "Kontra"));
  group(88, 255, 470, 150, "Kontra/Re Ansage");
  skatrows.kontrawhen = boxesof<2>(choice(120, 295, 40, {"Nach der Spielansage", "Nach dem ersten Stich"}, "Kontraansage"));
}

void makebockramsch() {
  di_bockramsch = subdialog("Bock und Ramsch", 462);
  TTSRDialogs& m = model();
  group(33, 75, 575, 200, "Bock/Ramschspiele"); // below the title
  const char* const when[] = {"Bei eingepasstem Spiel", "Kontra verloren",    "Wenn Grand Hand gewonnen",
                              "Wenn Grand Hand verloren", "Nach 60:60",        "Bei Spiel über 100",
                              "Spieler ist Schneider",    "Bei Spielabschluss"};
  int32_t boxes[8] = {};
  for (int32_t i = 0; i < 8; ++i) boxes[i] = check(i < 4 ? 55 : 335, 160 + 27 * (i % 4), when[i]);
  std::copy(std::begin(boxes), std::end(boxes), skatrows.events.begin());
  const int32_t bockwenn = value("BockWenn");
  for (int32_t i = 0; i < 8; ++i)
    if (i != 1) m.linkelement(bockwenn, boxes[i]); // a lost Kontra starts Bock rounds on its own
  label(55, 98, "Bockrunden");
  label(55, 125, "Ramschrunden");
  const TEntries rounds{"Keine", "Ein Spiel", "Eine Runde", "Zwei Runden", "Drei Runden"};
  skatrows.bocklist = selector(250, 101, 160, 22, rounds);
  skatrows.ramschlist = selector(250, 128, 160, 22, rounds);
  int32_t y = 333;
  size_t rule = 0;
  for (const char* c : {"Buben schieben erlaubt", "Jungfrau ansagen erlaubt", "Grand Hand erlaubt", "Durchmarsch erlaubt"}) {
    skatrows.ramschrules[rule++] = check(347, y, c);
    y += 22;
  }
  group(33, 298, 290, 152, "Skat");
  const auto skatto = boxesof<2>(choice(45, 355, 30, {"Spieler mit meisten Augen", "Gewinner des letzten Stichs"}, "Skatgehtan"));
  skatrows.skatmost = skatto[0], skatrows.skatlast = skatto[1];
  group(335, 298, 273, 152, "Ramsch");
  skatrows.ramschnobid = check(347, 421, "Ramsch, wenn keiner reizt");
  label(45, 327, "Beim Ramsch geht der Skat an");
}

void makeumgeld() {
  di_umgeld = subdialog("Um Geld spielen", 440);
  group(78, 100, 470, 200, "Geldbetrag pro Punkt");
  skatrows.amounts = boxesof<4>(choice(110, 140, 36, {"1/10 Cent", "1/4 Cent", "1/2 Cent", "1 Cent"}, "Geldbetrag"));
}

} // namespace

void makeskatsubdialogs() {
  makekontra();
  makebockramsch();
  makeumgeld();
}

void makeskatdialog() {
  const uint8_t g = controller::gtSkat;
  const int32_t d = begin(g, "Starten");
  TTSRDialogs& m = model();
  skatrows.page = d;
  // The rule-set row is kept for the state files only; the tab assembly never places it.
  const int32_t rules = label(60, 80, "REGELWERK");
  const int32_t isko = check(60, 80, "Internationale Skatordnung");
  const int32_t own = check(60, 80, "Eigene");
  value("Regelwerk");
  for (int32_t e : {rules, isko, own}) m.setvisiblenow(d, e, 0);
  skatrows.isko = isko;
  group(75, 247, 490, 150, "Spieldauer");
  const int32_t length =
      choice(100, 282, 30, {"1 Runde (3 Spiele)", "12 Runden (36 Spiele)", "24 Runden (72 Spiele)", "Eigene:"}, "Runden");
  const auto lengths = boxesof<4>(length);
  std::copy_n(lengths.begin(), 3, skatrows.lengths.begin());
  skatrows.ownlength = lengths[3];
  // The first dealer: the holder's own hidden choice comes first, then the four seats.
  const int32_t nodealer = value("xGeber 1. Spiel");
  const int32_t d1 = check(295, 250, "1. Spieler (Mensch)");
  const int32_t d2 = check(295, 280, "2. Spieler (Computer)");
  const int32_t d3 = check(295, 310, "3. Spieler (Computer)");
  const int32_t d0 = check(295, 340, "Zufällig");
  const int32_t dealer = value("xGeber");
  children(dealer, {d1, d2, d3, d0, nodealer});
  skatrows.dealers = {d1, d2, d3, d0};
  skatrows.games = edit(205, 375, 45, "10", 3, 1); // beside "Eigene:"
  label(257, 373, "Spiele");
  const char* const extras[] = {"Mit Rum", "Mit Spitze", "Grand zählt nur 20", "Kontra/Re", "Bock/Ramsch", "Um Geld"};
  int32_t extraboxes[6] = {};
  for (int32_t i = 0; i < 6; ++i) extraboxes[i] = check(i < 3 ? 60 : 290, 112 + 33 * (i % 3), extras[i]);
  std::copy(std::begin(extraboxes), std::end(extraboxes), skatrows.extras.begin());
  // The "Optionen" buttons of "Kontra/Re", "Bock/Ramsch" and "Um Geld" open their dialogs.
  for (int32_t sub : {di_kontra, di_bockramsch, di_umgeld}) {
    const int32_t y = 109 + 33 * static_cast<int32_t>(subdialogbuttons[g].size());
    subdialogbuttons[g].push_back({m.addelementex(ekButton, 440, y, "Optionen", 100, 33, 0, 1.0f), sub});
  }
  const int32_t sheet = value("xSpielliste");
  const int32_t scoring =
      choice(75, 250, 30, {"Standardwertung", "Turnierwertung", "Nur Minuspunkte", "Nur Pluspunkte"}, "Wertung");
  skatrows.scorings = boxesof<4>(scoring);
  m.linkelement(scoring, sheet);
  const int32_t others = label(60, 90, "#SONSTIGES");
  for (int32_t i = 0; i < 5; ++i) m.linkelement(others, extraboxes[i]);
  m.linkelement(own, length - 1); // "Eigene:" of the game length
  m.linkelement(own, others);
  m.linkelement(own, scoring);
  skatrows.iskoshown = m.addelementex(ekCheckbox, 60, 400, "Internationale Skatordnung (ISkO)", 140, 30, 0, 1.0f);
  presets(g, 420, 392, "Zurücksetzen", false);
  presets(g, 420, 392, "Zurücksetzen", true);
  const int32_t tabs = maketabcon(d);
  for (const auto& f : {std::tuple{280, "Geber (1. Spiel)", 300}, std::tuple{62, "Spielliste", 200}}) {
    const int32_t frame = group(std::get<0>(f), 220, std::get<2>(f), 155, std::get<1>(f));
    m.element(d, frame).page = 2;
    child(tabs, frame);
  }
}

void makemaumaudialog() {
  const uint8_t g = controller::gtMaumau;
  const int32_t d = begin(g, "Spiel Starten");
  TTSRDialogs& m = model();
  presets(g, 440, 397, "Standardregeln", false);
  labelled(60, 110, "Kartengeber", 200, 140, dealers(6));
  labelled(60, 136, "Kartenblatt", 200, 140, {"1x 32 Karten", "2x 32 Karten"});
  labelled(60, 162, "Startkarten", 200, 105, numbered({3, 4, 5, 6, 7}, "Karten", false));
  labelled(60, 188, "Punkte-Wertung", 200, 105, {"Positiv", "Negativ"});
  rundenelem[g] = lengthrow(true, "Rundenzahl", 140, rounds("100 Runden"));
  punkteelem[g] = lengthrow(true, "Bis Punktzahl", 140,
                            numbered({100, 150, 200, 250, 300, 400, 500, 600, 800, 1000, 1200, 1500, 2000}, "Punkte",
                                     true));
  // The special cards; their entries (rank names) come with the deck at every start. The two rows
  // this edition never offers share the places of the first two.
  labelled(60, 218, "Karte \"2 Ziehen\"", 250, 104, {});
  labelled(60, 243, "Karte \"Aussetzen\"", 250, 104, {});
  labelled(60, 268, "Karte \"Richtungswechsel\"", 250, 104, {});
  labelled(60, 218, "Karte \"Nochmal ablegen\"", 250, 104, {});
  labelled(60, 243, "Karte \"Farbe wählen\"", 250, 104, {});
  labelled(45, 296, "Mehrere \"2 Ziehen\"-Karten aufeinander gelegt", 365, 207,
           {"Nur 2 Karten ziehen", "4,6 usw. Karten ziehen"});
  labelled(45, 322, "Mehrere \"Aussetzen\"-Karten aufeinander gel.", 365, 207,
           {"Nur einer setzt aus", "Mehrere setzen aus"});
  check(60, 268, "Bube darf auf Bube gelegt werden");
  label(423, 205, "");
  selector(428, 233, 112, 20, {"Kartenfarbe", "Kartenwert"});
  check(55, 378, "Karten neu mischen, wenn der Stapel aufgebraucht ist");
  check(55, 350, "Wer die letzte Karte nicht ankündigt, muss 2 Karten ziehen");
  const int32_t tabs = maketabcon(d);
  const int32_t frame = group(402, 190, 195, 85, "Sortieren nach"); // as wide as its caption
  m.element(d, frame).page = 2;
  child(tabs, frame);
}

namespace {

using games::TMauMauRow;

constexpr int32_t MMSTARTCARDS = 15, MMSCORING = 20, MMSTACKDRAW = 60, MMSTACKSKIP = 65, MMJACK = 69, MMSORT = 71,
                  MMRESHUFFLE = 75, MMMAURULE = 76;
// The special-card selectors in the order of the actions 31..35.
constexpr int32_t MMSPECIALS[] = {games::mrSpecialDraw, games::mrSpecialSkip, games::mrSpecialSuit,
                                  games::mrSpecialReverse, games::mrSpecialAgain};

bool maumaudialog(TTSRDialogs*& m, int32_t& d) {
  m = optionhost().model;
  d = di_gamesettings[controller::gtMaumau];
  return m && d >= 1 && d <= m->diags.count && m->dialog(d).count >= MMMAURULE;
}

// "Bube darf auf Bube gelegt werden" names the suit-choice card, which is always the Eight in play;
// its selector's entry 9 binds no suit choice. The box changes only between matches.
void jackcaption(TTSRDialogs& m, int32_t d) {
  constexpr int32_t NOSUITCHOICE = 9;
  int32_t v = 0;
  m.gettopindex(d, games::mrSpecialSuit, v);
  const auto& fragment = optionhost().fragment;
  if (fragment) {
    const std::string eight = cardtable::ranknames[std::clamp(cardtable::envparam.deckpicture, 1, 3)][games::MAUMAUEIGHT];
    m.settext(d, MMJACK, 0, v == NOSUITCHOICE ? fragment("f_maumauoption2") : eight + fragment("f_maumauoption1") + eight);
  }
  m.setenabled(d, MMJACK, framework::gamemode == 0 && v != NOSUITCHOICE ? 1 : 0);
}

} // namespace

games::TMauMauPage readmaumaupage() {
  TTSRDialogs* m = nullptr;
  int32_t d = 0;
  if (!maumaudialog(m, d)) return games::maumauDefaultPage();
  const uint8_t g = controller::gtMaumau;
  games::TMauMauPage p;
  const auto entry = [&](int32_t e, int32_t fallback) {
    int32_t n = fallback;
    if (e > 0) m->gettopindex(d, e, n);
    return n;
  };
  p.playersentry = entry(i_spielerzahl[g], p.playersentry);
  p.firstdealerentry = entry(games::mrDealer, p.firstdealerentry);
  p.decksentry = entry(games::mrDecks, p.decksentry);
  p.handsizeentry = entry(MMSTARTCARDS, p.handsizeentry);
  p.scoringentry = entry(MMSCORING, p.scoringentry);
  if (i_rundenzahl[g] > 0) p.roundscaption = m->getselectedtext(d, i_rundenzahl[g]);
  if (i_punktzahl[g] > 0) p.pointscaption = m->getselectedtext(d, i_punktzahl[g]);
  p.roundschosen = i_rundenzahlbox[g] > 0 && m->getchecked(d, i_rundenzahlbox[g]) != 0;
  for (int32_t k = games::msDrawTwo; k <= games::msPlayAgain; ++k)
    p.specialentries[k] = entry(MMSPECIALS[k - games::msDrawTwo], p.specialentries[k]);
  p.wishonwish = m->getchecked(d, MMJACK) != 0;
  p.stackdrawentry = entry(MMSTACKDRAW, p.stackdrawentry);
  p.stackskipentry = entry(MMSTACKSKIP, p.stackskipentry);
  p.sortentry = entry(MMSORT, p.sortentry);
  p.reshuffle = m->getchecked(d, MMRESHUFFLE) != 0;
  p.maurule = m->getchecked(d, MMMAURULE) != 0;
  return p;
}

void writemaumaupage(const games::TMauMauPage& page) {
  TTSRDialogs* m = nullptr;
  int32_t d = 0;
  if (!maumaudialog(m, d)) return;
  m->settopindex(d, games::mrDealer, int16_t(page.firstdealerentry));
  for (int32_t k = games::msDrawTwo; k <= games::msPlayAgain; ++k)
    if (k != games::msChooseSuit && k != games::msPlayAgain)
      m->settopindex(d, MMSPECIALS[k - games::msDrawTwo], int16_t(page.specialentries[k]));
  // A stacking rule has a meaning only while its card is bound to a rank.
  constexpr int32_t NONE = 13;
  for (auto [selector, stack] : {std::pair{games::mrSpecialDraw, MMSTACKDRAW}, std::pair{games::mrSpecialSkip, MMSTACKSKIP}}) {
    int32_t n = 0;
    m->gettopindex(d, selector, n);
    for (int32_t e : {stack - 1, stack}) m->setenabled(d, e, n != NONE ? 1 : 0);
  }
  jackcaption(*m, d);
}

void fillmaumauspecials(const std::function<std::string(const std::string&)>& fragment) {
  int32_t d = 0;
  TTSRDialogs* model = nullptr;
  if (!maumaudialog(model, d)) return;
  TTSRDialogs& m = *model;
  const int32_t before = m.createin;
  const int32_t deck = std::clamp(cardtable::envparam.deckpicture, 1, 3);
  m.setcreatein(d);
  for (int32_t e : MMSPECIALS) {
    m.clearlist(d, e, 0);
    for (int32_t entry = 1; entry <= 12; ++entry) m.addstring(e, cardtable::ranknames[deck][games::maumauRankOfIndex(entry)], 0);
    m.addstring(e, fragment("*Keine"), 0);
  }
  m.setcreatein(before > 0 ? before : d);
}

namespace {

// The Skat pages as the reader sees them: a ticked box, the place of the first ticked box of a
// choice (1-based, 0 for none), a selector's entry.
struct TSkatView {
  TTSRDialogs& m;
  bool has(int32_t d, int32_t e) const { return d >= 1 && d <= m.diags.count && e >= 1 && e <= m.dialog(d).count; }
  uint8_t on(int32_t d, int32_t e) const { return has(d, e) && m.getchecked(d, e) != 0 ? 1 : 0; }
  template <size_t N> int32_t picked(int32_t d, const std::array<int32_t, N>& boxes) const {
    for (size_t i = 0; i < N; ++i)
      if (on(d, boxes[i])) return int32_t(i) + 1;
    return 0;
  }
  int32_t entry(int32_t d, int32_t e, int32_t fallback) const {
    int32_t n = fallback;
    if (has(d, e)) m.gettopindex(d, e, n);
    return n;
  }
};

constexpr int32_t SKATGAMESMAX = 200;

// The number of games: the own number (empty counts 0, above the most the most, which the field
// then shows), or the checked length of the three.
int32_t skatgameslimit(const TSkatView& v, const TSkatRows& r) {
  constexpr std::array<int32_t, 3> LENGTHS = {3, 36, 72};
  if (const int32_t k = v.picked(r.page, r.lengths); k > 0) return LENGTHS[size_t(k - 1)];
  if (!v.has(r.page, r.games)) return games::TSkatOptions{}.gameslimit;
  const std::string text = v.m.gettext(r.page, r.games);
  int32_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    n = std::min(n * 10 + (c - '0'), SKATGAMESMAX + 1);
  }
  if (n > SKATGAMESMAX) {
    n = SKATGAMESMAX;
    v.m.settext(r.page, r.games, 0, std::to_string(n));
  }
  return n;
}

void readskatmain(const TSkatView& v, const TSkatRows& r, games::TSkatOptions& o) {
  const int32_t d = r.page;
  // The kept rule-set row or, as the page shows it, its own "ISkO" box.
  o.isko = v.on(d, r.isko) || v.on(d, r.iskoshown) ? 1 : 0;
  if (const int32_t k = v.picked(d, r.scorings); k > 0) o.scoring = k;
  o.gameslimit = skatgameslimit(v, r);
  constexpr std::array<int32_t, 4> DEALERS = {1, 2, 3, 0};
  if (const int32_t k = v.picked(d, r.dealers); k > 0) o.firstdealer = DEALERS[size_t(k - 1)];
  uint8_t* const extras[] = {&o.rum, &o.spitze, &o.grand20, &o.kontra, &o.bockramsch, &o.money};
  for (size_t i = 0; i < r.extras.size(); ++i) *extras[i] = v.on(d, r.extras[i]);
}

void readskatsubpages(const TSkatView& v, const TSkatRows& r, games::TSkatOptions& o) {
  if (const int32_t k = v.picked(di_kontra, r.kontralevels); k > 0)
    o.kontraonly = k == 1, o.kontrare = k == 2, o.kontraall = k == 3;
  if (const int32_t k = v.picked(di_kontra, r.kontrawhen); k > 0) o.kontraafterdeclaration = k == 1;
  constexpr int32_t CHOICES = 5; // "Keine" .. "Drei Runden"
  o.bockchoice = std::clamp(v.entry(di_bockramsch, r.bocklist, o.bockchoice), 1, CHOICES);
  o.ramschchoice = std::clamp(v.entry(di_bockramsch, r.ramschlist, o.ramschchoice), 1, CHOICES);
  uint8_t* const events[] = {&o.onpassed, &o.onkontralost, &o.ongrandhandwon, &o.ongrandhandlost,
                             &o.on6060,   &o.over100,      &o.onschneider,    &o.onmatchend};
  for (size_t i = 0; i < r.events.size(); ++i) *events[i] = v.on(di_bockramsch, r.events[i]);
  uint8_t* const rules[] = {&o.pushjacks, &o.jungfrau, &o.grandhand, &o.durchmarsch};
  for (size_t i = 0; i < r.ramschrules.size(); ++i) *rules[i] = v.on(di_bockramsch, r.ramschrules[i]);
  if (v.on(di_bockramsch, r.skatmost) || v.on(di_bockramsch, r.skatlast)) o.skattomost = v.on(di_bockramsch, r.skatmost);
  o.ramschnobid = v.on(di_bockramsch, r.ramschnobid);
  if (const int32_t k = v.picked(di_umgeld, r.amounts); k > 0) o.moneyamount = k;
}

} // namespace

games::TSkatOptions readskatpage() {
  games::TSkatOptions o; // a choice with no box ticked keeps the first start's value
  TTSRDialogs* m = optionhost().model;
  const TSkatRows& r = skatrows;
  if (!m || r.page != di_gamesettings[controller::gtSkat]) return o;
  const TSkatView v{*m};
  if (!v.has(r.page, r.iskoshown)) return o;
  readskatmain(v, r, o);
  readskatsubpages(v, r, o);
  return o;
}

void connectskatpage() { games::skatpage = readskatpage; }

void connectmaumaupage() {
  games::maumaupage = readmaumaupage;
  games::maumaupagewrite = writemaumaupage;
}

} // namespace shell
