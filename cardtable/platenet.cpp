/*
 * Turns a seat's network state into the text its plate shows, and draws the chat bubbles over the
 * plates. The plate path asks platenethost for the seat's view and lets any status text replace
 * the plate's own. The bubble path runs once per frame over the seats: it compares each chat text
 * with the remembered one, places the matrix at the seat, wraps the text, then draws a surface and
 * the lines on it. The remembered text and pop-up state per seat are the only data kept between
 * frames, and drawing a bubble advances that state.
 */
#include "cardtable/platenet.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "cardtable/layout.h"
#include "cardtable/tablerules.h"
#include "cardtable/plates.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablestate.h"
#include "framework/tessera.h"
#include "framework/ui.h"

namespace cardtable {

TPlateNetHost platenethost;

namespace {

// The units are floats so that quotients such as 20 / LABELUNIT keep their fraction; as integers
// they would come to 0.
constexpr float UIUNIT = 639, LABELUNIT = 251, PI_PLATES = 3.14159f;
constexpr float LINESTEP = 1.22f, MAXHEIGHT = 7, CUTHEIGHT = 1.708f;
constexpr char CR = '\r', SEPARATOR = 5;
constexpr int32_t POPPING = 2, SHOWN = 3, FIRSTBUBBLEANGLE = 3;
constexpr int32_t BUBBLESURFACE = 2, BUBBLECORNER = 26, ANCHORED = 2;

// Indexed from 1 by seat: 0 means a text not drawn yet, then POPPING, then SHOWN.
platform::TRangeArray<int32_t, 1, PLATESEATS> bubblestate;
platform::TRangeArray<std::string, 1, PLATESEATS> bubbletext;

// Null when the main form is of another type, so callers must test it.
framework::TTSRApplication* form() {
  return dynamic_cast<framework::TTSRApplication*>(platform::Application.mainform);
}

std::string withoutfirst(std::string s, char c) {
  if (const size_t i = s.find(c); i != std::string::npos) s.erase(i, 1);
  return s;
}

// During a transfer: who is still being waited for, who takes part, who dropped out.
std::string transferstatus(int32_t seat, const TNetSeatView& v) {
  // An empty answer leaves the plate its own text. The order of the tests matters: dropping out
  // outranks the waiting states, and seat 1 gets the waiting text whatever its syncstate is.
  if (!v.human) return "";
  if (v.takingpart && v.droppedout) return platenethost.fragment("f_ausgeschieden2");
  if (v.droppedout) return std::string(1, NET_DROPPEDOUT);
  if (seat == 1) return platenethost.fragment("Warte auf Spieler");
  if (v.syncstate == 1) return std::string(1, NET_SYNCHRONISED);
  std::string s(1, NET_WAITING);
  if (v.detail) s += " (" + std::to_string(v.syncstate) + ")";
  return s;
}

// The line widths of a wrapped text.
float widestline(const std::string& text, const std::function<float(char)>& width) {
  // Starts at 1, so even an empty text gives the bubble some width.
  float widest = 1, line = 0;
  for (char c : text) {
    if (c == CR) line = 0;
    else line += width(c);
    widest = std::max(widest, line);
  }
  return widest;
}

// Cuts a text that grew past six lines back to its last whole line.
void cutlastline(std::string& t, size_t i) {
  // Everything after i goes first, so the search finds the break at i or an earlier one. Trailing
  // breaks and separators go too, or the bubble would end in blank space.
  t.resize(i + 1);
  const size_t cr = t.find_last_of(CR);
  t.resize(cr == std::string::npos ? 0 : cr);
  while (!t.empty() && (t.back() == CR || t.back() == SEPARATOR)) t.pop_back();
}

// The seat's place of its bubble above its plate.
void bubbletransform(int32_t seat) {
  platetransform(seat, -1);
  if (seat == 1) {
    if (isseitlich()) {
      glTranslatef(100 / LABELUNIT, 20 / LABELUNIT, 0);
      glRotatef(25, 1, 0, 0);
    } else {
      glTranslatef(100 / LABELUNIT, -10 / LABELUNIT, 0);
      glRotatef(17, 1, 0, 0);
    }
    return;
  }
  const TBubblePlace place = tablerules().draws.plates.bubbles;
  if (place == bpThreeSeats) {
    if (seat == 2) glTranslatef(-70 / LABELUNIT, -122.5f / LABELUNIT, 0), glRotatef(-21, 0, 1, 0);
    if (seat == 3) glTranslatef(-55 / LABELUNIT, -112.5f / LABELUNIT, 0), glRotatef(21, 0, 1, 0);
    return;
  }
  if (place != bpMeldTable) return;
  glTranslatef(-80 / LABELUNIT, -110 / LABELUNIT, 0);
  if (!isvonoben()) return;
  // Each later move and turn works in the frame this tilt leaves, so the order of the calls can't
  // be changed without shifting the bubbles.
  glRotatef(-60, 1, 0, 0);
  const int32_t pos = seatpos(seat);
  if (pos >= 3 && pos <= 5) glTranslatef(0, -140 / LABELUNIT, 0);
  if (pos == 2) {
    glRotatef(-80, 0, 0, 1);
    glTranslatef(-47.5f / LABELUNIT, 5 / LABELUNIT, 0);
    glRotatef(-20, 0, 1, 0);
  }
  if (pos == 6) {
    glRotatef(75, 0, 0, 1);
    glTranslatef(-117.5f / LABELUNIT, -105 / LABELUNIT, 0);
    glRotatef(20, 0, 1, 0);
  }
}

// The sideways offset of an opponent's bubble by the number of players.
float bubbleshift(int32_t seat, int32_t players) {
  // The first entry belongs to seat 2: with 8 players seat 4 reads eight[2], which is 90.
  static const float eight[] = {-20, -10, 90, 160, 100, 50, -20}, seven[] = {0, 0, 130, 120, 50, -10};
  if (players == 8 && seat >= 2 && seat <= 8) return eight[seat - 2];
  if (players == 7 && seat >= 2 && seat <= 7) return seven[seat - 2];
  return 120;
}

// The pop-up: a new text rises once with the sine of the seat's animation angle, then stays.
float popheight(framework::TTSRApplication& f, int32_t seat) {
  const int32_t angle = seat + FIRSTBUBBLEANGLE;
  if (bubblestate[seat] == 0) {
    bubblestate[seat] = POPPING;
    f.setangle(angle, 0);
  }
  if (bubblestate[seat] != POPPING) return 0;
  // The doubled angle makes one rise and fall in a quarter turn: 45 gives the full height 1, and
  // just past 90 the sine turns negative, which ends the pop-up for good.
  const float h = std::sin(f.getangle(angle) / 180 * PI_PLATES * 2);
  if (h >= 0) return h;
  bubblestate[seat] = SHOWN;
  return 0;
}

void bubblelines(framework::TTSRApplication& f, const std::string& text, float r) {
  const float d = 0.086f * f.appopt.letterspacing * r;
  bool first = true, separator = false;
  size_t start = 0;
  // With <= an empty line after a final carriage return is stepped over as well; start then passes
  // the size and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find(CR, start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // A separator line draws nothing but moves down a full step, and the line after it only 0.6 of
    // one; an empty line takes half.
    const float step = first ? d : separator ? 0.6f * d : line.empty() ? d / 2 : d;
    glTranslatef(0, -step, 0);
    separator = line.size() == 1 && line[0] == SEPARATOR;
    if (!line.empty() && !separator) {
      // The steps down add up in the matrix, while anything the glyph drawing does to it is
      // undone, so lines share one left edge.
      glPushMatrix();
      f.drawtextglyphs(line, 0, r);
      glPopMatrix();
    }
    first = false;
    start = end + 1;
  }
}

void drawchatbubble(framework::TTSRApplication& f, const std::string& text, int32_t seat, float alpha) {
  const int32_t players = std::max(anzspieler, 1);
  glTranslatef(0.08f, 0.15f, 0.07f);
  float r = 0.6f;
  const float pop = popheight(f, seat);
  glTranslatef(-100 / UIUNIT, 330 / UIUNIT, 0);
  if (seat == 1) glTranslatef(-50 / UIUNIT, 0, 0);
  else glTranslatef(bubbleshift(seat, players) / UIUNIT, 0, 0);
  if (seat == players) glTranslatef(0, 0, -50 / UIUNIT);
  const TChatLines wrapped =
      wrapchat(text, [&f](char c) { return f.textwidth(std::string(1, c), false); }, chatlimit(players));
  // Short texts are drawn larger. A wrapped text of 12 characters at seat 3 of 4 gets 0.6 * 1.3 *
  // 1.05 = 0.819, since 3 / 4 is above one half.
  r *= wrapped.text.size() <= 12 ? 1.3f : wrapped.text.size() <= 24 ? 1.2f : 1.12f;
  if (seat == 1) r *= 0.55f;
  if (float(seat) / float(players) > 0.5f) r *= 1.05f;
  const float w = (wrapped.widest * 0.07f + 0.12f) * r;
  float h = wrapped.height;
  const float spacing = f.appopt.letterspacing;
  glTranslatef(std::round(-(w - 0.35f) * 497 * 0.3f) * 0.0029f + 0.1f, 1.7f * h * 0.086f * 1.12f / 2 * spacing * r, 0);
  glTranslatef(0, pop * 100 / UIUNIT, 0);
  if (seat == 1) glRotatef(-18, 1, 0, 0);
  glTranslatef(0, 20 / UIUNIT, 0);
  // Taken off only after the height has set the bubble's position, so it shrinks the surface
  // without moving it.
  if (seat > 1) h -= 1;
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_LIGHTING);
  const float a = alpha * (seat == 1 ? 0.9f : 0.85f);
  glPushMatrix();
  f.drawsurface(BUBBLESURFACE, BUBBLECORNER, BUBBLECORNER, 0, 0, std::round(w * 497 * 0.95f + 16.1f),
                std::round((h * 0.8f + 1.83f) * 0.086f * 560 * r), a, 0, ANCHORED);
  glPopMatrix();
  framework::currentfont = 2;
  f.textcolour = {1, 1, 1, alpha};
  glEnable(GL_TEXTURE_2D);
  f.bindfont();
  glTranslatef(22 / UIUNIT, -20 / UIUNIT, 0);
  bubblelines(f, wrapped.text, r);
  // Back to opaque white, or text drawn later would keep the bubble's alpha.
  f.textcolour = {1, 1, 1, 1};
  if (!f.appopt.nolighting) glEnable(GL_LIGHTING);
  glDepthFunc(GL_LEQUAL);
}

} // namespace

