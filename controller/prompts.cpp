/*
 * Edits the option list inside a prompt record and turns an option count into buttons and
 * positions. Captions and codes share one 1-based index, so both arrays are always written and
 * shifted together. The resulting count picks a button row, and the layout gives that row its
 * places in the same left-to-right order. Nothing is kept between calls; the Poker clamp at the
 * end stands apart from the rest.
 */
#include "controller/prompts.h"

#include <algorithm>

#include "platform/sysutils.h"

namespace controller {

using namespace cardtable;

namespace {

void writeoptions(TPrompt& bl, const TOptionList& options) {
  for (int32_t k = 1; k <= MAXOPTIONS; ++k) {
    bl.optiontexts[k] = options[k - 1].caption;
    bl.optioncodes[k] = options[k - 1].code;
  }
  bl.optiontexts[0] = std::string();
  bl.optionsshown = 1;
}

} // namespace

void setoptions(TPrompt& bl, const TOptionList& options) {
  writeoptions(bl, options);
  // Counting stops at the first empty caption, so with captions A, B, empty, D the count is 2,
  // though D still sits in slot 4.
  bl.optioncount = 0;
  while (bl.optioncount < MAXOPTIONS && bl.optiontexts[bl.optioncount + 1].len != 0) ++bl.optioncount;
}

void setfilteredoptions(TPrompt& bl, const TOptionList& options) {
  writeoptions(bl, options);
  // Starts at 1, so an empty first caption still counts and the scan goes on from slot 2.
  bl.optioncount = 1;
  while (bl.optioncount < MAXOPTIONS && bl.optiontexts[bl.optioncount + 1].len != 0) ++bl.optioncount;
}

void removeoption(TPrompt& bl, int32_t j) {
  if (j < 1 || j > bl.optioncount) return;
  // With the count lowered first, the loop's last read is the old last slot, never one past the
  // array.
  --bl.optioncount;
  for (int32_t k = j; k <= bl.optioncount; ++k) {
    bl.optiontexts[k] = bl.optiontexts[k + 1];
    bl.optioncodes[k] = bl.optioncodes[k + 1];
  }
}

void removeoptioncode(TPrompt& bl, int16_t code) {
  // After a removal k stays put, because the next option has moved into slot k and must be tested
  // too.
  for (int32_t k = 1; k <= bl.optioncount;)
    if (bl.optioncodes[k] == code) removeoption(bl, k);
    else ++k;
}

// ---- Button rows ----

std::vector<TRowButton> promptrow(int32_t count) {
  auto run = [](int32_t first, int32_t n) {
    std::vector<TRowButton> row;
    for (int32_t k = 1; k <= n; ++k) row.push_back({first + k - 1, k});
    return row;
  };
  switch (count) {
  case 1: return run(1, 1);
  case 2: return run(2, 2);
  case 3: return run(4, 3);
  case 4: return run(7, 4);
  case 5: return run(19, 5);
  case 6: return run(24, 6);
  case 7: return run(12, 7);
  case 8: {
    // Eight options reuse the row of seven, with element 11 added at the left end showing option
    // 8.
    std::vector<TRowButton> row{{11, 8}};
    for (const TRowButton& b : run(12, 7)) row.push_back(b);
    return row;
  }
  default: return {};
  }
}

int32_t elementoption(int32_t element) {
  for (int32_t count = 1; count <= MAXOPTIONS; ++count)
    for (const TRowButton& b : promptrow(count))
      if (b.element == element) return b.option;
  return 0;
}

// ---- Row layout ----

namespace {

constexpr double ROWCENTRE = 400, ROWGAP = 6, DESIGNWIDTH = 800;

double buttonwidth(const TButtonRow& row, int32_t n) {
  static constexpr double widths[] = {0, 200, 170, 153, 141, 129, 122, 115, 115};
  if (n == 1 && row.singlewidth > 0) return row.singlewidth;
  return widths[std::clamp(n, 1, MAXOPTIONS)];
}

// The common width of a row of n buttons, made narrower when the row would reach the right edge.
double commonwidth(const TButtonRow& row, int32_t n, double o) {
  const double g = ROWGAP;
  double w = buttonwidth(row, n);
  if (ROWCENTRE + o + n * w / 2 + (n - 1) * g / 2 >= DESIGNWIDTH) {
    // Eight buttons at offset 43 would end at 400 + 43 + 460 + 21 = 924, so the width drops to
    // 84.95, then to about 80 to make room for the gaps; the row then ends near 784.
    w = (DESIGNWIDTH - 2.8 * o) / n;
    w = w * w / ((n - 1) * g / n + w);
  }
  return w;
}

} // namespace

std::vector<TButtonPlace> layoutrow(const TButtonRow& row, int32_t n, double aspectfactor, bool waiting) {
  if (n < 1 || n > MAXOPTIONS) return {};
  return layoutrow(row, std::vector<int32_t>(size_t(n), 0), aspectfactor, waiting);
}

std::vector<TButtonPlace> layoutrow(const TButtonRow& row, const std::vector<int32_t>& needs, double aspectfactor,
                                    bool waiting) {
  std::vector<TButtonPlace> places;
  const int32_t n = int32_t(needs.size());
  if (n < 1 || n > MAXOPTIONS) return places;
  const double o = row.offset + (waiting ? row.waitingshift : 0), g = ROWGAP;
  const double w = commonwidth(row, n, o);
  std::vector<double> widths;
  double total = (n - 1) * g;
  for (int32_t need : needs) {
    widths.push_back(std::max(w, double(need)));
    total += widths.back();
  }
  // The row stands one gap left of its offset, as the common rows always have.
  double left = o - g - total / 2;
  for (double width : widths) {
    TButtonPlace p;
    p.designx = platform::pround(left);
    // The shift is added after scaling, so the aspect factor never changes it.
    p.x = platform::pround(p.designx * aspectfactor) + row.shift;
    p.designx += row.shift;
    p.width = platform::pround(width);
    places.push_back(p);
    left += width + g;
  }
  return places;
}

// The order matters: the minimum raise overrides the cap, and what the seat can pay overrides
// both. With amount 500, cap 100, minimum 150, money 120 and 30 to call, it goes 100, 150, 90.
int32_t clampraise(int32_t amount, bool capped, int32_t maximum, int32_t minraise, int32_t money, int32_t tocall) {
  if (capped && maximum < amount) amount = maximum;
  if (minraise > amount) amount = minraise;
  // The seat can never raise more than it holds after calling, and never a negative amount.
  const int32_t affordable = std::max(money - tocall, 0);
  return std::clamp(amount, 0, affordable);
}

} // namespace controller
