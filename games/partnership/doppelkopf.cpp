/*
 * Connects Doppelkopf's rules and state to the card table: it turns the settings page into
 * options, answers the table's questions about cards, hands, parties and plate icons, and supplies
 * the prompts with numbers and texts. doppelkopfunit hands these functions over as one record, and
 * the program reaches them through it. Apart from the two page hooks nothing is stored here: a
 * query decodes the state afresh with dokoState(), and a change to that copy counts only once
 * dokoSaveState has written it back. Queries about the current game first ask running(), since the
 * table record may be absent or belong to another game.
 */
#include "games/partnership/doppelkopf.h"

#include <algorithm>
#include <utility>

#include "cardtable/gtool.h"
#include "cardtable/layout.h"
#include "cardtable/plates.h"
#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/partnership/dokoend.h"
#include "games/partnership/dokoflow.h"
#include "games/partnership/dokoki.h"
#include "games/partnership/trickpiles.h"
#include "games/viewrows.h"

namespace games {

using namespace cardtable;

// While this hook is null, dokoReadOptions falls back on the defaults of TDokoPage and
// dokoOptionsRefresh does nothing.
TDokoPage (*doppelkopfpage)() = nullptr;
void (*doppelkopfpagewrite)(const TDokoPageLook& look) = nullptr;

TDokoOptions dokoReadPage(const TDokoPage& page) {
  TDokoOptions o;
  o.dealer = std::clamp(page.dealerentry, 1, 5);
  o.games = dokoParseLimit(page.gamescaption);
  // The caption is compared before parsing, so "Keine Grenze" gives 0 whatever the parser would
  // make of it. That 0 matters below: with the points box chosen, only a limit above 0 replaces
  // the games limit by 99999.
  o.points = page.pointscaption == "Keine Grenze" ? 0 : dokoParseLimit(page.pointscaption);
  // One of the two limits applies, as the page's games box says; a points limit of "Keine Grenze"
  // leaves the games limit, so that a match always ends.
  if (page.gameschosen) o.points = 0;
  else if (o.points > 0) o.games = 99999;
  o.zweitedulle = page.zweitedulle, o.ohneneunen = page.ohneneunen;
  o.fuchs = page.fuchs, o.karlchen = page.karlchen, o.doppelkopf = page.doppelkopf;
  o.fuchsletzter = page.fuchsletzter, o.karlchenfangen = page.karlchenfangen, o.dullefangen = page.dullefangen;
  o.schmeissen = page.schmeissen, o.armut = page.armut;
  o.schweine = std::clamp(page.schweineentry, 1, 3);
  // The page counts its five boxes from 0 and the options from 1: ansage[1] comes from box 0,
  // ansage[5] from box 4.
  for (int32_t l = 1; l <= 5; ++l) o.ansage[l] = page.ansage[l - 1];
  o.ziehtan = std::clamp(page.ziehtanentry, 1, 3);
  o.farbsolo = page.farbsolo, o.bubensolo = page.bubensolo, o.damensolo = page.damensolo;
  o.bubendamen = page.bubendamen, o.fleischlos = page.fleischlos;
  o.pflichtsolo = page.pflichtsolo;
  o.pflichtsologames = dokoCycleLength(page.pflichtgames);
  // This has to follow the copying of the solo kinds, because the test reads them from o.
  if (dokoNoSoloAllowed(o)) {
    o.pflichtsolo = 0;
    o.pflichtsologames = 0;
  }
  return o;
}

// Judges the page through dokoReadPage, so that what the dialog enables agrees with what the
// options will hold.
TDokoPageLook dokoPageLook(const TDokoPage& page, const std::function<std::string(const std::string&)>& fragment) {
  const TDokoOptions o = dokoReadPage(page);
  TDokoPageLook l;
  l.schmeissencaption = fragment(page.ohneneunen ? "f_doko_schmeissenkoenige" : "f_doko_schmeissenneunen");
  l.leadcaption = fragment(page.pflichtsolo ? "f_doko_lustsolozieht" : "f_doko_solozieht");
  l.soloenabled = !dokoNoSoloAllowed(o);
  l.cycleenabled = page.pflichtsolo && l.soloenabled;
  // The typed length is normalised only while the Pflichtsolo box is ticked; otherwise the text
  // goes back to the field unchanged.
  l.pflichtgames = page.pflichtsolo ? std::to_string(dokoCycleLength(page.pflichtgames)) : page.pflichtgames;
  return l;
}

// Replaces the whole of o, so nothing set in it earlier survives. The seat count is set along with
// it, in the table record and in anzspieler, but only when a table exists.
void dokoReadOptions(TDokoOptions& o) {
  o = dokoReadPage(doppelkopfpage ? doppelkopfpage() : TDokoPage{});
  if (cg) cg->playercount = anzspieler = DKSEATS;
}

// Both arguments are ignored: whichever element changed, the look of the whole page is worked out
// again and written back.
void dokoOptionsRefresh(int32_t, int32_t) {
  if (!doppelkopfpage || !doppelkopfpagewrite) return;
  doppelkopfpagewrite(dokoPageLook(doppelkopfpage(), controller::host().fragment));
}

namespace {

bool running() { return cg && cg->gametype == gtDoppelkopf; }

// The state in which cards change hands in an Armut. It reads cg unchecked, so callers ask
// running() first.
bool exchanging(const TDokoState& s) {
  return cg->gs.phase == dphResolve && cg->gs.phasestate == -1 && s.armutseat > 0;
}

// Compares t and f only, so that either copy of a doubled card counts as legal. The cards lie in
// k[1] to k[anz].
bool inlegal(const TDokoState& s, const TCard& c) {
  for (int32_t i = 1; i <= s.legalcards.anz; ++i)
    if (s.legalcards.k[i].t == c.t && s.legalcards.k[i].f == c.f) return true;
  return false;
}

// Answers a prompt's question with a number, truth values as 0 or 1. Without a table, without a
// valid seat to act, or for a fact this game does not know, the answer is 0. The seat test also
// protects the spieler[seat] access below.
int32_t promptfact(controller::TPromptFact fact, int32_t arg) {
  using controller::TPromptFact;
  if (!cg) return 0;
  const TDokoState s = dokoState();
  const int32_t seat = cg->gs.akspieler;
  if (seat < 1 || seat > DKSEATS) return 0;
  switch (fact) {
  case TPromptFact::seat: return seat;
  case TPromptFact::stackcards: return arg >= 1 && arg <= STACKCOUNT ? spieler[arg].anz : 0;
  case TPromptFact::handcards: return spieler[seat].anz;
  case TPromptFact::playercount: return DKSEATS;
  case TPromptFact::dokoarmut: return dokoArmutAllowedFor(s, seat);
  case TPromptFact::dokoschmeissen: return dokoSchmeissenAllowedFor(s, seat);
  case TPromptFact::dokoschwein: return dokoSchweinAllowedFor(s, seat);
  case TPromptFact::dokonosolo: return dokoNoSoloAllowed(s.opt);
  case TPromptFact::dokoqueens:
  // Both facts share one answer, and it comes from entry 0 of the seats, not from the entry of the
  // seat to act.
  case TPromptFact::dokohochzeit: return s.seat[0].askbothqueens;
  case TPromptFact::dokoannounce: return dokoAnsageAllowedFor(s, seat);
  case TPromptFact::dokopflichtoption: return s.opt.pflichtsolo;
  case TPromptFact::dokopflichtdue: return s.seat[0].askowes;
  case TPromptFact::dokopassallowed:
    // All the conditions must hold together. Owing a Pflichtsolo forbids passing only if the
    // option is on and vorgefuehrt is set too; with either missing, the debt does not matter here.
    return s.opt.schweine == 2 && s.schweine && !dokoNoSoloAllowed(s.opt) && s.schweinseat != seat &&
           !(s.opt.pflichtsolo && s.seat[0].askowes && s.vorgefuehrt);
  case TPromptFact::dokosolokind: return dokoSoloKindAllowed(s.opt, arg);
  default: return 0;
  }
}

std::string prompttext(controller::TPromptText kind, int32_t arg) {
  using controller::TPromptText;
  if (!cg) return "";
  // Keeps the index into suitnames within 1..3, whatever the setting holds.
  const int32_t deck = std::clamp(envparam.deckpicture, 1, 3);
  switch (kind) {
  case TPromptText::suit: return arg >= 1 && arg <= 4 ? suitnames[deck][arg] : "";
  case TPromptText::playername: return controller::host().playername(arg);
  case TPromptText::soloword: return dokoSoloWord(arg, true);
  case TPromptText::announcement: {
    const TDokoState s = dokoState();
    const int32_t seat = cg->gs.akspieler;
    return dokoAnsageText(dokoIsKontra(s, seat), dokoNextAnsageOf(s, seat), dokoTexts());
  }
  default: return "";
  }
}

} // namespace

bool dokoIsTrump(const TCard& c) { return running() && dokoCurrentOrder().istrump(c); }

// Seat 1 is excluded, so this never reports the own hand as open.
bool dokoIsOpenHand(int32_t player) { return running() && player != 1 && dokoState().schmeisserseat == player; }

bool dokoCanPlayOn(const TCard& card, const TCard& target) {
  if (!running() || cg->gs.phase != dphPlay) return false;
  return dokoFollows(card, target, dokoCurrentOrder());
}

// Answers true when no Doppelkopf is running, unlike the neighbouring queries, so that it does not
// block cards then. In the game a legal card may be picked both in play and during the Armut
// exchange.
bool dokoCanPlayCard(const TTableCard& card) {
  if (!running()) return true;
  const TDokoState s = dokoState();
  return inlegal(s, card.code) && (cg->gs.phase == dphPlay || exchanging(s));
}

void dokoHandMarkers(const TDokoState& s) {
  const TSpieler& own = spieler[1];
  const bool mine = cg->gs.akspieler == 1;
  constexpr int32_t HANDSLOTS = 49;
  // On seat 1's turn the count is tested before the card is read, so slots beyond the hand are
  // off: with 10 cards, 11 to 49. Once there is an Armut partner every held card gets its slot,
  // legal or not. On another seat's turn all 49 are switched on.
  for (int32_t i = 1; i <= HANDSLOTS; ++i)
    tablehost.showhandslot(i, !mine || (i <= own.anz && (s.armutpartner > 0 || inlegal(s, own.k[i].code))));
}

// Schafkopf lays its trick with this step too, so a change here moves both games' cards.
float dokoTrickHeight() { return isvonoben() ? 0.3f : 3.0f; }

void dokoTrickLayout() {
  if (running()) laytrickagain(TRICK, dokoState().trick, DKSEATS, dokoTrickHeight());
}

// Tests only for a table, not for Doppelkopf, because Schafkopf's unit uses the same function.
float lastTrickFade() { return cg ? std::clamp(controller::host().lasttrickpanel(), 0.0f, 1.0f) : 0.0f; }

namespace {
int32_t icon(int32_t kind, int32_t seat) { return running() ? dokoIconOf(dokoState(), kind, seat) : 0; }
} // namespace

int32_t dokoIconDoppelkopf(int32_t seat) { return icon(diDoppelkopf, seat); }
int32_t dokoIconFuchs(int32_t seat) { return icon(diFuchs, seat); }
int32_t dokoIconFuchsLetzter(int32_t seat) { return icon(diFuchsLetzter, seat); }
int32_t dokoIconKarlchen(int32_t seat) { return icon(diKarlchen, seat); }
int32_t dokoIconKarlchenGefangen(int32_t seat) { return icon(diKarlchenGefangen, seat); }
int32_t dokoIconDulle(int32_t seat) { return icon(diDulle, seat); }
int32_t dokoIconSchwein(int32_t seat) { return icon(diSchwein, seat); }
int32_t dokoIconHochzeit(int32_t seat) { return icon(diHochzeit, seat); }

// Fills out from the front without gaps and returns how many entries were written; those behind
// keep what the caller had in them. Kinds late in the order are dropped when the row is full.
int32_t dokoPlateIconsOf(const TDokoState& s, int32_t seat, const cardtable::TIconPictures& p,
                         cardtable::TPlateIcons& out) {
  if (seat < 1 || seat > DKSEATS) return 0;
  const std::pair<int32_t, int32_t> order[] = {{diSchwein, p.sau},     {diHochzeit, p.hochzeit}, {diDoppelkopf, p.doppelkopf},
                                               {diFuchs, p.fox},       {diFuchsLetzter, p.fox},  {diKarlchen, p.karl},
                                               {diKarlchenGefangen, p.karlcaught}, {diDulle, p.dulle}};
  int32_t n = 0;
  for (const auto& [kind, picture] : order) {
    const int32_t v = dokoIconOf(s, kind, seat);
    // A value of 2 sets the crossed-out flag. If only Hochzeit gives 1 and Dulle 2, out[0] is the
    // plain Hochzeit picture, out[1] the crossed Dulle, and the count is 2.
    if (v > 0 && n < cardtable::PLATEICONS) out[size_t(n++)] = {picture, v == 2};
  }
  return n;
}

namespace {

constexpr float DOKOOWNICONLIFT = 150; // the own plate's row stands above the hand

// The table asks for every plate seat each frame: seats beyond the four cost no state decoding.
int32_t dokoPlateIcons(int32_t seat, cardtable::TPlateIcons& out) {
  if (seat < 1 || seat > DKSEATS || !running()) return 0;
  return dokoPlateIconsOf(dokoState(), seat, cardtable::iconpictures, out);
}

} // namespace

// A seat of -1 stands for the seat to act.
int32_t dokoSeatAfter(int32_t seat, int32_t n) {
  if (seat == -1 && cg) seat = cg->gs.akspieler;
  return dokoSeatPlus(seat, n);
}

// View 0 is accepted beside the four seats' views, but seat 0 is not. The table is indexed by view
// first, the reverse of the argument order.
int32_t dokoPartei(int32_t seat, int32_t view) {
  if (!running() || seat < 1 || seat > DKSEATS || view < 0 || view > DKSEATS) return dpOpen;
  return dokoState().parteitab[view][seat];
}

namespace {

// Five rows of small buttons: the picture buttons on the left, each with a companion beside it.
void arrangebuttons(std::vector<controller::TPanelButton>& list, int32_t second) {
  // Entry 0 only fills the place, as k starts at 1. Row 1 puts button 11 and companion 9 at y 535,
  // row 5 puts button 15 and companion 18 at y 315.
  const int32_t companions[6] = {0, 9, 10, 16, 17, 18};
  for (int32_t k = 1; k <= 5; ++k) {
    const int32_t y = 590 - 55 * k;
    controller::panelbutton(list, 10 + k) = controller::smallpanelbutton(10 + k, k, 20, y, 15);
    controller::panelbutton(list, companions[k]) = controller::smallpanelbutton(companions[k], k == 1 ? 0 : k, 80, y, second);
  }
}

} // namespace

controller::TGameUnit doppelkopfunit() {
  controller::TGameUnit u;
  u.table.layout = partnershiplayout();
  u.table.flights = partnershipflights();
  u.table.draws = doppelkopfdraws();
  // The icon row and its lift must be set after draws is assigned, or that assignment would
  // overwrite them.
  u.table.draws.plates.iconrow = dokoPlateIcons;
  u.table.draws.plates.iconlift1 = DOKOOWNICONLIFT;
  u.optionpage = doppelkopfoptions();
  u.table.hands.trumpsownsuit = true;
  u.table.moves = doppelkopfmoves();
  u.views = doppelkopfviews();
  u.start = dokoStart;
  u.restore = dokoRestore;
  u.step = dokoStep;
  u.aistep = doppelkopfki_step;
  u.observe = doppelkopfki_observe;
  // Loads the state, replaces only its options and saves it, so that the rest of the state is
  // kept. Without the save the new options would be lost with the local copy.
  u.readoptions = [] {
    TDokoState s = dokoState();
    dokoReadOptions(s.opt);
    dokoSaveState(s);
  };
  u.optionsrefresh = dokoOptionsRefresh;
  u.listover = dokoListOver;
  u.listhead = dokoListHead;
  u.listrow = dokoListRow;
  u.highscore = dokoHighscore;
  u.listhead2 = dokoPflichtsoloText;
  u.prompts.value = promptfact;
  u.prompts.text = prompttext;
  u.table.isopenhand = dokoIsOpenHand;
  u.table.canplayon = [](const TCard& c, const TCard& t, bool) { return dokoCanPlayOn(c, t); };
  u.table.canplaycard = dokoCanPlayCard;
  u.table.istrump = dokoIsTrump;
  u.table.lasttrickfade = lastTrickFade;
  u.table.tablelayout = dokoTrickLayout;
  u.look.listlift = 8;
  u.look.listcolumns = framework::lcPlain;
  // Takes the field from the record passed in, not from the global table.
  u.steps.pausetick = [](const TTableRec& gs) { return gs.doppelkopf.pausetick(); };
  u.panels.buttonrow.shift = -55;
  u.panels.arrangebuttons = arrangebuttons;
  u.results.points.places = true;
  return u;
}

} // namespace games
