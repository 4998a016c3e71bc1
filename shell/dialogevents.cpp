#include "shell/dialogevents.h"

#include <map>
#include <utility>

namespace shell {

namespace {
std::map<int32_t, TDialogHandler>& handlers() {
  static std::map<int32_t, TDialogHandler> bydialog;
  return bydialog;
}
} // namespace

void registerdialoghandler(int32_t dialog, TDialogHandler handler) {
  if (handler) handlers()[dialog] = std::move(handler);
  else handlers().erase(dialog);
}

bool routedialogevent(Tglapp& form, int32_t dialog, int32_t element) {
  const auto it = handlers().find(dialog);
  if (it == handlers().end()) return false;
  // A copy: the handler may register another for its own dialog while it runs.
  const TDialogHandler handler = it->second;
  handler(form, element);
  return true;
}

} // namespace shell
