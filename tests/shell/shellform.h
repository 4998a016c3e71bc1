// The main form started as the program starts it (every dialog built at the initialise event), on the
// offscreen driver and the hand-driven clock, with a user folder of its own.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/ticks.h"
#include "shell/unit1.h"
#include "support/testsupport.h"

namespace testsupport {

// argument: the program's first command-line argument ("" for none); withsound waits for the device
// and makes the sound, as the frames would.
inline std::unique_ptr<shell::Tglapp> startshellform(const std::string& argument, bool withsound = true) {
  std::vector<std::string> args{"dezod"};
  if (!argument.empty()) args.push_back(argument);
  static std::vector<char*> argv;
  static std::vector<std::string> kept;
  kept = args;
  argv.clear();
  for (std::string& a : kept) argv.push_back(a.data());
  argv.push_back(nullptr);
  auto form = std::make_unique<shell::Tglapp>(static_cast<int>(kept.size()), argv.data());
  form->closequery = [f = form.get()] { return f->quitconfirmed = 1; };
  if (!form->startup()) ADD_FAILURE() << "the form did not start";
  if (withsound) form->awaitsound();
  return form;
}

class ShellFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    platform::setmanualclock(true);
    platform::Application.setactive(true);
    ::setenv("APPDATA", user.path().c_str(), 1);
  }
  void TearDown() override {
    form.reset();
    platform::setmanualclock(false);
  }
  void start(const std::string& argument = "", bool withsound = true) {
    stop();
    form = startshellform(argument, withsound);
  }
  // Ends the running form, which saves every dialog state on its way out.
  void stop() {
    form.reset();
    platform::Application.Title = "Dezod"; // as the program entry names it
  }
  std::string userfile(const std::string& name) const { return user.path() + "/VOVARER272/" + name; }

  TempDir user;
  std::unique_ptr<shell::Tglapp> form;
};

} // namespace testsupport
