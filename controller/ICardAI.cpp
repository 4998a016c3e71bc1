/*
 * Owns the card-AI objects in one list and supplies their default move and log lines.
 * getCardAIByType lends a bare pointer, which is dead once clearCardAIs has run.
 */
#include "controller/ICardAI.h"

#include <vector>

#include "controller/host.h"

namespace controller {

namespace {
std::vector<std::unique_ptr<TAbstractCardAIImpl>> cardailist;
} // namespace

void TAbstractCardAIImpl::play() {
  log("plays random KI");
  host().randommove(false);
}

void TAbstractCardAIImpl::log(const std::string& text) const { host().logmessage(name + ": " + text); }

std::string TAIPlayer::displayname() const { return host().playername(seat) + "(" + std::to_string(seat) + ")"; }

void TAIPlayer::log(const std::string& text) const { host().logmessage(displayname() + ": " + text); }

TAbstractCardAIImpl* getCardAIByType(TGameType game) {
  for (auto& ai : cardailist)
    if (ai->isforgame(game)) return ai.get();
  return nullptr;
}

void addCardAI(std::unique_ptr<TAbstractCardAIImpl> ai) {
  // A null object is dropped here, so the loops over the list can dereference every entry.
  if (ai) cardailist.push_back(std::move(ai));
}

void clearCardAIs() {
  // Every object gets its cleanup before the first one is destroyed.
  for (auto& ai : cardailist) ai->cleanup();
  cardailist.clear();
}

int32_t cardaicount() { return int32_t(cardailist.size()); }

} // namespace controller
