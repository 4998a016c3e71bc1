/*
 * Works out where a flying card is, how it is turned and how its fan bends at a given progress of
 * its flight. flightpath finds the images of the start and the end, and flightshape builds a
 * TShape from them and runs its steps. The first steps lay a straight line with blended angles
 * into the TFlight; later ones add lifts, swings and spins or overwrite what stood there, so their
 * order is part of the shape. Which steps act depends on the move kind, on the path code as
 * flightparts splits it, and on the running game's flight rules.
 */
#include "cardtable/flightpaths.h"

#include <algorithm>
#include <cmath>

#include "cardtable/hooks.h"
#include "cardtable/moves.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"

namespace cardtable {


namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int32_t ASIDE = -77; // Dezod: a card moved aside during a rearrangement

// The low bits of a flight path code.
constexpr int32_t fbTurnOver = 0x200; // the card turns over on its way
constexpr int32_t fbToss = 0x100;     // tossed: up, across and down
constexpr int32_t fbReverse = 0x80;   // the flutter bends the other way
constexpr int32_t fbSwing = 0x40;     // a swing out to the side
constexpr int32_t fbSlide = 0x20;     // slid along the table
constexpr int32_t fbSpinC = 0x10, fbSpinB = 0x08, fbSpinA = 0x04; // a whole turn about one axis
constexpr int32_t fbFlutterOpen = 0x02, fbFlutterClosed = 0x01;  // it flutters, fanned or not

double sq(double v) { return v * v; }
// With an argument running from 0 to PI this is a hump that starts and ends at 0 without a kink,
// so a lift built on it leaves both end points untouched.
double sin2(double v) { return sq(std::sin(v)); }

// w is the share of t: 0 gives s, 1 gives t.
float mix(float s, float t, double w) { return float(s * (1 - w) + t * w); }

} // namespace

// The components overlap the low bits, so they are subtracted, not masked: 0x2220 gives arc and
// leaves 0x200, whereas a plain bit test would also find 0x20, a slide. The largest must go first,
// since 0x4040 is twice 0x2020 and would otherwise be read as an arc with a remainder.
TFlightParts flightparts(int32_t code) {
  TFlightParts p;
  if (code < 0) return p; // a mark, not a shape
  const auto take = [&](int32_t size, bool& flag) {
    if (code >= size) {
      code -= size;
      flag = true;
    }
  };
  take(0x10100, p.dip);
  take(0x8080, p.loop);
  take(0x4040, p.shake);
  take(0x2020, p.arc);
  take(0x1010, p.c1010);
  take(0x808, p.c808);
  take(0x400, p.earlyturn);
  p.bits = code & 0x3ff;
  return p;
}

namespace {

// One flight's shape being worked out: its end points, its path code taken apart and the eased
// progress. Each step adds its part to the flight values, in the order the shape needs.
struct TShape {
  static constexpr double a = 0.15; // the share of the flight spent lifting off and settling

  // The flight being written; the end points are only read. Members are initialised in the order
  // declared here, so parts must stay before bits, and parts, F and sub before lowarc and passing,
  // which are computed from them.
  TFlight& f;
  const double P;
  const uint8_t kind;
  const TTableCard &Sc, &Tc;
  const TPlacement &S, &T;
  const TFlightParts parts;
  const int32_t from, to, bits;
  const TFlightRules& F;
  const uint8_t ph, sub;
  const bool meld, lowarc, passing;
  double t = 0, u = 1, s = 0; // eased progress of position, its rest, and of the turn
  double turnw = 0;           // how far the card has turned (the spins follow it)
  bool flutter = false;       // the card bends as it flies

  TShape(TFlight& f, float Pf, uint8_t kind, const TTableCard& Sc, const TTableCard& Tc)
      : f(f), P(Pf), kind(kind), Sc(Sc), Tc(Tc), S(Sc.place.at), T(Tc.place.at), parts(flightparts(f.flightcode)),
        from(f.fromstack), to(f.tostack), bits(parts.bits), F(tablerules().flights),
        ph(tablegame ? tablegs->phase : 0), sub(tablegame ? tablegs->subphase : 0), meld(tablerules().layout.melds),
        lowarc(parts.arc && F.lowarcs), passing(parts.arc && F.passflat && sub == 0) {}

