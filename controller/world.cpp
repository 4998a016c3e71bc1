/*
 * Assigns fresh objects over the old ones, so pointers to the game state stay valid, then runs the
 * named resets.
 */
#include "controller/world.h"

#include <utility>
#include <vector>

#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/k12.h"

namespace controller {

namespace {
struct TNamedReset {
  std::string name;
  std::function<void()> reset;
};
std::vector<TNamedReset>& resets() {
  // Created at the first call, so addworldreset works even during another file's static
  // initialisation.
  static std::vector<TNamedReset> list;
  return list;
}
} // namespace

void addworldreset(const std::string& name, std::function<void()> reset) {
  for (TNamedReset& r : resets())
    if (r.name == name) {
      r.reset = std::move(reset);
      return;
    }
  resets().push_back({name, std::move(reset)});
}

void resetworld() {
  cardtable::resettable();
  if (cg) *cg = TCG{};
  if (k12) *k12 = Tk12Container{};
  for (const TNamedReset& r : resets()) r.reset();
}

} // namespace controller
