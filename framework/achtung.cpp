/*
 * Sends each message to one of three places: the recorded list while recording, the main form's
 * own message box, or the platform's box without such a form. Switching recording off keeps the
 * list.
 */
#include "framework/achtung.h"

#include "framework/tessera.h"
#include "platform/forms.h"

namespace framework {

namespace {
bool recording = false;
std::vector<std::string> recorded;
} // namespace

void achtung(const std::string& text) {
  if (recording) {
    recorded.push_back(text);
    return;
  }
  if (auto* app = dynamic_cast<TTSRApplication*>(platform::Application.mainform))
    app->msgbox(text, "", 0, "", 0, 0);
  else
    platform::messagebox(text, "");
}

void recordachtung(bool on) { recording = on; }
const std::vector<std::string>& achtungmessages() { return recorded; }
void clearachtung() { recorded.clear(); }

} // namespace framework
