/*
 * Supplies the credits lines, makes the last corrections to dialogs that are already built, and
 * turns settings values into names and the address of the counting page. The layout functions take
 * dialog and element numbers that count from 1 and change the form's own records in place. The
 * corrections in enlargedialogs are amounts added to the present values, so it must run once per
 * construction, with the list numbers spiellistetargets has found. Settings text is checked or
 * escaped before it goes into a name or an address, and an unusable value ends as an empty string.
 */
#include "shell/credits.h"

#include <cmath>
#include <cctype>
#include <cstdlib>
#include <iterator>

#include "controller/gameunit.h"
#include "framework/tessera.h"
#include "platform/files.h"
#include "platform/sysutils.h"

namespace shell {
namespace {

// The credits: the project and the libraries and tools it stands on, with their licences.
const char* const CREDITS[] = {
    "", "CREDITS", "", "",
    "- Produktion -", "Das Dezod-Projekt", "",
    "- Programmierung -", "Das Dezod-Team", "",
    "- Kartenbilder -", "Verwendung der Kartenbilder mit der Genehmigung ", "des Dezod-Projekts,",
    "\xA9 2026 Dezod", "",
    "- Musik -", "Eigene Klänge, erzeugt mit SoX", "und eSpeak NG (GNU GPL)", "", "",
    "- Grafik -", "Eigene Bilder, gezeichnet mit Cairo und FreeType", "",
    "- Bibliotheken -",
    "SDL2 und SDL2_mixer (zlib-Lizenz)", "OpenGL und GLU von Mesa (MIT- und SGI-B-Lizenz)",
    "libjpeg-turbo (IJG- und BSD-Lizenz)", "libpng (libpng-Lizenz)", "FreeType (FreeType-Lizenz)",
    "Cairo (LGPL 2.1 oder MPL 1.1)", "libcurl (curl-Lizenz)", "DejaVu-Schriften (freie Schriftlizenz)",
    "SoX (GNU GPL und LGPL)", "eSpeak NG (GNU GPL 3)", "GoogleTest und Google Benchmark (BSD- und Apache-Lizenz)",
    "", "",
    "\xA9 2026 Dezod-Projekt: Programm", "\xA9 2026 Dezod-Projekt: Bilder, Texte und Klänge", "",
    "- Dezod -", "Dezod-Projekt", "Kartenspiele für den Linux-Desktop", "Alles selbst erzeugt,",
    "kein fremdes Material",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};

// creditlines hands out a bare pointer without an end mark, so callers depend on CREDITLINES for
// the bound. Adding or removing a line therefore needs the constant changed too, or the build
// stops here.
static_assert(std::size(CREDITS) == CREDITLINES, "the credits list has its fixed number of lines");

constexpr int32_t MAXNAMELENGTH = 22;
constexpr int32_t COUNTIDBOOST = 30000;
constexpr const char* PARTNERVALUE = "Partner";

// The argument is unsigned because the umlauts lie above 0x7F; as a signed char they would be
// negative and match none of the codes.
bool allowedinname(unsigned char c) {
  if (c == '-' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  // Ä Ö Ü ß ä ö ü in Windows-1252.
  return c == 0xC4 || c == 0xD6 || c == 0xDC || c == 0xDF || c == 0xE4 || c == 0xF6 || c == 0xFC;
}

// The bound itself is excluded: with centre 405 and bound 20, 424.9 is near and 425 is not.
bool near(double value, double centre, double bound) { return std::fabs(value - centre) < bound; }

// The title of a dialog that may be fitted: a label with a text and a scale above 1.2.
bool fittabletitle(framework::TTSRApplication& form, int32_t d) {
  if (form.dialog(d).count < 1) return false;
  const framework::TTSRElement& t = form.element(d, 1);
  return t.kind == framework::ekLabel && !form.gettextor0(d, 1, false).empty() && t.textscale > 1.2f;
}

// Recognises a dialog by its geometry instead of its number. A dialog with basex 255 and basewidth
// 300 has its centre at 405; across it uses the base values, down the current y and height.
bool isdialogsized(const framework::TTSRDialog& g, double cx, double cy, double w, double h, double bound,
                   double sizebound) {
  return near(g.basex + g.basewidth / 2.0, cx, bound) && near(g.y + g.height / 2.0, cy, bound) &&
         near(g.basewidth, w, sizebound) && near(g.height, h, sizebound);
}

// Only letters, digits, dot, hyphen and colon pass, so a port may follow the name, but a slash,
// blank or question mark that would change the rest of the address makes the host invalid.
bool validhost(const std::string& host) {
  if (host.empty()) return false;
  for (unsigned char c : host)
    if (!(std::isalnum(c) || c == '.' || c == '-' || c == ':')) return false;
  return true;
}

} // namespace

const char* const* creditlines() { return CREDITS; }

// A leading "!" marks a centred line. Empty lines stay empty, and a line that already has the mark
// does not get a second one.
void addcredit(framework::TTSRApplication& form, int32_t list, const std::string& text) {
  // Every line stands centred in the crawl, so that a long one stays inside the dialog.
  form.addstring(list, text.empty() || text[0] == '!' ? text : "!" + text, 0);
}

void fillcredits(framework::TTSRApplication& form, int32_t list, uint32_t) {
  for (const char* line : CREDITS) addcredit(form, list, line);
}

void fitdialogtitles(framework::TTSRApplication& form, int32_t netzmenue) {
  constexpr float STARTSCALE = 2.1f, STEP = 0.01f, WIDTHLIMIT = 13;
  for (int32_t d = 1; d <= form.diags.count; ++d) {
    // The two passes cannot both take the same dialog: this one needs a width within 30 of 300,
    // the second within 30 of 640.
    if (!isdialogsized(form.dialog(d), 405, 280, 300, 369, 20, 30) || !fittabletitle(form, d)) continue;
    framework::TTSRElement& t = form.element(d, 1);
    t.textscale = STARTSCALE;
    t.y = 12;
    // The width is measured once, without the scale, and multiplied in the loop. A text 8 wide
    // starts at 16.8 and shrinks until the scale is about 1.62, where 12.96 fits the limit of 13.
    // The lower bound on the scale ends the loop for very long titles.
    const float width = form.textwidth(form.gettextor0(d, 1, false), false);
    while (width * t.textscale > WIDTHLIMIT && t.textscale > STEP) t.textscale -= STEP;
  }
  for (int32_t d = 1; d <= form.diags.count; ++d)
    if (isdialogsized(form.dialog(d), 405, 270, 640, 435, 25, 30) && fittabletitle(form, d)) form.element(d, 1).y = 15;
  // Comes last so that it replaces the scale the first pass may have given this title.
  if (netzmenue >= 1 && netzmenue <= form.diags.count && form.dialog(netzmenue).count >= 1)
    form.element(netzmenue, 1).textscale = 1.7f;
}

// Current and base position move by the same amount, so that the two keep agreeing.
void shiftelementx(framework::TTSRApplication& form, int32_t d, int32_t e, int32_t n) {
  framework::TTSRElement& el = form.element(d, e);
  el.x = static_cast<int16_t>(el.x + n);
  el.basex += n;
}

void widenelement(framework::TTSRApplication& form, int32_t d, int32_t e, int32_t n) {
  framework::TTSRElement& el = form.element(d, e);
  el.width += n;
  el.basewidth += n;
}

TEnlargeTargets spiellistetargets(framework::TTSRApplication& form, int32_t spielliste) {
  TEnlargeTargets t;
  t.spielliste = spielliste;
  if (spielliste < 1 || spielliste > form.diags.count) return t;
  for (int32_t e = 1; e <= form.dialog(spielliste).count; ++e) {
    // Lists are taken in element order, not by their place on screen: long lists at 4 and 9 give
    // listeoben 4 and listeunten 9. One that is not found stays 0, which enlargedialogs rejects.
    if (form.element(spielliste, e).kind != framework::ekLongList) continue;
    (t.listeoben == 0 ? t.listeoben : t.listeunten) = e;
    if (t.listeunten) break;
  }
  return t;
}

void enlargedialogs(framework::TTSRApplication& form, const TEnlargeTargets& targets, int32_t edition) {
  // Each block tests the highest element number it uses, which covers the lower ones as well; a
  // dialog number of 0 fails, and its block is skipped.
  const auto exists = [&](int32_t d, int32_t e) {
    return d >= 1 && d <= form.diags.count && e >= 1 && e <= form.dialog(d).count;
  };
  constexpr float PLAINRELAYOUT = 77;
  if (const int32_t h = form.di_hilfe; exists(h, 23)) {
    form.dialog(h).height = static_cast<int16_t>(form.dialog(h).height + 100);
    form.dialog(h).colour.r = PLAINRELAYOUT;
    form.element(h, 20).height += 90;
    form.element(h, 23).height += 90;
    form.element(h, 22).y = static_cast<int16_t>(form.element(h, 22).y + 90);
    form.element(h, 2).y = static_cast<int16_t>(form.element(h, 2).y + 90);
  }
  const int32_t s = controller::gameunit(controller::TGameType(edition)).views.edition.listshift;
  if (const int32_t d = targets.spielliste; exists(d, targets.listeoben) && exists(d, targets.listeunten)) {
    form.dialog(d).width = static_cast<int16_t>(form.dialog(d).width + 25);
    form.dialog(d).basewidth += 25;
    // The lists only move sideways: grown taller, the lower list would cover the "Weiter" button.
    shiftelementx(form, d, targets.listeoben, 10 + s);
    shiftelementx(form, d, targets.listeunten, 10 + s);
  }
  if (const int32_t d = form.di_internetspiel; exists(d, 10)) {
    widenelement(form, d, 4, 60);
    framework::TTSRDialog& g = form.dialog(d);
    g.width = static_cast<int16_t>(g.width + 60);
    g.basewidth += 60;
    g.x = static_cast<int16_t>(g.x - 30); // stays centred
    g.basex -= 30;
    // Element 2 moves by half the added width. Element 9 ends 35 further right and element 10
    // starts 40 further right, so the gap between them grows by 5.
    shiftelementx(form, d, 2, 30);
    widenelement(form, d, 9, 30);
    shiftelementx(form, d, 9, 5);
    shiftelementx(form, d, 10, 40);
    widenelement(form, d, 10, 5);
  }
}

std::string urlescape(const std::string& value) {
  std::string out;
  // The unsigned type keeps a high byte to two hex digits: 0xE4 gives %E4, a blank %20.
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
    else out += platform::format("%%%02X", c);
  }
  return out;
}

std::string counturl(int32_t number) {
  // The counting service is a setting of its own, empty unless a user sets one: no host, no request.
  const std::string host = platform::regreadvalue("Counthost");
  if (!validhost(host)) return "";
  const std::string partner = platform::regreadvalue(PARTNERVALUE);
  // Only the exact value "1" raises the number, so 7 is sent as 30007; the caller field then reads
  // Partner1.
  const int32_t id = partner == "1" ? platform::addchecked(number, COUNTIDBOOST) : number;
  return "http://" + host + "/partner/index.php?ACTION=count&id=" + urlescape(std::to_string(id)) +
         "&noipcheck=1&caller=" + urlescape(PARTNERVALUE) + urlescape(partner);
}

std::string cleanregvalue(const std::string& value) {
  // Cutting comes before checking, so characters after the first blank or beyond the length limit
  // cannot spoil the name: "Anna Maria!" gives "Anna", but "Anna!" gives an empty string.
  std::string v = value.substr(0, value.find(' '));
  if (v.size() >= MAXNAMELENGTH) v.resize(MAXNAMELENGTH);
  for (unsigned char c : v)
    if (!allowedinname(c)) return "";
  return v;
}

// A failed read is treated like a missing value, so callers need no handler of their own. The
// product number is ignored.
std::string readregvalue(const std::string& name, int32_t) {
  try {
    return cleanregvalue(platform::regreadvalue(name));
  } catch (const std::exception&) {
    return "";
  }
}

} // namespace shell
