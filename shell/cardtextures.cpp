#include "shell/cardtextures.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <future>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

#include "cardtable/plates.h"
#include "cardtable/stillpicture.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "framework/tessera.h"
#include "platform/files.h"
#include "platform/sysutils.h"
#include "shell/dialogids.h"
#include "shell/entry.h"
#include "shell/environment.h"
#include "shell/exceptions.h"
#include "shell/globals.h"
#include "shell/innerhelp.h"
#include "shell/unit1.h"

namespace shell {


bool cardcell(int32_t suit, int32_t rank, float cellwidth, float cellheight, int32_t& x, int32_t& y) {
  if (suit < 1 || suit > 4) return false;
  if (rank >= 1 && rank <= 8) {
    x = platform::pround((4 - suit) * cellwidth);
    y = platform::pround((8 - rank) * cellheight);
    return true;
  }
  if (rank >= 9 && rank <= 13) {
    x = platform::pround((4 - suit) * cellwidth);
    y = platform::pround((13 - rank) * cellheight);
    return true;
  }
  if (rank == 14) {
    x = y = 0;
    return true;
  }
  return false;
}

framework::TBitmap cutcell(const framework::TBitmap& sheet, int32_t x, int32_t y, int32_t w, int32_t h) {
  framework::TBitmap out;
  out.width = w;
  out.height = h;
  out.bgr.assign(static_cast<size_t>(w) * h * 3, 0);
  for (int32_t row = 0; row < h; ++row) {
    const int32_t sy = y + row; // top-down in the sheet
    if (sy < 0 || sy >= sheet.height) continue;
    const size_t src = static_cast<size_t>(sheet.height - 1 - sy) * sheet.width;
    const size_t dst = static_cast<size_t>(h - 1 - row) * w;
    // The part of the row inside the sheet, copied in one piece.
    const int32_t from = std::max(0, -x), to = std::min(w, sheet.width - x);
    if (to > from)
      std::memcpy(&out.bgr[(dst + from) * 3], &sheet.bgr[(src + x + from) * 3], static_cast<size_t>(to - from) * 3);
  }
  return out;
}

bool writejpeg(const std::string& path, const framework::TBitmap& bmp, int quality) {
  if (bmp.width <= 0 || bmp.height <= 0) return false;
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &mem, &size);
  info.image_width = static_cast<JDIMENSION>(bmp.width);
  info.image_height = static_cast<JDIMENSION>(bmp.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> line(static_cast<size_t>(bmp.width) * 3);
  while (info.next_scanline < info.image_height) {
    const size_t src = static_cast<size_t>(bmp.height - 1 - static_cast<int32_t>(info.next_scanline)) * bmp.width * 3;
    for (int32_t i = 0; i < bmp.width; ++i) {
      line[i * 3] = bmp.bgr[src + i * 3 + 2];
      line[i * 3 + 1] = bmp.bgr[src + i * 3 + 1];
      line[i * 3 + 2] = bmp.bgr[src + i * 3];
    }
    JSAMPROW row = line.data();
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::string data(reinterpret_cast<const char*>(mem), size);
  jpeg_destroy_compress(&info);
  std::free(mem);
  // A cache file: cut again from the sheets whenever it is lost, so it needs no flush to the disk.
  return platform::writecachefile(path, data);
}

namespace {

bool loadsheet(const std::string& file, framework::TBitmap& out) {
  auto data = platform::readfile(file);
  return data && framework::decodejpeg(*data, out) && out.width > 0;
}

void optionaltexture(framework::TTSRApplication& form, int32_t& id, const std::string& file,
                     const std::string& alpha) {
  if (!platform::fileexists(file)) return;
  form.maketexture(id, file, platform::fileexists(alpha) ? alpha : "", false, false);
}

// A picture the deck needs is missing or damaged: named in the log, the program goes on without it.
void reportmissing(const std::string& file) {
  reportexception(platform::EInOutError("Cannot read " + file), "Tglapp.kbladen");
}

void needsheet(const std::string& file, framework::TBitmap& out) {
  if (!loadsheet(file, out)) reportmissing(file);
}

bool loadmask(const std::string& file, framework::TBitmap& out) {
  auto data = platform::readfile(file);
  return data && framework::decodebmp(*data, out) && out.width > 0;
}

// The sheets the card cache was cut from, with their times: the cache stands while this holds.
std::string cachestamp(const std::vector<std::string>& sources) {
  std::string stamp;
  for (const std::string& f : sources) stamp += f + " " + std::to_string(platform::filetime(f)) + "\n";
  return stamp;
}

// The files a deck's cells are cut from.
struct TDeckFiles {
  std::string sheet, own, common, joker, mask;
  TDeckFiles(const std::string& dir, int32_t deck) {
    const std::string digit = std::to_string(deck - 1);
    sheet = dir + "kb" + digit + ".dat";
    own = dir + "kbp" + digit + ".dat";
    common = dir + "kbp.dat";
    joker = dir + (deck == 1 ? "j2.dat" : "j0.dat");
    mask = dir + "a.bmp";
  }
  // The cell's pixels as kept for the next start: they depend on every file a cut may read.
  framework::TPixelKey cellkey(int32_t suit, int32_t rank) const {
    return {"card " + sheet + " " + std::to_string(suit) + " " + std::to_string(rank), {sheet, own, common, joker, mask}};
  }
};

// The sheets of a deck picture.
struct TDeckSheets {
  framework::TBitmap sheet, second, joker;
  std::vector<std::string> files;
  bool complete = false; // every sheet was read
  // The first and the Joker's sheet decode on threads of their own, each into its own bitmap.
  void load(const TDeckFiles& f) {
    auto first = std::async(std::launch::async, [&] { return loadsheet(f.sheet, sheet); });
    auto last = std::async(std::launch::async, [&] { return loadsheet(f.joker, joker); });
    const std::string two = loadsheet(f.own, second) ? f.own : f.common;
    if (two != f.own) needsheet(two, second);
    if (!first.get()) reportmissing(f.sheet);
    if (!last.get()) reportmissing(f.joker);
    files = {f.sheet, two, f.joker};
    complete = sheet.width > 0 && second.width > 0 && joker.width > 0;
  }
  const framework::TBitmap& of(int32_t rank) const { return rank <= 8 ? sheet : rank <= 13 ? second : joker; }
};

constexpr int32_t JOKER = 14;

std::string cellcachefile(const std::string& cache, int32_t suit, int32_t rank) {
  return cache + "/kb" + std::to_string(suit) + std::to_string(rank) + ".tmp";
}

// The cells as the last start cut them, while their files and the cell cache files are unchanged.
bool cellsfromcache(framework::TTSRApplication& form, const TDeckFiles& f, int32_t maxrank, const std::string& cache) {
  const std::string second = platform::fileexists(f.own) ? f.own : f.common;
  if (platform::readfile(cache + "/kbcache.txt") != cachestamp({f.sheet, second, f.joker})) return false;
  for (int32_t s = 1; s <= 4; ++s)
    for (int32_t r = 1; r <= maxrank; ++r)
      if ((r != JOKER || s == 1) && !platform::fileexists(cellcachefile(cache, s, r))) return false;
  form.setloadtext("Kartentexturen laden..");
  for (int32_t s = 1; s <= 4; ++s) {
    for (int32_t r = 1; r <= maxrank; ++r) {
      if (r == JOKER && s > 1) tex_cards[s][JOKER] = tex_cards[1][JOKER];
      else if (!form.cachedtexture(tex_cards[s][r], f.cellkey(s, r))) return false;
    }
  }
  return true;
}

// Cuts the cells from the sheets: each goes to GL, and to the cell cache files when the sheets changed.
void cutcells(framework::TTSRApplication& form, const TDeckFiles& f, int32_t maxrank, const std::string& cache) {
  TDeckSheets decks;
  decks.load(f);
  const float cw = decks.sheet.width / 4.0f, ch = decks.sheet.height / 8.0f;
  const int32_t w = platform::pround(cw), h = platform::pround(ch);
  const std::string stampfile = cache + "/kbcache.txt", stamp = cachestamp(decks.files);
  const bool fresh = platform::readfile(stampfile) == stamp;
  bool cached = true;
  framework::TBitmap mask;
  const bool masked = loadmask(f.mask, mask);
  // A damaged mask is told once, by its own name; the cards then keep square corners.
  if (!masked) reportmissing(f.mask);
  if (!masked && platform::fileexists(f.mask))
    platform::messagebox("Error: cannot open/write " + f.mask, "Error in " + form.programname,
                         platform::MB_OK | platform::MB_ICONERROR);
  // Only a whole deck is kept for the next start, so a missing file is told again then.
  const bool keep = decks.complete && masked;
  form.setloadtext("Kartentexturen laden..");
  for (int32_t s = 1; s <= 4; ++s) {
    for (int32_t r = 1; r <= maxrank; ++r) {
      if (r == JOKER && s > 1) {
        tex_cards[s][JOKER] = tex_cards[1][JOKER];
        continue;
      }
      const framework::TBitmap& src = decks.of(r);
      int32_t x = 0, y = 0;
      if (src.width <= 0 || !cardcell(s, r, cw, ch, x, y)) continue;
      const framework::TBitmap cell = cutcell(src, x, y, w, r == JOKER ? platform::pround(ch * 0.94f) : h);
      const std::string file = cellcachefile(cache, s, r);
      if (!fresh || !platform::fileexists(file)) cached = writejpeg(file, cell) && cached;
      const framework::TPixelKey key = f.cellkey(s, r);
      form.maketexture(tex_cards[s][r], cell, masked ? &mask : nullptr, keep ? &key : nullptr);
    }
  }
  if (!fresh && cached) platform::writecachefile(stampfile, stamp);
}

// The info panel's suit pictures of the deck (the third deck shows the first one's).
void loadsuitpictures(framework::TTSRApplication& form, int32_t deck) {
  constexpr int32_t THIRDDECK = 3;
  const std::string set = std::to_string(deck == THIRDDECK ? 1 : deck);
  for (int32_t s = 1; s <= 4; ++s) {
    form.loadtexture(tex_suits[size_t(s)], installdir() + "/data/bilder/f" + set + std::to_string(s) + ".jpg");
    cardtable::iconpictures.suits[size_t(s)] = tex_suits[size_t(s)];
    const int32_t e = ipanelcontracts[size_t(s - 1)];
    // The panel may not be built yet (the first textures load before the dialogs).
    const bool built = di_ipanel > 0 && di_ipanel <= form.diags.count && e > 0 && e <= form.dialog(di_ipanel).count;
    if (built) form.setimage(di_ipanel, e, int16_t(tex_suits[size_t(s)]));
  }
}

} // namespace

void kbladen(framework::TTSRApplication& form) {
  if (envparam.deckpicture == 0) envparam.deckpicture = 1;
  const int32_t deck = envparam.deckpicture;
  cardwidth = 178;
  cardheight = 290;
  const std::string dir = texturesetdir(form);
  loadsuitpictures(form, deck);
  form.setloadtext("Kartentexturen vorbereiten..");

  const TDeckFiles files(dir, deck);
  const bool shortdeck = controller::gameunit(controller::currentgame()).views.cards.shortdeck;
  const int32_t maxrank = shortdeck ? 8 : JOKER; // the Ace, or every rank up to the Joker
  const std::string cache = appdatadir();
  platform::forcedirectories(cache);
  if (!cellsfromcache(form, files, maxrank, cache)) cutcells(form, files, maxrank, cache);

  // The blank face and the backs' mirror textures share the backs' size and rounded corners.
  optionaltexture(form, tex_s0, dir + "s0.jpg", dir + "ha.bmp");
  for (int32_t k = 1; k <= 9; ++k) {
    const std::string n = std::to_string(k - 1);
    optionaltexture(form, tex_backs[k], dir + "h" + n + ".jpg", dir + "ha.bmp");
    tex_backsr[k] = 0;
    optionaltexture(form, tex_backsr[k], dir + "hr" + n + ".jpg", dir + "ha.bmp");
  }
  const int32_t back = platform::checkrange(envparam.cardback, 0, 9, "Tglapp.kbladen");
  tex_back = tex_backs[back];
  // A face whose picture is missing shows the blank face.
  for (int32_t s = 1; s <= 4; ++s)
    for (int32_t r = 1; r <= maxrank; ++r)
      if (tex_cards[s][r] <= 0) tex_cards[s][r] = tex_s0;
  // The pictures may have changed under the same texture names.
  cardtable::forgetstillpicture();
}

namespace {

constexpr int32_t GERMANDECK = 2;

controller::TCardWords cardwords(controller::TGameType game) {
  return controller::gameunit(game).views.texts.cardwords;
}

} // namespace

bool kartende() {
  return envparam.deckpicture == GERMANDECK && cardwords(controller::currentgame()) != controller::cwFrench;
}

bool replaceword(std::string& text, const std::string& search, const std::string& replacement) {
  bool any = false;
  // Searching on after the inserted text keeps a replacement that holds its search word finite.
  for (size_t p = text.find(search); p != std::string::npos; p = text.find(search, p + replacement.size())) {
    size_t n = search.size();
    if (p + n < text.size() && text[p + n] == 'n') ++n;
    text.replace(p, n, replacement);
    any = true;
  }
  return any;
}

namespace {

struct TWordPair {
  const char* search;
  const char* replacement;
};

void replaceall(std::string& text, std::initializer_list<TWordPair> pairs) {
  for (const TWordPair& p : pairs) replaceword(text, p.search, p.replacement);
}

// chr(151 + suit): the suit glyphs of the UI font.
constexpr TWordPair POKERSUITS[] = {{"Kreuz ", "\x98 "}, {"Pik ", "\x99 "}, {"Herz ", "\x9A "}, {"Karo ", "\x9B "},
                                    {"Kreuz,", "\x98,"}, {"Pik,", "\x99,"}, {"Herz,", "\x9A,"}, {"Karo.", "\x9B."}};
const char* const POKERTOKENS[] = {"call", "fold", "raise", "bet", "check", "allin"};
const char* const POKERENGLISH[] = {"Call", "Fold", "Raise", "Bet", "Check", "All-In"};
const char* const POKERGERMAN[] = {"Mitgehen", "Passen", "Erhöhen", "Setzen", "Weiter", "Alles setzen"};

void pokerwords(std::string& text, bool germanterms) {
  for (const TWordPair& p : POKERSUITS) replaceword(text, p.search, p.replacement);
  // The "...2" tokens name the other language's word of the same action.
  for (size_t i = 0; i < std::size(POKERTOKENS); ++i) {
    const std::string token = std::string("@") + POKERTOKENS[i];
    replaceword(text, token + "2", germanterms ? POKERENGLISH[i] : POKERGERMAN[i]);
  }
  for (size_t i = 0; i < std::size(POKERTOKENS); ++i)
    replaceword(text, std::string("@") + POKERTOKENS[i], germanterms ? POKERGERMAN[i] : POKERENGLISH[i]);
  if (!germanterms) {
    replaceall(text, {{"@straight2", "Straße"}, {"@straight", "Straight"}});
    return;
  }
  replaceall(text, {{"@straight2", "Straight"}, {"@straight", "Straße"}, {"Two Pairs", "Zwei Paare"}, {"Pair", "Paar"},
                    {"Four Of A Kind", "Poker"}, {"Three Of A Kind", "Drilling"}, {"High Card", "Höchste Karte"},
                    {"(Zwei Paare)", "(Two Pairs)"}, {"(Paar)", "(Pair)"}, {"(Poker)", "(Four Of A Kind)"},
                    {"(Drilling)", "(Three Of A Kind)"}, {"(Höchste Karte)", "(High Card)"}});
}

// The poker-terms option of the Poker options ("Offizielle Pokerbegriffe verwenden (Englisch)" off).
bool germanpokerterms() { return false; }

} // namespace

std::string filtertext(const std::string& text, controller::TGameType game, int32_t deck, bool germanterms) {
  std::string out = text;
  const controller::TCardWords words = cardwords(game);
  if (words == controller::cwPoker) {
    pokerwords(out, germanterms);
  } else if (deck == GERMANDECK && words != controller::cwFrench) {
    replaceall(out, {{"die andere Kreuz Dame", "den anderen Eichel Ober"}, {"eine Kreuz Dame", "einen Eichel Ober"},
                     {"ie Kreuz Dame", "er Eichel Ober"}, {"er Kreuz Dame", "em Eichel Ober"}, {"Kreuz", "Eichel"},
                     {"Pik", "Grün"}, {"Karo", "Schellen"}, {"Bube", "Unter"}, {"Dame", "Ober"}});
  }
  return out;
}

std::string filtertext(const std::string& text) {
  return filtertext(text, controller::currentgame(), envparam.deckpicture, germanpokerterms());
}

void bildrebuild(framework::TTSRApplication& form) {
  reloadhints(form);
  // The seats' labels refresh with their own unit; the Doppelkopf options name the solos in the
  // deck's words.
  const int32_t d = dialognamed("Doppelkopf");
  if (d < 1) return;
  const std::pair<int32_t, const char*> boxes[] = {{48, "Buben-Damensolo"},
                                                   {46, "Bubensolo"},
                                                   {47, "Damensolo"},
                                                   {23, "Karlchen Müller (Letzten Stich mit Kreuz Bube machen)"}};
  for (const auto& [e, caption] : boxes)
    if (e <= form.dialog(d).count) form.settext(d, e, 0, filtertext(caption));
}



} // namespace shell
