// Random seeded rounds through amove and the animation: after every frame the table holds the deck,
// no card more and none less, and after every action the move list drains and the hands are whole.
#include <functional>
#include <random>

#include "cardtable/amove.h"
#include "movefixture.h"

using namespace cardtable;
using namespace cardtest;
using namespace controller;

namespace {

using Deck = std::map<std::pair<int, int>, int>;

class RandomPlay : public MoveTest {
protected:
  void SetUp() override {
    MoveTest::SetUp();
    k12 = &melds;
  }

  // The cards the table holds now: every counted slot of every stack but the one-card display.
  static Deck ontable(int* holes = nullptr) {
    Deck d;
    for (int s = 1; s <= 20; ++s) {
      if (s == 14) continue;
      const TSpieler& st = shell::spieler[s];
      for (int i = 1; i <= st.anz; ++i) {
        if (st.k[i].code.t == 0) {
          if (holes) ++*holes;
          continue;
        }
        ++d[{st.k[i].code.t, st.k[i].code.f}];
      }
    }
    return d;
  }

  // The cards more (+) and missing (-) on the table against the deck.
  std::string changed(const Deck& now) const {
    std::string s;
    Deck all = deck;
    for (const auto& [card, n] : now) all[card] += 0;
    for (const auto& [card, n] : all) {
      const auto at = now.find(card);
      const int d = (at == now.end() ? 0 : at->second) - n;
      if (d != 0) s += (d > 0 ? "+" : "") + std::to_string(d) + "x" + std::to_string(card.first) + "." + std::to_string(card.second) + " ";
    }
    return s;
  }

  // Every hand equals its shadow (the table stacks' shadows only serve single moves).
  static std::string handsdiffer() {
    for (int s = 1; s <= shell::anzspieler; ++s) {
      const TSpieler& live = shell::spieler[s];
      const TSpieler& sh = shell::shadowstack[s];
      if (sh.anz != live.anz) return "hand " + std::to_string(s) + ": counts differ";
      for (int i = 1; i <= live.anz; ++i)
        if (!samecard(live.k[i].code, sh.k[i].code)) return "hand " + std::to_string(s) + " slot " + std::to_string(i);
    }
    return "";
  }

  // A shuffled deck of 52 different cards on the stock.
  void shufflestock(std::mt19937& rng) {
    std::vector<TCard> deck;
    for (int f = 1; f <= 4; ++f)
      for (int t = 1; t <= 13; ++t) deck.push_back(makecard(t, f));
    std::shuffle(deck.begin(), deck.end(), rng);
    TSpieler& stock = shell::spieler[11];
    stock.anz = int32_t(deck.size());
    for (size_t i = 0; i < deck.size(); ++i) stock.k[i + 1].code = deck[i];
    this->deck = ontable();
  }

  // Frames until the move list drains, the table checked after every one.
  void play(const std::string& what) {
    int frames = 0;
    while (shell::movecount > 0 && frames < 3000) {
      frame();
      ++frames;
      ASSERT_EQ(changed(ontable()), "") << what << ": after frame " << frames;
    }
    frame();
    ASSERT_EQ(shell::movecount, 0) << what << ": the move list never drains";
    ASSERT_EQ(cg->gs.pendingmove, 0) << what << ": the announced last move never arrives";
    int holes = 0;
    ASSERT_EQ(changed(ontable(&holes)), "") << what;
    ASSERT_EQ(holes, 0) << what << ": a stack keeps an empty slot";
    ASSERT_EQ(handsdiffer(), "") << what;
    if (meldgame()) {
      ASSERT_EQ(melds.pending, 0) << what;
    }
  }

  bool meldgame() const { return cg->gametype == gtRomme || cg->gametype == gtCanasta; }

