// tutorialgames SCRIPT: plays a tutorial script on the program's own form (offscreen, on the
// hand-driven clock) and writes what the script needs beside the program in data/help: the chapter
// games it loads, dealt from seeded games with the cards each chapter teaches with, the prepared games
// that going back loads (the table at each explanation, once its moves are done), and the script
// itself, its moves named by their cards ("k[H7]", "m[CK SK DK]", "x[H8]@[H7]") turned into the hand
// places and meld cards the player reads.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/savegame.h"
#include "controller/tutorial.h"
#include "framework/achtung.h"
#include "games/rummy/romme.h"
#include "games/rummy/rommedeal.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/ticks.h"
#include "shell/dialogids.h"
#include "shell/entry.h"
#include "shell/tutorialmenu.h"
#include "shell/unit1.h"

namespace {

namespace fs = std::filesystem;
using controller::tutorial;

constexpr uint32_t FRAMEMS = 20;
constexpr int64_t FRAMEBUDGET = 60000, DEALFRAMES = 3000;
constexpr int32_t TALON = 11, MELDS = 12, PILE = 13;

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "tutorialgames: %s\n", why.c_str());
  std::exit(1);
}

// "H7", "CK", "D10", "SA", "JO": suit letter and rank as a card player writes them.
cardtable::TCard cardnamed(const std::string& name) {
  static const std::map<std::string, uint8_t> ranks{{"7", 1}, {"8", 2}, {"9", 3}, {"B", 4}, {"D", 5}, {"K", 6},
                                                    {"10", 7}, {"A", 8}, {"2", 9}, {"3", 10}, {"4", 11},
                                                    {"5", 12}, {"6", 13}};
  static const std::map<char, uint8_t> suits{{'C', 1}, {'S', 2}, {'H', 3}, {'D', 4}};
  if (name == "JO") return cardtable::TCard{14, 1, 0};
  if (name.size() < 2 || !suits.count(name[0]) || !ranks.count(name.substr(1))) fail("no card \"" + name + "\"");
  return cardtable::TCard{ranks.at(name.substr(1)), suits.at(name[0]), 0};
}

bool same(const cardtable::TCard& a, const cardtable::TCard& b) { return a.t == b.t && (a.t == 14 || a.f == b.f); }

std::vector<cardtable::TCard> cardlist(const std::string& names) {
  std::vector<cardtable::TCard> out;
  size_t p = 0;
  while (p < names.size()) {
    const size_t e = names.find(' ', p);
    const std::string n = names.substr(p, e == std::string::npos ? std::string::npos : e - p);
    if (!n.empty()) out.push_back(cardnamed(n));
    if (e == std::string::npos) break;
    p = e + 1;
  }
  return out;
}

// ---- the chapter games ----

struct TDeal {
  const char* name;
  const char* seat1;   // cards of the local player's hand
  const char* seat2;   // cards of the opponent's hand
  const char* talon;   // the talon's top cards, topmost first
  const char* pile;    // the discard pile's top card
};

// Puts the card at stack `to`, place `at`, swapping it with wherever it lies among the dealt cards.
void place(const cardtable::TCard& want, int32_t to, int32_t at, std::set<std::pair<int32_t, int32_t>>& fixed) {
  for (int32_t s : {1, 2, TALON, PILE}) {
    cardtable::TSpieler& from = cardtable::spieler[s];
    for (int32_t i = 1; i <= from.anz; ++i) {
      if (fixed.count({s, i}) || !same(from.k[i].code, want)) continue;
      std::swap(from.k[i].code, cardtable::spieler[to].k[at].code);
      fixed.insert({to, at});
      return;
    }
  }
  fail("the card for stack " + std::to_string(to) + " is not dealt");
}

void rig(const TDeal& d) {
  std::set<std::pair<int32_t, int32_t>> fixed;
  const auto hand = [&](int32_t seat, const char* names) {
    int32_t at = 1;
    for (const cardtable::TCard& c : cardlist(names)) place(c, seat, at++, fixed);
  };
  hand(1, d.seat1);
  hand(2, d.seat2);
  int32_t at = cardtable::spieler[TALON].anz;
  for (const cardtable::TCard& c : cardlist(d.talon)) place(c, TALON, at--, fixed);
  if (*d.pile) place(cardnamed(d.pile), PILE, cardtable::spieler[PILE].anz, fixed);
  for (int32_t s : {1, 2, TALON, PILE}) cardtable::hand_fromdisplay(cardtable::spieler[s]);
  // The own hand lies sorted, as the game keeps it.
  cardtable::TSpieler& own = cardtable::spieler[1];
  cardtable::handsort(own.hand, 1, own.hand.anz, false);
  cardtable::hand_todisplay(own);
  for (int32_t i = 1; i <= own.anz; ++i) own.k[i].code.pos = int16_t(i);
}

