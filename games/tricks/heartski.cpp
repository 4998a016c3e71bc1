/*
 * Picks the pass and the card for Hearts' computer seats and sends them to the controller as table
 * input. play() makes the players when there are none yet, by each seat's level, and asks the one
 * to move for a pass or a hand place. The levels differ in choosecard(): the first legal card, the
 * rules of heartsChooseNormal(), or a simulated lead from heartsBestLead(). Decisions run on
 * vectors counted from 0, while table hands count from 1, so the chosen card is looked up in the
 * seat's stack before its place is sent.
 */
#include "games/tricks/heartski.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "games/tricks/heartsflow.h"

namespace games {

using cardtable::TCard;
using cardtable::THand;

namespace {

constexpr int32_t QUEENVALUE = 12, KINGVALUE = 13, ACEVALUE = 14;
constexpr int32_t TRICKSEATS = HTSEATS - 1; // cards in the trick before the last seat plays

bool isqueen(const TCard& c) { return heartsIsQueenOfSpades(c); }

template <typename Key>
void sortby(THtCards& l, Key key) {
  // Stable, so cards with equal keys, such as the Ace of Clubs and the 4 of Diamonds (both sort
  // value 14), keep the order they came in.
  std::stable_sort(l.begin(), l.end(), [&](const TCard& a, const TCard& b) { return key(a) < key(b); });
}
void ascending(THtCards& l) { sortby(l, heartsSortValue); }
void descending(THtCards& l) { sortby(l, [](const TCard& c) { return -heartsSortValue(c); }); }
// Spades below the Queen, then the Queen, King and Ace, then the other suits; each from the top.
void spadesorder(THtCards& l) {
  // The step of 1000 outweighs the highest sort value (44), so groups do not mix. In the middle
  // group the Ace comes first and the Queen last: she goes only when no other spade is held.
  sortby(l, [](const TCard& c) {
    const int32_t group = c.f != HTSPADES ? 2 : heartsRankValue(c) < QUEENVALUE ? 0 : 1;
    return group * 1000 - heartsSortValue(c);
  });
}
// The Queen, Ace and King of Spades, the hearts, the rest; each from the top.
void discardorder(THtCards& l) {
  sortby(l, [](const TCard& c) {
    int32_t group = 4;
    if (isqueen(c)) group = 0;
    else if (c.f == HTSPADES && c.t == HTACE) group = 1;
    else if (c.f == HTSPADES && c.t == HTKING) group = 2;
    else if (c.f == HTHEARTS) group = 3;
    return group * 1000 - heartsSortValue(c);
  });
}

// The lowest card, or the second lowest when the lowest is the Queen of Spades.
TCard avoidqueen(const THtCards& l) { return l.size() > 1 && isqueen(l[0]) ? l[1] : l[0]; }

bool holds(const THtCards& l, uint8_t suit) {
  return std::any_of(l.begin(), l.end(), [suit](const TCard& c) { return c.f == suit; });
}

int32_t points(const THtCards& l) {
  int32_t sum = 0;
  for (const TCard& c : l) sum += heartsCardPoints(c);
  return sum;
}

TCard highestofsuit(const THtCards& trick, uint8_t suit) {
  TCard best = trick[0];
  for (const TCard& c : trick)
    if (c.f == suit && heartsRankValue(c) > heartsRankValue(best)) best = c;
  return best;
}

THtChoice followclean(THtCards L, const THtCards& trick) {
  const uint8_t led = trick[0].f;
  if (!holds(L, led)) {
    // A card of another suit cannot take the trick, so the Queen goes first, then the high spades
    // that could catch her, then hearts.
    discardorder(L);
    return isqueen(L[0]) ? THtChoice{L[0], 90, 0, 3} : THtChoice{L[0], 70, 2, 1};
  }
  descending(L);
  if (led != HTSPADES) return {L[0]};
  const bool queen = std::any_of(L.begin(), L.end(), isqueen);
  const bool above = std::any_of(trick.begin(), trick.end(), [](const TCard& c) {
    return c.f == HTSPADES && heartsRankValue(c) > QUEENVALUE;
  });
  // Under a King or Ace of Spades the Queen cannot win, so her 13 points go to another seat.
  if (queen && above) return {*std::find_if(L.begin(), L.end(), isqueen)};
  // A seat still to play could drop the Queen on a King or Ace, so the highest spade below her
  // goes: from King, Queen, 9 and 4 the 9.
  if (int32_t(trick.size()) < TRICKSEATS) {
    spadesorder(L);
    return {L[0]};
  }
  if (isqueen(L[0]) && L.size() > 1) return {L[1]};
  return isqueen(L[0]) ? THtChoice{L[0], 70, -2, -3} : THtChoice{L[0]};
}

THtChoice followpenalty(THtCards L, const THtCards& trick) {
  const uint8_t led = trick[0].f;
  if (!holds(L, led)) {
    discardorder(L);
    return {L[0]};
  }
  const int32_t high = heartsRankValue(highestofsuit(trick, led));
  descending(L);
  TCard fallback = L[0];
  // The highest card is tried first and played if it stays below the trick's best. Otherwise, with
  // seats still to come, the list is turned and the walk goes on at index 1: against a 10, King, 5
  // and 3 become 3, 5, King and the 5 is played. If no card there stays below, the lowest goes.
  for (size_t i = 0; i < L.size(); ++i) {
    const TCard c = L[i];
    if (c.f != led || heartsRankValue(c) < high) return {c};
    if (int32_t(trick.size()) == TRICKSEATS) return {avoidqueen(L), 70, -1, -1};
    // Hoping to be beaten: the walk goes on up from the lowest card.
    ascending(L);
    fallback = L[0];
  }
  return {fallback};
}

// ---- The pro player's look-ahead ----

using THands = std::array<THtCards, HTSEATS>;
using TTotals = std::array<int32_t, HTSEATS>;

int32_t winnerindex(const THtCards& trick) {
  size_t best = 0;
  for (size_t i = 1; i < trick.size(); ++i)
    if (trick[i].f == trick[0].f && heartsTrickValue(trick[i]) > heartsTrickValue(trick[best])) best = i;
  return int32_t(best);
}

// One simulated trick led by leader with the led suit of its card at leadpos, every seat playing
// the first card of that suit it holds (else its first card); then every lead of the winner.
void simulatetrick(const THands& hands, int32_t leader, size_t leadpos, TTotals& totals) {
  if (hands[size_t(leader)].empty() || leadpos >= hands[size_t(leader)].size()) return;
  const uint8_t led = hands[size_t(leader)][leadpos].f;
  THands rest = hands;
  THtCards trick;
  for (int32_t k = 0; k < HTSEATS; ++k) {
    THtCards& l = rest[size_t((leader + k) % HTSEATS)];
    if (l.empty()) continue;
    // The pro player passes in hands in hand order, so the first card of a suit is its lowest. The
    // leader plays that one too: leadpos settles only the suit.
    auto it = std::find_if(l.begin(), l.end(), [led](const TCard& c) { return c.f == led; });
    if (it == l.end()) it = l.begin();
    trick.push_back(*it);
    l.erase(it);
  }
  // The place in the trick counts on from the leader, which gives the right seat as long as each
  // seat has put in a card, so hands must be equally long.
  const int32_t winner = (winnerindex(trick) + leader) % HTSEATS;
  totals[size_t(winner)] += points(trick);
  // Ends when the winner's hand is empty. Points are summed over the branches, not averaged, and
  // the work grows as a factorial: seven cards can mean 7! = 5040 lines of play.
  for (size_t i = 0; i < rest[size_t(winner)].size(); ++i) simulatetrick(rest, winner, i, totals);
}

THtCards aslist(const THand& h) {
  THtCards l;
  for (int32_t i = 1; i <= h.anz; ++i) l.push_back(h.k[i]);
  return l;
}

void comment(int32_t seat, const THtChoice& c) {
  if (c.level > 0 && ::soundcontainer) ::soundcontainer->comment(seat, 0, c.emotion1, c.emotion2, c.level);
}

} // namespace

int32_t heartsRankValue(const TCard& c) {
  static constexpr int32_t value[] = {0, 7, 8, 9, 11, 12, 13, 10, 14, 2, 3, 4, 5, 6};
  return c.t <= 13 ? value[c.t] : 0;
}

int32_t heartsSortValue(const TCard& c) {
  static constexpr int32_t suitweight[] = {0, 0, 3, 2, 1}; // Clubs, Spades, Hearts, Diamonds
  // The suit step of 10 is smaller than the span of the ranks, so suits overlap: the King of Clubs
  // (13) sorts above the 2 of Diamonds (12).
  return heartsRankValue(c) + 10 * (c.f <= HTDIAMONDS ? suitweight[c.f] : 0);
}

THand heartsChoosePass(const THand& hand) {
  THtCards pass, rest;
  for (int32_t i = 1; i <= hand.anz; ++i) {
    TCard c = hand.k[i];
    c.pos = int16_t(i);
    const bool high = c.f == HTSPADES && (c.t == HTQUEEN || c.t == HTKING || c.t == HTACE);
    (high ? pass : rest).push_back(c);
  }
  while (pass.size() < 3 && !rest.empty()) {
    auto lone = rest.end();
    // Counted again each round, as the card just given away may leave another suit with one card.
    // Passing a lone card empties the suit, so the hand can discard when it is led.
    for (uint8_t suit : {HTCLUBS, HTDIAMONDS, HTHEARTS}) {
      if (std::count_if(rest.begin(), rest.end(), [suit](const TCard& c) { return c.f == suit; }) != 1) continue;
      lone = std::find_if(rest.begin(), rest.end(), [suit](const TCard& c) { return c.f == suit; });
      break;
    }
    if (lone == rest.end()) {
      ascending(rest);
      lone = rest.end() - 1;
    }
    pass.push_back(*lone);
    rest.erase(lone);
  }
  THand out;
  for (size_t i = 0; i < pass.size() && i < 3; ++i) out.k[++out.anz] = pass[i];
  return out;
}

THtChoice heartsChooseNormal(const THtCards& legal, const THtCards& trick) {
  if (legal.empty()) return {};
  if (trick.empty()) {
    THtCards L = legal;
    ascending(L);
    return {avoidqueen(L)};
  }
  // Without points in the trick so far, high cards can be shed cheaply; once points lie in it, the
  // choice tries to stay below the best card.
  return points(trick) == 0 ? followclean(legal, trick) : followpenalty(legal, trick);
}

int32_t heartsBestLead(const THands& hands, int32_t seatindex, const THtCards& legal) {
  const THtCards& own = hands[size_t(seatindex)];
  int32_t best = -1, besttotal = 0;
  for (size_t c = 0; c < own.size(); ++c) {
    // Only a card the rules let it lead: the look-ahead would otherwise offer an illegal one.
    if (std::none_of(legal.begin(), legal.end(), [&](const TCard& l) { return cardtable::samecard(l, own[c]); })) continue;
    TTotals totals{};
    simulatetrick(hands, seatindex, c, totals);
    if (best < 0 || totals[size_t(seatindex)] < besttotal) best = int32_t(c), besttotal = totals[size_t(seatindex)];
  }
  // If no card of the hand matches a legal one, the result is place 0 and not -1.
  return std::max(best, 0);
}

// ---- The players ----

THtCards THeartsAIPlayer::legalcards() const { return aslist(heartsLegalCards(getseat())); }

THtCards THeartsAIPlayer::trickcards() const { return aslist(heartsStackCards(HTTRICK)); }

int32_t THeartsAIPlayer::cardindex(const TCard& card) const {
  // Reads the stack at the moment of play, so the place fits the hand as it lies on the table, not
  // a sorted copy the choice was made on.
  const THand h = heartsStackCards(getseat());
  for (int32_t i = 1; i <= h.anz; ++i)
    if (cardtable::samecard(h.k[i], card)) return i;
  log("snh: karte by struct not found: " + cardtable::cardname(card));
  return -1;
}

int32_t THeartsAIPlayer::play(const THtChoice& choice) {
  comment(getseat(), choice);
  log("spielt Karte: " + cardtable::cardname(choice.card));
  return cardindex(choice.card);
}

int32_t THeartsAIPlayer::choosecard() {
  const THtCards legal = legalcards();
  return legal.empty() ? -1 : play({legal[0]});
}

THand THeartsAIPlayer::choosepass() {
  THand hand = heartsStackCards(getseat());
  const THand pass = heartsChoosePass(hand);
  for (int32_t i = 1; i <= pass.anz; ++i) log("schiebt " + cardtable::cardname(pass.k[i]));
  // The state comes by value, so the pass record counts only once the changed copy is saved.
  THeartsState s = heartsState();
  s.passrecord = pass;
  heartsSaveState(s);
  return pass;
}

int32_t THeartsProAIPlayer::choosecard() {
  const THtCards legal = legalcards();
  return legal.empty() ? -1 : play(heartsChooseNormal(legal, trickcards()));
}

int32_t THeartsUltraProAIPlayer::choosecard() {
  const THand own = heartsStackCards(getseat());
  if (!trickcards().empty() || own.anz > HTLOOKAHEAD) return THeartsProAIPlayer::choosecard();
  THands hands;
  for (int32_t p = 1; p <= HTSEATS; ++p) {
    THand h = heartsStackCards(p);
    heartsHandOrder(h);
    hands[size_t(p - 1)] = aslist(h);
  }
  const int32_t best = heartsBestLead(hands, getseat() - 1, legalcards());
  log("should play card at index: " + std::to_string(best));
  // The index belongs to the sorted local copy, so the card itself is handed on and play() finds
  // its table place.
  return play({hands[size_t(getseat() - 1)][size_t(best)]});
}

THeartsAIImpl::THeartsAIImpl() : TAbstractCardAIImpl("Hearts KI", controller::gtHearts) { log("creating"); }

// The players by the seats' levels of the running game; a loaded game's object makes them for the
// levels of the loaded game, which it does not know when it is made.
void THeartsAIImpl::makeplayers() {
  players.resize(HTSEATS + 1);
  for (int32_t seat = 1; seat <= HTSEATS; ++seat) {
    const int32_t level = cg->gs.seatsettings[seat][cardtable::TTableRec::STRENGTH];
    if (level == 1) players[size_t(seat)] = controller::makeaiplayer<THeartsAIPlayer>(seat);
    else if (level == 2) players[size_t(seat)] = controller::makeaiplayer<THeartsProAIPlayer>(seat);
    else players[size_t(seat)] = controller::makeaiplayer<THeartsUltraProAIPlayer>(seat);
  }
  log("creation done");
}

void THeartsAIImpl::cleanup() {
  log("Cleaning up ...");
  // An empty list makes the next play() build the players again, by the levels set at that time.
  players.clear();
  log("Cleaning up done!");
}

const THeartsAIPlayer* THeartsAIImpl::player(int32_t seat) const {
  return seat >= 1 && size_t(seat) < players.size() ? players[size_t(seat)].get() : nullptr;
}

void THeartsAIImpl::play() {
  if (!cg) return;
  log("--------------------- Nächster Spieler ------------------------");
  const cardtable::TTableRec& gs = cg->gs;
  const int32_t seat = gs.akspieler;
  if (players.empty()) makeplayers();
  if (seat < 1 || size_t(seat) >= players.size() || !players[size_t(seat)]) return;
  if (gs.inputstate != cardtable::isAwaiting || gs.subphase != 3) return;
  THeartsAIPlayer& p = *players[size_t(seat)];
  if (gs.bl.selectmode && heartsIsPassPrompt(gs.bl.promptcode)) {
    const THand pass = p.choosepass();
    // The selection goes before the answer, because the answer confirms cards that must already be
    // chosen.
    cg->input(controller::akSelection, 0, 0, &pass);
    cg->input(controller::akChoice, 0, HTPASSANSWER);
  } else if (gs.bl.handinput && gs.bl.promptcode == HTPLAYPROMPT) {
    const int32_t pos = p.choosecard();
    if (pos >= 1) cg->input(controller::akHandCard, 0, pos);
  }
}

std::unique_ptr<controller::TAbstractCardAIImpl> heartski_create() { return std::make_unique<THeartsAIImpl>(); }

} // namespace games
