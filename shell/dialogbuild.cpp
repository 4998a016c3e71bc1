/*
 * Wraps the form's calls for creating dialogs and elements with the shell's shared measures, and
 * hands back the numbers the form assigns. A dialog is created first, then filled, since
 * addentries works on the dialog under construction.
 */
#include "shell/dialogbuild.h"

#include "framework/tessera.h"

namespace shell {

using namespace framework;

int32_t shellbutton(TTSRApplication& form, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& caption) {
  return form.addbutton(IMAGEBUTTON, x, y, w, h, TEXTBUTTONSTYLE, caption, "", 45, 40, 20, 5, MENUTEXTSCALE);
}

int32_t menubutton(TTSRApplication& form, int32_t y, const std::string& caption) {
  return shellbutton(form, MENUX, y, MENUW, MENUH, captiontext(form, caption));
}

// The dialog's present framed setting is passed back in, so restyling does not change it.
void menu2style(TTSRApplication& form, int32_t d) {
  form.setdialogstyle(d, 10, "menu2.jpg", 1.8f, form.dialog(d).framed);
}

int32_t makestyleddialog(TTSRApplication& form, const std::string& name) {
  const int32_t d = form.createdialog(1, name);
  menu2style(form, d);
  return d;
}

// Searching backwards from position 0 tests the beginning only; an "f_" further inside a caption
// does not make it a key.
std::string captiontext(const TTSRApplication& form, const std::string& caption) {
  return caption.rfind("f_", 0) == 0 ? form.getfragment(caption) : caption;
}

int32_t addlabel(TTSRApplication& form, int32_t x, int32_t y, const std::string& caption, int32_t w, int32_t h,
                 float textscale) {
  return form.addelementex(ekLabel, x, y, caption, w, h, 0, textscale);
}

int32_t addtextbutton(TTSRApplication& form, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& caption,
                      float textscale) {
  return form.addelementex(ekButton, x, y, caption, w, h, 0, textscale);
}

// The selection is set after the entries exist and counts from 1.
void addentries(TTSRApplication& form, int32_t selector, std::initializer_list<std::string> entries) {
  for (const std::string& t : entries) form.addstring(selector, t, 0);
  form.settopindex(form.createin, selector, 1);
}

void addgenderentries(TTSRApplication& form, int32_t selector) {
  addentries(form, selector, {std::string(1, '\x07'), std::string(1, '\x06')});
}

} // namespace shell
