#include "cardtable/layout.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "cardtable/gtool.h"
#include "cardtable/hooks.h"
#include "cardtable/meldtable.h"
#include "cardtable/moves.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"
#include "framework/host.h"
#include "framework/tessera.h"

namespace cardtable {


namespace {

constexpr double P = PI_LAYOUT;

int32_t players() { return anzspieler; }
bool tutorial() { return tutorialrunning(); }
int32_t step() { return tablegame ? tablegs->phasestate : 0; }
int32_t packs() { return tablegame ? tablegame->packcount : 0; }
const TLayoutRules& rows() { return tablerules().layout; }
int32_t view() { return isvonoben() ? tvTop : isseitlich() ? tvSide : tvFlat; }
// Height step between stacked trick cards.
float trickcardheight() { return isvonoben() ? 0.3f : 3.0f; }

// A fresh uniform value at each use.
double r() { return rnd(); }

void setplace(TPlacement& p, float x, float y, float z, float a, float b, float c) { p = {x, y, z, a, b, c}; }

// The drawn placement follows the resting one unless the stack slides.
void settle(TSpieler& s) {
  if (!s.sliding) s.current = s.base;
}

void shift(TPlacement& p, const TPlacement& by) {
  p.x += by.x, p.y += by.y, p.z += by.z, p.a += by.a, p.b += by.b, p.c += by.c;
}

} // namespace

double windownarrowness() {
  const double r = framework::appoptions().aspectratio;
  return 1 - std::clamp((r - 4.0 / 3.0) / (16.0 / 9.0 - 4.0 / 3.0), 0.0, 1.0);
}

constexpr int32_t ONEFARSEAT = 4; // seats at most with one far seat

bool farrowseat(int32_t seat) {
  const int32_t pos = seatpos(seat);
  return seat > 1 && players() > ONEFARSEAT && pos >= 3 && pos <= 5;
}

constexpr int32_t ROWFROM = ONEFARSEAT + 1; // the fewest seats whose open hands lie in one row

float toprowpitch() {
  const int32_t n = players();
  return isvonoben() && n >= ROWFROM && n <= MAXSEATS ? rows().toprowpitch[size_t(n - ROWFROM)] : 0;
}

int32_t seatpos(int32_t seat) {
  const int32_t n = players();
  if (n < 3) return 4;
  int32_t p = 4;
  if (seat == 2) p = 2;
  if (n > 4 && seat == 3) p = 3;
  if (seat == n) p = 6;
  if (n > 4 && seat == n - 1) p = 5;
  return p;
}

namespace {

// The opponent's place t on the wide arc of the meld games and Poker.
double widearcplace(const TLayoutRules& L, int32_t seat, int32_t N, bool open) {
  double t = N == 2 ? 0 : (double(seat - 2) / (N - 2) - 0.5) * 2;
  t = L.arcscale * t + L.arcshift;
  if (open) t += L.arcopenshift;
  if (iswidescreen()) t *= L.arcwidescale;
  if (N == 2) t = 0; // the single opponent sits opposite
  if (N == 3) t *= 0.8;
  if (N == 4) t *= 0.9;
  return t;
}

// The toolbar's column of buttons stands over the table's right edge, and on a window no wider than
// 4:3 it would cover the right seat: there the arc of the top and the side view closes until the
// right seat keeps clear of it.
// In the top view the side seats move in (an open hand there too), the left side as far as the
// right so that the table stays even.
constexpr double CLEARARC = 0.67;
constexpr float TOPCLEAR = 60, TOPOPENCLEAR = 40;
// The top view's side seats move out by WIDESPREAD at 16:9; a window between 4:3 and 16:9 takes
// the share of its width, which keeps the right seat clear of the toolbar at 16:10 too.
constexpr float WIDESPREAD = 110;
// How far the top view's side seats stand back per unit of the own melds' step back.
constexpr float SIDEBACKBYNEAR = 2.5f;

// How far a side seat of the top view moves out from its place (in, where negative).
float sidespread(float in, float out) { return float((1 - windownarrowness()) * (out + in) - in); }

double widearc(const TLayoutRules& L, int32_t seat, int32_t N, bool open) {
  const double t = widearcplace(L, seat, N, open);
  if (iswidescreen() || view() == tvFlat) return t; // the standard view is no player's choice
  const double right = widearcplace(L, N, N, open); // an open hand lies further round
  return right > CLEARARC ? t * CLEARARC / right : t;
}

// The opponent's place t on the common arc.
double commonarc(const TLayoutRules& L, int32_t seat, int32_t N) {
  double t = 0;
  if (N > 2) {
    t = 0.98 * ((double(seat - 2) / (N - 2) - 0.5) * 2);
    if (N == 3) t *= 0.8;
    if (N == 4) t *= 0.9;
    if (N == 3) t *= L.threeseatarc;
    if (L.partnership) {
      t *= 0.9;
      if (!iswidescreen()) t = 0.9 * t + 0.01;
      t -= 0.05;
    }
    t *= L.arcnarrow;
    t += L.arcturn;
  }
  return t;
}

void shiftby(double& x, double& y, double& z, double& a, double& b, double& c, const TPlacement& by) {
  x += by.x, y += by.y, z += by.z, a += by.a, b += by.b, c += by.c;
}

} // namespace

void placehand(TSpieler& s, bool open, float n) {
  const TLayoutRules& L = rows();
  const int32_t seat = s.nr;
  const int32_t N = players();
  TPlacement& p = s.base;
  const bool top = isvonoben();

  if (seat == 1) {
    if (L.widearc) {
      setplace(p, 510, 205, 345, -20, 10, 1);
      if (top) p.y = -20, p.z = 240, p.a = -42;
    } else {
      setplace(p, 470, 250, 345, -20, 10, 1);
      if (top) p.y = -20, p.z = 250, p.a = -42;
    }
  } else if (L.widearc) {
    double t = widearc(L, seat, N, open);
    double a = 9;
    if (open) t -= 0.13;
    double b = 180 - 70 * t;
    t *= 0.98;
    double x = 1.3 * (1050 * std::sin(t) - 90 * t * t - 300 * t) + 770;
    double z = 1.3 * (120 * t - 1100 * std::cos(t)) - 160;
    double y = 155;
    if (top) {
      z = 1.3 * (135 * t - 1100 * std::cos(t)) - 160 + 270;
      b = 175 - 100 * t;
      x = platform::pround(0.9 * x) + 30;
    }
    setplace(p, float(x), float(y), float(z), float(a), float(b), 0);
  } else {
    double t = commonarc(L, seat, N);
    double a = 9;
    if (open) t -= 0.13;
    double b = 180 - 70 * t;
    if (L.partnership) {
      b = 180 - 90 * t;
      t -= 0.06;
    }
    double c = 0;
    double x = 1050 * std::sin(t) - 90 * t * t - 300 * t + 770;
    double z = -160 - 1100 * std::cos(t) + 120 * t;
    double y = 125;
    if (L.partnership) x = 1155 * std::sin(t) - 90 * t * t - 300 * t + 820;
    shiftby(x, y, z, a, b, c, L.handshift[0][seat]);
    if (view() != tvFlat) shiftby(x, y, z, a, b, c, L.handshift[view()][seat]);
    setplace(p, float(x), float(y), float(z), float(a), float(b), float(c));
  }

  if (seat > 1) {
    p.b = float(L.oppturnscale * p.b + L.oppturnshift);
    if (top) p.z += 380;
  }

  if (!L.handbygame)
    for (int32_t i = 1; i <= s.anz; ++i) placefancard(s, i, s.k[i].place, n);
  else tablerules().placestack(s);
  tablerules().placehand(s, open, n);
  adjuststack(s);
  settle(s);
}

void placefancard(const TSpieler& s, int32_t i, TCardPlace& place, float n) {
  const TLayoutRules& L = rows();
  const int32_t seat = s.nr;
  const bool top = isvonoben(), side = isseitlich();
  double x, y, z, a, b, c;
  double fp1, fp2;

  // 1. The card's spread d in -1..1 (one card: 0.3, never the middle).
  double d = n == 1 ? 0.3 : ((i - 1) / (double(n) - 1) - 0.5) * 2;
  if (n != 1) d *= seat == 1 ? L.ownfanspread : L.otherfanspread;
  if (n == 3) d *= 0.8;
  if (n == 2) d *= 0.5;
  if (top) d += L.topfanshift;
  if (seat > 1) d *= 0.5;
  if (top && (seatpos(seat) == 2 || seatpos(seat) == 6))
    d *= 1 - L.topsidefanclose * windownarrowness() * topnearback();
  if (top && farrowseat(seat) && !isopenhand(seat)) d *= L.topfarrowfan;
  if (isopenhand(seat) && toprowpitch() > 0) d *= L.toprowfan[size_t(players() - ROWFROM)];
  if (seat == 1) d *= L.ownfannarrow;

  // 2.-5. The common fan.
  c = L.fanroll * d;
  b = L.fanturn * d;
  a = d > 0 ? 12 * d : 5 * d;
  x = L.fanwidth * d;
  if (top && L.topfanskew) {
    x = 130 * d + 50;
    b = 0.9 * b - 10;
    c = 0.75 * c;
  }
  y = -5 * std::cos(0.8 * P * d);
  z = (n / 5.0 + 0.2) * 25 * d - std::cos(0.8 * P * d);
  if (d > 0) z += 60 * d * d;
  else if (d < 0) z += 16 * d * d;
  place.fanned = 1;
  fp1 = 0.4;
  fp2 = 6;

  // 6.-7. Doppelkopf and Schafkopf.
  if (L.partnership && envparam.cardsize == 1) y -= 30, x += 20;
  if (L.partnership && top && seat > 1) {
    const int32_t cnt = s.anz;
    if (cnt <= 1) d *= 0.3;
    else if (cnt == 2) d *= 0.5;
    else if (cnt == 3) d *= 0.6;
    else if (cnt == 4) d *= 0.7;
    else if (cnt == 5) d *= 0.8;
    x = (seat == 4 ? 195 : seat == 2 ? 155 : 175) * d;
    y = 30 * d + 70 - 160 * std::cos(0.3 * P * d + 0.06);
    b = 5 * (d + 1);
    z = 30 * (d + 1);
    if (d < 0) b -= 10 * d, z -= 10 * d;
    c = -40 * d;
    if (seat == 4) c += 10;
    if (seat == 2) c -= 10;
    fp2 = 3;
    a = 28;
  }

  // 8. The long fans of the meld games.
  if (L.melds) {
    d *= 1.15;
    if (n <= 10) d *= n / 20.0 + 0.5;
    if (L.taperfans) {
      if (n > 12) d *= 0.8;
      else if (n > 11) d *= 0.84;
      else if (n > 10) d *= 0.88;
      else if (n > 9) d *= 0.92;
      else if (n > 8) d *= 0.95;
      else d *= 0.98;
      if (seat == 1) d *= 1.3;
    }
    y = -20 * std::cos(0.5 * P * d);
    x = 200 * d;
    z = 80 * d;
    if (n >= 30) {
      const double k = std::min(20.0, (n - 30) / 2.0);
      x *= 1 + 0.022 * k;
      z *= 1 + 0.022 * k;
      y = 20 - 40 * std::cos(0.4 * P * d - 0.03);
      if (framework::appoptions().aspectratio >= 1.6f) {
        x = (1 + 0.033 * k) * x - 0.9 * k;
        z *= 1 + 0.033 * k;
        y = 40 - 60 * std::cos(0.3 * P * d - 0.06);
      }
      if (top) {
        x *= 1 + 0.022 * k;
        z *= 1 + 0.022 * k;
        y = 40 - 60 * std::cos(0.3 * P * d - 0.12);
      }
    }
    if (n <= 20) z *= n / 40.0 + 0.5;
    if (d > 0) z += 30 * d * d;
    a = 3 * d;
    b = -12 * d;
    c = -12 * d;
    place.fanned = 1;
    fp1 = 0.4;
    fp2 = 3;
  }

  // 9. Old Maid's wide fans for few players.
  if (L.widefewfans && players() <= 3 && seat > 1) {
    fp2 = 4;
    x = 144 * d;
    c = -20 * d;
    b = -23.2 * d;
  }

  // 10. Opponents in the top view.
  if (top && seat > 1) {
    if (!L.partnership) a = 40;
    if (L.topfan == ofNarrow) {
      fp2 *= 0.7;
      const double gb = 0.4 * b;
      x = 1.05 * x - 10;
      double m, l, q;
      if (n <= 3) m = 0.7, l = 8, q = 1.6;
      else if (n <= 5) m = 0.8, l = 6, q = 1.7;
      else if (n <= 7) m = 0.9, l = 4, q = 1.8;
      else if (n <= 8) m = 0.93, l = 3, q = 1.85;
      else m = 0.95, l = 2, q = 1.9;
      c = -25 * d * q;
      b = gb * m + l;
      y = -80 * std::cos(0.5 * P * d) - 20;
    }
    if (L.topfan == ofFlat) {
      a = 0;
      fp2 *= 0.8;
      b *= 0.2;
      c = -50 * d;
      y = -80 * std::cos(0.5 * P * d);
    }
  }

  // 11. Opponents in the side view, and Canasta's in every view.
  if (seat > 1 && (side || L.sidefaneveryview)) {
    if (L.sidefan == ofNarrow) {
      fp2 *= 0.8;
      b *= 0.3;
      x *= 0.5;
      c = -50 * d;
      if (n <= 3) c = -40 * d, b = 0.7 * b + 8;
      else if (n == 4) c = -42.5 * d, b = 0.8 * b + 6;
      else if (n == 5) c = -45 * d, b = 0.9 * b + 4;
      else if (n == 6) c = -47.5 * d, b = 0.95 * b + 2;
      y = -80 * std::cos(0.5 * P * d);
    }
    if (L.sidefan == ofFlat) {
      a = 0;
      fp2 *= 0.8;
      b *= 0.3;
      x *= 0.5;
      c = -50 * d;
      y = (side ? -80 : -40) * std::cos(0.5 * P * d);
    }
  }

  setplace(place.at, float(x), float(y), float(z), float(a), float(b), float(c));
  place.fanparams[0] = float(fp1);
  place.fanparams[1] = float(fp2);
}

void adjuststack(TSpieler& s) {
  const TLayoutRules& L = rows();
  if (s.nr >= 1 && s.nr <= 13) shift(s.base, L.stackshift[view()][s.nr]);
  L.adjuststack(s);
  settle(s);
}

bool toprowhand(int32_t seat) { return seat > 1 && toprowpitch() > 0; }

namespace {

// The open hand's place in the far row: seat 2 leftmost.
bool toprowplace(int32_t seat, TPlacement& p) {
  if (!toprowhand(seat)) return false;
  const float pitch = toprowpitch();
  const float slot = float(seat - 2) - float(players() - 2) / 2;
  p = rows().toprowmiddle;
  p.x += slot * pitch;
  return true;
}

} // namespace

void openhandpos(const TPlacement& base, int32_t seat, TPlacement& out) {
  const TLayoutRules& L = rows();
  if (L.partnership && seat == 1) return;
  if (toprowplace(seat, out)) return;
  const bool top = isvonoben();
  TPlacement p = base;
  if (L.openhand) {
    L.openhand(seat, p);
  } else {
    TSpieler copy = spieler[seat];
    placehand(copy, true, float(copy.anz));
    p = copy.base;
    p.x -= 120;
    p.b = (p.b - 180) * 0.5f;
    if (top) {
      p.a -= 10;
      const int32_t pos = seatpos(seat);
      if (pos == 2) {
        p.x += 180, p.b -= 25, p.a -= 10;
        p.x -= sidespread(TOPOPENCLEAR, WIDESPREAD);
      }
      if (pos == 6) {
        p.x -= 180, p.b += 30, p.a -= 10;
        p.x += sidespread(TOPOPENCLEAR, WIDESPREAD);
      }
      if (pos == 3) p.x -= 100;
      if (pos == 5) p.x += 100;
      if (pos == 3 || pos == 5) p.z -= 50;
      shift(p, L.topopenshift[pos]);
    }
  }
  if (L.melds || L.partnership) {
    p.x += 80;
    if (tutorial()) p.z += 550;
    if (top && L.partnership) {
      if (seat == 2) p.a -= 30, p.x -= 170, p.z += 180, p.c += 10;
      if (seat == 3) p.x -= 100, p.a -= 30, p.z += 140, p.c += 5;
      if (seat == 4) p.a -= 45, p.x += 20, p.z += 300;
    }
  }
  out = p;
}

void tricklanding(int32_t seat, int32_t turns, TCardPlace& place) {
  const TLayoutRules& L = rows();
  place = spieler[12].k[1].place;
  TPlacement& p = place.at;
  const double w = seat == 1 ? 1.02 : (1 - seat - 0.5) * P / 2 - 0.18;
  const double v = P * w;
  const auto jitter = [&] { return L.partnership ? 8 * r() - 4 : 40 * r() - 20; };
  const double turnoff = turns > 1 ? 360.0 * turns : 0;

  p.x = float(12 * std::sin(v) + jitter());
  p.y = float(-12 * std::cos(v) + jitter() + 40);
  if (!L.stackedtricks && !L.leveltricks) p.z = float(-120 - 10 * seat);
  p.a = 0;
  p.b = 0;
  p.c = float(290 - 180 * w + 100 * r() - turnoff);
  place.fanned = r() < 0.5;
  place.fanparams[1] = float(r());
  place.fanparams[0] = float(r());

  if (L.stackedtricks) {
    const size_t tricks = tablegame ? size_t(std::max<int16_t>(tablegame->tricklist.anz, 0)) : 0;
    if (L.trickstep > 0) p.z = float(-97 + L.trickstep * tricks);
    else p.z = float(-97 + trickcardheight() * tricks);
    if (seat >= 1 && seat <= 10) shift(p, L.trickseat[view()][seat]);
    shift(p, L.trickview[view()]);
    p.c = float(245 - 180 * w + 90 * r() - turnoff);
    place.fanparams[1] = 0;
    place.fanparams[0] = 0;
  }
  p.x *= L.trickspread, p.y *= L.trickspread, p.c *= L.trickturn;
  tablerules().tricklanding();
  if (L.tricksquared) p.c = 0;
  p.y += L.trickrise;
  if (L.tricksbycardsize) {
    if (envparam.cardsize == 1) p.x *= 0.72f;
    if (envparam.cardsize == 2) p.x *= 0.91f;
  }
}

float stockheight(int32_t j) { return float(rows().stockstep() * j); }

namespace {

// One layout of the whole table: the view and the game it is made for, and one step per stack or
// group of stacks, in the order the random pile jitter is drawn.
struct TTableLayout {
  static constexpr int32_t PILECARDS = 156; // the places the trick pile lays out
  const TLayoutRules& L = rows();
  const bool top = isvonoben(), side = isseitlich(), wide = iswidescreen();
  const bool net = framework::host.isnetgame();
  const int32_t N = players();
  const float D = float(2 * (varz - 50)), E = float(varx - 50), F = float(vary - 50);
  const bool fill; // the start screen: the table stacks hold backs
  TSpieler &stock = spieler[11], &s12 = spieler[12], &s13 = spieler[13], &s14 = spieler[14], &s15 = spieler[15],
           &s16 = spieler[16];

