// The debug trace ring and the AI thread object's mailbox.
#include "controller/central.h"
#include "controller/host.h"
#include "framework/ui.h"

namespace controller {

namespace {
constexpr int32_t TURBOGAMES = 3, TURBOSPEED = 6, TRACESHOWN = 5;
} // namespace

bool TCG::isturbotest() const {
  const TStepSettings& s = stepsettings();
  return s.autoplay && gs.sheet.sheetrows >= TURBOGAMES && s.speedoption >= TURBOSPEED && s.debugmode;
}

void TCG::trace(const std::string& a, const std::string& b) { traceadd(gs.akspieler, a, 0, b); }

void TCG::traceadd(int32_t tag, const std::string& a, int32_t value, const std::string& b) {
  // Fast unattended runs leave the ring untouched: autoplay with debugmode, a speed of 6 or more
  // and at least three sheet rows.
  if (isturbotest()) return;
  TTraceRing& r = tracering;
  // Moves on before writing, so writeindex names the newest entry; from USED - 1 it wraps to 0 and
  // the oldest entries are overwritten.
  r.writeindex = (r.writeindex + 1) % TTraceRing::USED;
  r.tags[r.writeindex] = tag;
  r.texta[r.writeindex] = a;
  r.textb[r.writeindex] = b;
  r.values[r.writeindex] = value;
}

std::string TCG::tracetext(int32_t i) const {
  const TTraceRing& r = tracering;
  return framework::colorcode(1) + "<" + std::to_string(r.tags[i]) + "> " + r.texta[i].str() + " " +
         framework::colorcode(2) + "[" + r.textb[i].str() + "]";
}

std::vector<std::string> TCG::tracedisplay() const {
  std::vector<std::string> shown;
  // Newest first, at most five, and without wrapping past slot 1: a writeindex of 3 gives slots 3,
  // 2 and 1.
  for (int32_t i = tracering.writeindex; i >= 1 && int32_t(shown.size()) < TRACESHOWN; --i) shown.push_back(tracetext(i));
  return shown;
}

void TAIThread::execute() {
  requestkind = 0;
  value2 = 0;
  pending = 0;
  answerready = 0;
}

} // namespace controller