  // Position rests for the first 0.15 of the flight and then runs evenly to 1; the turn runs from
  // 0.075 to 0.925. At P = 0.575 both t and s are about 0.5.
  void ease() {
    t = (P - a) / (1 - a);
    // Out and back: t reaches 1 at P = 0.575 and is 0 again at P = 1, so the card ends where it
    // started. Below P = a the formula would go negative, which the next line cuts to 0.
    if (kind == mkRearrange && !F.rearranges) t = 4 * t * (1 - t);
    if (P < a) t = 0;
    u = 1 - t;
    s = (P - a / 2) / (1 - a);
    if (P < a / 2) s = 0;
    if (P > 1 - a / 2) s = 1;
  }
  // The straight line between the end points, and the lifts of the fixed kinds.
  void position() {
    f.shift1 = f.shift2 = 0;
    f.fx = float(S.x * u + T.x * t);
    f.fy = float(S.y * u + T.y * t);
    f.fz = float(S.z * u + T.z * t);
    switch (kind) {
    case mkFixed21: {
      // Climbs to 1 in the first tenth, bulges to 1.32 at P = 0.5 (a lift of 330) and falls back
      // to 0 in the last tenth; the pieces meet at 1.
      const double h = P < 0.1 ? 10 * P : P > 0.9 ? 10 * (1 - P) : (0.9 - P) * (P - 0.1) * 2 + 1;
      f.fz += float(250 * h);
      f.fx -= float(30 * h);
      break;
    }
    case mkFixed20: {
      const double h = t * (1 - t);
      f.fz += float(600 * h);
      if (ph == 4) f.fx += float(400 * h);
      break;
    }
    // The height reaches the target's halfway and returns to the source's, while the cards spread
    // sideways by their index.
    case mkFixed19: {
      const double h = 4 * t * (1 - t);
      f.fx = float(S.x * u + T.x * t + 24 * h * f.fromindex);
      f.fz = mix(S.z, T.z, h);
      break;
    }
    // Touches the target at t = 0.5 and is back at the source at the end.
    case mkFixed18: {
      const double h = 4 * t * (1 - t);
      f.fx = mix(S.x, T.x, h);
      f.fy = mix(S.y, T.y, h);
      f.fz = mix(S.z, T.z, h);
      break;
    }
    default: break;
    }
  }
  void earlyshake() {
    if (parts.shake && P < 0.2) f.fx += float(150 * std::sin(5 * PI * P));
  }
  // The three middle cards taken up at once.
  void middlepickup() {
    if (F.middlerow && from == 16 && spieler[16].anz == 3) {
      if (to == -1) f.fz += float(100 * sin2(PI * P));
      else if (to <= -2 && to >= -anzspieler) {
        f.fz += float(80 * sin2(PI * P) * (f.fromindex - 1));
        const double left = 1 - f.progress;
        f.fy -= float(300 * std::sin(PI * P) * sq(left) + 200 * std::sin(PI * P) * left);
      }
    }
  }
  // The first matching branch decides the height. An arc in a game without melds, not coming from
  // stack 11, gets just the low hump; the larger arcs are left for meld games and for cards from
  // stack 11. A pass gets no lift here because passingpath shapes it.
  void arc() {
    if (parts.arc && !meld && from != 11) f.fz += float(80 * sin2(PI * P));
    else if (passing) {
    } else if (!parts.arc && !lowarc) {
    } else if (F.plateauarcs) {
      double plateau = 50;
      if (P < 0.1) plateau = 50 * sin2(5 * PI * P);
      else if (P > 0.9) plateau = 50 - 50 * sin2(5 * PI * (P - 0.9));
      f.fz += float(280 * sin2(PI * P) + plateau);
    } else if (F.trickarc > 0 && to == 12) f.fz += float(F.trickarc * sin2(PI * P));
    else if (F.secondslotarc > 0 && f.toindex == 2) f.fz += float(F.secondslotarc * sin2(PI * P));
    else if (lowarc) f.fz += float(140 * sin2(PI * P));
    else f.fz += float(500 * sin2(PI * P));
  }
  void loopanddip() {
    if (parts.loop) {
      f.fz -= float(150 * std::sin(2 * PI * P));
      f.fx -= float(400 * sin2(PI * P) * (1 - P));
    }
    // One full sine wave from 0.2 to 1: 150 down at P = 0.4, level at 0.6, 150 up at 0.8, and 0 on
    // landing.
    if (parts.dip && P > 0.2) f.fz -= float(150 * std::sin(2.5 * PI * (P - 0.2)));
  }
  void rotation() {
    f.ra = float(S.a * u + T.a * t);
    f.rb = float(S.b * u + T.b * t);
    f.rc = float(S.c * u + T.c * t);
    // The first angle is finished at t = 0.5, that is P = 0.575, while the others turn on to the
    // end.
    if (parts.earlyturn) f.ra = mix(S.a, T.a, std::min(2 * t, 1.0));
  }
  // The pass: from a hand to the pass pile, and from the pile into the receiving hand.
  void passingpath() {
    if (!passing) return;
    if (from <= anzspieler) passfromhand();
    else if (from > 6) passfrompile();
  }
  // ws is the share of the source, the reverse of t: 1 stands at the source, 0 at the target.
  void setpos(double ws) {
    f.fx = mix(T.x, S.x, ws);
    f.fy = mix(T.y, S.y, ws);
    f.fz = mix(T.z, S.z, ws);
  }
  void passfromhand() {
    f.rb = P < 0.7 ? mix(T.b, S.b, 1 - sin2(PI * P / 1.4)) : T.b;
    const double wac = P < 0.3 ? 1 : P <= 0.9 ? 1 - sin2(PI * (P - 0.3) / 1.2) : 0;
    f.ra = mix(T.a, S.a, wac);
    f.rc = mix(T.c, S.c, wac);
    setpos(P < 0.5 ? 1 - sin2(PI * P) : 0);
    if (P < 0.75) f.fx -= float(100 * sin2(PI * P / 0.75));
    if (P < 0.9) f.fx -= float(80 * sin2(PI * P / 0.9));
    if (P < 0.5) f.fz -= float(100 * sin2(2 * PI * P));
    if (P > 0.5) f.fz += float(30 * sin2(2 * PI * (P - 0.5)));
    if (P > 0.3 && P < 1) f.ra += float(30 * sin2(PI * (P - 0.3) / 0.7));
    // The card is already at the target place at P = 0.5; from there it is drawn back towards the
    // straight line with a weight growing from 0 to 0.5. At P = 1 that line has reached the target
    // too, so the landing stays exact.
    if (P > 0.5) {
      const double w = P - 0.5;
      const auto blend = [&](float& v, float sv, float tv) { v = mix(v, mix(sv, tv, P), w); };
      blend(f.fx, S.x, T.x);
      blend(f.fy, S.y, T.y);
      blend(f.fz, S.z, T.z);
      blend(f.ra, S.a, T.a);
      blend(f.rb, S.b, T.b);
      blend(f.rc, S.c, T.c);
    }
  }
  void passfrompile() {
    const double wang = P < 0.8 ? 1 - sin2(PI * P / 1.6) : 0;
    f.ra = mix(T.a, S.a, wang);
    f.rb = mix(T.b, S.b, wang);
    f.rc = mix(T.c, S.c, wang);
    setpos(1 - sin2(PI * P / 2));
    if (P < 0.7) f.fy -= float(150 * sin2(PI * P / 0.7));
    f.fy -= float(100 * sin2(PI * P));
    if (P < 0.8) f.ra += float((from == 7 || from == 15 ? 30 : -30) * sin2(PI * P / 0.8));
    if (P > 0.1 && P < 0.7) f.rc -= float(40 * sin2(PI * (P - 0.1) / 0.6));
    if (P > 0.2 && P < 0.7) f.rb += float(30 * sin2(PI * (P - 0.2) / 0.5));
    if (P > 0.3) f.fz -= float(50 * sin2(PI * (P - 0.3) / 0.7));
    if (tablerules().passacross() && from == 10) {
      if (P < 0.4) f.fx -= float(240 * sin2(PI * P / 0.4));
      else if (P > 0.2 && P < 0.8) f.fx -= float(80 * sin2(PI * (P - 0.2) / 0.6));
    }
  }
  void lowarcandstockturns() {
    // Zero at P = 0.12 and at P = 1, largest at 0.56 with about 31.
    if (lowarc && P > 0.12) f.rb -= float(160 * (1 - P) * (P - 0.12));
    if (F.stockturns) {
      if (to == 11 && (from == 2 || from == 3)) f.rc += float(180 * P);
      if (ph == 7 && from == 11 && to == -1 && P < 0.7) f.fx -= float(120 * std::sin(PI * P / 0.7));
    }
  }
  // The fan: the source's at the start, the target's at the end.
  void fan() {
    f.ffan0 = 1;
    f.ffan1 = 0;
    if (P < a) {
      f.ffanned = Sc.place.fanned;
      f.ffan0 = float((a - P) * Sc.place.fanparams[0] / a);
      f.ffan1 = float((a - P) * Sc.place.fanparams[1] / a);
    }
    if (P > 1 - a) {
      f.ffanned = Tc.place.fanned;
      f.ffan0 = float((P - 1 + a) * Tc.place.fanparams[0] / a);
      f.ffan1 = float((P - 1 + a) * Tc.place.fanparams[1] / a);
    }
  }
  // The trick cards fan out on their way to the piles.
  void trickfan() {
    if (F.trickfansout && from == 12 && to >= 4 && to <= 9) f.fz += float(60 * std::sin(PI * P) * (f.fromindex - 1));
  }
  // The low bits of the path code, each its own movement.
  void turnover() {
    const double w = std::min(1.8 * t, 1.0);
    turnw = w;
    f.ra = mix(S.a, T.a, w);
    f.rb = mix(S.b, T.b, w);
    f.rc = mix(S.c, T.c, w);
    if (P < 0.1) f.rc += 180;
    else if (P <= 0.5) f.rc += float(180 * (1 - (P - 0.1) / 0.4));
    if (P > 0.3 && P < 0.95 && from != 16) f.rb += float(70 * std::sin(PI * (P - 0.3) / 0.65));
    f.fz += float(75 * std::sin(PI * P));
    if (P < 0.7) f.fz += float(75 * std::sin(PI * P / 0.7));
    if (P > 0.3) f.fz -= float(60 * std::sin(PI * (P - 0.3) / 0.7));
    if (P > 0.65) f.fz -= float(30 * std::sin(PI * (P - 0.65) / 0.35));
    if (P > 0.4) f.fx -= float(120 * std::sin(PI * (P - 0.4) / 0.6));
    if (P < 0.4) f.fx -= float(0.4 * S.x * std::sin(PI * P / 0.4));
    if (P < 0.9) f.fx -= float(0.6 * S.x * std::sin(PI * P / 0.9));
    if (from == 16 && !F.middlerow) {
      f.fz += float(30 * std::sin(PI * P) * f.fromindex);
      if (P < 0.4) f.fy -= float(120 * std::sin(PI * P / 0.4));
      if (P > 0.3) f.fy -= float(100 * std::sin(PI * (P - 0.3) / 0.7));
    } else {
      // Rises to 60 by P = 0.4, holds until 0.7 and falls to 0 at the end; the sines are a quarter
      // wave each, so the pieces join.
      if (P > 0.1 && P <= 0.4) f.fy -= float(60 * std::sin(PI * (P - 0.1) / 0.6));
      else if (P > 0.4 && P <= 0.7) f.fy -= 60;
      else if (P > 0.7) f.fy -= float(60 * std::sin(PI * (P - 0.4) / 0.6));
      if (P < 0.8) f.fy -= float(120 * std::sin(PI * P / 0.8));
    }
    if (F.turndip && P > 0.666666) f.fy -= float(120 * std::sin(3 * PI * (P - 0.666666)));
    if (F.middlerow && from == 11 && ph == 4) {
      f.fx -= float(400 * std::sin(PI * P));
      f.fy -= float(120 * std::sin(PI * P));
    }
  }
  // Sets the angles afresh, so with both bits present the turn-over's angles are lost and only its
  // shifts remain.
  void toss() {
    if (P < PI / 6) {
      f.fz += float(50 * std::sin(6 * P));
      f.fx -= float(50 * std::sin(6 * P));
    }
    if (P < 0.7) f.fz += float(100 * P);
    else if (P < 0.9) f.fz += float(std::max(70 - 1400 * (P - 0.7), -10.0));
    else f.fz += float(std::min(800 * (P - 0.9) / 3 - 10, 0.0));
    // Goes out to -640 at P = 0.8 and returns to 0 at the end.
    f.shift1 = float(P < 0.8 ? -800 * P : -640 + 3200 * (P - 0.8));
    const double w = std::min(1.4 * t, 1.0);
    turnw = w;
    f.ra = mix(S.a, T.a, w);
    f.rb = mix(S.b, T.b, w);
    f.rc = mix(S.c, T.c, w);
  }
  void swing() {
    f.shift2 -= float(150 * std::sin(PI * P));
    if (F.middlerow && f.toindex == 4 && P > 0.3) f.fx -= float(0.4 * T.x * std::sin(PI * (P - 0.3) / 0.7));
    if (F.stockturns && from == 1 && to == 11) {
      if (P > 0.3) f.rc -= float(180 * (P - 0.3) / 0.7);
      f.fy -= float(80 * std::sin(PI * P));
      if (P < 0.6) f.fz -= float(80 * std::sin(PI * P / 0.6));
    }
  }
  void slide() {
    double L = 0;
    if (P < a) L = P;
    else if (P <= 1 - a) L = (a - P) * a / (1 - 2 * a) + a;
    f.shift1 = float(-3200 * L);
  }
  // Needs the final turnw, so it follows the turn-over and the toss. A spin is a whole turn at
  // turnw = 1 and leaves the landing angle as it was.
  void spinsandflutter() {
    if (bits & fbSpinC) f.rc -= float(360 * turnw);
    if (bits & fbSpinB) f.rb += float(360 * turnw);
    if (bits & fbSpinA) f.ra -= float(360 * turnw);
    flutter = bits & (fbFlutterOpen | fbFlutterClosed);
    if (flutter && P > 0.15 && P < 0.85) {
      // A half wave over P = 0.15 to 0.85, so the bend starts and ends at 0. It is added to the
      // ffan1 that fan has left at 0 in this stretch.
      const double bend = 8 * f.swing * std::sin(10 * PI * (P - 0.15) / 7);
      f.ffan1 += float(bits & fbReverse ? -bend : bend);
      f.ffan0 = 0;
      if (bits & fbFlutterOpen) f.ffanned = 1;
      if (bits & fbFlutterClosed) f.ffanned = 0;
    }
  }
  // Last step, as it overrides the fan and, for a resort, clears the sideways shift of a swing.
  void fanbykind() {
    switch (kind) {
    case mkToHand:
    case mkTransfer:
    case mkTransfer2: break;
    case mkResort: {
      const double w = std::clamp(P, 0.0, 1.0);
      f.ffan1 = mix(Sc.place.fanparams[1], Tc.place.fanparams[1], w);
      f.ffanned = Sc.place.fanned;
      f.ffan0 = Sc.place.fanparams[0];
      f.shift2 = 0;
      break;
    }
    case mkRearrange:
      if (F.rearrangehops) {
        f.ffan1 = 0;
        f.fz += float(50 * sin2(PI * P));
      } else f.ffan1 = float(20 * P * (1 - P));
      // Compares the raw code, since flightparts returns no parts for a negative one.
      if (F.rearranges && f.flightcode == ASIDE) f.fy += float(500 * sin2(PI * P));
      break;
    default:
      if (!flutter) {
        f.ffan1 = Tc.place.fanparams[1];
        f.ffanned = Tc.place.fanned;
        f.ffan0 = Tc.place.fanparams[0];
      }
      break;
    }
  }
};

} // namespace