  explicit TTableLayout(bool fillstacks) : fill(fillstacks && !L.shoe) {}

  // Three spots off the table: the two far piles and the near one.
  void offtablespots() {
    if (!L.shoe) {
      TSpieler& s7 = spieler[7];
      s7.nr = 7;
      s7.base.x = -300;
      s7.base.y = D + (top ? 274 : 474);
      s7.base.z = top ? 690 : 890;
      for (int32_t k : {8, 9}) {
        TSpieler& s = spieler[k];
        s.nr = k;
        s.base.x = k == 8 ? -1900 : 2500;
        s.base.y = D - 26;
        s.base.z = -3110;
      }
    }
  }
  // The table stacks 11..16 with their pile jitter, filled with backs for the start screen.
  void tablestacks() {
    tablestackcount = 6;
    for (int32_t k = 11; k <= 16; ++k) {
      TSpieler& s = spieler[k];
      s.nr = k;
      setplace(s.base, 520, 50, -600, -80, -6, 0);
      for (int32_t j = 1; j <= HANDMAX; ++j) {
        TCardPlace& cp = s.k[j].place;
        const double u = 6 * (r() - 0.5);
        cp.fanned = r() < 0.5;
        cp.fanparams[0] = float(r());
        cp.fanparams[1] = float(u / 2);
        cp.at.x = cp.at.y = cp.at.z = 0;
        cp.at.c = float(r() - 20.5);
      }
      if (fill && !(net && k == 11)) {
        s.anz = HANDMAX;
        for (int32_t j = 1; j <= HANDMAX; ++j) {
          s.k[j].code.t = uint8_t(platform::pround(7 * r() + 0.6));
          s.k[j].code.f = 2;
        }
      }
    }
  }
  // The hands, and their shadows as they lie now. While cards fly the shadows hold where the
  // moves are heading (and the flights of the moves out of them): they are laid out again, not
  // overwritten.
  void hands() {
    const bool underway = movecount > 0 || arrivedmoves.anz > 0;
    for (int32_t seat = 1; seat <= N; ++seat) {
      placehand(spieler[seat], false, float(spieler[seat].anz));
      if (underway) placehand(shadowstack[seat], false, float(shadowstack[seat].anz));
      else shadowstack[seat] = spieler[seat];
    }
  }
  // The stock.
  void stockpile() {
    if (fill && !net) stock.anz = 0;
    stock.base.x = 40;
    stock.base.y = D + 274;
    stock.base.z = -310;
    shift(stock.base, L.stockshift);
    if (L.shoe) {
      stock.base.z += 190 + (packs() == 3 ? 60 : 0);
      stock.base.x += 70;
      stock.base.c = -30;
    }
    for (int32_t j = 1; j <= HANDMAX; ++j) {
      TCardPlace& cp = stock.k[j].place;
      cp.at.a = 180;
      cp.at.c = 20;
      cp.at.z = stockheight(j);
      cp.fanned = 0;
      cp.fanparams[0] = cp.fanparams[1] = 0;
    }
  }
  // Stack 15.
  void stack15() {
    if (fill) s15.anz = 0;
    s15.base.x = -160;
    s15.base.y = D + 274;
    s15.base.z = -470;
    s15.base.a = -89 + F;
    s15.base.b = E - 5;
    if (L.flatstack15) s15.base.a = -80, s15.base.b = -6, s15.base.c = 0;
    s15.base.x = L.stack15x, s15.base.z = L.stack15z;
    for (int32_t j = 1; j <= HANDMAX; ++j) {
      TCardPlace& cp = s15.k[j].place;
      cp.at.a = 180;
      cp.at.c = float(2 * j - 60);
      cp.at.z = float(2 * j);
      cp.fanned = 0;
      cp.fanparams[0] = cp.fanparams[1] = 0;
    }
  }
  // Stack 14, the display of the card last sent to the pile.
  void lastcarddisplay() {
    if (fill) s14.anz = 0;
    s14.base.x = 264, s14.base.y = -125, s14.base.z = 140, s14.base.a = -37, s14.base.b = -5;
    for (int32_t j = 1; j <= std::min(s14.anz + 20, HANDMAX); ++j) {
      TPlacement& at = s14.k[j].place.at;
      at.y = -50, at.z = 300, at.a = 0, at.c = 0;
    }
  }
  // The trick or discard pile.
  void pile() {
    s12.base.x = 550, s12.base.y = 177, s12.base.z = -780;
    for (int32_t j = 1; j <= PILECARDS; ++j) {
      TCardPlace cp;
      tricklanding(1, 1, cp);
      cp.at.z = float(j - 98);
      cp.fanned = 0;
      cp.fanparams[0] = cp.fanparams[1] = 0;
      s12.k[j].place = cp;
    }
    pilebygame();
    if (fill) s12.anz = 0;
  }
  // Stack 16 lies where the pile lies.
  void pileshadow() {
    s16.base = s12.base;
    s16.current = s12.current;
    for (int32_t j = 1; j <= 10; ++j) s16.k[j].place = s12.k[j].place;
    if (fill) s16.anz = 0;
  }
  // Stack 13, a small heap.
  void smallheap() {
    s13.base.x = 550, s13.base.y = 174, s13.base.z = -380;
    if (fill) s13.anz = 0;
    // A single card would divide by zero: it lies as the first of two.
    const int32_t m = s13.anz == 1 ? 2 : s13.anz;
    for (int32_t j = 1; j <= 10; ++j) {
      TCardPlace& cp = s13.k[j].place;
      const double w = j == 1 ? 1.02 : ((j - 1) / double(m - 1) - 0.5) * P / 2 - 0.18;
      cp.at.x = float(20 * r() - 10);
      cp.at.y = float(20 * r() - 10);
      cp.at.z = float(j - 100);
      cp.at.c = float(160 - 180 * w + 40 * r());
      cp.fanned = r() < 0.5;
      cp.fanparams[1] = float(r());
      cp.fanparams[0] = float(r());
    }
  }
  // The Poker stock.
  void pokerstock() {
    if (L.boardstock) {
      if (fill) stock.anz = 0;
      stock.base.x = 85, stock.base.y = D + 274, stock.base.z = -350;
      for (int32_t j = 1; j <= HANDMAX; ++j) stock.k[j].place.at.c = 12;
    }
  }
  // The meld games' stock and discard pile.
  void meldstock() {
    if (L.melds) {
      if (fill && !net) stock.anz = 0;
      stock.base.x = -18, stock.base.y = D + 274, stock.base.z = -210;
      if (side) stock.base.z += 170, stock.base.x += 80;
      if (top) stock.base.c -= 15, stock.base.z += 40, stock.base.x -= 35;
      shift(stock.base, L.meldstockshift);
      for (int32_t j = 1; j <= HANDMAX; ++j) {
        stock.k[j].place.at.c = L.meldstockturn;
        if (packs() == 3 && L.meldstockstep3 > 0) stock.k[j].place.at.z = float(L.meldstockstep3 * j);
      }
      const float sp = L.meldspacing;
      s13.base.x = 212 - 18 * sp, s13.base.z = -240 - 16 * sp, s13.base.y = 274;
      if (side) s13.base.z += 100, s13.base.x += 85;
      // From above the pile stands far enough from the own hand that no tilt of its top card touches it.
      if (top) s13.base.z += 30, s13.base.x -= 10;
      s13.base.a = -80, s13.base.b = -6, s13.base.c = 0;
      for (int32_t j = 1; j <= HANDMAX; ++j) {
        TCardPlace& cp = s13.k[j].place;
        clearplace(cp);
        cp.at.x = float(rndint(12) - 10);
        cp.at.y = float(rndint(16) - 10);
        cp.at.z = float(2 * j - 1);
        cp.at.c = float(rndint(10) + 5);
        if (L.crosswisewild && j <= s13.anz && tablerules().iswild(s13.k[j].code)) cp.at.c += 90;
      }
    }
  }
  // Piles of taken cards.
  void takenpiles() {
    if (L.takenpiles != tpNone) {
      for (int32_t k = 7; k <= 10; ++k) {
        TSpieler& s = spieler[L.takenpiles == tpSeats15 ? k + 8 : k];
        s.nr = k;
        s.base.a = -80, s.base.b = -6, s.base.c = 0, s.base.y = 274;
        for (int32_t j = 1; j <= HANDMAX; ++j) {
          TPlacement& at = s.k[j].place.at;
          at.x = 0, at.y = 0, at.z = float(2 * j), at.a = 180, at.b = 0;
          at.c = float(1.08 * (s.base.b - 6) - 30);
        }
        switch (k) {
        case 7: s.base.x = 40, s.base.z = -90, s.base.c = 27; break;
        case 8: s.base.x = 260, s.base.z = -970; break;
        case 9: s.base.x = 760, s.base.z = -1210; break;
        default:
          s.base.x = 1000, s.base.z = -600, s.base.c = 5;
          if (wide) s.base.x += 100;
          if (side) s.base.z += 35, s.base.x -= 15, s.base.c -= 32;
          break;
        }
      }
    }
  }
  // The views move the stacks.
  void views() {
    if (side) stock.base.z += 150, s13.base.z += 150, s12.base.z += 500;
    if (top) {
      stock.base.z += 105;
      if (L.partnership) stock.base.x += 280, stock.base.z -= 120;
      s12.base.z += 340, s12.base.x -= 35;
      s13.base.z += 150;
      if (L.toppilesback != 0)
        for (int32_t k = 7; k <= 10; ++k) spieler[k].base.z += L.toppilesback;
    }
  }
  // The trick pile of the games that lay it out their own way.
  void pilebygame() {
    const TPileLayout layout = side && L.sidepile != plHeap ? L.sidepile : L.pile;
    if (layout == plRow) {
      for (int32_t j = 1; j <= PILECARDS; ++j) {
        TPlacement& at = s12.k[j].place.at;
        at.z = -97, at.a = 0, at.b = 0, at.c = float(rndint(6) - 3);
      }
      const float xs[3] = {0, -200, 200};
      for (int32_t j = 1; j <= 3; ++j) s12.k[j].place.at.x = xs[j - 1], s12.k[j].place.at.y = 0;
      s12.base.a = 0, s12.base.y = -50, s12.base.z = -580;
      if (L.partnership) s12.base.a = -18, s12.base.z = -610;
    } else if (layout == plBoard) {
      s12.base.x += 90, s12.base.z += 100;
      for (int32_t j = 1; j <= PILECARDS; ++j) {
        TPlacement& at = s12.k[j].place.at;
        at.z = -97, at.a = 0, at.b = 0, at.c = float(rndint(4) - 2);
      }
      const float xs[5] = {-370, -190, -10, 170, 350};
      const float ys[5] = {float(rndint(6) - 5), float(-5 - rndint(6)), float(rndint(6) - 5), float(-5 - rndint(12)),
                           float(-5 - rndint(12))};
      for (int32_t j = 1; j <= 5; ++j) s12.k[j].place.at.x = xs[j - 1], s12.k[j].place.at.y = ys[j - 1];
      for (int32_t j = 1; j <= PILECARDS; ++j) s12.k[j].place.at.y += 140, s12.k[j].place.at.x += 20;
    } else if (layout == plMiddle) {
      for (int32_t j = 1; j <= PILECARDS; ++j) {
        TPlacement& at = s12.k[j].place.at;
        at.z = -97, at.a = 0, at.b = 0, at.c = float(rndint(20) - 10);
      }
      const float xs[4] = {-310, -80, 150, 370};
      for (int32_t j = 1; j <= 4; ++j) {
        s12.k[j].place.at.x = xs[j - 1];
        s12.k[j].place.at.y = float(j % 2 == 1 ? rndint(20) - 10 : -10 - rndint(20));
      }
    }
  }
  // Edges, the seat views, open hands and plates; every stack settles.
  void finish() {
    adjuststack(stock);
    adjuststack(s12);
    adjuststack(s13);
    seatviewlayout();
    if (!fill && L.layopenhands && N > 1)
      for (int32_t seat = 2; seat <= N; ++seat)
        if (isopenhand(seat)) openhandpos(spieler[seat].base, seat, spieler[seat].base);
    for (int32_t k = 1; k <= 8; ++k)
      if (!isopenhand(k)) spieler[k].plateplace = spieler[k].base;
    for (auto& s : spieler) settle(s);
  }
};

} // namespace

void tablelayout(bool fill) {
  TTableLayout l(fill);
  l.offtablespots();
  l.tablestacks();
  l.hands();
  l.stockpile();
  l.stack15();
  l.lastcarddisplay();
  l.pile();
  l.pileshadow();
  l.smallheap();
  l.pokerstock();
  l.meldstock();
  l.takenpiles();
  tablerules().tablelayout(); // the games' own layouts
  tablerules().placestack(l.stock);
  l.views();
  l.finish();
  // Last, past the tutorial's shifts: shown cards lie as their section laid them out.
  if (tutorialshowing()) tablehost.tutorialcards();
}

void seatviewlayout() {
  const TLayoutRules& L = rows();
  const int32_t N = players();
  if (isvonoben() && (L.melds || L.partnership)) {
    // Larger cards reach further towards the stock: with no far seat beside them to meet, the side
    // seats stand back as the cards grow.
    const float sideback = N <= 4 ? SIDEBACKBYNEAR * topnearback() : 0;
    for (int32_t seat = 2; seat <= N; ++seat) {
      TPlacement& p = spieler[seat].base;
      const int32_t pos = seatpos(seat);
      setplace(p, 0, 155, 0, 35, 185, 0);
      if (pos >= 3 && pos <= 5) {
        p.x = float(560 * (pos - 3) + 95), p.y = 200, p.z = -1130;
        if (pos == 3) p.b += 10;
        if (pos == 4) {
          p.z -= 10;
          L.farseat(p);
        }
        if (pos == 5) p.z += 55, p.b -= 10;
        if (L.partnership) p.b = 190, p.x += 130, p.y -= 20, p.z += 50;
      }
      if (pos == 2) {
        setplace(p, -135, 125, -650, 20, 285, -10);
        p.x -= sidespread(TOPCLEAR, WIDESPREAD);
        p.z -= sideback;
        if (L.partnership) p.c = 10;
      }
      if (pos == 6) {
        p.x = 1300, p.z = -450, p.a = 20, p.b = 87, p.c = -10;
        p.x += sidespread(TOPCLEAR, WIDESPREAD);
        p.z -= sideback;
        if (L.partnership) p.z += 200;
      }
      if (L.partnership) {
        p.x = 0.7f * p.x + 180;
        p.z = 0.6f * p.z - 200;
        if (seat == 2) p.b = 277, p.x += 60, p.z += 15;
        if (seat == 3) p.b = 174, p.z += 80, p.x -= 50;
        if (seat == 4) p.b = 77, p.x -= 50, p.z -= 55;
      }
      TSpieler& pile = spieler[seat + 6];
      if (pile.nr >= 7 && pile.nr <= 10) {
        TPlacement& q = pile.base;
        if (seat == 2) q.x -= 300, q.z += 50, q.c = 45;
        if (seat == 3) q.z += 240, q.x += 100, q.c = 10;
        if (seat == 4) q.x -= 30, q.z += 260, q.c = -25;
      }
    }
    if (L.partnership) spieler[7].base.x -= 100, spieler[7].base.z -= 100;
  }

  if (tutorial()) {
    if (L.melds) {
      for (int32_t k = 11; k <= 13; ++k) {
        TPlacement& p = spieler[k].base;
        p.z = 1.4f * p.z - 150, p.x += 60;
      }
      spieler[1].base.y -= 47, spieler[1].base.a += 20;
    }
    if (L.partnership) {
      spieler[1].base.y -= 30, spieler[1].base.a += 5;
      spieler[12].base.z -= 160, spieler[12].base.y += 20;
      for (int32_t k : {2, 3, 4, 8, 9, 10}) {
        TPlacement& p = spieler[k].base;
        p.x = 0.95f * p.x + 30, p.z += 80;
      }
      spieler[3].base.z += 110, spieler[3].base.y += 30;
      spieler[9].base.z += 100;
    }
    L.tutorial();
  }
  for (auto& s : spieler) settle(s);
}

float topnearback() {
  const TLayoutRules& L = rows();
  if (!isvonoben() || !tablegame) return 0;
  return std::max(0.0f, L.topnearbyscale * (tablegs->cardscale - L.topnearfrom));
}

namespace {

// How much further back the game's row stands the camera of the top or the side view.
float cameradistance(bool top) {
  const TLayoutRules& L = rows();
  const float scale = tablegame ? tablegs->cardscale : 1.0f;
  return top ? L.topcameraback + L.topcamerabyscale * scale : L.sidecamerabyscale * scale;
}

} // namespace

void setcamera() {
  glLoadIdentity();
  auto* form = dynamic_cast<framework::TTSRApplication*>(platform::Application.mainform);
  const int32_t view = framework::appoptions().debugview;
  // The debug views turn with the first animation angle; the others do not read it, so that a still
  // table may rest.
  const bool turning = view >= 1 && view <= 3;
  const float angle = form && turning ? form->getangle(1) : 0;
  if (view == 1 || view == 2) {
    if (view == 2) glTranslatef(0, 0, -3);
    glTranslatef(0, 0.12f, 0);
    glRotatef(-55, 1, 0, 0);
    glTranslatef(0, 2.4f, 0.2f);
    glTranslatef(-1.62f, 3.15f, -2.57f);
    glTranslatef(1.68f, -2.1f, 0);
    glRotatef(angle, 0, 0, 1);
    glTranslatef(-1.68f, 2.1f, 0);
    glTranslatef(1.62f, -3.15f, 2.57f);
    glTranslatef(0, -2.4f, -0.2f);
    glRotatef(55, 1, 0, 0);
    glTranslatef(0, -0.12f, 0);
  } else if (view == 3) {
    glRotatef(angle, 0, 0, 1);
  }
  // The overlay's 4:3 inset projection is applied and undone within the overlay pass, so the table
  // camera never sees it.
  if (framework::gamemode != 0) {
    if (isseitlich()) {
      // The tutorial's pointers are placed for the plain camera. A lower camera looks a little up,
      // so the far seats stay where they were.
      const TLayoutRules& L = rows();
      const bool plain = tutorial();
      glRotatef(-8 - (plain ? 0 : L.sidecameraup), 1, 0, 0);
      glTranslatef(0, 0.7f + (plain ? 0 : L.sidecameralower), plain ? 0 : -cameradistance(false));
    }
    if (isvonoben()) {
      glRotatef(20, 1, 0, 0);
      // A camera further back also looks a little lower, so the far seats' hands stay in view.
      constexpr float DROPPERBACK = 0.05f;
      const float back = cameradistance(true);
      glTranslatef(0, -1.1f - DROPPERBACK * back, -back);
    }
    if (tutorial()) glTranslatef(0, 0.2347418f, 0);
  }
}

bool iswidescreen() { return double(framework::appoptions().aspectratio) > 403.0 / 300.0; }

float widescreenshift() {
  const auto& o = framework::appoptions();
  if (o.aspect169) return -2;
  if (o.aspect1610 || o.aspectfree) return -1;
  return 0;
}

float widescreenscale() {
  const auto& o = framework::appoptions();
  if (o.aspect169) return 1.16f;
  if (o.aspect1610 || o.aspectfree) return 1.08f;
  return 1;
}

float tablesizefactor(bool flag) {
  double f = 1;
  if (rows().shoe) {
    f = 1.12;
    if (iswidescreen()) f *= 1.12;
    if (flag) f *= 1.04;
  }
  if (isseitlich()) f *= 1.1;
  if (isvonoben()) f *= 1.28;
  if (tutorial()) f *= 0.945;
  return float(f);
}

bool tableoverlayfree() {
  if (tablerules().lasttrickfade() > 0) return false;
  // Network play has no chat lines yet: a network game shows no bubbles either.
  return true;
}

bool canhighlighthand(int32_t stack) {
  if (envparam.cardmark <= 1) return false;
  if (!rows().markslaying) return true;
  if (tablerules().maylayoffothers()) return false;
  return step() == 6 && stack == 1;
}

bool othersmeldcard(const TTableCard& card, int32_t stack) {
  constexpr int32_t CHOOSESTEP1 = 9, CHOOSESTEP2 = 10;
  if (stack != 12 || !meldtable || !tablegame || !rows().melds) return false;
  if ((step() != CHOOSESTEP1 && step() != CHOOSESTEP2) || !canhighlighthand(12)) return false;
  const int32_t owner = meldtable->getmeld(card.meldslot).owner;
  const int32_t seat = tablegs->akspieler;
  if (owner == 0 || owner == seat) return false;
  return !rows().sharedmelds || !meldtable->sameside(owner, seat);
}

bool meldtableon() { return meldtable && tablegame && tablegs->meldsactive && rows().melds; }

THand64 liftedcards(int32_t stack) {
  THand64 h;
  const TSpieler& s = stackof(stack);
  for (int32_t i = 1; i <= s.anz && h.anz < HAND64MAX; ++i) {
    const TFlight& f = s.k[i].flight;
    if (!f.moving || f.mode != fmLift || f.liftstate == 1) continue;
    h.k[++h.anz] = s.k[i].code;
    h.k[h.anz].pos = int16_t(i);
  }
  return h;
}

bool isfacedownpile(int32_t stack) {
  if (stack == 11) return true;
  return stack >= 7 && stack <= 10 && rows().facedowntaken;
}

bool istoppilecard(int16_t stack, int16_t i) {
  const TSpieler& s = stackof(stack);
  if (i > s.anz) return false;
  if (i == 1) return true;
  for (int32_t j = s.anz; j >= 1; --j)
    if (!s.k[j].flight.moving) return j == i;
  return false;
}

int32_t handslotelem(int32_t i) {
  if (i > 54) i = 54;
  platform::checkrange(i, 0, 54, "glu.handslotelem");
  return handslotelems[i];
}

void clearplace(TCardPlace& place) { place = TCardPlace{}; }

} // namespace cardtable
