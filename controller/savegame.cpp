#include "controller/savegame.h"
#include "controller/tutorial.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

#include "cardtable/animation.h"
#include "cardtable/gtool.h"
#include "cardtable/hooks.h"
#include "cardtable/layout.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablestate.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "controller/ICardAI.h"
#include "controller/k12.h"
#include "platform/files.h"

namespace controller {

TSaveHost& savehost() {
  static TSaveHost h;
  return h;
}

TSaveFiles savefiles(const std::string& path, const std::string& code) {
  return {path + "." + code, path + "._" + code, path + ".x" + code};
}

namespace {

constexpr uint8_t PHASEENDED = 5; // the saved game had ended and shown its result
constexpr int32_t MAXSEATKIND = skRemote;
constexpr float MAXCARDSCALE = 4;     // far beyond the largest card size of any view
constexpr uint8_t MAXTABLESTATUS = 2; // 0 none, 1 the local player is asked, 2 cards fly
constexpr int32_t WEAKEST = 1, STRONGEST = 3; // "Anfänger" .. "Profi"
constexpr int16_t DEALCHOICES = 2;            // the deal's style and direction: 0 not recorded, then 1 or 2

std::vector<uint8_t> asbytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
std::string astext(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

// The card-AI memory as its object writes it: through a scratch file, read back into memory so
// it joins the other two files in one write.
std::optional<std::string> cardaimemory(TAbstractCardAIImpl& ai, const std::string& path) {
  const std::string scratch = platform::uniquename(path, ".tmp");
  if (scratch.empty()) return std::nullopt;
  const bool ok = ai.savetofile(scratch);
  auto data = ok ? platform::readfile(scratch) : std::nullopt;
  std::remove(scratch.c_str());
  return data;
}

// The record of the running game, with the meld table's image in its copy.
std::vector<uint8_t> currentrecord(TCG& game) {
  game.snapshotstacks();
  game.savedastatus = cardtable::aStatus;
  game.savedrnd = cardtable::rndget();
  std::vector<uint8_t> record = saverecord::write(game, savehost().chipstosave());
  if (k12) {
    const std::vector<uint8_t> image = k12->image();
    std::copy(image.begin(), image.end(), record.begin() + saverecord::MELDCOPY);
    saverecord::readmeldcopy(record, game.gs.meldcopy);
  }
  return record;
}

// A save holds no card in flight: a card on its way is in neither stack, and the game has already
// gone on as if it had arrived. So the flights are finished first, frame by frame as the table
// would, and their arrival reported, before anything is written.
void putdownflights(TCG& game) {
  constexpr int32_t MAXFRAMES = 20000; // far beyond the slowest flight; a stuck one is saved as it is
  for (int32_t n = 0; n < MAXFRAMES && (cardtable::movecount > 0 || cardtable::arrivedmoves.anz > 0); ++n) {
    while (cardtable::arrivedmoves.anz > 0 && cardtable::movecount == 0) {
      const cardtable::TArrivedMove m = cardtable::arrivedmoves.k[cardtable::arrivedmoves.anz];
      --cardtable::arrivedmoves.anz;
      game.movedone(m.fromstack, m.fromindex);
    }
    if (cardtable::movecount > 0) cardtable::animframe();
  }
}

// The three files of a save, or false when the card-AI object could not write its memory.
bool savecontents(TCG& game, const TSaveFiles& files, std::vector<platform::TFileWrite>& out) {
  putdownflights(game);
  const std::string panel = savehost().panelimage();
  const std::vector<uint8_t> record = currentrecord(game);
  std::optional<std::string> memory; // none: an older memory file of the name goes
  if (TAbstractCardAIImpl* ai = getCardAIByType(game.gametype)) {
    memory = cardaimemory(*ai, files.ai);
    if (!memory) return false;
  }
  // The main file decides whether a save exists: it comes last.
  out = {{files.panel, panel}, {files.ai, memory}, {files.main, astext(record)}};
  return true;
}

} // namespace

TSaveOutcome savegame(TCG& game, const std::string& path, const std::string& title, bool silent,
                      size_t stopafter) {
  TSaveHost& h = savehost();
  const TSaveFiles files = savefiles(path, h.filecode());
  if (!silent && platform::fileexists(files.main) && h.message(MSG_OVERWRITE, title) != MSG_YES)
    return TSaveOutcome::declined;
  bool ok = false;
  try {
    std::vector<platform::TFileWrite> writes;
    ok = savecontents(game, files, writes) && platform::writefilesatomic(writes, stopafter);
  } catch (const std::exception& e) {
    host().logmessage(std::string("savegame: ") + e.what());
    ok = false;
  }
  if (!ok) {
    h.message(MSG_SAVEFAILED, title);
    return TSaveOutcome::failed;
  }
  if (!silent) h.message(MSG_SAVED, title);
  return TSaveOutcome::saved;
}

// ---- reading ----

namespace {

// A card on its way out of a stack leaves its slot with rank 0 until the move arrives.
bool cardsvalid(const platform::TRangeArray<cardtable::TCard, 1, cardtable::HANDMAX>& cards, int32_t count,
                bool movingout) {
  for (int32_t i = 1; i <= count; ++i)
    if (!cardtable::isvalidcard(cards[i]) && !(movingout && cards[i].t == 0)) return false;
  return true;
}

std::string seatfault(const TSeatRecord& s, bool movingout) {
  if (s.count < 0 || s.count > cardtable::HANDMAX) return "a card count out of range";
  if (s.stackid < 0 || s.stackid > cardtable::STACKCOUNT) return "a stack number out of range";
  if (s.seatkind > MAXSEATKIND) return "a seat kind out of range";
  if (!cardsvalid(s.cards, s.count, movingout)) return "a card code that is no card";
  return {};
}

std::string meldfault(const cardtable::TMeldCopy& m) {
  for (const auto& slot : m.slots)
    if (slot.anz < 0 || slot.anz > cardtable::HAND64MAX) return "a meld count out of range";
  for (const auto& hand : m.hands)
    if (hand.anz < 0 || hand.anz > cardtable::HAND64MAX) return "a meld list out of range";
  if (m.counts[1] < 0 || m.counts[1] > AREA1SLOTS || m.counts[2] < 0 || m.counts[2] > MELDSLOTS - AREA1SLOTS)
    return "meld counts out of range";
  return {};
}

bool inrange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool isflag(uint8_t v) { return v <= 1; }

// A card list's count, and each card in it a card whose place lies in a hand.
std::string handfault(const cardtable::THand& h, const char* what) {
  if (!inrange(h.anz, 0, cardtable::HANDMAX)) return std::string("a ") + what + " count out of range";
  for (int32_t i = 1; i <= h.anz; ++i)
    if (!cardtable::isvalidcard(h.k[i]) || !inrange(h.k[i].pos, 0, cardtable::HANDMAX))
      return std::string("a ") + what + " card that is no card";
  return {};
}

// The seat snapshots, the seats' kinds and strengths.
std::string seatsfault(const TCG& staged) {
  const TGs& g = staged.gs;
  if (!inrange(staged.playercount, 1, MAXSEATS)) return "a player count out of range";
  for (int32_t s = 0; s <= cardtable::STACKCOUNT; ++s) {
    const bool movingout = g.pendingmove != 0 && g.lastmovestack == s; // the load settles that move
    if (std::string f = seatfault(staged.seats[s], movingout); !f.empty()) return f;
  }
  for (int32_t p = 1; p <= staged.playercount; ++p)
    if (!inrange(g.seatsettings[p][TGs::STRENGTH], WEAKEST, STRONGEST)) return "a seat strength out of range";
  if (!isflag(staged.savedrnd.held)) return "a random generator flag out of range";
  if (staged.savedastatus > MAXTABLESTATUS) return "a table status out of range";
  return {};
}

// The step header: whose turn, the awaited input, the announced move.
std::string stepfault(const TCG& staged) {
  const TGs& g = staged.gs;
  if (!inrange(g.akspieler, 1, staged.playercount) || !inrange(g.startspieler, 0, staged.playercount))
    return "a seat number out of range";
  if (g.inputstate != isFree && g.inputstate != isAwaiting) return "an input state out of range";
  if (g.res_kind > akNone) return "an action kind out of range";
  if (g.sheet.sheetrows < 0) return "a score sheet count out of range";
  if (!inrange(g.lastmovestack, 0, cardtable::STACKCOUNT) || !inrange(g.lastmoveindex, 0, cardtable::HANDMAX))
    return "an announced move out of range";
  if (!(g.cardscale > 0 && g.cardscale <= MAXCARDSCALE)) return "a card scale out of range"; // NaN too
  if (!isflag(g.meldsactive) || !isflag(g.matchover)) return "a flag out of range";
  return {};
}

// Every bubble is closed or open and timed; the shown state follows them.
std::string bubblesfault(const TGs& g) {
  if (g.bubbleshown != 0 && g.bubbleshown != BUBBLEOPEN) return "a bubble state out of range";
  for (int32_t i = 0; i <= BUBBLEMAX; ++i) {
    if (g.bubblestate[i] != 0 && g.bubblestate[i] != BUBBLEOPEN) return "a bubble state out of range";
    if (g.bubbles[i].duration < 0 || g.bubbles[i].dialog < 0 || g.bubbles[i].element < 0)
      return "a bubble out of range";
  }
  return {};
}

std::string promptfault(const TPrompt& b) {
  for (uint8_t flag : {b.tableinput, b.handinput, b.thirdinput, b.optionsshown, b.selectmode})
    if (!isflag(flag)) return "a prompt's input flag out of range";
  if (!inrange(b.optioncount, 0, MAXOPTIONS)) return "a prompt's option count out of range";
  if (!inrange(b.tablestack1, 0, cardtable::STACKCOUNT) || !inrange(b.tablestack2, 0, cardtable::STACKCOUNT))
    return "a prompt's stack out of range";
  return handfault(b.selhand, "prompt selection");
}

// What the record holds beyond the game step: the settings' game, the memory and the deal's style.
std::string tailfault(const TGs& g) {
  if (g.gametypecopy >= gtNone) return "a selected game out of range";
  // The memory's cards are the game's own notes (counters in a card's place): only its counts are common.
  for (const auto& h : g.kimemory)
    if (!inrange(h.anz, 0, cardtable::HANDMAX)) return "a memory count out of range";
  if (!inrange(g.dealstyle, 0, DEALCHOICES) || !inrange(g.dealdirection, 0, DEALCHOICES))
    return "a deal style out of range";
  return {};
}

} // namespace

std::string recordfault(const TCG& staged, TGameType expected) {
  if (staged.gametype != expected) return "a save of another game";
  const TGs& g = staged.gs;
  for (const auto& check : {seatsfault(staged), stepfault(staged), bubblesfault(g), promptfault(g.bl),
                            promptfault(g.blcopy), tailfault(g), meldfault(g.meldcopy)})
    if (!check.empty()) return check;
  if (const auto regionfault = gameunit(expected).saves.regionfault) return regionfault(g, staged.playercount);
  return {};
}

namespace {

// Everything a save holds, read and checked before any of it is used.
struct TLoadedSave {
  std::unique_ptr<TCG> staged = std::make_unique<TCG>();
  saverecord::TChipRecord chips{};
  std::vector<uint8_t> record;
  std::optional<std::string> panel;
  std::unique_ptr<TAbstractCardAIImpl> ai;
};

// The main record of the current or, for the tutorial's Dezod games, the older layout.
std::vector<uint8_t> mainrecord(const std::string& path, bool older) {
  auto data = platform::readfile(path);
  if (!data) return {};
  std::vector<uint8_t> bytes = asbytes(*data);
  if (older && bytes.size() < size_t(saverecord::RECORDSIZE)) return saverecord::fromolder(bytes);
  return bytes;
}

std::string readsave(TCG& game, const TSaveFiles& files, TLoadedSave& save) {
  const bool tutorial = game.gs.tutorialmode != 0;
  // A variant chosen in the menus (Gin Rummy) ran, and was saved, as its base game.
  const TGameType type = cardtable::basegame(TGameType(game.gametype));
  save.record = mainrecord(files.main, tutorial && gameunit(type).saves.oldertutorialrecords);
  if (save.record.empty()) return "no main file";
  if (!saverecord::read(save.record, *save.staged, save.chips)) return "a damaged record";
  if (std::string f = recordfault(*save.staged, type); !f.empty()) return f;
  if (!tutorial) {
    save.panel = platform::readfile(files.panel);
    if (!save.panel) return "no panel file";
  }
  // The memory goes into a fresh object, which replaces the running game's only with the rest.
  if (auto make = gameunit(type).createcardai) save.ai = make();
  if (save.ai && platform::fileexists(files.ai) && !save.ai->loadfromfile(files.ai))
    return "a damaged card-AI memory";
  if (save.panel && !savehost().loadpanel(*save.panel)) return "a damaged panel file";
  return {};
}

// Puts the checked save into the game state in one step.
void takesave(TCG& game, TLoadedSave& save) {
  const uint8_t tutorialmode = game.gs.tutorialmode;
  saverecord::take(*save.staged, game);
  game.gs.tutorialmode = tutorialmode; // the record never decides it
}

void restorestacksandmelds(TCG& game, const TLoadedSave& save) {
  // Nothing of the table before the load flies on, lies raised or lands among the loaded cards.
  cardtable::resettable();
  for (int32_t n = 1; n <= cardtable::STACKCOUNT; ++n) {
    game.seattostack(game.seats[n], cardtable::spieler[n]);
    game.seattostack(game.seats[n], cardtable::shadowstack[n]);
  }
  if (k12) {
    k12->restore(save.record.data() + saverecord::MELDCOPY, Tk12Container::IMAGEBYTES);
    if (game.gs.meldsactive) k12->writeback();
  }
}

// The prompt shown again; what showing it changes in gs is not kept.
void reshowprompt(TCG& game) {
  const auto held = std::make_unique<TGs>(game.gs);
  game.showprompt(false, false);
  game.gs = *held;
}

void reopenendedgame(TCG& game) {
  game.gs.bl.optionsshown = 0;
  savehost().hideendpanels();
  TGameResult again;
  again.kind = rkReloaded;
  game.gameend(again, true);
}

} // namespace

bool loadgame(TCG& game, const std::string& path) {
  TSaveHost& h = savehost();
  const TSaveFiles files = savefiles(path, h.filecode());
  TLoadedSave save;
  std::string fault;
  try {
    fault = readsave(game, files, save);
  } catch (const std::exception& e) {
    fault = e.what();
  }
  if (!fault.empty()) {
    host().logmessage("loadgame " + files.main + ": " + fault);
    h.message(MSG_LOADFAILED, path.substr(path.find_last_of('/') + 1));
    return false;
  }
  takesave(game, save);
  if (save.ai) {
    clearCardAIs();
    addCardAI(std::move(save.ai));
  }
  restorestacksandmelds(game, save);
  h.chipsafterload(save.chips);
  cardtable::aStatus = game.savedastatus;
  reshowprompt(game);
  cardtable::anzspieler = game.playercount;
  if (game.gs.phase == PHASEENDED) reopenendedgame(game);
  return true;
}

// ---- resuming ----

namespace {
constexpr uint8_t DEFAULTVOICE = 4;
uint8_t heldvoice(uint8_t v) { return v >= 1 && v <= 6 ? v : DEFAULTVOICE; }
} // namespace

void resumegame(TCG& game) {
  game.layoutgameui(false);
  // The names first: the unit's restore writes the plates with them.
  for (int32_t i = 1; i <= std::min(cardtable::anzspieler, MAXSEATS); ++i) {
    game.seatnames[i] = game.gs.opponents[i].name.str().substr(0, 100);
    game.voices[i] = heldvoice(game.gs.opponents[i].voice);
  }
  tutsetnames();
  gameunit(game.gametype).restore();
  // Last: laying the table out again draws numbers of its own, which the saved game never drew.
  if (game.savedrnd.held) cardtable::rndset(game.savedrnd);
}

void restoretable(TCG& game) {
  TSaveHost& h = savehost();
  // The table shows no move under way: the one announced when the game was saved has arrived and
  // closes up its stack as on arrival, before the stacks are laid out.
  game.movedone(game.gs.lastmovestack, game.gs.lastmoveindex);
  game.gs.pendingmove = 0;
  h.loadenv();
  game.setupgame(true);
  cardtable::tablelayout(false);
  for (int32_t seat = 1; seat <= cardtable::anzspieler; ++seat) {
    if (!cardtable::isopenhand(seat)) continue;
    cardtable::openhandpos(cardtable::spieler[seat].base, seat, cardtable::spieler[seat].base);
    cardtable::shadowstack[seat].base = cardtable::spieler[seat].base;
  }
  h.setksize();
  game.copyvariantnames();
  if (tutorialrunning()) host().hideingamedialog();
}

} // namespace controller
