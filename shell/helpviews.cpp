#include "shell/helpviews.h"

#include <algorithm>

#include "controller/central.h"
#include "framework/tessera.h"
#include "shell/dialogids.h"
#include "shell/gamenames.h"
#include "shell/unit1.h"

namespace shell {

using framework::TTSRApplication;
using controller::THelpChapter;
using controller::THelpContainer;

namespace {

// Elements of "Hilfe" by creation number.
enum : int32_t {
  HI_BACK = 2, HI_TOPICS = 3, HI_SEARCHLABEL = 4, HI_CONTENTS = 5, HI_EDIT = 9, HI_SEARCH = 10, HI_NEWSEARCH = 11,
  HI_RESULTS = 14, HI_CONTENTTABS = 18, HI_SEARCHTABS = 19
};
// A long list's three parts follow it: "Up", "Down" and "UpDown".
constexpr int32_t PART_DOWN = 2, PART_UPDOWN = 3, LISTPARTS = 3;
constexpr int16_t FORMPAGE = 1, RESULTPAGE = 2;
constexpr char CR = '\r', LF = '\n', BLANK = ' ', MARK = '#';
const std::string HEADINGMARK = "^  ";
const std::string EDITCAPTION = "..";

// Keeps the dialog that receives new strings and gives it back afterwards.
class TBuildingIn {
public:
  TBuildingIn(TTSRApplication& form, int32_t d) : form(form), kept(form.createin) { form.setcreatein(d); }
  ~TBuildingIn() { form.createin = kept; }

private:
  TTSRApplication& form;
  int32_t kept;
};

// A list with its three parts.
void showview(TTSRApplication& form, int32_t view, bool on) {
  form.setvisible(di_hilfe, view, on);
  for (int32_t p = 1; p <= LISTPARTS; ++p) form.setvisible(di_hilfe, view + p, on);
}

void showbrowser(TTSRApplication& form, bool on) {
  for (int32_t e : {HI_TOPICS, HI_SEARCHLABEL, HI_CONTENTTABS, HI_SEARCHTABS}) form.setvisible(di_hilfe, e, on);
  for (int32_t e : {HI_CONTENTTABS, HI_SEARCHTABS}) form.showchildren(di_hilfe, e, on);
  // The contents list belongs to no tab container, yet it would lie over the tall view.
  showview(form, HI_CONTENTS, on);
  showview(form, HILFE_VIEW, on);
  showview(form, HILFE_TALLVIEW, !on);
}

// The line as it is long on screen, against the view's room.
bool overflows(const TTSRApplication& form, const std::string& line, int32_t view) {
  const framework::TTSRElement& el = form.element(di_hilfe, view);
  const double designwidth = el.basewidth > 0 ? el.basewidth : el.width;
  const double width = form.textwidth(line, false) * 11.5 / 0.92 + 10;
  return width >= designwidth - 40 - 42 / form.aspectfactor();
}

// Word wrap: a line ends at a line break or, when it grows too wide, before its last word. A
// single word wider than the view stays on a line of its own.
void wraplines(TTSRApplication& form, int32_t view, std::string text) {
  std::string line, word;
  for (size_t p = 0; p < text.size(); ++p) {
    const char ch = text[p];
    if (ch == LF) continue; // the second half of a line break
    if (ch != CR) line += ch, word += ch;
    if (ch != BLANK && ch != CR) continue;
    const bool overflow = line.size() > word.size() && overflows(form, line, view);
    if (overflow && ch == CR) {
      line += BLANK;
      text.insert(p + 1, 1, CR); // the carried word ends a line of its own
    }
    if (!overflow && ch == CR) word.clear();
    if (overflow || ch == CR) {
      const size_t cut = std::min(word.size(), line.size() - 1);
      line.erase(line.size() - 1 - cut, cut);
      form.addstring(view, " " + line, 0);
      line = word;
    }
    if (ch == BLANK) word.clear();
  }
}

// Every occurrence of the word, in any case of a to z, as '#' characters.
std::string masked(const std::string& text, const std::string& word) {
  std::string out = text;
  if (word.empty()) return out;
  const std::string w = controller::helpupcase(word), t = controller::helpupcase(text);
  for (size_t p = t.find(w); p != std::string::npos; p = t.find(w, p + w.size())) out.replace(p, w.size(), w.size(), MARK);
  return out;
}

// The marking copies: each line with its neighbours, so a phrase wrapped over two lines is marked
// in both. Answers the line before the first one that holds the word.
int32_t marklines(TTSRApplication& form, int32_t view, const std::string& word) {
  const int32_t n = form.element(di_hilfe, view).stringcount;
  const auto plain = [&](int32_t j) {
    const std::string s = form.getstring(di_hilfe, view, j);
    return s.empty() ? s : s.substr(1);
  };
  int32_t first = n;
  for (int32_t j = 1; j <= n; ++j) {
    const std::string prev = j > 1 ? plain(j - 1) : "", cur = plain(j), next = j < n ? plain(j + 1) : "";
    const std::string joined = prev + cur + next;
    const bool holds = controller::helpupcase(joined).find(controller::helpupcase(word)) != std::string::npos;
    if (holds && j - 2 < first) first = j - 2;
    std::string mark = masked(joined, word).substr(prev.size(), cur.size());
    if (j == 1 && !mark.empty()) mark.erase(0, 1);
    // The list draws the line with its leading character, and the marks under the same places.
    form.addstring(view, " " + mark, j);
  }
  return first;
}

void placeview(TTSRApplication& form, int32_t view, int32_t first, bool withword) {
  form.settopindex(di_hilfe, view, static_cast<int16_t>(withword ? first : -1));
  if (withword) {
    form.elementclick(di_hilfe, view + PART_DOWN);
    form.elementclick(di_hilfe, view + PART_UPDOWN);
  } else {
    form.elementclick(di_hilfe, view + PART_UPDOWN);
    form.elementclick(di_hilfe, view + PART_DOWN);
  }
}

// A word typed with a blank before or after it is still that word.
std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(BLANK);
  return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(BLANK) - a + 1);
}

