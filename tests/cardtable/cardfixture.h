// Shared helpers of the card table tests: a game state per test, lists written as text, and
// capturing the consistency messages a test provokes on purpose.
#pragma once
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cardtable/typen.h"
#include "controller/central.h"
#include "controller/k12.h"
#include "controller/world.h"
#include "shell/globals.h"
#include "support/testsupport.h"

namespace cardtest {

// "t.f t.f@pos ..." -> a list.
template <typename List = cardtable::THand>
List cards(const std::string& text) {
  List h;
  std::istringstream in(text);
  std::string w;
  while (in >> w) {
    int t = 0, f = 0, pos = 0;
    if (std::sscanf(w.c_str(), "%d.%d@%d", &t, &f, &pos) < 2) ADD_FAILURE() << "bad card " << w;
    ++h.anz;
    h.k[h.anz].t = uint8_t(t);
    h.k[h.anz].f = uint8_t(f);
    if constexpr (!std::is_same_v<List, cardtable::THand25>) h.k[h.anz].pos = int16_t(pos);
  }
  return h;
}

template <typename List>
std::string show(const List& h, bool withpos = false) {
  std::string s;
  for (int i = 1; i <= h.anz; ++i) {
    if (!s.empty()) s += ' ';
    s += std::to_string(h.k[i].t) + "." + std::to_string(h.k[i].f);
    if constexpr (!std::is_same_v<List, cardtable::THand25>)
      if (withpos) s += "@" + std::to_string(h.k[i].pos);
  }
  return s;
}

// A fresh game state and table for every test.
class CardTest : public ::testing::Test {
protected:
  void SetUp() override {
    state = std::make_unique<controller::TCG>();
    cg = state.get();
    k12 = nullptr;
    controller::resetworld();
    shell::anzspieler = 4;
    shell::envparam = shell::TEnvParam{};
    testsupport::clearmessages();
  }
  void TearDown() override { cg = nullptr; }
  void game(controller::TGameType g) { cg->gametype = g; }
  std::unique_ptr<controller::TCG> state;
};

// Runs f, expecting consistency messages: answers the texts shown (and keeps them from failing the test).
template <typename F>
std::vector<std::string> expectmessages(F f) {
  testsupport::clearmessages();
  {
    ::testing::TestPartResultArray swallowed;
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &swallowed);
    f();
  }
  std::vector<std::string> texts;
  for (const auto& b : testsupport::messages()) texts.push_back(b.text);
  testsupport::clearmessages();
  return texts;
}

} // namespace cardtest
