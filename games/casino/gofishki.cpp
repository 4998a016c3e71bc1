/*
 * Chooses the computer seats' asks and keeps the memory they are based on. karte_bewegt follows
 * the asks and card moves and keeps one number per seat and rank: higher where a seat is known to
 * have received the rank, lower where it gave it away or lacks it. play builds a view of the
 * table, lets the seat's player weigh that view against the memory, and feeds the answer to cg as
 * input. All players share the one memory, which is saved beside the game as a side file of fixed
 * size and checked when loaded.
 */
#include "games/casino/gofishki.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/savegame.h"
#include "framework/achtung.h"
#include "games/casino/gofishflow.h"
#include "platform/files.h"

namespace games {

using namespace cardtable;

namespace {

constexpr int32_t RANKS = 13;
constexpr int32_t MOVESPAN = 52; // no seat sees more cards of a rank come and go in one game
constexpr int32_t BEGINNER = 1, PROFI = 3;
constexpr int32_t PEEKEVERY = 10;

std::string rankname(int32_t r) { return r >= 1 && r <= 14 ? ranknames[1][r] : std::to_string(r); }

bool inseats(int32_t s, int32_t players) { return s >= 1 && s <= players; }

int32_t handcount(int32_t seat) { return seat >= 1 && seat <= GFMAXSEATS ? spieler[seat].anz : 0; }

void say(int32_t seat, int32_t kind, int32_t lo, int32_t hi, int32_t level) {
  if (::soundcontainer) ::soundcontainer->comment(seat, kind, lo, hi, level);
}

// A rank chosen at random among those the hand holds most of.
int32_t pickrank(const TRankCounts& counts) {
  // With counts of 2, 2 and 1, one of the two pairs is picked. If all counts are 0, all 13 ranks
  // tie, so n is at least 1 when rndint is called.
  int32_t most = counts[1];
  for (int32_t r = 2; r <= RANKS; ++r) most = std::max(most, counts[size_t(r)]);
  int32_t ranks[RANKS] = {}, n = 0;
  for (int32_t r = 1; r <= RANKS; ++r)
    if (counts[size_t(r)] == most) ranks[n++] = r;
  return ranks[rndint(n)];
}

} // namespace

std::string gofishMemoryBytes(const TFishMemory& m) {
  std::string out;
  out.reserve(GFSIDEFILEBYTES);
  for (int32_t s = 1; s <= GFMEMORYSEATS; ++s)
    for (int32_t r = 1; r <= RANKS; ++r) {
      const uint32_t v = uint32_t(m[size_t(s)][size_t(r)]);
      // The low byte goes first whatever the machine's byte order; -1 becomes four bytes of 255.
      for (int32_t b = 0; b < 4; ++b) out.push_back(char(uint8_t(v >> (8 * b))));
    }
  return out;
}

bool gofishMemoryFromBytes(const std::string& bytes, TFishMemory& m) {
  // The target is emptied first and filled only after the last value has passed, so a refused file
  // leaves an empty memory and never a half-read one.
  m = TFishMemory{};
  if (bytes.size() != size_t(GFSIDEFILEBYTES)) return false;
  TFishMemory read{};
  size_t at = 0;
  for (int32_t s = 1; s <= GFMEMORYSEATS; ++s)
    for (int32_t r = 1; r <= RANKS; ++r) {
      uint32_t v = 0;
      // The cast to uint8_t keeps a byte above 127 from being sign-extended into the higher bytes
      // where char is signed.
      for (int32_t b = 0; b < 4; ++b) v |= uint32_t(uint8_t(bytes[at++])) << (8 * b);
      const int32_t x = int32_t(v);
      if (x < GFNEVERASK - MOVESPAN || x > MOVESPAN) return false;
      read[size_t(s)][size_t(r)] = x;
    }
  m = read;
  return true;
}

// ---- The players ----

TFishAsk TFishPlayer::choose(const TFishMemory& memory, const TFishView& view) { return chooseon(memory, view); }

TFishAsk TFishPlayer::chooseon(const TFishMemory& memory, const TFishView& view) const {
  const int32_t p = view.seat, n = view.players;
  const auto holds = [&](int32_t s) { return s >= 1 && s <= n && view.handcounts[size_t(s)] > 0; };
  TFishAsk ask;
  // Starting at -1 lets even an empty-handed seat qualify, so with two or more seats there is a
  // fallback if no ask scores below.
  int32_t most = -1;
  for (int32_t s = 1; s <= n; ++s)
    if (s != p && view.handcounts[size_t(s)] > most) most = view.handcounts[size_t(s)], ask.seat = s;
  int32_t best = 0;
  std::array<int32_t, 7> order{};
  for (int32_t i = 1; i <= n; ++i) order[size_t(i)] = i;
  // The shuffle varies which opponent is looked at first, and so which one wins when scores are
  // equal.
  for (int32_t i = 1; i <= n; ++i) std::swap(order[size_t(i)], order[size_t(1 + rndint(n))]);
  TRankCounts counts = gofishRankCounts(view.hand);
  for (int32_t i = 1; i <= n; ++i) {
    // Turns a shuffled offset into a seat: with p = 2 and n = 4, offset 1 gives seat 3 and offset
    // 4 gives seat 2 itself, which is skipped.
    const int32_t base = (p + order[size_t(i)] - 1) % n + 1;
    if (base == p) continue;
    for (int32_t t = 0; t < view.hand.anz; ++t) {
      const int32_t r = pickrank(counts);
      int32_t d = base;
      // Moves from the base seat to the one with the highest memory of the rank. Equal values keep
      // the earlier seat, and seats without cards are passed over.
      for (int32_t s = 1; s <= n; ++s)
        if (s != p && holds(s) && memory[size_t(d)][size_t(r)] < memory[size_t(s)][size_t(r)]) {
          log("asks now" + std::to_string(s));
          d = s;
        }
      if (counts[size_t(r)] <= 0) continue;
      // A remembered 1 and two cards in hand score 3. While best is 0 the next candidate is taken
      // whatever its score, so negative memories can still lead to an ask.
      const int32_t value = memory[size_t(d)][size_t(r)] + counts[size_t(r)];
      if ((value > best || best == 0) && holds(d)) best = value, ask.seat = d, ask.rank = r;
      // Lowering the count lets other ranks come up in later picks; it carries over to the
      // following base seats too.
      --counts[size_t(r)];
      // A player without normal weighs just one rank per base seat.
      if (!normal) break;
    }
  }
  return ask;
}

TFishAsk TFishProPlayer::choose(const TFishMemory& memory, const TFishView& view) {
  ++counter;
  // Calls 10, 20 and so on use the real hands in place of the memory. play calls choose for other
  // prompts as well, so those count too.
  if (counter % PEEKEVERY == 0) return chooseon(gofishPeek(view.players), view);
  return chooseon(memory, view);
}

TFishMemory gofishPeek(int32_t players) {
  TFishMemory m{};
  for (int32_t s = 1; s <= std::min(players, GFMAXSEATS); ++s) {
    hand_fromdisplay(spieler[s]);
    const TRankCounts c = gofishRankCounts(spieler[s].hand);
    // A held rank counts 1 however many cards there are, and a missing one gets GFNEVERASK, so
    // seats that hold the rank come out ahead.
    for (int32_t r = 1; r <= RANKS; ++r) m[size_t(s)][size_t(r)] = c[size_t(r)] > 0 ? 1 : GFNEVERASK;
  }
  return m;
}

// ---- The card-AI object ----

TGoFishAI::TGoFishAI() : TAbstractCardAIImpl("Go Fish KI", controller::gtGoFish) {
  log("creating");
  makeplayers();
  log("creation done");
}

void TGoFishAI::makeplayers() {
  players.clear();
  const int32_t n = std::clamp(anzspieler, 1, GFMAXSEATS);
  for (int32_t s = 1; s <= n; ++s) {
    const int32_t level = cg ? cg->gs.seatsettings[s][TTableRec::STRENGTH] : 2;
    // Seat 1 is never given the peeking player, whatever its level. The players are stored in seat
    // order, so seat s is found at index s - 1.
    if (s != 1 && level >= PROFI) players.push_back(controller::makeaiplayer<TFishProPlayer>(s));
    else players.push_back(controller::makeaiplayer<TFishPlayer>(s, s == 1 || level > BEGINNER));
  }
}

const TFishPlayer* TGoFishAI::player(int32_t seat) const {
  return seat >= 1 && size_t(seat) <= players.size() ? players[size_t(seat - 1)].get() : nullptr;
}

void TGoFishAI::cleanup() {
  log("Cleaning up ...");
  players.clear();
  log("Cleaning up done!");
}

void TGoFishAI::karte_bewegt(int32_t a, int32_t b, const TCard& card) {
  const int32_t n = std::clamp(anzspieler, 1, GFMAXSEATS);
  const int32_t r = card.t;
  const bool rank = r >= 1 && r <= RANKS;
  if (a >= 101) {
    log("Spieler " + std::to_string(a - 100) + " fragt Spieler " + std::to_string(b) + " nach Karte vom Rang " + rankname(r));
  } else if (a == -1 && b == -1) {
    mem = TFishMemory{};
    log("Neustart");
  } else if (inseats(a, n) && b == GFMIDDLE) {
    // If seat 3 hands a nine to seat 1 by way of the middle, seat 3's value for nines falls by 1
    // here and seat 1's rises by 1 in the next branch.
    if (rank) --mem[size_t(a)][size_t(r)];
    say(a, 0, -2, -1, 60);
    log("Spieler" + std::to_string(a) + " gibt Karte an Spieler" + std::to_string(cg ? gofishState().asker : 0));
  } else if (inseats(b, n) && a == GFMIDDLE) {
    if (rank) ++mem[size_t(b)][size_t(r)];
    say(b, 0, 1, 2, 60);
    log("Spieler" + std::to_string(b) + " erhält Karte von " + std::to_string(cg ? gofishState().askedseat : 0));
  } else if (inseats(a, n) && b == gofishPile(a)) {
    log("Spieler" + std::to_string(a) + " legt Karte aus.");
    say(a, 0, 3, 0, 50);
  } else if (inseats(a, n) && card.f == GFNOCARD && rank) {
    // The denial replaces what was remembered: a value of 2 becomes 0, not 1. While the stock has
    // cards it stays 0, since the seat may still draw the rank.
    mem[size_t(a)][size_t(r)] = 0;
    std::string text = "Spieler" + std::to_string(a) + " hat keine Karte vom Typ " + rankname(r);
    log(text);
    if (spieler[GFSTOCK].anz == 0) {
      log(text + " und will auch nie wieder gefragt werden!");
      mem[size_t(a)][size_t(r)] += GFNEVERASK;
    }
  }
  if (a == GFSTOCK) log("Spieler" + std::to_string(b) + " zieht Karte vom Talon");
}

bool TGoFishAI::savetofile(const std::string& path) { return platform::writefileatomic(path, gofishMemoryBytes(mem)); }

// A damaged memory is no reason to refuse the game: the computer starts with an empty one.
bool TGoFishAI::loadfromfile(const std::string& path) {
  const auto bytes = platform::readfile(path);
  if (bytes && gofishMemoryFromBytes(*bytes, mem)) return true;
  mem = TFishMemory{};
  log("side file refused: " + path);
  // Without a slash, find_last_of returns npos, and adding 1 wraps to 0, so the whole path is
  // shown.
  controller::savehost().message(MSGFISHMEMORY, path.substr(path.find_last_of('/') + 1));
  return true;
}

void TGoFishAI::play() {
  if (!cg) return;
  const int32_t seat = cg->gs.akspieler;
  log("cg.gs.akspieler = " + std::to_string(seat) + "count: " + std::to_string(players.size()));
  if (!player(seat)) return;
  TFishView v;
  v.seat = seat;
  v.players = std::clamp(anzspieler, 1, GFMAXSEATS);
  hand_fromdisplay(spieler[seat]);
  v.hand = spieler[seat].hand;
  for (int32_t s = 1; s <= v.players; ++s) v.handcounts[size_t(s)] = handcount(s);
  const TGoFishState st = gofishState();
  // An ask takes two calls: the first, with no seat stored yet, answers with the seat; the second
  // answers with a card.
  v.choosingseat = st.askedseat == 0;
  const TFishAsk ask = players[size_t(seat - 1)]->choose(mem, v);
  const int32_t code = cg->gs.bl.promptcode;
  // Any other prompt is answered with its first option, whatever choose returned.
  if (code != gpAsk) {
    cg->input(controller::akChoice, 0, cg->gs.bl.optioncodes[1]);
    return;
  }
  if (handcount(ask.seat) == 0)
    framework::achtung("ACHTUNG! Player " + std::to_string(ask.seat) + " has no cards");
  if (ask.seat == seat) framework::achtung("ACHTUNG! Player asks himself");
  if (v.choosingseat) {
    cg->input(controller::akChoice, 0, ask.seat);
    return;
  }
  log("fragt Spieler " + std::to_string(ask.seat) + ":" + std::to_string(ask.seat) + " nach Karte " + rankname(ask.rank));
  int32_t index = 0;
  // The first card of the rank is enough, as askanswered takes only the rank from the index.
  for (int32_t i = 1; i <= v.hand.anz && index == 0; ++i)
    if (v.hand.k[i].t == ask.rank) index = i;
  if (index == 0) {
    log("snh: card of type not found!");
    index = 1;
  }
  cg->input(controller::akHandCard, 0, index);
}

std::unique_ptr<controller::TAbstractCardAIImpl> gofishki_create() { return std::make_unique<TGoFishAI>(); }

} // namespace games
