/*
 * Connects Schafkopf's rules and state to the card table in the same way as the Doppelkopf unit,
 * from which it borrows the trick height and the last-trick fade. The settings page becomes
 * options, and the table's and prompts' questions are answered from a state decoded on request by
 * skState(). schafkopfunit collects the functions in the record through which the program calls
 * them. Queries about the current game ask running() first, and changed options must go back
 * through skSaveState.
 */
#include "games/partnership/schafkopf.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/layout.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/partnership/doppelkopf.h"
#include "games/partnership/schafkopfki.h"
#include "games/partnership/skend.h"
#include "games/partnership/skflow.h"
#include "games/partnership/trickpiles.h"
#include "games/viewrows.h"

namespace games {

using namespace cardtable;

TSkPage (*schafkopfpage)() = nullptr;

TSkOptions skReadPage(const TSkPage& page) {
  // Indexed by the money entry, which is clamped to 1..7 below, so place 0 is never read. Entry 1
  // gives 0, entry 4 gives 5 and entry 7 gives 50.
  static constexpr int32_t CENTS[] = {0, 0, 1, 2, 5, 10, 20, 50};
  TSkOptions o;
  o.dealer = std::clamp(page.dealerentry, 1, 5);
  o.games = skParseLimit(page.gamescaption);
  // "Keine Grenze" is caught before parsing and gives 0, which keeps the games limit in force even
  // when the points box is chosen.
  o.points = page.pointscaption == "Keine Grenze" ? 0 : skParseLimit(page.pointscaption);
  // One of the two limits applies, as the page's games box says; without a points limit the
  // games limit stays, so that a match always ends.
  if (page.gameschosen) o.points = 0;
  else if (o.points > 0) o.games = 99999;
  o.tout = page.tout, o.farbgeier = page.farbgeier, o.farbwenz = page.farbwenz, o.bettel = page.bettel;
  o.sie = page.sie, o.kontra = page.kontra, o.re = page.re, o.ramsch = page.ramsch;
  o.stillessolo = page.stillessolo, o.laufende = page.laufende;
  o.money = std::clamp(page.moneyentry, 1, 7);
  o.cent = CENTS[o.money];
  o.spielwert = skParseLimit(page.spielwertcaption);
  return o;
}

namespace {

// The Doppelkopf code has helpers of the same names; the unnamed namespace keeps the two sets
// apart.
bool running() { return cg && cg->gametype == gtSchafkopf; }

bool inlegal(const TSkState& s, const TCard& c) {
  for (int32_t i = 1; i <= s.legalcards.anz; ++i)
    if (s.legalcards.k[i].t == c.t && s.legalcards.k[i].f == c.f) return true;
  return false;
}

// The case numbers are the arguments that prompts send with schafkopfoption, so they cannot be
// renumbered here alone. Any other number counts as switched off.
int32_t optionon(const TSkOptions& o, int32_t arg) {
  switch (arg) {
  case 1: return o.tout;
  case 2: return o.farbgeier;
  case 3: return o.farbwenz;
  case 4: return o.bettel;
  case 5: return o.sie;
  case 6: return o.stillessolo;
  default: return 0;
  }
}

// Gives 0 without a table, without a valid seat to act and for facts of other games. The seat is
// checked before it indexes spieler and the state's seats.
int32_t promptfact(controller::TPromptFact fact, int32_t arg) {
  using controller::TPromptFact;
  if (!cg) return 0;
  const TSkState s = skState();
  const int32_t seat = cg->gs.akspieler;
  if (seat < 1 || seat > SKSEATS) return 0;
  // A lambda, so that the hand is fetched only for the facts that look at it.
  const auto hand = [&] { return skHandOf(seat); };
  // Guards the suit questions: an argument outside 1..4 answers 0 and is never narrowed to
  // uint8_t, where 257 would turn into 1.
  const bool suit = arg >= 1 && arg <= 4;
  switch (fact) {
  case TPromptFact::seat: return seat;
  case TPromptFact::stackcards: return arg >= 1 && arg <= STACKCOUNT ? spieler[arg].anz : 0;
  case TPromptFact::handcards: return spieler[seat].anz;
  case TPromptFact::playercount: return SKSEATS;
  case TPromptFact::schafkopfgamecount: return s.declcount;
  case TPromptFact::schafkopfoption: return optionon(s.opt, arg);
  case TPromptFact::schafkopfsie: return skHasSie(hand());
  case TPromptFact::schafkopfholdsace: return suit && skHolds(hand(), SKACE, uint8_t(arg));
  case TPromptFact::schafkopfsuitcards: return suit ? skCountClass(hand(), arg, skOrderOf(s)) : 0;
  case TPromptFact::schafkopfsauspiel: return s.seat[seat].ansage.kind == skSauspiel;
  case TPromptFact::schafkopfplayers: return s.willing;
  case TPromptFact::schafkopfwithheld: {
    const int32_t offered = skOffersKind(s, seat, arg);
    // Turns the answer round for the prompt: 1 becomes 0 (not withheld), 0 becomes 1, and any
    // other result becomes 2.
    return offered == 1 ? 0 : offered == 0 ? 1 : 2;
  }
  default: return 0;
  }
}

std::string prompttext(controller::TPromptText kind, int32_t arg) {
  using controller::TPromptText;
  if (!cg) return "";
  switch (kind) {
  case TPromptText::suit: return skSuitName(arg);
  case TPromptText::playername: return controller::host().playername(arg);
  case TPromptText::leadgame: {
    const TSkState s = skState();
    const std::string more = controller::host().fragment("f_schafkopf_auchspielen");
    // Without a bid there is nothing to put in brackets, so the bare phrase is returned. Otherwise
    // the bidder's name and game follow it.
    if (s.bidder < 1 || s.gebot.kind == skNone) return more;
    return more + " (" + controller::host().playername(s.bidder) + ": " + skGameName(skAnsageOf(s.gebot)) + ")";
  }
  default: return "";
  }
}

void trickrelayout() {
  if (running()) laytrickagain(SKTRICK, skState().trick, SKSEATS, dokoTrickHeight());
}

// The companions' two buttons stand small in the second column, the first picture button lower.
void arrangebuttons(std::vector<controller::TPanelButton>& list, int32_t second) {
  // The companions stand 55 apart, the same step as between Doppelkopf's button rows. Of button 11
  // only y and basex are changed; its other settings stay as they were in the list.
  controller::panelbutton(list, 9) = controller::smallpanelbutton(9, 1, second, 535, second);
  controller::panelbutton(list, 10) = controller::smallpanelbutton(10, 0, second, 480, second);
  controller::panelbutton(list, 11).y = 525;
  controller::panelbutton(list, 11).basex = 10;
}

} // namespace

bool schafkopfIsTrump(const TCard& c) { return running() && skCurrentOrder().istrump(c); }

bool schafkopfCanPlayOn(const TCard& card, const TCard& target) {
  if (!running() || cg->gs.phase != sphPlay) return false;
  return skFollows(card, target, skCurrentOrder());
}

// Answers true when no Schafkopf is running, so that it does not block cards then. The phase is
// tested first, which spares decoding the state outside play.
bool schafkopfCanPlayCard(const TTableCard& card) {
  if (!running()) return true;
  return cg->gs.phase == sphPlay && inlegal(skState(), card.code);
}

TSkAnsage schafkopfGetSpiel() { return running() ? skAnsageOf(skState().spiel) : TSkAnsage{}; }

// Builds the icon row of the one seat that bids or plays the game; the other seats get 0. It works
// from its arguments alone, which is why the phase is passed in. At most three entries are
// written.
int32_t skPlateIconsOf(const TSkState& s, int32_t phase, int32_t seat, const TIconPictures& p, TPlateIcons& out) {
  const bool pending = phase == sphBid || phase == sphDeclare;
  // Until declaring is over the standing bid is shown, afterwards the game being played.
  const TSkStoredAnsage& a = pending ? s.gebot : s.spiel;
  // The bidder also stands in later while no declarer is recorded: in play with declarer 0 and
  // bidder 3, seat 3 gets the icons. A result of 0 matches no plate, as seats start at 1.
  const int32_t declarer = pending || s.declarer == 0 ? s.bidder : s.declarer;
  if (seat < 1 || seat > SKSEATS || seat != declarer || a.kind == skNone) return 0;
  int32_t n = 0;
  // A Sauspiel shows no suit, and the range test keeps the index into p.suits valid.
  const bool suit = a.suit >= 1 && a.suit <= 4 && a.kind != skSauspiel;
  if (suit) out[size_t(n++)] = {p.suits[a.suit], false, a.kind == skFarbsolo};
  if (a.tout) out[size_t(n++)] = {p.tout, false, false};
  // The own plate's row is centred one step further to the right.
  if (suit && seat == 1 && a.kind != skFarbsolo) out[size_t(n++)] = {};
  // The blank entry counts in the result: a suited Wenz with Tout gives 3 for seat 1 but 2 for
  // seat 3.
  return n;
}

namespace {

constexpr float SKOWNICONLIFT = 150; // the own plate's row stands above the hand

int32_t plateicons(int32_t seat, TPlateIcons& out) {
  return running() ? skPlateIconsOf(skState(), cg->gs.phase, seat, iconpictures, out) : 0;
}

} // namespace

// Sets no observe, optionsrefresh, listhead2 or isopenhand, unlike Doppelkopf; those keep the
// defaults of TGameUnit.
controller::TGameUnit schafkopfunit() {
  controller::TGameUnit u;
  u.table.layout = partnershiplayout();
  u.table.flights = partnershipflights();
  u.table.draws = schafkopfdraws();
  // Must follow the assignment of draws, which would otherwise wipe out the icon row and the lift.
  u.table.draws.plates.iconrow = plateicons;
  u.table.draws.plates.iconlift1 = SKOWNICONLIFT;
  u.optionpage = schafkopfoptions();
  u.table.hands.trumpsownsuit = true;
  u.table.moves = schafkopfmoves();
  u.views = schafkopfviews();
  u.start = skStart;
  u.restore = skRestore;
  u.step = skStep;
  u.aistep = schafkopfki_step;
  // Only the options of the loaded state are replaced; saving it back keeps everything else.
  u.readoptions = [] {
    TSkState s = skState();
    skReadOptions(s.opt);
    skSaveState(s);
  };
  u.listover = skListOver;
  u.listhead = skListHead;
  u.listrow = skListRow;
  u.highscore = skHighscore;
  u.prompts.value = promptfact;
  u.prompts.text = prompttext;
  u.table.canplayon = [](const TCard& c, const TCard& t, bool) { return schafkopfCanPlayOn(c, t); };
  u.table.canplaycard = schafkopfCanPlayCard;
  u.table.istrump = schafkopfIsTrump;
  u.table.lasttrickfade = lastTrickFade;
  u.table.tablelayout = trickrelayout;
  u.look.listlift = 8;
  u.dialog.choicevalue = controller::cvOptionIndex; // a choice names its option's place too
  u.dialog.preview = skPreviewOption;
  u.look.listcolumns = framework::lcPlain;
  u.steps.pausetick = [](const TTableRec& gs) { return gs.schafkopf.pausetick(); };
  u.steps.automoveanswers = true;
  u.panels.buttonrow.shift = -55;
  u.panels.arrangebuttons = arrangebuttons;
  // Both sets of suit buttons share the same four places, 110 apart in the second coordinate.
  u.panels.suitbuttons = u.panels.germansuitbuttons = {{{105, -80}, {105, 30}, {105, 140}, {105, 250}}};
  u.results.points.places = true;
  return u;
}

} // namespace games