std::string netplatestatus(int32_t seat, const TNetSeatView& v, const std::string& platetext, bool visible) {
  if (!v.netgame) return "";
  if (v.transfer) return transferstatus(seat, v);
  std::string status;
  if (v.human && v.asked && v.timing) {
    const int32_t left = int32_t(std::lround(100 * std::clamp(v.timeleft, 0.0f, 1.0f)));
    // The second byte runs from 100 to 200, half the time giving 150, so it can't equal a plate
    // marker such as 1 or 4. Above 127 it is negative where char is signed, so a reader must
    // convert it to unsigned.
    status = std::string(1, framework::MK_TIMERPIE) + char(100 + left);
  }
  // A lost connection replaces the timer. If the plate text already holds the mark, nothing is
  // added, so it can't pile up when the text is passed in again.
  if (v.disconnected && platetext.find(NET_DISCONNECTED) == std::string::npos) {
    const std::string mark(1, NET_DISCONNECTED);
    if (platetext.empty() || (seat > 1 && !visible)) status = mark;
    else status = mark + " " + platetext;
    status = withoutfirst(status, '?');
  }
  return status;
}

std::string netplatetext(int32_t seat, const std::string& text, bool visible) {
  const std::string status = netplatestatus(seat, platenethost.seat(seat), text, visible);
  return status.empty() ? text : status;
}

