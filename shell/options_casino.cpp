/*
 * Builds the option dialogs of six casino games and turns what the player set into the page
 * records the games read. Each make function starts a dialog with begin, adds its rows, keeps
 * element numbers in file-level variables, lets maketabcon assemble the tabs and then installs a
 * reader as a hook in games. The page is thus read when a game asks, not when the dialog is built.
 * A reader starts from a default record and falls back on it until the dialog exists; element
 * number 0 means not made yet. connectcasinohooks separately ties chips, poker terms and pauses to
 * the controller.
 */
#include "shell/options_casino.h"

#include "controller/central.h"
#include "controller/host.h"
#include "controller/savegame.h"
#include "games/casino/chipanim.h"
#include "games/casino/blackjackflow.h"
#include "games/casino/chipplaces.h"
#include "games/casino/gofishflow.h"
#include "games/casino/oldmaidflow.h"
#include "games/casino/poker.h"
#include "games/casino/pokerflow.h"
#include "games/casino/warflow.h"
#include "framework/tessera.h"
#include "shell/gameoptions.h"
#include "shell/optionrows.h"

namespace shell {

using namespace framework;
using namespace optrows;

namespace {

// The host may have no fragment function or may return an empty text for this key; in both cases
// the caller still gets a caption.
std::string nolimit() {
  const TOptionHost& host = optionhost();
  const std::string none = host.fragment ? host.fragment("f_unbegrenzt") : std::string();
  return none.empty() ? "Unbegrenzt" : none;
}

TEntries rounds100() { return rounds("100 Runden"); }
TEntries points10() {
  return numbered({10, 20, 30, 40, 50, 75, 100, 150, 200}, "Punkte", true);
}

// Go Fish, Old Maid and War share their length rows.
void sharedlength(uint8_t g) {
  // The tab assembly places these rows through rundenelem and punkteelem, so this must run before
  // maketabcon. The argument true gives each row a check box, by which the readers can tell
  // whether a limit was chosen.
  rundenelem[g] = lengthrow(true, "Rundenzahl", 140, rounds100());
  punkteelem[g] = lengthrow(true, "Bis Punktzahl", 140, points10());
}

// The rows of Poker's page, as its dialog made them.
struct TPokerRows {
  // speed is the last field makepokerdialog fills, so readpokerpage takes a non-zero speed as the
  // sign that the others are set too.
  int32_t startmoney = 0, blinds = 0, interval = 0, currency = 0, terms = 0, abbreviations = 0, speed = 0;
} pokerrows;

// The page as the player left it; its first-start values while the dialog is not built.
games::TPokerPage readpokerpage() {
  games::TPokerPage p;
  TTSRDialogs* m = optionhost().model;
  const uint8_t g = controller::gtPoker;
  const int32_t d = di_gamesettings[g];
  if (!m || d < 1 || d > m->diags.count || pokerrows.speed == 0) return p;
  // The selectors count from 0, the page's entries from 1.
  const auto entry = [&](int32_t e, int32_t fallback) {
    // The fallback becomes a 0-based index first, so that the shift back restores it when the
    // element is missing: 3 goes to 2 and returns as 3. A selector at index 2 also gives 3.
    int32_t n = fallback - 1;
    if (e > 0) m->gettopindex(d, e, n);
    return n + 1;
  };
  // The two shifts cancel the one in entry, so the number of opponents equals the selector's
  // index: index 3 becomes entry 4 and then 3 opponents.
  p.opponents = entry(i_spielerzahl[g], p.opponents + 1) - 1;
  p.startmoneyentry = entry(pokerrows.startmoney, p.startmoneyentry);
  p.blindsentry = entry(pokerrows.blinds, p.blindsentry);
  p.intervalentry = entry(pokerrows.interval, p.intervalentry);
  p.currencyentry = entry(pokerrows.currency, p.currencyentry);
  p.speedentry = entry(pokerrows.speed, p.speedentry);
  p.englishterms = m->getchecked(d, pokerrows.terms) != 0;
  p.abbreviations = m->getchecked(d, pokerrows.abbreviations) != 0;
  return p;
}

// The rows of the Blackjack and the 17 und 4 page, as their dialogs made them.
struct TBjRows {
  // The two games share this record but not all rows: dealer and twoaces stay 0 for Blackjack,
  // while second, soft and doubling stay 0 for 17 und 4. The reader keeps the default for such a
  // row.
  int32_t packs = 0, startmoney = 0, currency = 0, minbet = 0, maxbet = 0, second = 0, dealer = 0;
  int32_t soft = 0, newshoe = 0, doubling = 0, twoaces = 0;
};
// Indexed by the bool that selects the game: 0 is Blackjack, 1 is 17 und 4.
TBjRows bjrows[2];

// The page as the player left it; its first-start values while the dialog is not built.
games::TBjPage readblackjackpage(bool is17und4) {
  games::TBjPage p;
  TTSRDialogs* m = optionhost().model;
  const uint8_t g = is17und4 ? controller::gt17und4 : controller::gtBlackjack;
  const int32_t d = di_gamesettings[g];
  const TBjRows& r = bjrows[is17und4];
  // maxbet is made after the other money rows, so a non-zero value shows that they exist. Rows
  // made later, or not at all for this game, are covered by the tests in entry and box.
  if (!m || d < 1 || d > m->diags.count || r.maxbet == 0) return p;
  const auto entry = [&](int32_t e, int32_t fallback) {
    int32_t n = fallback - 1;
    if (e > 0) m->gettopindex(d, e, n);
    return n + 1;
  };
  const auto box = [&](int32_t e, bool fallback) { return e > 0 ? m->getchecked(d, e) != 0 : fallback; };
  // Index 0, "1 Spieler", gives entry 1 and so 2 players. The default is lowered by 1 beforehand
  // and comes back unchanged if there is no selector.
  p.players = entry(i_spielerzahl[g], p.players - 1) + 1; // "1 Spieler" plays against the dealer
  if (i_rundenzahl[g] > 0) p.roundscaption = m->getselectedtext(d, i_rundenzahl[g]);
  p.packs = entry(r.packs, p.packs);
  p.startmoney = entry(r.startmoney, p.startmoney);
  p.chipset = entry(r.currency, p.chipset);
  p.minbet = entry(r.minbet, p.minbet);
  p.maxbet = entry(r.maxbet, p.maxbet);
  p.secondcard = entry(r.second, p.secondcard);
  p.dealerchange = entry(r.dealer, p.dealerchange);
  p.nosoftdraw = box(r.soft, p.nosoftdraw);
  p.newshoe = box(r.newshoe, p.newshoe);
  p.doubling = box(r.doubling, p.doubling);
  p.twoaceswin = box(r.twoaces, p.twoaceswin);
  return p;
}

// The money rows anew, each keeping its choice.
void writeblackjackrows(bool is17und4, const games::TBjMoneyRows& rows) {
  TTSRDialogs* m = optionhost().model;
  const uint8_t g = is17und4 ? controller::gt17und4 : controller::gtBlackjack;
  const int32_t d = di_gamesettings[g];
  const TBjRows& r = bjrows[is17und4];
  if (!m || d < 1 || d > m->diags.count || r.maxbet == 0) return;
  for (const auto& [e, entries] : {std::pair{r.startmoney, &rows.startmoney}, std::pair{r.minbet, &rows.minbet},
                                   std::pair{r.maxbet, &rows.maxbet}}) {
    // The old entries have to go first, or the list would hold both sets. addstring names no
    // dialog, so setcreatein must select this one before it; by now another dialog may have been
    // the one being built.
    m->clearlist(d, e, 0);
    m->setcreatein(d);
    for (const std::string& t : *entries) m->addstring(e, t, 0);
  }
}

// The four choices of "Spielgewinn bei", as the War dialog made them, and its joker box.
int32_t warwins[4] = {}, warjoker = 0;

games::TWarPage readwarpage() {
  games::TWarPage p;
  TTSRDialogs* m = optionhost().model;
  const uint8_t g = controller::gtWar;
  const int32_t d = di_gamesettings[g];
  // warjoker is filled before the win choices, so it cannot vouch for them; they are tested one by
  // one in the loop below.
  if (!m || d < 1 || d > m->diags.count || warjoker == 0) return p;
  if (i_rundenzahlbox[g] > 0) p.roundschosen = m->getchecked(d, i_rundenzahlbox[g]) != 0;
  if (i_punktzahlbox[g] > 0) p.pointschosen = m->getchecked(d, i_punktzahlbox[g]) != 0;
  if (i_rundenzahl[g] > 0) p.roundscaption = m->getselectedtext(d, i_rundenzahl[g]);
  if (i_punktzahl[g] > 0) p.pointscaption = m->getselectedtext(d, i_punktzahl[g]);
  p.jokers = m->getchecked(d, warjoker) != 0;
  // Counting down lets the lowest checked choice win: with the second and fourth checked,
  // warsentry becomes 4 and then 2. With none checked the default stays.
  for (int32_t k = 3; k >= 0; --k)
    if (warwins[k] > 0 && m->getchecked(d, warwins[k])) p.warsentry = k + 1;
  return p;
}

} // namespace

void makepokerdialog() {
  const uint8_t g = controller::gtPoker;
  const int32_t d = begin(g, "Spiel Starten");
  presets(g, 440, 397, "Standardregeln", false);
  // r refers to the file-level record that the reader uses later. Keep speed as the last row
  // filled, since the reader's guard depends on it.
  TPokerRows& r = pokerrows;
  r.startmoney = labelled(130, 130, "Startguthaben", 275, 170, startmoney());
  r.blinds = labelled(130, 168, "Blinds", 275, 170, {"20 (B), 10 (S)", "40 (B), 20 (S)", "100 (B), 50 (S)"});
  r.interval = labelled(130, 206, "Blinds erhöhen", 275, 170,
                        {"Nie", "Alle 7 Spiele", "Alle 10 Spiele", "Alle 15 Spiele", "Alle 20 Spiele",
                         "Alle 25 Spiele", "Alle 30 Spiele"});
  r.currency = labelled(130, 244, "Spielwährung", 275, 170, currencies());
  r.terms = check(97, 352, "Offizielle Pokerbegriffe verwenden (Englisch)");
  r.abbreviations = check(97, 379, "Abkürzungen verwenden (z.B. \"Paar K\" statt \"Paar König\")");
  r.speed = labelled(97, 406, "Geschwindigkeit, wenn man gepasst hat", 364, 120, {"Normal", "Doppelt", "Dreifach"});
  maketabcon(d);
  games::pokerpage = readpokerpage;
}

void makeblackjackdialog(bool siebzehnundvier) {
  const uint8_t g = siebzehnundvier ? controller::gt17und4 : controller::gtBlackjack;
  const int32_t d = begin(g, "Spiel Starten");
  presets(g, 440, 397, "Standardregeln", false);
  const int32_t sw = siebzehnundvier ? 176 : 196, box = siebzehnundvier ? 265 : 132;
  int32_t y = 112;
  // Each call uses one line and moves y down by 32. Six calls run from 112 to 272, and the last
  // selector ends at 295, clear of the boxes that start at a fixed 313. A seventh row at 304 would
  // run into them.
  auto row = [&](const char* caption, const TEntries& entries) {
    label(120, y, caption);
    const int32_t e = selector(265, y + 3, sw, 20, entries);
    y += 32;
    return e;
  };
  TBjRows& r = bjrows[siebzehnundvier];
  if (siebzehnundvier) r.packs = row("Kartenblatt", {"1 Satz (32 Karten)", "2 Sätze (64 Karten)", "3 Sätze (96 Karten)"});
  else r.packs = row("Kartenblatt", {"1 Satz (52 Karten)", "2 Sätze (104 Karten)", "3 Sätze (156 Karten)"});
  // The lists start out with the euro chip set. writeblackjackrows can replace their entries later
  // without changing the element numbers kept in r.
  const games::TBjMoneyRows money = games::bjMoneyRows(siebzehnundvier, games::csetEuro, nolimit());
  r.startmoney = row("Startguthaben", money.startmoney);
  r.currency = row("Spielwährung", currencies());
  r.minbet = row("Mindesteinsatz", money.minbet);
  r.maxbet = row("Höchsteinsatz", money.maxbet);
  if (siebzehnundvier) {
    r.dealer = row("Dealer wechselt", {"Nur wenn D. pleite ist", "Alle 3 Runden", "Alle 5 Runden", "Alle 10 Runden"});
    r.twoaces = model().addelementex(ekCheckbox, box, 313, "Zwei Asse gewinnen doppelt   ", 170, 20, 0, 1.0f);
    r.newshoe = model().addelementex(ekCheckbox, box, 343, "Stapel vor jedem Spiel mischen   ", 170, 20, 0, 1.0f);
  } else {
    r.second = row("Zweite Karte", {"Bei allen offen", "Bei Dealer verdeckt", "Bei allen verdeckt"});
    r.soft = model().addelementex(ekCheckbox, box, 313,
                                  "Dealer zieht bei \"Soft 17\" (As und 6) keine weitere Karte   ", 170, 20, 0, 1.0f);
    r.newshoe = model().addelementex(ekCheckbox, box, 343, "Stapel vor jedem Spiel mischen   ", 170, 20, 0, 1.0f);
    r.doubling = model().addelementex(ekCheckbox, box, 373, "Verdoppeln erlaubt  ", 170, 20, 0, 1.0f);
  }
  // No points row is made here, so punkteelem is left alone, and false makes the caption a plain
  // label instead of a check box.
  rundenelem[g] = lengthrow(false, "Rundenzahl", 140, rounds100());
  maketabcon(d);
  // Both games install the same two functions; the bool passed to them picks the dialog and the
  // record, so the call for the second game does not displace the first.
  games::blackjackpage = readblackjackpage;
  games::blackjackpagerows = writeblackjackrows;
}

namespace {

// The rows of the Go Fish and the Old Maid page, as their dialogs made them.
struct TGoFishRows {
  // empty is the last row makegofishdialog fills and serves as the guard for the whole record;
  // draw does the same for Old Maid.
  int32_t dealt = 0, pairs = 0, fromset = 0, empty = 0;
} gofishrows;
struct TOldMaidRows {
  int32_t colours = 0, card = 0, draw = 0;
} oldmaidrows;

// m and d are set even when the result is false, so a caller has to test the result before using
// them. guard is the element number of the row that the dialog makes last.
bool pagedialog(uint8_t g, int32_t guard, TTSRDialogs*& m, int32_t& d) {
  m = optionhost().model;
  d = di_gamesettings[g];
  return m && d >= 1 && d <= m->diags.count && guard > 0;
}

// Unlike entry in the Poker and Blackjack readers, this returns the plain 0-based index without a
// shift.
int32_t entryof(TTSRDialogs& m, int32_t d, int32_t e, int32_t fallback) {
  int32_t n = fallback;
  if (e > 0) m.gettopindex(d, e, n);
  return n;
}

// The length rows and the player count every one of these pages has.
template <typename Page>
void commonrows(TTSRDialogs& m, int32_t d, uint8_t g, Page& p) {
  p.playersentry = entryof(m, d, i_spielerzahl[g], p.playersentry);
  if (i_rundenzahl[g] > 0) p.roundscaption = m.getselectedtext(d, i_rundenzahl[g]);
  if (i_punktzahl[g] > 0) p.pointscaption = m.getselectedtext(d, i_punktzahl[g]);
  // A missing box makes roundschosen false, whereas the captions above keep their defaults when
  // their selector is missing.
  p.roundschosen = i_rundenzahlbox[g] > 0 && m.getchecked(d, i_rundenzahlbox[g]) != 0;
}

games::TGoFishPage readgofishpage() {
  games::TGoFishPage p;
  TTSRDialogs* m = nullptr;
  int32_t d = 0;
  const uint8_t g = controller::gtGoFish;
  if (!pagedialog(g, gofishrows.empty, m, d)) {
    // Without a dialog the running game supplies the count: four players give entry 3, and two or
    // fewer give 1. With no game either, the default stays.
    if (cg) p.playersentry = std::max(1, cg->playercount - 1);
    return p;
  }
  commonrows(*m, d, g, p);
  p.dealtentry = entryof(*m, d, gofishrows.dealt, p.dealtentry);
  p.dealtcaption = m->getselectedtext(d, gofishrows.dealt);
  p.pairs = m->getchecked(d, gofishrows.pairs) != 0;
  p.fromset = m->getchecked(d, gofishrows.fromset) != 0;
  p.emptyentry = entryof(*m, d, gofishrows.empty, p.emptyentry);
  return p;
}

void writegofishpage(const games::TGoFishPage& page) {
  TTSRDialogs* m = nullptr;
  int32_t d = 0;
  if (!pagedialog(controller::gtGoFish, gofishrows.empty, m, d)) return;
  m->settopindex(d, gofishrows.dealt, int16_t(page.dealtentry));
  // No rule reads the box: the page does not offer it.
  m->setvisible(d, gofishrows.fromset, 0);
}

games::TOldMaidPage readoldmaidpage() {
  games::TOldMaidPage p;
  TTSRDialogs* m = nullptr;
  int32_t d = 0;
  const uint8_t g = controller::gtOldMaid;
  if (!pagedialog(g, oldmaidrows.draw, m, d)) {
    if (cg) p.playersentry = std::max(1, cg->playercount - 1);
    return p;
  }
  commonrows(*m, d, g, p);
  p.colours = m->getchecked(d, oldmaidrows.colours) != 0;
  p.cardentry = entryof(*m, d, oldmaidrows.card, p.cardentry);
  p.drawentry = entryof(*m, d, oldmaidrows.draw, p.drawentry);
  return p;
}

} // namespace

void makegofishdialog() {
  const uint8_t g = controller::gtGoFish;
  const int32_t d = begin(g, "Spiel Starten");
  presets(g, 440, 397, "Standardregeln", false);
  sharedlength(g);
  label(60, 120, "Startkarten");
  TGoFishRows& r = gofishrows;
  // The numbers fill indexes 0 to 4, so a dealtentry of 2 stands for seven cards.
  r.dealt = selector(160, 126, 150, 20, numbered({5, 6, 7, 8, 9}, "Karten", false));
  r.pairs = check(75, 165, "Paare statt Quartette auslegen");
  r.fromset = check(75, 200, "Karten aus einer Kartenmenge statt von einem Stapel ziehen");
  label(62, 237, "Wenn ein Spieler keine Karten mehr hat:");
  r.empty = selector(75, 265, 250, 20, {"Nicht nachziehen", "1 Karte nachziehen", "Startkartensatz nachziehen", "Spiel ist beendet"});
  maketabcon(d);
  games::gofishpage = readgofishpage;
  games::gofishpagewrite = writegofishpage;
}

void makeoldmaiddialog() {
  const uint8_t g = controller::gtOldMaid;
  const int32_t d = begin(g, "Spiel Starten");
  presets(g, 440, 397, "Standardregeln", false);
  sharedlength(g);
  TOldMaidRows& r = oldmaidrows;
  // The suit names in the caption are placeholders, so replacesuits has to run before check takes
  // the text.
  r.colours = check(75, 208, TTSRApplication::replacesuits("Bei einem Paar müssen die Farben passen (s_kreuz+s_pik,s_herz+s_karo)"));
  r.card = labelled(62, 127, "Old Maid Karte", 190, 200, {"Pik Dame", "Joker"});
  r.draw = labelled(62, 162, "Karte ziehen von", 190, 200, {"Rechtem Spieler", "Beliebigem Spieler"});
  maketabcon(d);
  games::oldmaidpage = readoldmaidpage;
}

void makewardialog() {
  const uint8_t g = controller::gtWar;
  const int32_t d = begin(g, "Spiel Starten");
  presets(g, 440, 397, "Standardregeln", false);
  sharedlength(g);
  warjoker = check(100, 322, "Automatischer War bei einer Jokerkarte");
  // Rows made before this call are placed by the tab assembly. The frame comes after it and
  // therefore needs its page and its parent set by hand.
  const int32_t tabs = maketabcon(d);
  TTSRDialogs& m = model();
  const int32_t frame = group(105, 115, 420, 180, "Spielgewinn bei");
  m.element(d, frame).page = 2;
  child(tabs, frame);
  int32_t y = 165;
  std::vector<int32_t> boxes;
  // The boxes lie at y 165, 195, 225 and 255, inside the frame that spans 115 to 295.
  for (const char* c : {"3 Wars", "6 Wars", "9 Wars", "Spielen, bis einer keine Karten mehr hat"}) {
    boxes.push_back(check(135, y, c));
    y += 30;
  }
  for (int32_t b : boxes) child(frame, b);
  // The order of the captions fixes the entry numbers: "3 Wars" is read back as 1, the last choice
  // as 4. The second bound keeps the loop inside warwins.
  for (size_t k = 0; k < boxes.size() && k < 4; ++k) warwins[k] = boxes[k];
  games::warpage = readwarpage;
}

void connectcasinohooks() {
  // A chip in flight is saved where it goes; a loaded game's chips all lie at rest.
  controller::savehost().chipstosave = [] {
    return games::pkChipsToSave(games::chipplaces, [](const games::TChip& c) { return games::chipanimation.destination(c); });
  };
  controller::savehost().chipsafterload = [](const controller::saverecord::TChipRecord& r) {
    // Running flights are dropped before the saved places are restored, so that no old animation
    // acts on a chip just put back.
    games::chipanimation.reset();
    games::pkChipsFromSave(games::chipplaces, r);
  };
  controller::host().chipsidle = games::pkChipsIdle;
  controller::host().resetchips = games::pkResetChips;
  controller::host().pokerwantssituation = games::pokerWantsSituation;
  controller::host().pokersituation = games::pokerTakeSituation;
  // Once the human has folded, the computers' pauses shrink by the page's speed.
  controller::host().fastforward = [] { return games::pkFastForward() ? double(games::pkSpeedFactor()) : 0.0; };
  // No running game, or one other than Poker, answers true; a Poker game does so unless its
  // germanterms is 0. The order of the tests also keeps a null cg from being read.
  controller::host().germanterms = [] {
    return !cg || cg->gametype != controller::gtPoker || games::pokerState().germanterms != 0;
  };
}

} // namespace shell
