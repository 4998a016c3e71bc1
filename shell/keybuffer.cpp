#include "shell/keybuffer.h"

#include "controller/central.h"
#include "controller/host.h"
#include "framework/tessera.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/menucommands.h"
#include "shell/unit1.h"

namespace shell {

namespace {

constexpr int32_t MAXSEAT = 6, MAXSUIT = 4;

bool endswith(const std::string& s, const std::string& tail, size_t skip = 0) {
  return s.size() >= tail.size() + skip && s.compare(s.size() - skip - tail.size(), tail.size(), tail) == 0;
}

// The digit as its value, or -1 for any other character.
int32_t digit(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

TTypedMatch readout(const std::string& buffer, const char* word, TTypedCode code) {
  if (!endswith(buffer, word, 2)) return {};
  const int32_t seat = digit(buffer[buffer.size() - 2]), suit = digit(buffer[buffer.size() - 1]);
  if (seat < 1 || seat > MAXSEAT || suit < 1 || suit > MAXSUIT) return {};
  return {code, seat, suit};
}

} // namespace

void TKeyBuffer::add(char c) {
  if (chars.size() >= CAPACITY) chars.erase(0, 1);
  chars += c;
}

TTypedMatch typedcode(const std::string& buffer, bool debugmode) {
  if (debugmode && endswith(buffer, "QOPW")) return {TTypedCode::debugdraw};
  if (TTypedMatch m = readout(buffer, "TROMV", TTypedCode::probvoid); m.code != TTypedCode::none) return m;
  if (TTypedMatch m = readout(buffer, "KILNU", TTypedCode::probholds); m.code != TTypedCode::none) return m;
  if (endswith(buffer, "GNOLP")) return {TTypedCode::debugmode};
  if (endswith(buffer, "HWEQZ")) return {TTypedCode::autoplay};
  return {};
}

namespace {

constexpr int32_t KEYESCAPE = 27, TOOLBARMENUBUTTON = 1;

// Escape opens the game menu through the toolbar's menu button during a game, and outside a game
// ends the program from the main menu (through the close query).
void escape(framework::TTSRApplication& form) {
  auto* app = dynamic_cast<Tglapp*>(&form);
  if (app && exitdialogescape(*app)) return;
  if (framework::gamemode == 1) {
    if (app) routedialogevent(*app, di_toolbar, TOOLBARMENUBUTTON);
  } else if (form.curdialog == di_mainmenu && di_mainmenu != 0) {
    form.closeapp();
  }
}

} // namespace

void keydown(framework::TTSRApplication& form, int32_t key) {
  static TKeyBuffer buffer;
  if (cg) cg->lastpointerkey = 0;
  if (key == KEYESCAPE) escape(form);
  if (key <= 0 || key > 255) return;
  buffer.add(char(key));
  switch (typedcode(buffer.text(), form.debugmode != 0).code) {
  case TTypedCode::debugmode: form.debugmode = form.debugmode ? 0 : 1; break;
  case TTypedCode::autoplay:
    controller::stepsettings().autoplay = !controller::stepsettings().autoplay;
    form.debugmode = form.debugmode ? 0 : 1;
    break;
  default: break;
  }
}

} // namespace shell
