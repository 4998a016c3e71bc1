#include "games/rummy/romme.h"

#include "cardtable/gtool.h"
#include "cardtable/moves.h"
#include "cardtable/skat_1.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/highscores.h"
#include "controller/host.h"
#include "controller/savegame.h"
#include "controller/k12.h"
#include "framework/host.h"
#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/moverows.h"
#include "games/pagerows.h"
#include "games/rummy/rommedeal.h"
#include "games/rummy/rommeend.h"
#include "games/rummy/rommecheck.h"
#include "games/rummy/rommeclick.h"
#include "games/rummy/rommeflow.h"
#include "games/rummy/rommeki.h"
#include "games/rummy/rommematch.h"
#include "games/rummy/rommeplates.h"
#include "games/rummy/rommerules.h"
#include "games/rummy/rommesearch.h"
#include "games/tricks/skat.h"
#include "games/viewrows.h"

namespace games {

bool rommeIsOpenHand(int32_t player) {
  if (player == 1 || !cg) return false;
  return cg->gs.phase > 1 && cg->gs.phase != 3 && cg->gs.phasestate == rsDealOver;
}

constexpr int32_t DEZODBYRANK = 3; // "Nach Kartenwert"
constexpr int32_t GINBYSUIT = 1, GINBYRANK = 2; // "Kartenfarbe", "Kartenwert"

TRommePage (*rommepage)(bool ginrummy) = nullptr;
void (*rommepagewrite)(const TRommePage& page) = nullptr;
void (*rommeginsortwrite)(int32_t entry) = nullptr;

namespace {

// A page's sort reaches the hand only while its own variant is played.
bool playing(bool ginrummy) {
  return cg && framework::gamemode != 0 && cg->gametype == cardtable::gtRomme && (cg->isgin() != 0) == ginrummy;
}

} // namespace

TRommePage rommeDefaultPage() {
  TRommePage page;
  page.playersentry = std::max(1, cg ? cg->playercount - 1 : 1);
  return page;
}

void rommeOptionsRefresh(int32_t element, int32_t direction) {
  if (!rommepage) return;
  const TRommePage page = rommepage(false);
  if (playing(false)) rommeSetSortMode(rommeSortEntry(false, page.sortentry) == DEZODBYRANK);
  const TRommePage sound = rommeRefreshPage(page, element, direction != 0);
  if (rommepagewrite && (sound.firstdealerentry != page.firstdealerentry || sound.packsentry != page.packsentry))
    rommepagewrite(sound);
}

void rommeGinOptionsRefresh(int32_t, int32_t) {
  if (rommepage && playing(true)) rommeSetSortMode(rommepage(true).sortentry == GINBYRANK);
}

void rommeSortPanel(bool byrank) {
  rommeSetSortMode(byrank);
  // The Gin page says what the hand shows; Dezod's page keeps its own five entries.
  if (rommeginsortwrite && playing(true)) rommeginsortwrite(byrank ? GINBYRANK : GINBYSUIT);
}

namespace {

constexpr int32_t TALON = 11, MELDS = 12, PILE = 13;
constexpr uint8_t PHSTART = 0, PHDEAL = 1, PHUPCARD = 3, PHPLAY = 4;

int32_t randomseat(int32_t lo, int32_t hi) { return lo + cardtable::rndint(hi - lo + 1); }

// Without a settings page the seats stay as the match was set up.
TRommePage currentpage(bool ginrummy) { return rommepage ? rommepage(ginrummy) : rommeDefaultPage(); }

void readoptions(TRommeState& s) {
  int32_t players = 0;
  rommeReadPage(currentpage(s.ginrummy), s.ginrummy, cardtable::rndint(2), s, players);
  cg->playercount = cardtable::anzspieler = players;
}

void builddeck(const TRommeState& s) {
  cardtable::TSpieler& talon = cardtable::spieler[TALON];
  talon.hand.anz = 0;
  for (const cardtable::TCard& c : rommeDeckCards(s.packs, s.ginrummy)) talon.hand.k[++talon.hand.anz] = c;
  cardtable::hand_todisplay(talon);
  cardtable::shufflestack(talon);
  for (int32_t stack : {MELDS, PILE}) {
    cardtable::spieler[stack].anz = cardtable::shadowstack[stack].anz = 0;
    for (cardtable::TTableCard& c : cardtable::spieler[stack].k) c.meldslot = c.meldindex = 0;
  }
  if (::k12) ::k12->clear();
}

void choosedealer(bool newmatch, TRommeState& s) {
  TDealerCase d;
  d.firstdeal = newmatch;
  d.seats = cardtable::anzspieler;
  d.firstdealer = s.firstdealer, d.nextdealer = s.nextdealer;
  d.dealer = cg->gs.startspieler, d.wentout = s.wentout;
  const cardtable::TScoreSheet& sheet = cg->gs.sheet;
  d.lastrow.assign(size_t(cardtable::MAXSEATS + 1), 0);
  for (int32_t p = 1; p <= d.seats; ++p) d.lastrow[size_t(p)] = sheet.sheetpoints[p][sheet.sheetrows % cardtable::SHEETROWS];
  cg->gs.startspieler = cg->gs.akspieler = rommeChooseDealer(d, randomseat);
}

void cleardealfields(TRommeState& s) {
  s.knocked = s.knockdiscarded = s.layoffstage = s.stockout = 0;
  s.cfdiscardx = {};
  s.knocklimit = 10;
  s.passcount = 0;
  s.layoffcards.anz = 0;
  s.wentout = 0;
  s.lastplayer = s.turnsplayed = s.substep = s.turnstart = s.reshuffle = 0;
  s.selmeld.anz = 0;
}

void rommeStart(bool newmatch) {
  TRommeState s = rommeLoadState(cg->gs.romme);
  s.ginrummy = cg->isgin();
  if (newmatch && !controller::host().isnetgame()) readoptions(s);
  cg->initgame();
  controller::host().setksize(); // the deal's cards at the chosen size, not initgame's plain scale
  cg->gs.meldsactive = 1;
  rommeSetSortKeys(s.ginrummy, s.sortbyrank);
  builddeck(s);
  // In a network game the machines compare their states before the dealer is chosen; the chef's
  // deck and dealer then replace this machine's.
  if (controller::host().isnetgame()) controller::host().syncdeal(newmatch);
  choosedealer(newmatch, s);
  cleardealfields(s);
  rommeStoreState(cg->gs.romme, s);
}

constexpr int32_t STATUSELEMENTS = 25; // the first elements of "#ipanel", shown again on a load

void rommeRestore() {
  controller::restoretable(*cg); // the loaded hands and piles laid out on the table again
  TRommeState s = rommeLoadState(cg->gs.romme);
  rommeSetSortKeys(s.ginrummy, s.sortbyrank);
  cg->gs.meldsactive = 1;
  if (::k12) ::k12->rebuild();
  controller::host().panelelements(1, STATUSELEMENTS, true);
  rommeResetHandUI(s);
  rommeStoreState(cg->gs.romme, s);
  rommeHandButtons(s);
  rommeRestoreSelection();
  rommeShowPlates(cg->gs);
}

constexpr int16_t DEALALLATONCE = 1, COUNTERCLOCKWISE = 2;
constexpr float PACKETDELAY = 0.25f;

// The seat the deal goes to after seat: the display options' seat order may run backwards.
int32_t dealnext(const cardtable::TTableRec& gs, int32_t seat) {
  const int32_t n = cardtable::anzspieler;
  return gs.dealdirection == COUNTERCLOCKWISE ? rommePrevSeat(seat, n) : rommeNextSeat(seat, n);
}

// The next seat after the dealer still short of its packet; 0 when every seat has one. The hands
// say how far the deal is, so a deal saved while a packet flew deals that packet again.
int32_t seatshortofpacket(const cardtable::TTableRec& gs, const TRommeState& s) {
  int32_t seat = gs.startspieler;
  for (int32_t i = 1; i <= cardtable::anzspieler; ++i) {
    seat = dealnext(gs, seat);
    if (cardtable::spieler[seat].anz < s.handsize) return seat;
  }
  return 0;
}

// "Alle auf einmal": every packet leaves the talon in the same step, a quarter apart, seat 1 first
// (the last seat first when the seat order runs backwards).
void dealallpackets(cardtable::TTableRec& gs, const TRommeState& s) {
  const int32_t n = cardtable::anzspieler;
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t seat = gs.dealdirection == COUNTERCLOCKWISE ? n + 1 - i : i;
    cardtable::gethand(seat, s.handsize, 0, float(i - 1) * PACKETDELAY, TALON, 0);
  }
  gs.phasestate = n;
}

// One packet of handsize cards from the talon's top to the next seat; the dealer gets the last.
void dealpacket(cardtable::TTableRec& gs, const TRommeState& s) {
  if (gs.phasestate == 0 && gs.dealstyle == DEALALLATONCE && !controller::host().isnetgame()) {
    dealallpackets(gs, s);
    return;
  }
  const int32_t seat = seatshortofpacket(gs, s);
  if (seat != 0) {
    gs.akspieler = seat;
    cardtable::gethand(seat, s.handsize - cardtable::spieler[seat].anz, 0, 0, TALON, 0);
    ++gs.phasestate;
    return;
  }
  gs.akspieler = rommeNextSeat(gs.startspieler, cardtable::anzspieler);
  gs.phasestate = 0;
  gs.phase = PHUPCARD;
}

// The talon's top card turns onto the discard pile; Oklahoma takes the knock limit from it.
void turnupcard(cardtable::TTableRec& gs, TRommeState& s) {
  if (gs.phasestate == 0) {
    const cardtable::TSpieler& talon = cardtable::spieler[TALON];
    const cardtable::TCard up = talon.k[talon.anz].code;
    cardtable::movecardsetlast(TALON, talon.anz, PILE, cardtable::spieler[PILE].anz + 1, true, cardtable::fmFromStock,
                               cardtable::mkOntoPile, 0, 0);
    gs.pendingmove = 1;
    if (s.ginrummy && s.oklahoma) s.knocklimit = rommeCardPoints(up.t, rommeGinOptions());
    gs.phasestate = 1;
    return;
  }
  // A save while the upcard flew left it on the talon: turn it again.
  gs.phasestate = 0;
  if (cardtable::spieler[PILE].anz > 0) {
    gs.phase = PHPLAY;
    s.turnsplayed = 0;
  }
}

void rommeStep(cardtable::TTableRec& gs) {
  TRommeState s = rommeLoadState(gs.romme);
  switch (gs.phase) {
  case PHSTART:
    gs.phase = PHDEAL;
    gs.phasestate = 0;
    break;
  case PHDEAL: dealpacket(gs, s); break;
  case PHUPCARD:
    if (!rommeReshuffleStep(gs, s)) turnupcard(gs, s);
    break;
  case PHPLAY: rommePlayStep(gs, s); break;
  default: break;
  }
  rommeResetHandUI(s);
  rommeStoreState(gs.romme, s);
  rommeHandButtons(s);
  rommeShowPlates(gs);
}

TRommeState currentstate() { return rommeLoadState(cg->gs.romme); }

bool haslaid(int32_t seat) {
  if (!::k12) return false;
  cardtable::THand slots;
  ::k12->meldsofplayer(seat, slots);
  return slots.anz > 0;
}

// Where a drawn card enters the human's hand: by the sort entry of the running variant's page.
int32_t insertpos(const cardtable::THand& hand, const cardtable::TCard& card) {
  const TRommeState s = currentstate();
  return games::rommeInsertPos(hand, card, rommeSortEntry(s.ginrummy, currentpage(s.ginrummy).sortentry), s.ginrummy);
}

bool maylayoffothers() {
  const TRommeState s = currentstate();
  const bool knockerempty = s.knocker >= 1 && s.knocker <= cardtable::anzspieler && cardtable::spieler[s.knocker].anz == 0;
  return games::rommeMayLayOffOthers(rommeOptionsOf(s), s.layoffstage, knockerempty);
}

// The table's pick pass tries the human's lifted cards in the order they would lie as a meld.
cardtable::THand64 arrangeselection(const cardtable::THand64& selected) {
  cardtable::THand sel;
  cardtable::hand64tohand(selected, sel);
  cardtable::THand64 arranged;
  cardtable::handtohand64(games::rommeArrangeSelection(sel, rommeOptionsOf(currentstate())), arranged);
  return arranged;
}

// A meld after a lay-off: the shape test (the first-meld minimum was met by the meld itself).
bool isvalidmeld(const cardtable::THand64& list) {
  cardtable::THand m;
  cardtable::hand64tohand(list, m);
  return games::rommeIsValidMeld(m, rommeOptionsOf(currentstate()));
}

// What the prompt catalogue asks: the variant, the Gin passes and the knock.
int32_t promptfact(controller::TPromptFact fact, int32_t) {
  if (!cg) return 0;
  const TRommeState s = currentstate();
  switch (fact) {
  case controller::TPromptFact::isgin: return s.ginrummy;
  case controller::TPromptFact::ginturn: return s.passcount;
  case controller::TPromptFact::ginknocked: return s.knocked;
  default: return 0;
  }
}

// The meld table's questions, answered from the running deal's options.
void fillmeldrules() {
  controller::TMeldRules& r = controller::meldrules;
  r.ginrummy = [] { return cardtable::currentgame() == cardtable::gtGinRummy || (cg && cg->isgin()); };
  r.isvalidmeld = [](const cardtable::THand& meld, int32_t seat, bool musthavelaid, bool skipminimum) {
    return rommeIsValidMeldFor(meld, rommeOptionsOf(currentstate()), haslaid(seat), musthavelaid, skipminimum);
  };
  r.meldvalue = [](const cardtable::THand& meld) {
    return rommeMeldValue(meld, false, false, rommeOptionsOf(currentstate()));
  };
  r.maylayoffothers = maylayoffothers;
  r.checkforbidden = [](const cardtable::THand& hand, const cardtable::THand& cards) {
    const TRommeState s = currentstate();
    TSearchContext ctx;
    ctx.opts = rommeOptionsOf(s);
    ctx.seat = cg->gs.akspieler;
    ctx.cfdiscardx = s.cfdiscardx;
    return rommeCheckForbidden(hand, cards, ctx);
  };
  r.layoffcards = [] { return currentstate().layoffcards; };
}

// The human's result enters Dezod's or Gin Rummy's list, which is then saved.
std::string rommeHighscore() {
  if (!cg) return "";
  TRommeMatchEnd m;
  m.ginrummy = cg->isgin();
  m.posscore = currentstate().posscore;
  m.deals = cg->gs.sheet.sheetrows;
  m.total = cg->gs.sheet.totals[1];
  m.final = cg->gs.sheet.finals[1];
  m.strength = cg->gs.seatsettings[2][cardtable::TTableRec::STRENGTH]; // the opponent's, as the match began
  m.name = controller::host().playername(1);
  const std::string text = rommeEnterHighscore(controller::highscores, m, controller::host().fragment);
  if (!text.empty()) controller::savehighscores(controller::highscores, framework::host.appdatadir());
  return text;
}

} // namespace

