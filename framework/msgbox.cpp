// Message boxes, the text dialog and the error dialog: modal loops that keep the frames running.
#include <GL/gl.h>

#include <algorithm>

#include "framework/tessera.h"
#include "platform/forms.h"

namespace framework {

using platform::pround;

// Reads curdialog afresh on each turn, so when a frame makes another dialog current the loop goes
// on with that one. modalloop is a single flag shared with msgbox: whichever loop ends clears it,
// and a loop further out then ends too.
void TTSRApplication::rundialog() {
  modalloop = 1;
  while (curdialog >= 1 && curdialog <= diags.count && dialog(curdialog).visible) {
    doframe(1);
    if (!modalloop || isquitting()) break;
  }
  modalloop = 0;
}

// Leaves the translation on the current matrix, with no push or pop, for the caller to draw under.
// The returned shift serves drawing that is placed by coordinates, as drawelements adds it to X.
int32_t TTSRApplication::slideoffset(int32_t d, uint8_t leftwards, float alpha) {
  float s = 0;
  const int32_t shift = slideshift(d, leftwards, alpha, s);
  if (shift != 0 && hascontext()) glTranslatef(s, 0, 0);
  return shift;
}

// The answer is stored before the dialog closes, because msgbox returns lastanswer once the box is
// no longer visible. Any other element leaves the box open.
void TTSRApplication::clickmessagebutton(int32_t e) {
  if (messagedialog <= 0) return;
  if (e == msgcenter) lastanswer = centeranswer;
  else if (e == msgleft) lastanswer = leftanswer;
  else if (e == msgright) lastanswer = rightanswer;
  else return;
  closedialog(messagedialog);
}

// Every box reuses the same dialog, refitted on each call. The result is 1 for the lone button of
// kinds 0 to 2, 6 or 7 for the left or right button of kind 4, the answer of answerhook, or 0 when
// the box ends without one.
int32_t TTSRApplication::msgbox(const std::string& text, const std::string& title, int32_t kind,
                                const std::string& buttontext, int32_t layout, uint8_t nomodal) {
  if (messagedialog <= 0 || msgcenter <= 0) {
    platform::messagebox(text, title, platform::MB_OK);
    return 0;
  }
  const int32_t d = messagedialog;
  TTSRDialog& dl = dialog(d);
  TTSRElement& txt = element(d, msgtext);
  TTSRElement &center = element(d, msgcenter), &left = element(d, msgleft), &right = element(d, msgright);
  const bool compact = layout == 100 || layout == 101;
  dl.basex = compact ? 370 : 100;
  dl.basewidth = compact ? 420 : 600;
  // The lone button stands in the box's middle, a pair about it with a gap between; each is 120
  // units wide, as made at start.
  constexpr int32_t BUTTONWIDTH = 120, PAIRGAP = 60;
  // In the 600-unit box the lone button starts at 240 and the pair at 150 and 330; in the compact
  // 420-unit box they start at 150, 60 and 240.
  center.basex = (dl.basewidth - BUTTONWIDTH) / 2;
  left.basex = dl.basewidth / 2 - PAIRGAP / 2 - BUTTONWIDTH;
  right.basex = dl.basewidth / 2 + PAIRGAP / 2;
  const int32_t textwidth92 = pround(92 / uiscale);
  if (layout >= 100) {
    txt.y = 23;
    txt.basex = 10;
    txt.basewidth = 48;
  } else {
    txt.basex = 20;
    txt.y = kind == 1 ? 50 : 60;
    txt.basewidth = textwidth92;
  }
  right.textscale = left.textscale;

  auto caption = [](const std::string& t) { return t.substr(0, CAPTIONLEN); };
  switch (kind) {
  case 0:
  case 1:
  case 2:
    center.caption = caption(kind != 2 && !buttontext.empty() ? buttontext : "!" + getfragment("f_dialog_ok"));
    centeranswer = 1;
    center.visible = 1;
    left.visible = right.visible = 0;
    break;
  case 4:
    left.caption = caption("!" + getfragment("f_dialog_ja"));
    right.caption = caption("!" + getfragment("f_dialog_nein"));
    leftanswer = 6;
    rightanswer = 7;
    left.visible = right.visible = 1;
    center.visible = 0;
    break;
  default:
    break; // buttons and answers as the last box left them
  }

  std::string shown = text;
  int32_t n = 0;
  const int32_t len = static_cast<int32_t>(shown.size());
  if (layout == -77 || layout == -78) {
    float w = 0;
    for (int32_t i = 0; i < len; ++i) {
      w += 2 * measure(std::string(1, shown[static_cast<size_t>(i)])) / 0.88f;
      if (w > txt.basewidth - 5) {
        // Back to the last blank, but never further than 65 characters: the break goes there.
        int32_t p = i - 1;
        while (p > 0 && p > i - 65 && shown[static_cast<size_t>(p)] != ' ') --p;
        shown[static_cast<size_t>(std::max(p, 0))] = '@';
        w = 0;
      }
      if (shown[static_cast<size_t>(i)] == '\r' && i != 0 && i != len - 1) w = 0;
    }
    // An '@' that was already in the text becomes a line break here as well.
    std::replace(shown.begin(), shown.end(), '@', '\r');
    // n counts the lines beyond the first; a break at the very start or end of the text adds none.
    for (int32_t i = 1; i < len - 1; ++i) n += shown[static_cast<size_t>(i)] == '\r';
  } else {
    int32_t c = 0;
    for (int32_t i = 0; i < len; ++i) {
      ++c;
      // Only an estimate for the box's height; the text itself stays unbroken. With basewidth 48
      // the limit is about 43.4, so the 44th character counts as a new line.
      if (c > (txt.basewidth + 5) / 1.22) {
        c = 0;
        ++n;
      }
      if (shown[static_cast<size_t>(i)] == '\r' && i != 0 && i < len - 2) {
        c = 0;
        ++n;
      }
    }
  }

  const double h = 22 * 1.22;
  int32_t height, y, buttony;
  if (layout >= 100) {
    if (n <= 1) txt.y = 15;
    height = pround(n * h + 120);
    // The bottom edge stays at 600 and the box grows upwards: two extra lines give height 174 and
    // y 426.
    y = 600 - height;
    buttony = pround(n * h - 38) + 95;
  } else if (layout == -77) {
    height = pround(n * 18.5 * 1.22 + 20) + 150;
    y = 600 - height;
    buttony = pround(n * 18.5 * 1.22 + 105);
  } else if (kind == 1) {
    height = pround(n * h + 150);
    y = 450 - pround(n * 11 * 1.22);
    buttony = pround(n * h + 95) + 2;
  } else {
    height = pround(n * h + 30) + 150;
    // y moves up by half of what the height gains, which keeps the middle near 300: no extra line
    // gives y 210 and height 180, three give y 170 and height 261.
    y = 210 - pround(n * 11 * 1.22);
    buttony = pround(n * h + 115);
  }
  dl.height = static_cast<int16_t>(platform::checkrange(height, -32768, 32767, "TTSRApplication.msgbox"));
  dl.y = static_cast<int16_t>(platform::checkrange(y, -32768, 32767, "TTSRApplication.msgbox"));
  for (TTSRElement* b : {&center, &left, &right})
    b->y = static_cast<int16_t>(platform::checkrange(buttony, -32768, 32767, "TTSRApplication.msgbox"));
  // Until the layout for the window takes over, the base geometry is the geometry.
  dl.x = static_cast<int16_t>(dl.basex);
  dl.width = static_cast<int16_t>(dl.basewidth);
  for (TTSRElement* b : {&center, &left, &right}) b->x = static_cast<int16_t>(b->basex);
  txt.x = static_cast<int16_t>(txt.basex);
  relayout(0, d, 0);

  // An empty title leaves the one from the previous box standing, except in layouts above 99,
  // where the next line blanks it.
  if (!title.empty()) settext(d, 1, 0, title);
  if (layout > 99) settext(d, 1, 0, "");
  settext(d, msgtext, 0, shown);
  // nomodal only changes how the dialog is shown; the loop below still waits for the answer.
  if (nomodal) setdialogvisible(d, 1);
  else opendialog(d);

  // A box that ends without a click (the program quits, a game is left) answers nothing.
  lastanswer = 0;
  modalloop = 1;
  while (modalloop && dialog(d).visible && !isquitting()) {
    doframe(1);
    // The state is tested again because the frame may just have closed the box by a click, whose
    // answer the hook must not overwrite. The hook is asked after each frame; a negative result
    // means no answer yet, while 0 is an answer.
    if (answerhook && modalloop && dialog(d).visible) {
      const int32_t a = answerhook(shown, title, kind);
      if (a >= 0) {
        lastanswer = a;
        closedialog(d);
      }
    }
  }
  modalloop = 0;
  return lastanswer;
}

int32_t TTSRApplication::msgboxid(int32_t id, const std::string& p1, const std::string& p2, const std::string& p3,
                                  const std::string& p4) {
  const TTSRMessage m = getmessage(id);
  const std::string args[4] = {p1, p2, p3, p4};
  // Only p1 goes into the title; the other placeholders are replaced by themselves and so stay as
  // they are.
  const std::string titleargs[4] = {p1, "%2", "%3", "%4"};
  return msgbox(TTSRTextTables::fillmessage(m.text, args), TTSRTextTables::fillmessage(m.title, titleargs), m.kind,
                "", 0, 0);
}

int32_t TTSRApplication::settextdialog(int32_t d, int32_t e, const std::string& text, uint8_t noshow) {
  TTSRDialog& dl = dialog(d);
  TTSRElement& el = element(d, e);
  dl.x = 370;
  dl.width = 420;
  el.visible = 1;
  el.caption = "!OK";
  el.width = 48;
  int32_t n = 0, c = 0;
  for (char ch : text) {
    ++c;
    if (c > el.width - 6) {
      ++n;
      c = 0;
    }
    if (ch == '\r') {
      ++n;
      c = 0;
    }
  }
  const double h = 26.84;
  dl.height = static_cast<int16_t>(platform::checkrange(pround(n * h + 115), -32768, 32767, "settextdialog"));
  // Height and y add up to about 599 whatever n is, so the dialog grows upwards from a fixed
  // bottom edge: three extra lines give height 196 and y 403.
  dl.y = static_cast<int16_t>(platform::checkrange(pround(484 - n * h), -32768, 32767, "settextdialog"));
  el.x = 10;
  el.y = n > 1 ? 23 : 15;
  if (e + 1 <= dl.count) {
    TTSRElement& button = dl.el(e + 1);
    button.x = 125;
    button.y = static_cast<int16_t>(platform::checkrange(pround(n * h + 57), -32768, 32767, "settextdialog"));
    if (di_gamemessage > 0 && d == di_gamemessage && e == 2) button.basex = 180;
  }
  settext(d, e, 0, text);
  // Unlike msgbox this does not wait: the call returns with the dialog open.
  if (!noshow) opendialog(d);
  return 0;
}

void TTSRApplication::fillerrordialog(const std::string& text, const std::string& title) {
  if (errordialog <= 0) {
    platform::messagebox(text, title, platform::MB_OK);
    return;
  }
  // Lines are estimated at 47 characters each, without looking at breaks. A text of 100 characters
  // gives n = 2, height 184, y 208 and the button at 139, with the middle still at 300.
  const int32_t n = static_cast<int32_t>(text.size() / 47);
  TTSRDialog& dl = dialog(errordialog);
  dl.height = static_cast<int16_t>(platform::checkrange(n * 22LL + 140, -32768, 32767, "showerror"));
  dl.y = static_cast<int16_t>(platform::checkrange(230LL - n * 11LL, -32768, 32767, "showerror"));
  element(errordialog, errorok).y = static_cast<int16_t>(platform::checkrange(n * 22LL + 95, -32768, 32767, "showerror"));
  // With an empty title, as errormessage passes, the dialog keeps the title it had before.
  if (!title.empty()) settext(errordialog, 1, 0, title);
  settext(errordialog, errortext, 0, text);
  opendialog(errordialog);
}

void TTSRApplication::showerror(const std::string& text, const std::string& title) { fillerrordialog(text, title); }
void TTSRApplication::showinfo(const std::string& text, const std::string& title) { fillerrordialog(text, title); }
void TTSRApplication::showexception(const std::exception& e, const std::string& title) {
  fillerrordialog(e.what(), title);
}
void TTSRApplication::errormessage(const std::string& text) { fillerrordialog(text, ""); }

} // namespace framework
