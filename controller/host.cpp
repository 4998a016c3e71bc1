/*
 * Creates the shared hook table and step settings on first use.
 */
#include "controller/host.h"

namespace controller {

TControllerHost& host() {
  static TControllerHost h;
  return h;
}

TStepSettings& stepsettings() {
  static TStepSettings s;
  return s;
}

} // namespace controller