// The game whose rules "Hilfe" shows: a variant has its own.
uint8_t rulesgame() {
  if (!cg) return controller::gtRomme;
  return cg->startcode();
}

// From the chosen entry on to the next leaf topic; chapter 0 when there is none.
const THelpChapter& leafat(const THelpContainer& help, int32_t i) {
  while (i >= 1 && i <= help.count && help.chapters[size_t(i)].level > controller::HELPLEAF) ++i;
  return i >= 1 && i <= help.count ? help.chapters[size_t(i)] : help.chapters[0];
}

void layoutchapter(TTSRApplication& form, const THelpChapter& c, const std::string& word) {
  writehelptext(form, HILFE_VIEW, c.section, c.title, c.text, word);
}

void showresult(TTSRApplication& form, const THelpContainer& help, int32_t i) {
  if (i < 1 || i > help.results.count) return;
  const controller::THelpIndex& r = help.results.items[size_t(i)];
  if (r.chapter >= 1 && r.chapter <= help.count) layoutchapter(form, help.chapters[size_t(r.chapter)], r.word);
}

} // namespace

void buildhelp(TTSRApplication& form, const std::string& name) {
  if (di_hilfe <= 0 || !controller::hc) return;
  const bool alone = !name.empty();
  showbrowser(form, !alone);
  form.settext(di_hilfe, 1, 0, form.getfragment(alone ? "f_eulacaption" : "f_helpcaption"));
  const uint8_t game = rulesgame();
  controller::hc->load(alone ? name : game < GAMETYPES ? gamecodes[game] : std::string());
  showchapters(form, *controller::hc, alone ? HILFE_TALLVIEW : HILFE_VIEW);
  for (int32_t e : {HI_CONTENTTABS, HI_SEARCHTABS}) form.setpage(di_hilfe, e, FORMPAGE);
  // The edit's build caption is no search word: typing would run into it.
  if (form.gettext(di_hilfe, HI_EDIT) == EDITCAPTION) form.settext(di_hilfe, HI_EDIT, 0, "");
}