controller::TGameUnit rommeunit() {
  controller::TGameUnit u;
  u.table.layout = rommelayout();
  u.table.flights = rommeflights();
  u.table.draws = rommedraws();
  u.optionpage = rommeoptions();
  u.table.moves = rommemoves();
  u.views = rommeviews();
  fillmeldrules();
  u.start = rommeStart;
  u.restore = rommeRestore;
  u.step = rommeStep;
  u.highscore = rommeHighscore;
  u.selectionclick = rommeSelectionClick;
  // Shifting the selection asks on with the dialog open; the meld prompts ('O', and '}' for Gin
  // Rummy) take several answers in one move.
  u.dialog.keepsopen = [](int32_t answer) { return answer == CHLEFT || answer == CHRIGHT; };
  u.dialog.keepstimer = [](int32_t code) { return code == 'O' || code == '}'; };
  u.optionsrefresh = rommeOptionsRefresh;
  u.sortmode = [](int32_t mode) { rommeSortPanel(mode == 1); };
  u.table.arrangeselection = arrangeselection;
  u.listover = rommeListOver;
  u.listhead = rommeListHeading;
  u.listrow = rommeListRow;
  u.prompts.value = promptfact;
  // Before the knock Gin Rummy's info line goes below the buttons.
  u.dialog.infobelow = [](const cardtable::TPrompt& bl) {
    using controller::TPromptFact;
    return promptfact(TPromptFact::isgin, 0) && !promptfact(TPromptFact::ginknocked, 0) &&
           bl.optiontexts[0].len > 0;
  };
  u.aistep = rommeki_step;
  u.table.isopenhand = rommeIsOpenHand;
  u.ownplatepictures = true;
  u.table.canplayon = [](const cardtable::TCard& c, const cardtable::TCard&, bool) { return rommeMayDiscard(c); };
  u.table.canplaycard = [](const cardtable::TTableCard& c) { return rommeMayDiscard(c.code); };
  u.table.insertpos = insertpos;
  u.table.maylayoffothers = maylayoffothers;
  u.table.isvalidmeld = isvalidmeld;
  u.table.istrump = skatContractTrump;
  u.look.scorearrowgap = 10;
  u.look.crowdedscores = true;
  u.look.listcolumns = framework::lcPlain;
  u.look.tallglyphs = true;
  // A hand card travels as the card itself; the meld piles always rest without a path offset.
  u.steps.sendscardnotplace = true;
  u.steps.automoveanswers = true;
  u.steps.meldsrest = [](const cardtable::TTableRec&) { return true; };
  u.panels.buttonrow.offset = 3;
  u.panels.ownpicking = true; // the hand's cards are picked by the game's own clicks
  u.results = rommeResultRules(false);
  u.saves.oldertutorialrecords = true;
  u.saves.regionfault = rommeRegionFault;
  u.melds.sideviewrack = true;
  // A scripted lay-off names a card of the meld area; a scripted selection is the game's own too.
  u.tutorial.laystack = RMELDS;
  u.tutorial.show = controller::TTutShowRules{110, -160, 160, 110, true, 16};
  u.tutorial.takeselection = [](const cardtable::THand& sel) {
    TRommeState s = rommeLoadState(cg->gs.romme);
    s.selmeld = sel;
    rommeStoreState(cg->gs.romme, s);
  };
  // The lessons' hands lie by suit, Gin Rummy's by rank.
  u.tutorial.gamesettings = [](cardtable::TTableRec&) { rommeSetSortMode(cg && cg->isgin()); };
  return u;
}

} // namespace games