class TWalker {
public:
  explicit TWalker(shell::Tglapp& form) : form(form) {}

  void frame() {
    if (++frames > FRAMEBUDGET) fail("the tutorial does not come to its end");
    resolvemove();
    form.doframe(0);
    platform::advanceclock(FRAMEMS);
    if (!framework::achtungmessages().empty()) fail(framework::achtungmessages().front());
  }
  void settle() {
    while (cardtable::movecount != 0 || (cg && cg->gs.pendingmove != 0)) frame();
    for (int i = 0; i < 5; ++i) frame();
  }

  // A seeded Dezod game for two, dealt until the first player is asked, with the chapter's cards.
  void deal(const TDeal& d, uint32_t seed) {
    cardtable::rndseed(seed);
    cg->gs.tutorialmode = 0; // the deal runs as in any game
    cg->setgamemode(1);
    cg->startgame(controller::gtRomme, false);
    for (int64_t i = 0; i < DEALFRAMES && cg->gs.inputstate != cardtable::isAwaiting; ++i) frame();
    if (cg->gs.inputstate != cardtable::isAwaiting || cg->gs.akspieler != 1)
      fail(std::string(d.name) + ": the local player is not asked first (seat " + std::to_string(cg->gs.akspieler) +
           ", phase " + std::to_string(cg->gs.phase) + "/" + std::to_string(cg->gs.phasestate) + ", prompt " +
           std::to_string(cg->gs.bl.promptcode) + ", dealer " + std::to_string(cg->gs.startspieler) + ", input " +
           std::to_string(cg->gs.inputstate) + ", frames " + std::to_string(frames) + ")");
    if (cardtable::spieler[1].anz < 13 || cardtable::spieler[2].anz < 13) fail(std::string(d.name) + ": short hands");
    settle();
    cg->gs.tutorialmode = 1;
    rig(d);
    save(d.name);
  }

  void save(const std::string& name) {
    const std::string path = shell::installdir() + "/data/help/" + name;
    if (controller::savegame(*cg, path, name, true) != controller::TSaveOutcome::saved) fail("cannot save " + path);
    // Going back loads the record alone: the panel image stays out of the installation.
    if (name.rfind("tut", 0) == 0) fs::remove(controller::savefiles(path, code()).panel);
  }

  bool buttonsshown() const {
    return form.dialog(shell::di_tutorialpanel).visible && form.element(shell::di_tutorialpanel, controller::TUTPANELWEITER).visible;
  }

  // Forward through the whole script, each table saved where going back will look for it.
  void walk() {
    int32_t lastsaved = 0;
    while (controller::tutorialrunning()) {
      frame();
      if (!buttonsshown()) continue;
      settle();
      const int32_t now = tutorial.current;
      for (int32_t n = lastsaved + 1; n <= now; ++n) {
        const uint8_t k = tutorial.script.sections[size_t(n)].kind;
        if (k == controller::tkExplain || k == controller::tkMessage) save("tut" + std::to_string(n));
      }
      lastsaved = now;
      // A chapter's end leaves its table to the next chapter, which loads it by name.
      const controller::TTutSection& next = tutorial.script.sections[size_t(std::min(now + 1, tutorial.script.count))];
      if (tutorial.script.sections[size_t(now)].kind == controller::tkChapterEnd && next.kind == controller::tkShow &&
          next.sub1 == 1 && !platform::fileexists(shell::installdir() + "/data/help/" + next.text + "." + code()))
        save(next.text);
      controller::tutmenuclick(controller::TUTPANELWEITER);
    }
  }

