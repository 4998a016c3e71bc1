// The cells of a long list: `columns` entries per row under a header row that stays while the table
// scrolls, the last entries pinned to the bottom edge, centred and separated cells, greyed rows, and
// the rest of a cut cell shown on the rows below while the pointer lies on it.
#include <string>

#include "framework/host.h"
#include "framework/tessera.h"
#include "framework/ui.h"
#include "platform/sysutils.h"

namespace framework {

using platform::pround;

namespace {
std::string dropmark(const std::string& rest) { return !rest.empty() && rest[0] == '>' ? rest.substr(1) : rest; }
} // namespace

bool TTSRApplication::headscrowd(int32_t d, int32_t e, int32_t cellwidth) {
  // Heads stand on one line while each fits its column; only where neighbours would touch are every
  // other one raised, with a tick down to its column.
  constexpr float GAP = 6;
  const TTSRElement& el = dialog(d).el(e);
  for (int32_t k = 1; k <= std::min<int32_t>(el.columns, el.stringcount); ++k) {
    std::string head = readstring(d, e, k);
    while (!head.empty() && (head[0] == '!' || head[0] == '^')) head.erase(0, 1);
    // With cells 68 wide and GAP 6, a single head of more than 62 units is enough to raise the
    // marked heads.
    if (11.5f * el.textscale * textwidth(head, false) > static_cast<float>(cellwidth) - GAP) return true;
  }
  return false;
}

void TTSRApplication::drawlonglist(int32_t d, int32_t e, float X, float Y, float a) {
  const TTSRDialog& dl = dialog(d);
  const TTSRElement& el = dl.el(e);
  const float f = aspectfactor();
  const float ts = el.textscale;
  const int32_t columns = el.columns;
  if (columns < 1) return;
  // With five columns and TopIndex 3 this is 16: entries 16 to 20 only hold the places of row 0,
  // where the heads are drawn instead, and row 1 begins at entry 21.
  const int32_t k0 = pround(static_cast<double>(el.TopIndex) * columns) + 1;
  if (el.stringcount < k0) return;

  const bool crowded = host.gamelook().crowdedscores && host.players() >= 5;
  const bool bigheader = el.basewidth == 623;
  const std::string text3 = gettext3(d, e);
  const bool highlight = gettext(d, e) == "highlight";
  const float margin = static_cast<float>(dl.x + el.x);
  const float limit = static_cast<float>(listlimitshift() + el.width - 15);
  const auto draw = [&](const std::string& t, float size, float x, float y, int32_t style, float alpha, float widthlimit,
                        const std::string& mask, float mg, std::string* rest = nullptr, bool wrap = false) {
    drawtextformatted(t, 0, size, x, y, el.effect, style, 0, alpha, widthlimit, wrap, mask, mg, rest);
  };

  int32_t lo = 0, hi = 0, c = 0; // the cells under an expanded text
  int32_t col = 0, row = 0;
  const int32_t cellwidth = pround((el.image == -7 ? 112 : 68) * (crowded ? 0.88 : 1.0));
  const bool staggered = headscrowd(d, e, cellwidth);
  for (int32_t k = k0; k <= el.stringcount; ++k) {
    if (++col > columns) {
      col = 1;
      ++row;
    }
    if (row > el.pagesize) continue;

    int32_t cw = el.image == -7 ? 112 : 68;
    if (crowded) cw = pround(0.88 * cw);
    // Row 0 lands at -17, row 1 at 4 and row 2 at 26. The 7 added further down for rows under the
    // head makes the last two 11 and 33, so yoff <= 0 can tell the head row.
    int32_t yoff = pround(((row - 1) * 24 + 5) * 0.88);
    int32_t xoff = columns > 1 ? (col - 1) * cw - 30 + pround(5 / f) : -6 + pround(5 / f);
    if (d == di_spielliste) xoff += 10 - pround(25 * f);
    listcolumnx(xoff, col);

    const int32_t entry = row == 0 ? col : k;
    if (k > el.stringcount - columns + 1) yoff = el.height;
    std::string t = readstring(d, e, entry);
    // A cell may carry both marks, '!' first. The mark goes before the width is measured: a text
    // 40 units wide in a 68-unit cell moves right by 14.
    if (!t.empty() && t[0] == '!') {
      t.erase(0, 1);
      xoff += pround((cw - 11.5 * ts * textwidth(t, false)) / 2);
    }
    if (!t.empty() && t[0] == '^' && !staggered) t.erase(0, 1);
    if (!t.empty() && t[0] == '^') {
      t.erase(0, 1);
      const bool widenext =
          k == 1 && 11.5 * textwidth(readstring(d, e, entry + 1), false) > 90 && !highlight;
      if (!bigheader && columns > 1 && !widenext)
        draw("|", ts, X + 8 + pround(xoff / f) + pround(11.5 * ts * textwidth(t, false) / 2), Y + yoff, 2, a, 0, "",
             -1);
      // The tick above stands at the unraised height, so the lift has to come after it; a head
      // then goes from -17 to -34.
      yoff -= 17;
      if (columns <= 1) xoff -= 7;
    }
    if (row > 0) yoff += 7;
    // Entry 12 of a five-column list expanded over two rows gives lo 17, hi 22 and c 2, which
    // blanks entries 17 and 22 but none between them.
    if (lo <= entry && entry <= hi && entry % columns == c) t.clear();

    const float x = X + 8 + pround(xoff / f), y = Y + yoff;
    std::string rest;
    draw(t, ts, x, y, 11, a, limit, "", margin, &rest);
    rest = dropmark(rest);

    bool expand = true;
    // One digit gives the first grey row as counted in the unscrolled table: 8 with TopIndex 3
    // greys row 5 and those below. If text3 has only one character the value is 0, and every row
    // under the head is grey.
    const int32_t greyrow = text3.size() >= 2 ? text3[1] - '0' : 0;
    if (!text3.empty() && el.image == -7 && row > 0 && greyrow - el.TopIndex <= row) {
      draw(t, ts, x, y, 2, 0.5f * a, static_cast<float>(listlimitshift() + el.width - 20), "", margin);
      expand = false;
    } else if (!text3.empty() && row > 0) {
      const std::string mask = readstring(d + 1000, e, entry);
      if (yoff <= 0 && bigheader) {
        // textwidth measures in currentfont, so font 2 must be back before the next cell is
        // measured.
        currentfont = 0;
        draw(t, 1.2f * ts, x - 10, y + 10, 2, a, margin + el.width - 20, mask, -1);
        currentfont = 2;
      } else if (isblackjacklist()) {
        draw(t, ts, x, y, 2, a, 0, mask, margin);
      } else {
        draw(t, ts, x, y, 2, a, limit, mask, margin);
      }
    } else if (yoff <= 0 && bigheader) {
      draw(colorcode(0) + t + colorcode(2), 1.2f * ts, x - 10, y + 10, 2, a, static_cast<float>(el.width - 20), "",
           margin);
    } else {
      draw(t, ts, x, y, 2, a, limit, "", margin);
    }
    if (!expand) continue;

    int32_t m = 0;
    // On a page of 10 rows a cell in row 8 gets two more lines at most, in rows 9 and 10; text
    // left after that is not drawn.
    while (!rest.empty() && row + m + 1 <= el.pagesize) {
      ++m;
      const float ry = Y + 0.88f * static_cast<float>((row - 1 + m) * el.lineheight) + 11;
      draw(rest, ts, x, ry, 5, a, static_cast<float>(el.width + 20), "", margin, nullptr, true);
      std::string next;
      draw(rest, ts, x, ry, 2, a, static_cast<float>(el.width - 20), "", margin, &next, true);
      rest = dropmark(next);
    }
    // Entries are walked in rising order, so the covered cells come later in this loop and find
    // the range set. Only one range is kept; a later expansion replaces it.
    if (m > 0) {
      lo = entry + columns;
      hi = entry + columns * m;
      c = entry % columns;
    }
  }
}

} // namespace framework