void writehelptext(TTSRApplication& form, int32_t view, const std::string& heading, const std::string& title,
                   const std::string& text, const std::string& word) {
  if (di_hilfe <= 0) return;
  TBuildingIn in(form, di_hilfe);
  form.clearlist(di_hilfe, view, 1);
  form.element(di_hilfe, view).columns = 1;
  form.addstring(view, HEADINGMARK + heading + (title.empty() ? "" : ": " + title), 0);
  wraplines(form, view, !text.empty() && text[0] == CR ? text.substr(1) : text);
  form.addstring(view, " ", 0);
  const int32_t first = marklines(form, view, word);
  form.settext3(di_hilfe, view, word);
  placeview(form, view, first, !word.empty());
}

void showchapters(TTSRApplication& form, const THelpContainer& help, int32_t view) {
  if (di_hilfe <= 0) return;
  {
    TBuildingIn in(form, di_hilfe);
    form.clearlist(di_hilfe, HI_CONTENTS, 1);
    form.clearlist(di_hilfe, view, 1);
    static const std::string indent[] = {"      ", "   ", ""};
    for (int32_t i = 1; i <= help.count; ++i) {
      const THelpChapter& c = help.chapters[size_t(i)];
      if (c.level >= controller::HELPLEAF && c.level <= controller::HELPHEADING)
        form.addstring(HI_CONTENTS, indent[c.level] + c.title, 0);
    }
  }
  const THelpChapter& leaf = leafat(help, 1);
  if (&leaf != &help.chapters[0]) writehelptext(form, view, leaf.section, leaf.title, leaf.text, "");
}

void showsearch(TTSRApplication& form, THelpContainer& help, const std::string& word) {
  if (di_hilfe <= 0) return;
  help.search(word);
  {
    TBuildingIn in(form, di_hilfe);
    form.clearlist(di_hilfe, HI_RESULTS, 1);
    for (int32_t i = 1; i <= help.results.count; ++i) form.addstring(HI_RESULTS, help.results.items[size_t(i)].display, 0);
  }
  if (help.results.count == 0) {
    writehelptext(form, HILFE_VIEW, form.getfragment("f_keinethemen"), "", "", "");
    return;
  }
  // The best result is shown at once, whatever entry the pointer last left the list on.
  form.setselindex(di_hilfe, HI_RESULTS, 1);
  showresult(form, help, 1);
}

void hilfeclick(Tglapp& form, int32_t e) {
  THelpContainer* help = controller::hc;
  switch (e) {
  case HI_BACK: form.closedialog(di_hilfe); break;
  case HI_NEWSEARCH: form.setpage(di_hilfe, HI_SEARCHTABS, FORMPAGE); break;
  case HI_SEARCH:
    if (!help) break;
    showsearch(form, *help, trimmed(form.gettext(di_hilfe, HI_EDIT)));
    if (form.element(di_hilfe, HI_RESULTS).stringcount > 1) form.setpage(di_hilfe, HI_SEARCHTABS, RESULTPAGE);
    break;
  case HI_RESULTS:
    if (help && form.element(di_hilfe, HI_RESULTS).stringcount > 0)
      showresult(form, *help, form.element(di_hilfe, HI_RESULTS).SelIndex);
    break;
  case HI_CONTENTS:
    if (help) {
      const THelpChapter& c = leafat(*help, form.element(di_hilfe, HI_CONTENTS).SelIndex);
      if (&c != &help->chapters[0]) layoutchapter(form, c, "");
    }
    break;
  default: break;
  }
}

} // namespace shell