  // Hand indexes of a set of three or more of one rank, if the hand holds one.
  static std::vector<int32_t> findset(int32_t a) {
    const TSpieler& h = shell::spieler[a];
    for (int t = 1; t <= 13; ++t) {
      std::vector<int32_t> at;
      for (int i = 1; i <= h.anz; ++i)
        if (h.k[i].code.t == t) at.push_back(i);
      if (at.size() >= 3) return at;
    }
    return {};
  }
  // (hand index, stack-12 index) of a card that lays off onto a set, or (0, 0).
  static std::pair<int32_t, int32_t> findlayoff(int32_t a) {
    const TSpieler& h = shell::spieler[a];
    const TSpieler& s12 = shell::spieler[12];
    for (int i = 1; i <= h.anz; ++i)
      for (int j = 1; j <= s12.anz; ++j)
        if (s12.k[j].meldslot >= 1 && s12.k[j].code.t == h.k[i].code.t) return {i, j};
    return {0, 0};
  }

  // One random action of the round; answers its description (empty when none applied).
  std::string act(std::mt19937& rng) {
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int32_t a = pick(1, shell::anzspieler);
    TSpieler& hand = shell::spieler[a];
    TSpieler& stock = shell::spieler[11];
    TSpieler& s12 = shell::spieler[12];
    TSpieler& s13 = shell::spieler[13];
    const auto tell = [](const char* what, int32_t x, int32_t y, int32_t n) {
      return std::string(what) + " " + std::to_string(x) + "." + std::to_string(y) + " n" + std::to_string(n);
    };
    switch (pick(0, 14)) {
    case 0: case 1: { // deal from the stock
      if (stock.anz == 0) return "";
      const int32_t n = pick(1, std::min(3, stock.anz));
      doing = tell("deal", a, stock.anz, n);
      amove(11, stock.anz, a, 0, n, amtTransfer);
      return doing;
    }
    case 2: { // play a card onto the middle
      if (hand.anz == 0) return "";
      const int32_t b = pick(1, hand.anz);
      doing = tell("play", a, b, 1);
      if (cg->gametype == gtSchwimmen) amove(a, b, 12, 0, 1, amtMiddle);
      else amove(a, b, 12, 0, 1, amtPlay);
      return doing;
    }
    case 3: { // discard
      if (hand.anz == 0) return "";
      const int32_t b = pick(1, hand.anz);
      doing = tell("discard", a, b, 1);
      amove(a, b, 13, 0, 1, amtTransfer);
      return doing;
    }
    case 4: { // several hand cards onto the middle at once
      if (meldgame() || hand.anz < 2) return "";
      const int32_t n = pick(2, std::min(3, hand.anz));
      const int32_t b = pick(1, hand.anz - n + 1);
      doing = tell("hand to middle", a, b, n);
      amove(a, b, 12, 0, n, amtTransfer);
      return doing;
    }
    case 5: { // take one card from a pile
      TSpieler& pile = meldgame() ? s13 : (pick(0, 1) ? s12 : s13);
      if (pile.anz == 0) return "";
      const int32_t p = &pile == &s12 ? 12 : 13;
      const int32_t b = pick(1, pile.anz);
      doing = tell("from pile", p, b, 1);
      amove(p, b, a, p == 13 ? hand.anz + 1 : 0, 1, amtTransfer);
      return doing;
    }
    case 6: { // the stock onto the middle
      if (meldgame() || stock.anz == 0) return "";
      const int32_t n = pick(1, std::min(3, stock.anz));
      doing = tell("stock to middle", 11, stock.anz, n);
      amove(11, stock.anz, 12, s12.anz + 1, n, amtTransfer);
      return doing;
    }
    case 7: { // pile cards back onto the stock
      TSpieler& pile = meldgame() ? s13 : (pick(0, 1) ? s12 : s13);
      if (pile.anz == 0) return "";
      const int32_t p = &pile == &s12 ? 12 : 13;
      const int32_t n = pick(1, pile.anz);
      const int32_t b = pick(n, pile.anz);
      doing = tell("pile to stock", p, b, n);
      amove(p, b, 11, stock.anz + n, n, amtTransfer);
      return doing;
    }
    case 8: { // turn the discard pile over
      if (s13.anz == 0) return "";
      doing = tell("turn over", 13, s13.anz, s13.anz);
      amove(13, s13.anz, 11, stock.anz + 1, s13.anz, amtTurnOver);
      return doing;
    }
    case 9: { // re-sort a hand through its shadow
      if (hand.anz == 0 || stock.anz == 0) return "";
      doing = tell("re-sort", a, 0, 0);
      gethand(a, 0, 0, 0, 11, 0);
      return doing;
    }
    case 10: { // draw a card out of another hand
      const int32_t from = a % shell::anzspieler + 1;
      if (from == a || shell::spieler[from].anz == 0) return "";
      const int32_t b = pick(1, shell::spieler[from].anz);
      doing = tell("draw from hand", from, b, 1);
      gethand(a, 1, 0, 0, from, b);
      return doing;
    }
    case 11: { // shuffle the stock where it lies
      if (stock.anz == 0) return "";
      doing = tell("shuffle", 11, stock.anz, stock.anz);
      for (int32_t i = 1; i <= stock.anz; ++i) movecard(11, i, 11, i, false, fmShuffle, mkResort, 0, 0, 0);
      return doing;
    }
    case 12: { // lay down a set
      if (!meldgame()) return "";
      const std::vector<int32_t> set = findset(a);
      if (set.empty()) return "";
      cg->gs.akspieler = uint8_t(a);
      select(a, set);
      doing = tell("meld", a, int32_t(set.size()), hand.anz);
      amove(a, 0, 12, 0, 0, amtMeld);
      return doing;
    }
    case 13: { // lay a card off onto a set
      if (!meldgame()) return "";
      const auto [i, j] = findlayoff(a);
      if (i == 0) return "";
      cg->gs.akspieler = uint8_t(a);
      select(a, {i});
      doing = tell("lay off", a, i, hand.anz);
      amove(a, 0, 12, j, 0, amtAnlegen);
      return doing;
    }
    default: { // take cards from the discard pile
      if (s13.anz == 0) return "";
      if (cg->gametype == gtCanasta) {
        amove(13, s13.anz, a, 0, s13.anz, amtTakePile);
        return tell("take pile", a, s13.anz, s13.anz);
      }
      const int32_t n = pick(1, std::min(2, s13.anz));
      doing = tell("from discard", a, s13.anz, n);
      amove(13, s13.anz, a, 0, n, amtFromDiscard);
      return doing;
    }
    }
  }

