// Starting a game: the variant codes, seat kinds, opponents and voices, and the common reset.
#include <algorithm>
#include <cctype>

#include "cardtable/gtool.h"
#include "cardtable/layout.h"
#include "cardtable/plates.h"
#include "cardtable/skat_1.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/helpcontainer.h"
#include "controller/host.h"
#include "controller/tutorial.h"
#include "controller/ICardAI.h"
#include "controller/ingamecontrols.h"
#include "controller/opponents.h"
#include "controller/statunit.h"
#include "cardtable/tablestate.h"

namespace controller {

namespace {

constexpr int32_t MAXKINDSEAT = 8;  // seat kinds are kept for seats 1..8
constexpr float SMALLCARDS = 0.8f;   // card scale of the small-card display option

// A variant's start code, the game whose rules it runs and the flag in that game's region.
struct TVariant {
  uint8_t code, base;
  void (*setflag)(TGs& gs);
  bool (*flag)(const TGs& gs);
};
constexpr TVariant variants[] = {
    {gtSechsundsechzig, gtSchnapsen, [](TGs& gs) { gs.schnapsen.setis66(1); },
     [](const TGs& gs) { return gs.schnapsen.is66() != 0; }},
    {gt17und4, gtBlackjack, [](TGs& gs) { gs.blackjack.setis17und4(1); },
     [](const TGs& gs) { return gs.blackjack.is17und4() != 0; }},
    {gtGinRummy, gtRomme, [](TGs& gs) { gs.romme.setisgin(1); }, [](const TGs& gs) { return gs.romme.isgin() != 0; }},
};

// The start code a running game came from: a variant's own when its flag is set.
uint8_t variantcode(const TGs& gs, uint8_t type) {
  for (const TVariant& v : variants)
    if (type == v.base && v.flag(gs)) return v.code;
  return type;
}

// The voice byte of a record, held to 1..6.
uint8_t soundvoice(uint8_t v) { return v >= 1 && v <= 6 ? v : 4; }

} // namespace

void TCG::startgame(int32_t code, bool nextgame) {
  const uint8_t type = basetype(code);
  const bool net = host().isnetgame();
  if (net) {
    if (gametype == gtGinRummy) {
      gametype = gtRomme;
      gs.romme.setisgin(1);
    }
  } else {
    if (!nextgame) statreset();
    takelocalseats(type);
  }
  layoutgameui(false);
  // A new match plays with fresh card-AI objects; the next deals keep them.
  if (!nextgame) clearCardAIs();
  if (auto start = gameunit(gametype).start) start(!nextgame);
  if (!nextgame) resetscoresheet();
  clearstepstate();
  host().resetchips();
  host().reseed();
  if (!nextgame) voices[1] = soundvoice(gs.opponents[1].voice);
  if (net) return; // names and voices come from the session
  if (!nextgame) drawopponents();
  host().setstimmen();
  for (int32_t i = 1; i <= std::min(cardtable::anzspieler, MAXSEATS); ++i) {
    seatnames[i] = gs.opponents[i].name.str().substr(0, 100);
    voices[i] = soundvoice(gs.opponents[i].voice);
  }
  tutsetnames();
  gs.dealdirection = host().dealdirection();
}

// A start code names its variant's texts and sets its flag; the game runs as its base type.
uint8_t TCG::basetype(int32_t code) {
  const uint8_t type = uint8_t(platform::checkrange(code, 0, gtNone - 1, "startgame"));
  for (const TVariant& v : variants)
    if (type == v.code) {
      host().copyvariantnames(v.code, v.base);
      v.setflag(gs);
      return v.base;
    }
  return type;
}

void TCG::takelocalseats(uint8_t type) {
  playercount = cardtable::anzspieler;
  gametype = TGameType(type);
  gs.gametypecopy = type;
  seats[1].seatkind = skLocal;
  for (int32_t s = 2; s <= MAXKINDSEAT; ++s) seats[s].seatkind = skComputer;
}

// A new match: no games on the sheet, the start totals, and no final values left of the last match.
void TCG::resetscoresheet() {
  TScoreSheet& sheet = gs.sheet;
  sheet.sheetrows = 0;
  for (int32_t p = 0; p <= MAXSEATS; ++p) sheet.totals[p] = sheet.finals[p] = 0;
  const auto starttotal = gameunit(gametype).starts.starttotal;
  const int32_t start = starttotal ? starttotal(gs) : 0;
  for (int32_t p = 1; p <= std::min(cardtable::anzspieler, MAXSEATS); ++p) sheet.totals[p] = start;
}

// Nothing awaited, shown or announced; the general bubble 0 keeps its state.
void TCG::clearstepstate() {
  gs.stepcalls = 0;
  gs.inputstate = isFree;
  gs.bubbleshown = 0;
  gs.pendingmove = 0;
  for (int32_t b = 1; b <= BUBBLEMAX; ++b) {
    gs.bubblestate[b] = 0;
    gs.bubbles[b] = {};
  }
  gs.phase = 0;
}

void TCG::drawopponents() {
  TOpponentDraw draw;
  draw.pick = host().pickopponent;
  const TStartRules& rules = gameunit(gametype).starts;
  if (rules.dealerseat) {
    draw.dealerseat = rules.dealerseat(gs);
    draw.dealername = host().fragment(rules.dealername);
  }
  for (int32_t i = 2; i <= std::min(cardtable::anzspieler, MAXSEATS); ++i) gs.opponents[i] = draw.forseat(i, gs.opponents);
}

void TCG::initgame() {
  gs.initcleared16 = 0;
  cardtable::movecount = 0;
  gs.pendingmove = 0;
  gs.dealstyle = host().dealstyle();
  gs.bl.promptcode = 0; // the last deal's prompt has no hint in the new one
  setupgame(true);
  gs.cardscale = host().smallcards() ? SMALLCARDS : 1.0f;
  gs.meldsactive = 0;
  const int32_t players = platform::checkrange(cardtable::anzspieler, 1, MAXSEATS, "initgame players");
  for (int32_t p = 1; p <= players; ++p) {
    for (int32_t m : {p, p + 7, p + 14}) gs.kimemory[m] = {};
    gs.schwimmen.clearseatvalues(p);
  }
  gs.bl.tableinput = 0;
  host().preparepanels();
  for (int32_t p = 1; p <= cardtable::PLATESEATS; ++p) host().platetext(p, ""), host().platepicture(p, 0);
  cardtable::anzspieler = platform::checkrange(playercount, 1, MAXSEATS, "initgame playercount");
  cleartable();
  gs.stepvalues[2] = 0;
  gs.opponents[1].name = host().localname();
  gs.opponents[1].voice = soundvoice(gs.opponents[1].voice);
  for (int32_t p = 1; p <= cardtable::anzspieler; ++p)
    gs.seatsettings[p][TGs::STRENGTH] = platform::checkrange(host().seatstrength(p), 1, 3, "seat strength");
  gs.seatsettings[1][TGs::STRENGTH] = 3; // the computer plays the local seat at its best
  gs.stepvalues[1] = 0;
  createcardai();
  tutgamesettings(gs);
}

// Empty hands, numbered stacks at rest, nothing in flight, the game's layout.
void TCG::cleartable() {
  for (int32_t p = 1; p <= cardtable::anzspieler; ++p) cardtable::spieler[p].anz = 0;
  for (int32_t s = 1; s <= cardtable::STACKCOUNT; ++s)
    for (cardtable::TSpieler* st : {&cardtable::spieler[s], &cardtable::shadowstack[s]}) {
      st->nr = s;
      st->sliding = 0;
      st->slidestarted = 0;
      st->slideprogress = 0;
      for (cardtable::TTableCard& c : st->k) c.flight.moving = 0;
    }
  cardtable::tablelayout(false);
  cardtable::movecount = 0;
}

// One card-AI object serves the whole match; it is made for the largest table of its game.
void TCG::createcardai() {
  if (getCardAIByType(gametype)) return;
  auto create = gameunit(gametype).createcardai;
  if (!create) return;
  const int32_t keep = cardtable::anzspieler;
  cardtable::anzspieler = gameunit(gametype).starts.aiseats;
  addCardAI(create());
  cardtable::anzspieler = keep;
}

uint8_t TCG::startcode() const { return variantcode(gs, uint8_t(gametype)); }

void TCG::copyvariantnames() const {
  if (const uint8_t code = startcode(); code != gametype) host().copyvariantnames(code, gametype);
}

void TCG::setupgame(bool loadhelp) {
  // A variant has hints of its own: Gin Rummy's are not Dezod's.
  if (loadhelp && ihc) ihc->load(host().gamecode(startcode()) + "i");
  host().placesuitbuttons(suitbuttons(gametype, host().germanterms()));
  host().setupcontrols(loadhelp);
  prompthelp();
  tutgamesettings(gs);
}

void TCG::make52list(cardtable::THand64& list) {
  static constexpr uint8_t ranks[] = {9, 10, 11, 12, 13, 1, 2, 3, 7, 4, 5, 6, 8}; // 2 .. Ace
  list.anz = 0;
  for (uint8_t suit = 1; suit <= 4; ++suit)
    for (uint8_t rank : ranks) {
      ++list.anz;
      list.k[list.anz] = cardtable::TCard{rank, suit, 0};
    }
}

void TCG::build52deck() {
  cardtable::TSpieler& stock = cardtable::spieler[11];
  stock.anz = 0;
  cardtable::THand64 list;
  make52list(list);
  cardtable::hand64tohand(list, stock.hand);
  cardtable::hand_todisplay(stock);
  cardtable::shufflestack(stock);
}

} // namespace controller
