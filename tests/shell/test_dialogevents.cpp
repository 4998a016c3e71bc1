// The main form's receiver routes each dialog's events to the handler registered for its number.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "shell/dialogevents.h"
#include "shell/unit1.h"

using namespace shell;

namespace {

TEST(DialogEvents, TheReceiverRoutesByDialogNumber) {
  char name[] = "dezod";
  char* argv[] = {name, nullptr};
  Tglapp form(1, argv);
  std::vector<std::pair<int32_t, int32_t>> got;
  registerdialoghandler(5, [&](Tglapp& f, int32_t e) {
    EXPECT_EQ(&f, &form);
    got.push_back({5, e});
  });
  registerdialoghandler(6, [&](Tglapp&, int32_t e) { got.push_back({6, e}); });
  const auto event = [&](platform::TObject* sender, int32_t code, int32_t arg) {
    bool handled = false;
    form.FormMouseWheelDown(sender, EVENTMARKER, {code, arg}, handled); // as the framework raises them
  };

  event(nullptr, 5, 7);
  event(nullptr, 6, 2);
  event(nullptr, 9, 1);     // no handler: nothing happens
  event(&form, 5, 3);       // the form's own wheel notification is no dialog event
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], std::make_pair(5, 7));
  EXPECT_EQ(got[1], std::make_pair(6, 2));

  registerdialoghandler(5, [&](Tglapp&, int32_t e) { got.push_back({50, e}); }); // replaces
  registerdialoghandler(6, nullptr);                                             // removes
  event(nullptr, 5, 1);
  event(nullptr, 6, 1);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[2], std::make_pair(50, 1));
  EXPECT_FALSE(routedialogevent(form, 6, 1));
  registerdialoghandler(5, nullptr);
}

} // namespace