  std::string code() const { return controller::savehost().filecode(); }

private:
  // A move named by its cards becomes the places the mover holds them at, just before it is made.
  void resolvemove() {
    if (!cg || !controller::tutorialrunning() || cg->gs.inputstate != cardtable::isAwaiting) return;
    controller::TTutSection& s = tutorial.script.sections[size_t(tutorial.current)];
    if (s.kind != controller::tkMove || s.text.find('[') == std::string::npos) return;
    cardtable::TSpieler& hand = cardtable::spieler[cg->gs.akspieler];
    cardtable::hand_fromdisplay(hand);
    std::string out;
    std::set<int32_t> used;
    for (size_t i = 0; i < s.text.size(); ++i) {
      if (s.text[i] != '[') {
        if (s.text[i] != '@') out += s.text[i];
        continue;
      }
      const size_t e = s.text.find(']', i);
      const bool meld = i > 0 && s.text[i - 1] == '@';
      for (const cardtable::TCard& c : cardlist(s.text.substr(i + 1, e - i - 1))) {
        const cardtable::TSpieler& in = meld ? cardtable::spieler[MELDS] : hand;
        int32_t found = 0;
        for (int32_t p = 1; p <= in.anz && !found; ++p)
          if (same(in.k[p].code, c) && !used.count(p)) found = p;
        if (!found) fail("section " + std::to_string(tutorial.current) + ": \"" + s.text + "\" names a card not there");
        if (!meld) used.insert(found);
        char buf[12];
        std::snprintf(buf, sizeof buf, "%02d", found);
        out += buf;
      }
      i = e;
    }
    s.text = out;
    resolved[tutorial.current] = out;
  }

public:
  std::map<int32_t, std::string> resolved;

private:
  shell::Tglapp& form;
  int64_t frames = 0;
};

// The script's sections back into its file, each move as the player reads it.
std::string writeback(const std::string& script, const std::map<int32_t, std::string>& resolved) {
  std::string out;
  int32_t field = 0;
  std::string f;
  const auto flush = [&](bool end) {
    // Field 2n is section n's text (the fields before the first header count from 1).
    const int32_t section = field / 2;
    if (field % 2 == 1 && resolved.count(section + 1)) f = resolved.at(section + 1);
    out += f;
    if (!end) out += '#';
    f.clear();
    ++field;
  };
  for (char c : script) {
    if (c == '#') flush(false);
    else f += c;
  }
  flush(true);
  return out;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tutorialgames SCRIPT\n");
    return 1;
  }
  const std::optional<std::string> script = platform::readfile(argv[1]);
  if (!script) fail(std::string("cannot read ") + argv[1]);
  char home[] = "/tmp/tutorialgamesXXXXXX";
  if (!mkdtemp(home)) fail("no temporary folder");
  ::setenv("APPDATA", home, 1);
  ::setenv("XDG_DATA_HOME", home, 1);
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::string help = shell::installdir() + "/data/help";
  const std::string name = help + "/rummyt.txt";
  // Until its moves are known the script goes out as written; its chapter games are dealt anew.
  for (const auto& e : fs::directory_iterator(help))
    if (e.path().filename().string().rfind("tut", 0) == 0 || e.path().filename().string().rfind("tk", 0) == 0)
      fs::remove(e.path());
  if (!platform::writefileatomic(name, *script)) fail("cannot write " + name);

  platform::setmanualclock(true);
  platform::Application.setactive(true);
  framework::recordachtung(true);
  shell::connectlayers();
  std::vector<std::string> args{"dezod"};
  std::vector<char*> av{args[0].data(), nullptr};
  auto form = std::make_unique<shell::Tglapp>(1, av.data());
  form->closequery = [f = form.get()] { return f->quitconfirmed = 1; };
  form->answerhook = [](const std::string& text, const std::string&, int32_t) -> int32_t {
    fail("a message came up: " + text);
  };
  if (!form->startup()) fail("the form did not start");
  {
    TWalker walker(*form);
    // Two at the table, one pack, no first-meld minimum; the opponent deals.
    static games::TRommePage page;
    page.playersentry = 1;
    page.packsentry = 1;
    page.firstdealerentry = 3;
    games::rommepage = [](bool) { return page; };
    const TDeal chapter1{"tk1", "C5 C6 C9 SA H10 HK D4 D7 D8 DD CA C2 S3", "DB S4 S8 H3 H4 H6 C4 D9 DA SK SB H2 C3",
                         "S6", "SD"};
    const TDeal chapter2{"tk2", "CK SK H5 H6 H7 C10 S10 D3 D4 SA C2 S7 HD",
                         "D10 S9 SB C3 C4 H9 HA DB D9 C8 S2 H2 S4", "S5 H8 C7 S3 D5", "DK"};
    walker.deal(chapter1, 1);
    walker.deal(chapter2, 2);
    cg->gs.tutorialmode = 0;
    cg->setgamemode(0);
    shell::opentutorialmenu(*form);
    shell::starttutorialchapter(*form, 1);
    walker.walk();
    if (!platform::writefileatomic(name, writeback(*script, walker.resolved))) fail("cannot write " + name);
  }
  form.reset();
  fs::remove_all(home);
  return 0;
}