  void round(TGameType g, int32_t players, uint32_t seed) {
    resettable();
    for (int s = 1; s <= 20; ++s) shell::spieler[s].nr = shell::shadowstack[s].nr = s;
    melds = Tk12Container{};
    state = std::make_unique<TCG>();
    cg = state.get();
    k12 = &melds;
    game(g);
    cg->gs.meldsactive = meldgame();
    shell::anzspieler = players;
    std::mt19937 rng(seed);
    cardtable::rndseed(int32_t(seed));
    shufflestock(rng);
    std::string history;
    for (int step = 0; step < 60; ++step) {
      std::string what;
      try {
        what = act(rng);
        if (what.empty()) continue;
        history += what + "; ";
        play(history);
      } catch (const std::exception& e) {
        FAIL() << history << doing << ": " << e.what();
      }
      if (::testing::Test::HasFatalFailure()) return;
    }
  }

  Tk12Container melds;
  Deck deck;
  std::string doing; // the action under way
};

TEST_F(RandomPlay, EveryFrameHoldsTheDeckAndEveryActionDrains) {
  const std::pair<TGameType, int32_t> games[] = {{gtRomme, 2},   {gtCanasta, 2}, {gtMaumau, 4}, {gtSchwimmen, 3},
                                                 {gtSkat, 3},    {gtHearts, 4},  {gtOldMaid, 4}};
  for (const auto& [g, players] : games)
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE("game " + std::to_string(int(g)) + " seed " + std::to_string(seed));
      round(g, players, seed);
      if (HasFatalFailure()) return;
    }
}

} // namespace
