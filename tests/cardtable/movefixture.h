// The card-move tests' table: an empty move list, a fixed frame rate, card values to sort by, and
// helpers that run frames the way the main form's frame tick does.
#pragma once
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "cardfixture.h"
#include "cardtable/animation.h"
#include "cardtable/gtool.h"
#include "cardtable/layout.h"
#include "cardtable/moves.h"
#include "cardtable/skat_1.h"
#include "controller/ICardAI.h"
#include "controller/k12.h"
#include "platform/ticks.h"

namespace cardtest {

using Multiset = std::map<std::tuple<int, int, int>, int>; // (rank, suit, id) -> count

// Remembers what the card AI was told.
struct RecordingAI : controller::TAbstractCardAIImpl {
  RecordingAI() : TAbstractCardAIImpl("Hearts KI", controller::gtHearts) {}
  void cleanup() override {}
  struct Told {
    int32_t from, to;
    cardtable::TCard code;
  };
  std::vector<Told> told;
  void karte_bewegt(int32_t fromstack, int32_t tostack, const cardtable::TCard& code) override {
    told.push_back({fromstack, tostack, code});
  }
};

class MoveTest : public CardTest {
protected:
  void SetUp() override {
    CardTest::SetUp();
    platform::setmanualclock(true);
    shell::fixedfps = 30;
    for (int s = 1; s <= 20; ++s) shell::spieler[s].nr = shell::shadowstack[s].nr = s;
    for (int f = 1; f <= 4; ++f)
      for (int t = 1; t <= 14; ++t) cardtable::prltab[f][t] = cardtable::prltab0[f][t] = 20 * f + t;
    cardtable::rndseed(11);
  }
  void TearDown() override {
    controller::clearCardAIs();
    k12 = nullptr;
    shell::fixedfps = 0;
    platform::setmanualclock(false);
    CardTest::TearDown();
  }

  // Card i of stack s gets code (t, f) and the count grows to cover it.
  static void put(int32_t s, int32_t i, int t, int f) {
    cardtable::TSpieler& st = shell::stackof(s);
    st.k[i].code = cardtable::makecard(t, f);
    if (st.anz < i) st.anz = i;
  }
  // Stack s holds the cards of text ("t.f ..."), slot by slot.
  static void lay(int32_t s, const std::string& text) {
    const cardtable::THand h = cards(text);
    cardtable::TSpieler& st = shell::stackof(s);
    st.anz = h.anz;
    for (int i = 1; i <= h.anz; ++i) st.k[i].code = h.k[i];
  }
  // Fills stack s with n distinct cards starting at rank t0.
  static void fill(int32_t s, int n, int t0 = 1) {
    for (int i = 1; i <= n; ++i) put(s, i, 1 + (t0 - 1 + i - 1) / 4 % 13, 1 + (i - 1) % 4);
  }

  // One frame of the frame tick: the animation step, then the arrived moves once nothing flies.
  void frame() {
    cardtable::animframe();
    if (shell::movecount == 0) {
      for (int i = shell::arrivedmoves.anz; i >= 1; --i) {
        const cardtable::TArrivedMove& m = shell::arrivedmoves.k[i];
        cg->movedone(m.fromstack, m.fromindex);
      }
      shell::arrivedmoves.anz = 0;
    }
    platform::advanceclock(33);
  }
  // Frames until the move list is empty (at most limit); answers the frames run.
  int settle(int limit = 3000) {
    int n = 0;
    while (shell::movecount > 0 && n < limit) {
      frame();
      ++n;
    }
    frame();
    return n;
  }

  static Multiset cardsontable() {
    Multiset m;
    for (int s = 1; s <= 20; ++s) {
      if (s == 14) continue; // the one-card display shows a copy
      const cardtable::TSpieler& st = shell::spieler[s];
      for (int i = 1; i <= st.anz; ++i) ++m[{st.k[i].code.t, st.k[i].code.f, 0}];
    }
    return m;
  }
  // Every shadow holds its live stack's cards.
  static std::string shadowdiffers() {
    for (int s = 1; s <= 20; ++s) {
      if (s == 14) continue;
      const cardtable::TSpieler& live = shell::spieler[s];
      const cardtable::TSpieler& sh = shell::shadowstack[s];
      if (s <= 10 && sh.anz != live.anz) return "stack " + std::to_string(s) + ": counts differ";
      for (int i = 1; i <= std::min(live.anz, sh.anz); ++i)
        if (!cardtable::samecard(live.k[i].code, sh.k[i].code))
          return "stack " + std::to_string(s) + " slot " + std::to_string(i);
    }
    return "";
  }
  // The selection: cards of the hand by index.
  void select(int32_t stack, const std::vector<int32_t>& indexes) {
    cardtable::THand& sel = cg->gs.bl.selhand;
    sel.anz = 0;
    for (int32_t i : indexes) {
      cardtable::TCard c = shell::spieler[stack].k[i].code;
      c.pos = int16_t(i);
      cardtable::handaddk(sel, c);
    }
  }
  static std::string codes(int32_t s) {
    cardtable::THand h;
    const cardtable::TSpieler& st = shell::stackof(s);
    for (int i = 1; i <= st.anz; ++i) {
      ++h.anz;
      h.k[h.anz] = st.k[i].code;
    }
    return show(h);
  }
};

} // namespace cardtest
