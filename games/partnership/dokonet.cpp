/*
 * Carries the rule options between the network rules page, a short text sent to the other machines
 * and the state of the running game. One table of pointers into an options record drives both
 * writing and reading of that text, so the two directions can't drift apart. The option catalogue
 * ties it together: its callbacks produce the text from the page, read a received text back into
 * the page, and finally copy the page into the game state. The page is reached through two
 * function pointers that may be null.
 */
#include "games/partnership/dokonet.h"

#include <algorithm>
#include <array>
#include <functional>

#include "controller/central.h"
#include "games/partnership/dokoflow.h"

namespace games {

using controller::netoption;
using controller::TNetLabel;

namespace {

TNetLabel spiele(const char* n) { return {"f_nr_spiele", n}; }

// The rules text's fields in order: a value, or a group of up to three flags.
struct TRulesField {
  // A non-null value makes this a number field. Otherwise the flags count, and null entries among
  // them are skipped while their bit positions stay reserved.
  int32_t* value = nullptr;
  int32_t low = 0, high = 0;
  std::array<uint8_t*, 3> flags{};
};

// The position in this list is the position in the text, so reordering entries breaks the exchange
// with other machines. The entries point into o and spare, which must both outlive the returned
// array. Every code fits one character: values end at 99 and a group of three flags at 7.
std::array<TRulesField, DKRULESCHARS> rulesfields(TDokoOptions& o, uint8_t& spare) {
  const auto value = [](int32_t& v, int32_t low, int32_t high) { return TRulesField{&v, low, high, {}}; };
  const auto flags = [](uint8_t* a, uint8_t* b, uint8_t* c) { return TRulesField{nullptr, 0, 0, {a, b, c}}; };
  return {value(o.dealer, 1, 5),
          flags(&o.fuchs, &o.doppelkopf, &o.karlchen),
          flags(&o.fuchsletzter, &o.karlchenfangen, &o.dullefangen),
          value(o.ziehtan, 1, 3),
          flags(&o.bubendamen, &o.zweitedulle, nullptr),
          flags(&o.ansage[1], &o.ansage[2], &o.ansage[3]),
          flags(&o.ansage[4], &o.ansage[5], nullptr),
          flags(&o.ohneneunen, &o.pflichtsolo, nullptr),
          value(o.pflichtsologames, DKMINCYCLE, 99),
          flags(&o.fleischlos, &o.bubensolo, &o.damensolo),
          flags(&spare, &o.farbsolo, nullptr),
          flags(&o.schmeissen, &o.armut, nullptr),
          value(o.schweine, 1, 3)};
}

// Without a page hook a default page is read, so callers get usable options even when no shell has
// set one.
TDokoOptions rulesoptions() { return dokoReadPage(doppelkopfrulespage ? doppelkopfrulespage() : TDokoPage{}); }

void applyoptions(const controller::TNetAgreed& a) {
  TDokoState s = dokoState();
  // The assignment replaces the whole options record, so the game count and the point limit must
  // be set after it. An agreed count of 0 becomes 1.
  s.opt = rulesoptions();
  s.opt.games = std::max(a.optionnumber3, 1);
  s.opt.points = 0;
  dokoSaveState(s);
}

} // namespace

TDokoPage (*doppelkopfrulespage)() = nullptr;
void (*doppelkopfnetpagewrite)(const TDokoPage& page) = nullptr;

std::string dokoRulesText(const TDokoOptions& options) {
  // A copy is needed because the field table hands out writable pointers, while the caller's
  // options are const.
  TDokoOptions o = options;
  uint8_t spare = o.bubendamen; // the solo list's copy of the Buben-Damen-Solo
  std::string text;
  for (const TRulesField& f : rulesfields(o, spare)) {
    int32_t code = 0;
    // Clamping on the writing side too keeps the character in range: a pflichtsologames of 120 is
    // sent as 99.
    if (f.value) code = std::clamp(*f.value, f.low, f.high);
    // The first flag is bit 0. With fuchs and karlchen set but doppelkopf clear, the code is 1 + 4
    // = 5.
    for (size_t b = 0; b < f.flags.size(); ++b)
      if (f.flags[b] && *f.flags[b]) code |= 1 << b;
    // The codes are raw bytes and a group without flags gives a zero byte, so the text must be
    // handled by its length and not as a C string.
    text += char(code);
  }
  return text;
}

bool dokoReadRules(const std::string& text, TDokoOptions& o) {
  if (text.size() <= 9) return false;
  // Reading fills a copy that is assigned at the end, so a refused text leaves o untouched. A text
  // of ten to twelve characters is accepted, and the fields it lacks keep the values o had.
  TDokoOptions read = o;
  // Takes the second copy of bubendamen and is then dropped; the flag itself comes from the
  // earlier group it shares with zweitedulle.
  uint8_t spare = 0;
  const auto fields = rulesfields(read, spare);
  for (size_t i = 0; i < fields.size() && i < text.size(); ++i) {
    // Going through uint8_t keeps codes from 128 up positive where char is signed, so 200 is
    // clamped to the upper bound and not the lower one.
    const int32_t code = uint8_t(text[i]);
    const TRulesField& f = fields[i];
    if (f.value) *f.value = std::clamp(code, f.low, f.high);
    for (size_t b = 0; b < f.flags.size(); ++b)
      if (f.flags[b]) *f.flags[b] = (code >> b) & 1;
  }
  // Runs after the loop because the check gets the complete options, including fields that stand
  // behind pflichtsolo in the text.
  if (dokoNoSoloAllowed(read)) read.pflichtsolo = 0;
  o = read;
  return true;
}

TDokoPage dokoPageOf(const TDokoOptions& o) {
  TDokoPage p;
  p.dealerentry = o.dealer;
  p.zweitedulle = o.zweitedulle, p.ohneneunen = o.ohneneunen;
  p.fuchs = o.fuchs, p.karlchen = o.karlchen, p.doppelkopf = o.doppelkopf;
  p.fuchsletzter = o.fuchsletzter, p.karlchenfangen = o.karlchenfangen, p.dullefangen = o.dullefangen;
  p.schmeissen = o.schmeissen, p.armut = o.armut;
  p.schweineentry = o.schweine;
  // Announcement levels count from 1 in the options but from 0 on the page.
  for (int32_t l = 1; l <= 5; ++l) p.ansage[l - 1] = o.ansage[l];
  p.ziehtanentry = o.ziehtan;
  p.farbsolo = o.farbsolo, p.bubensolo = o.bubensolo, p.damensolo = o.damensolo;
  p.bubendamen = o.bubendamen, p.fleischlos = o.fleischlos;
  p.pflichtsolo = o.pflichtsolo;
  p.pflichtgames = std::to_string(std::max(o.pflichtsologames, DKMINCYCLE));
  return p;
}

void dokoShowNetOptions(const TDokoOptions& o) {
  // The page is written before the refresh; with no hook set only the refresh runs.
  if (doppelkopfnetpagewrite) doppelkopfnetpagewrite(dokoPageOf(o));
  dokoOptionsRefresh(0, 0);
}

// Slot 2 is left at its default. Of the agreed options applyoptions takes over only number 3, the
// game count; the other rules reach the game through the rules page.
controller::TNetRules doppelkopfnetrules() {
  controller::TNetRules r;
  r.options[1] = netoption({"f_nr_spielerzahl"}, {{"f_nr_spieler", "4"}});
  r.options[3] = netoption({"f_nr_anzahlspiele"}, {{"f_nr_spiel", "1"}, spiele("3"), spiele("6"), spiele("12"),
                                                   spiele("16"), spiele("24"), spiele("32"), spiele("48"), spiele("60")});
  r.options[4] = netoption({"f_nr_solospiele"},
                           {{"f_nr_ohnesolospiele"}, {"f_nr_allesoli"}, {"f_nr_nurfarbsoli"}, {"f_nr_farbsolifleischlos"},
                            {"f_nr_bubendamensoli"}, {"f_nr_ohnebubendamen"}, {"f_nr_ohnefleischlos"}});
  r.options[5] = netoption({"f_nr_pflichtsolo"},
                           {{"f_nr_ohne"}, {"f_nr_allespiele", "8"}, {"f_nr_allespiele", "12"}, {"f_nr_allespiele", "16"},
                            {"f_nr_allespiele", "20"}, {"f_nr_allespiele", "24"}, {"f_nr_allespiele", "32"},
                            {"f_nr_allespiele", "48"}, {"f_nr_allespiele", "60"}});
  r.options[6] = netoption({"f_nr_sonderpunkte", "1"},
                           {{"f_nr_ohne"}, {"f_nr_karlchen"}, {"f_nr_fuchs"}, {"f_nr_doppelkopf"}, {"f_nr_karlfuchsdopp"}});
  r.options[7] = netoption({"f_nr_sonderpunkte", "2"}, {{"f_nr_ohne"}, {"f_nr_letzterfuchs"}, {"f_nr_karlchenfangen"},
                                                        {"f_nr_dullefangen"}, {"f_nr_alle"}});
  r.options[8] = netoption({"f_nr_armutschmeissen"},
                           {{"f_nr_ohne"}, {"f_nr_mitarmut"}, {"f_nr_mitschmeissen"}, {"f_nr_armutundschmeissen"}});
  r.options[9] = netoption({"f_nr_sonderregeln"}, {{"f_nr_ohne"}, {"f_nr_mitschwein"}, {"f_nr_ohne9er"},
                                                   {"f_nr_ohneansagen"}, {"f_nr_zweitedulle"}});
  r.apply = applyoptions;
  r.extrarules = [] { return dokoRulesText(rulesoptions()); };
  // Starts from the page's current options, so a shorter text changes only the fields it holds.
  // The result is true only when a machine that is not the chef accepted the text and showed it;
  // the chef's own page is never overwritten.
  r.readextrarules = [](const std::string& text, bool chef) {
    TDokoOptions o = rulesoptions();
    if (!dokoReadRules(text, o)) return false;
    if (!chef) dokoShowNetOptions(o);
    return !chef;
  };
  return r;
}

// Sets option lists only, so none of the rules text callbacks is assigned here. The game counts
// differ from Doppelkopf's in one place: 18 stands where the other list has 16.
controller::TNetRules schafkopfnetrules() {
  controller::TNetRules r;
  r.options[1] = netoption({"f_nr_spielerzahl"}, {{"f_nr_spieler", "4"}});
  r.options[3] = netoption({"f_nr_anzahlspiele"}, {{"f_nr_spiel", "1"}, spiele("3"), spiele("6"), spiele("12"),
                                                   spiele("18"), spiele("24"), spiele("32"), spiele("48"), spiele("60")});
  r.options[4] = netoption({"f_nr_kontraundre"}, {{"f_nr_ohne"}, {"f_nr_mitkontra"}, {"f_nr_mitkontrare"}});
  r.options[5] = netoption({"f_nr_tout"}, {{"f_nr_ohne"}, {"f_nr_mittout"}});
  r.options[6] = netoption({"f_nr_farbgeierwenz"},
                           {{"f_nr_ohne"}, {"f_nr_mitfarbgeier"}, {"f_nr_mitfarbwenz"}, {"f_nr_geierwenz"}});
  r.options[7] = netoption({"f_nr_bettelundsie"}, {{"f_nr_ohne"}, {"f_nr_mitbettel"}, {"f_nr_mitsie"}, {"f_nr_bettelsie"}});
  r.options[8] = netoption({"f_nr_stillessolo"}, {{"f_nr_erlaubt"}, {"f_nr_nichterlaubt"}});
  r.options[9] = netoption({"f_nr_wennkeinerwill"}, {{"f_nr_einpassen"}, {"f_nr_ramsch"}});
  return r;
}

} // namespace games