float chatlimit(int32_t players) { return players == 8 ? 9.0f : players == 7 ? 10.0f : 11.0f; }

TChatLines wrapchat(const std::string& text, const std::function<float(char)>& width, float limit) {
  TChatLines out;
  std::string t = text;
  float line = 0;
  size_t lastblank = std::string::npos;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == CR) {
      out.height += LINESTEP, line = 0, lastblank = std::string::npos;
      continue;
    }
    const float before = line;
    line += width(c);
    if (c == ' ') lastblank = i;
    // A single glyph wider than the limit stays on its line: breaking before it would never end.
    const bool tooWide = line > 1.5f * limit || (c == ' ' && line > limit);
    if (!tooWide || before <= 0) continue;
    if (c == ' ') {
      t[i] = CR;
    } else if (lastblank != std::string::npos) {
      t[lastblank] = CR;
      // Going back to the blank makes the loop measure the moved word again as the start of the
      // new line.
      i = lastblank;
    } else {
      t.insert(i, 1, CR);
    }
    out.height += LINESTEP, line = 0, lastblank = std::string::npos;
    // The height already counts the line just begun: the fifth break gives 6 * 1.22 = 7.32, which
    // is over 7, so that line is dropped and the height falls to 5.612.
    if (out.height > MAXHEIGHT) {
      out.height -= CUTHEIGHT;
      cutlastline(t, i);
      break;
    }
  }
  out.text = t;
  out.widest = widestline(t, width);
  return out;
}

int32_t chatbubblestate(int32_t seat) { return bubblestate[seat]; }

void drawchatbubbles() {
  framework::TTSRApplication* f = form();
  const int32_t seats = std::min(std::max(anzspieler, 1), PLATESEATS);
  for (int32_t s = 1; s <= seats; ++s) {
    const TPlateContent& pc = platecontent[s];
    // Compared before the skip below, so a text that changes while hidden still pops up when first
    // drawn, and one cleared and sent again pops up anew.
    if (pc.chat != bubbletext[s]) bubbletext[s] = pc.chat, bubblestate[s] = 0;
    if (!f || !f->uioverlay || pc.chat.empty() || pc.chatalpha <= 0) continue;
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    bubbletransform(s);
    drawchatbubble(*f, pc.chat, s, pc.chatalpha);
    glPopMatrix();
  }
}

} // namespace cardtable
