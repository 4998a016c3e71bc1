/*
 * Joins the rules text of a network game to the option catalogue of the game being played. Options
 * are looked up through findoption, which serves the shared time limit from a table here and
 * everything else from the game's unit. parseRules reads the text, tests each value against that
 * catalogue and derives player limit and seat counts; gameDescription builds its list line from
 * the result, and applyGameRules hands an already parsed result to the game. Options are numbered
 * from 1, but TUniRegelStruktur stores option n at index n - 1.
 */
#include "net/netrules.h"

#include "controller/gameunit.h"
#include "controller/host.h"

namespace net {

namespace {

using controller::TNetLabel;
using controller::TNetOption;

constexpr int IDLENGTH = 5;
constexpr char IDPAD = 'a';
constexpr size_t DESCRIPTIONNAME = 20, DESCRIPTIONCUT = 18;

// The move time limit, the same in every game.
const TNetOption& timeoption() {
  static const TNetOption o = controller::netoption(
      {"f_nr_zeitbegrenzung"}, {{"f_nr_keinzeitlimit"}, {"f_nr_sekprozug", "5"}, {"f_nr_sekprozug", "10"},
                                {"f_nr_sekprozug", "15"}, {"f_nr_sekprozug", "20"}, {"f_nr_sekprozug", "30"},
                                {"f_nr_sekprozug", "60"}});
  return o;
}

const TNetOption* findoption(cardtable::TGameType game, int option) {
  // Tested before the range, so the time limit is found whatever its number and never looked up in
  // the game's own table.
  if (option == controller::NETTIMEOPTION) return &timeoption();
  if (option < 1 || option > controller::NETOPTIONS) return nullptr;
  const TNetOption& o = controller::gameunit(game).net.options[size_t(option)];
  return o.count > 0 ? &o : nullptr;
}

const TNetLabel* findlabel(cardtable::TGameType game, int option, int value) {
  const TNetOption* o = findoption(game, option);
  // Values beyond the count have empty labels, except where the game lists one for every value.
  if (!o || value < 1 || value > controller::NETVALUESMAX) return nullptr;
  return &o->values[size_t(value - 1)];
}

std::string labeltext(const TNetLabel& l) {
  // A label without a key is plain text and is shown as it stands, without asking the host for a
  // translation.
  return *l.key ? controller::host().fragment2(l.key, l.a1, l.a2) : std::string(l.a1);
}

std::string numbertext(int32_t v) { return std::to_string(v); }

} // namespace

std::string netOptionText(cardtable::TGameType game, int option, int value) {
  const TNetOption* o = findoption(game, option);
  // Comes before the test for a missing option, because a count is wanted even then: "0" and not
  // the empty text.
  if (value == -1) return numbertext(o ? o->count : 0);
  if (!o) return {};
  if (value == 0) return labeltext(o->title);
  const TNetLabel* l = findlabel(game, option, value);
  return l ? labeltext(*l) : std::string();
}

int32_t netOptionCount(cardtable::TGameType game, int option) {
  const TNetOption* o = findoption(game, option);
  return o ? o->count : 0;
}

int32_t netOptionNumber(cardtable::TGameType game, int option, int value) {
  const TNetLabel* l = findlabel(game, option, value);
  // Reads the label's first argument, not the assembled text, so translated wording cannot change
  // the number.
  return l ? leadingNumber(l->a1) : 0;
}

std::optional<TUniRegelStruktur> parseRules(cardtable::TGameType game, std::string_view text) {
  const std::optional<TRulesChoice> c = readRulesText(text);
  if (!c) return std::nullopt;
  TUniRegelStruktur r;
  for (int n = 1; n <= RULESOPTIONS; ++n) {
    const int v = c->option[size_t(n)];
    const int count = netOptionCount(game, n);
    // With three values a digit of 4 refuses the whole text. An option the game lacks has count 0
    // and lets any digit pass, and 0 passes for every option.
    if (count > 0 && v > count) return std::nullopt;
    r.options[size_t(n - 1)] = v;
  }
  // Index 1 is option 2. This is the number of a value in the list of limits, not a duration.
  r.timelimit = r.options[1];
  // An unset option 1 counts as its first value, whereas an unset option 3 below gives the plain
  // number 1 without a look at its labels.
  r.maxplayers = netOptionNumber(game, 1, r.options[0] == 0 ? 1 : r.options[0]);
  r.option3number = r.options[2] == 0 ? 1 : netOptionNumber(game, 3, r.options[2]);
  for (int i = 1; i <= RULESSEATS; ++i) {
    const uint8_t code = c->seat[size_t(i)].code;
    // Each comparison adds 0 or 1. A seat with any other code, such as a disconnected one, enters
    // none of the three counts.
    r.computerseats += code == scComputer;
    r.humanseats += code == scClient || code == scHost;
    r.openseats += code == scOpen;
  }
  r.gamename = c->name;
  return r;
}

std::optional<std::string> gameDescription(cardtable::TGameType game, std::string_view text) {
  const std::optional<TUniRegelStruktur> r = parseRules(game, text);
  if (!r) return std::nullopt;
  // A name of 20 characters stays whole; one of 21 is cut to 18 and two dots, so the shown name
  // never exceeds 20.
  std::string d = r->gamename.size() > DESCRIPTIONNAME ? r->gamename.substr(0, DESCRIPTIONCUT) + ".. ("
                                                       : r->gamename + " (";
  d += numbertext(r->humanseats + r->computerseats) + "/" + numbertext(r->maxplayers);
  // No blank is added before this word, so any gap after the number has to come from the text
  // itself.
  d += controller::host().fragment("f_spielers");
  d += ", " + netOptionText(game, controller::NETTIMEOPTION, r->timelimit);
  d += ", " + netOptionText(game, 3, r->options[2]) + ")";
  return d;
}

std::string gameId(cardtable::TGameType game) {
  std::string id = controller::host().gamecode(uint8_t(game)).substr(0, IDLENGTH);
  // A shorter code is filled up at its end: "xy" would become "xyaaa".
  id.resize(IDLENGTH, IDPAD);
  return id;
}

bool playerCountReached(cardtable::TGameType game, int option1, int n) {
  return n == netOptionNumber(game, 1, option1 == 0 ? 1 : option1);
}

bool optionHidden(cardtable::TGameType game, std::string_view flags, int n) {
  // The range test also protects the shift. Bit n stands for option n, and the server's flags can
  // hide further options but not show one the game hides.
  const bool own = n >= 1 && n <= controller::NETOPTIONS && (controller::gameunit(game).net.hidden >> n) & 1u;
  return own || flagHidden(flags, n);
}

bool optionFixed(std::string_view flags, int n) { return flagFixed(flags, n); }

int32_t hiddenBefore(cardtable::TGameType game, std::string_view flags, int n) {
  int32_t hidden = netOptionCount(game, 1) == 1 ? 1 : 0; // a single player count is never a choice
  // Stops before n, so for n = 1 only the starting value counts. With flags "b2b4", several player
  // counts and nothing hidden by the game, n = 4 gives 1: option 4 itself is not included.
  for (int k = 1; k < n && k <= controller::NETOPTIONS; ++k) hidden += optionHidden(game, flags, k);
  return hidden;
}

bool applyGameRules(cardtable::TGameType game, const TUniRegelStruktur& r) {
  const auto apply = controller::gameunit(game).net.apply;
  // Leaves before anything is written, so on false the game state is as it was.
  if (!apply) return false;
  controller::TNetAgreed a;
  // Shifts from index n - 1 back to n, the numbering TNetAgreed uses.
  for (int n = 1; n <= RULESOPTIONS; ++n) a.option[size_t(n)] = r.options[size_t(n - 1)];
  a.optionnumber3 = r.option3number;
  apply(a);
  return true;
}

} // namespace net
