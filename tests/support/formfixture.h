// A started application form on the offscreen driver, on the hand-driven clock.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "framework/tessera.h"
#include "platform/forms.h"
#include "platform/ticks.h"

namespace testsupport {

class FormFixture : public ::testing::Test {
protected:
  void SetUp() override {
    platform::setmanualclock(true);
    platform::Application.setactive(true);
    form = std::make_unique<framework::TTSRApplication>();
    form->closequery = [this] { return form->quitconfirmed = 1; };
    ASSERT_TRUE(form->startup());
  }
  void TearDown() override {
    form.reset();
    platform::setmanualclock(false);
  }
  std::unique_ptr<framework::TTSRApplication> form;
};

} // namespace testsupport
