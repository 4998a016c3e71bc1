/*
 * Turns a spoken text into the name of its voice file and cuts a voice table into phrase lists.
 * Texts are handled as single Latin-1 bytes: soundname walks them, lets strictdrops leave out
 * marks in the strict form and spells the rest as ASCII. splitcodes evens out the line ends first
 * and then reads the fields in order, one list per code. Nothing is kept between calls.
 */
#include "controller/soundname.h"

namespace controller {

namespace {

// Game types as the controller numbers them (TGameType): the edition decides which codes speak.
enum : uint8_t {
  gMaumau = 0, gSkat = 1, gRomme = 3, gCanasta = 4, gBlackjack = 9,
  gGinRummy = 14, gWar = 15, gGoFish = 16, gNone = 18
};

bool between(int32_t c, int32_t lo, int32_t hi) { return c >= lo && c <= hi; }
bool isasciialnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The spelling of one character in a file name ("" drops it).
std::string spelled(unsigned char c) {
  // Both cases share one spelling: "Ärger" becomes "aerger". In UTF-8 an umlaut's two bytes would
  // both fall to the default and vanish.
  switch (c) {
  case ' ': case '\'': case '-': case '.': case '?': case '_': return "_";
  case 0xC4: case 0xE4: return "ae";
  case 0xD6: case 0xF6: return "oe";
  case 0xDC: case 0xFC: return "ue";
  case 0xDF: return "ss";
  case 0xE9: case 0xC9: return "e";
  default: return isasciialnum(c) ? std::string(1, static_cast<char>(c)) : "";
  }
}

// Whether the strict form drops the character at i of t.
bool strictdrops(const std::string& t, size_t i, const TVoiceRules& rules) {
  const char c = t[i];
  if (rules.strictquotes) return c == '\'';
  if (c == '!') return true;
  if (c == '?' && i + 1 == t.size() && i > 0 && (t[i - 1] == ' ' || t[i - 1] == '%')) return true;
  // Drops a blank or comma right after a leading "%": "%, Hallo" gives "Hallo" in this form,
  // "_Hallo" in the form that is not strict.
  return t[0] == '%' && i < 3 && (c == ' ' || c == ',');
}

} // namespace

std::string soundname(const std::string& t, bool withoutquotes, bool strict, const TVoiceRules& rules) {
  const size_t from = rules.droplead7 && !t.empty() && t[0] == '7' ? 1 : 0;
  std::string out;
  for (size_t i = from; i < t.size(); ++i) {
    const char c = t[i];
    if (strict && strictdrops(t, i, rules)) continue;
    if (withoutquotes && (c == '!' || c == '"' || c == ',')) continue;
    out += spelled(static_cast<unsigned char>(c));
  }
  return out;
}

bool isunusedcode(int32_t c, uint8_t g) {
  if (g == gNone || g == gBlackjack) return false;
  // A code is unused when it belongs to other games, so 14 to 19 and 34 to 38 stay in use for
  // gSkat; codes in no clause, such as 12 or 27, are in use for every edition.
  return (c == 11 && g != gGinRummy) || (between(c, 14, 19) && g != gSkat) ||
         (between(c, 20, 22) && g != gMaumau && g != gRomme && g != gCanasta && g != gGinRummy) ||
         (between(c, 23, 26) && g != gGoFish) || (between(c, 39, 41) && g != gWar) || (c == 10 && g != gMaumau) ||
         (between(c, 34, 38) && g != gSkat);
}

bool phraseneedsfile(const std::string& p) { return p.size() > 1 && p != "%?" && p[0] != 'X'; }

std::array<std::vector<std::string>, LAST_CODE - FIRST_CODE + 1> splitcodes(const std::string& raw) {
  // Lines end in CR LF in the joined text whatever the file used; a label field carries the break.
  std::string text;
  for (char ch : raw)
    if (ch != '\r') text += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  size_t pos = 0;
  const auto field = [&](std::string& out) {
    if (pos > text.size()) return false;
    const size_t hash = text.find('#', pos);
    const size_t end = hash == std::string::npos ? text.size() : hash;
    out = text.substr(pos, end - pos);
    pos = end + 1;
    return true;
  };
  std::array<std::vector<std::string>, LAST_CODE - FIRST_CODE + 1> codes;
  for (auto& list : codes) {
    std::string label, p;
    // With "a#Hi#Yo##b#Na##" the first code gets Hi and Yo and the next one starts at label b;
    // when the text runs out, the remaining codes keep empty lists.
    if (!field(label)) break;
    while (list.size() < PHRASES && field(p) && !p.empty()) list.push_back(p.substr(0, PHRASE_CHARS));
  }
  return codes;
}

} // namespace controller