// ease must come first, as the other steps read t, u and s; turnw then starts with the common
// pace, which a turn-over or toss replaces before the spins use it.
void flightshape(TFlight& f, float Pf, uint8_t kind, const TTableCard& Sc, const TTableCard& Tc) {
  TShape c(f, Pf, kind, Sc, Tc);
  c.ease();
  c.turnw = c.s;
  c.position();
  c.earlyshake();
  c.middlepickup();
  c.arc();
  c.loopanddip();
  c.rotation();
  c.passingpath();
  c.lowarcandstockturns();
  c.fan();
  c.trickfan();
  if (c.bits & fbTurnOver) c.turnover();
  if (c.bits & fbToss) c.toss();
  if (c.bits & fbSwing) c.swing();
  if (c.bits & fbSlide) c.slide();
  c.spinsandflutter();
  c.fanbykind();
}

void flightpath(TTableCard& card, float P, uint8_t kind) {
  TFlight& f = card.flight;
  TTableCard S, T;
  if (f.mode == fmImages) {
    S = card;
    const int32_t live = std::abs(f.fromstack);
    // The images are indexed by the stack number without its sign. Without imagestotarget the
    // target is the image at the card's own source slot.
    if (tablerules().flights.imagestotarget) T = shadowstack[std::abs(f.tostack)].k[f.toindex];
    else T = shadowstack[live].k[f.fromindex];
  } else {
    cardat(f.fromstack, f.fromindex, false, S);
    // Within one stack, other than 11, the target is asked for under the negated stack number.
    if (f.fromstack == f.tostack && f.tostack != 11) cardat(-f.tostack, f.toindex, true, T);
    else cardat(f.tostack, f.toindex, true, T);
  }
  flightshape(f, P, kind, S, T);
}

} // namespace cardtable
