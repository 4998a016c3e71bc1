// The game state TCG and the containers it owns.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cardtable/tablegame.h"
#include "cardtable/typen.h"
#include "controller/gameend.h"
#include "controller/linkedptr.h"
#include "controller/soundcontainer.h"

namespace controller {

// The game types and the table's part of the game state live with the card table.
using cardtable::TGameType;
using enum cardtable::TGameType;
using cardtable::MAXSEATS;
using cardtable::TBubble;
using cardtable::TOpponentRecord;
using cardtable::TPrompt;
using cardtable::TScoreSheet;
using cardtable::TSeatRecord;
using cardtable::TShortString;
using cardtable::BUBBLEMAX;
using cardtable::BUBBLEOPEN;
using cardtable::TDiscardMemory;
using TGs = cardtable::TTableRec;
using cardtable::isAwaiting;
using cardtable::isFree;
using cardtable::skComputer;
using cardtable::skLocal;
using cardtable::skRemote;

// The kind of an action; akNone is no action: a game's step waits for one to arrive.
enum TActionKind : uint8_t {
  akHandCard = 0, akSelection = 1, akChoice = 2, akTableCard = 3, akTrickTaken = 4, akChip = 6, akNone = 7
};

// One action, built alike by clicks, computer players, peers and the tutorial.
struct TAction {
  uint8_t kind = akChoice;
  int32_t res_i = 0, res_ii = 0;
  cardtable::THand selection; // kind 1 only
  bool noforward = false;     // not passed to the network
  bool keeptimer = false;     // the move time limit keeps running
};
// Why an action from outside is out of range; empty when it is sound.
std::string actionfault(const TAction& a);

struct TTraceRing {
  static constexpr int SLOTS = 33, USED = 32;
  platform::TRangeArray<TShortString<255>, 0, SLOTS - 1> texta, textb;
  platform::TRangeArray<int32_t, 0, SLOTS - 1> tags, values;
  int32_t writeindex = 0; // the slot written last
};

// The mailbox of the AI thread object. No request is ever posted to it: the object only keeps
// its fields, which its start clears.
struct TAIThread {
  int32_t requestkind = 0, value1 = 0, value2 = 0, seat = 0;
  uint8_t pending = 0, answerready = 0;
  cardtable::THand requesthand, secondhand;
  int32_t result = 0;
  void execute();
};

// The whole state of the table, the running game and the match. Saved games store its first
// stretch (gametype .. lastpointerkey) and gs (controller/saverecord.h).
class TCG : public cardtable::TTableGame {
public:
  std::array<uint8_t, 3> modebytes{}; // [2] internetplay
  int32_t timelimitoption = 0;        // 2..7
  platform::TRangeArray<int32_t, 1, 8> voices; // 1..6 per seat
  platform::TRangeArray<TShortString<100>, 1, MAXSEATS> seatnames;

  // The highscore table is controller::highscores (controller/highscores.h); it is never saved with a game.
  TAIThread aithread;
  TTraceRing tracering;
  // Counts the turns: every rules step that passes the turn to another seat raises it.
  int32_t turnserial = 1;

  // The per-frame game step: network and computer moves, bubbles, and one rules step when idle.
  void step();
  // Every action of a click, a computer player, a peer or the tutorial.
  void input(const TAction& action);
  void input(uint8_t kind, int32_t res_i, int32_t res_ii, const cardtable::THand* hand = nullptr,
             bool noforward = false, bool keeptimer = false);
  // Asks the seat akspieler the prompt code: builds bl, waits for that seat, shows the prompt.
  void ask(int32_t code);
  // Fills bl for code from the prompt catalogue; false for a code no game knows.
  bool buildprompt(int32_t code);
  // Shows bl to the local player, or keeps it in blcopy for a seat that is not shown here.
  void showprompt(bool nodialog, bool refresh);
  // The hint of the open prompt for the local player: shown at once with the display option
  // "Hilfshinweise automatisch zeigen", else offered on the toolbar's help button.
  void prompthelp();
  // A legal answer to the open prompt, chosen by the table's random generator (the automatic move);
  // false when the prompt leaves no move (nothing to choose, no card to take).
  bool randomanswer(TAction& answer) const;
  // An arrived move: the announced last move compacts its stack and clears the announcement.
  void movedone(int32_t stack, int32_t index);

  // Starts a game: code is the game type or a start code; nextgame continues the match.
  void startgame(int32_t code, bool nextgame);
  // The common reset of every game's start.
  void initgame();
  void setupgame(bool loadhelp);
  // The game as it was started: Gin Rummy, Sechsundsechzig and 17 und 4 rather than their base.
  uint8_t startcode() const;
  // A running variant's names over its base game's again, as its start copied them.
  void copyvariantnames() const;
  // How the running game, a variant as itself, writes its points and decides its match.
  TPointsStyle pointsstyle() const;
  // Stack 11 := a shuffled pack of 52.
  void build52deck();
  static void make52list(cardtable::THand64& list);

  // The end of a game: books the row, asks the game whether the match is over and hands the list
  // to the form; the next game starts once, by the list's button or at once in automatic play.
  void gameend(const TGameResult& result, bool reopen);
  // The list's button: the next game of the match (once per game end), or nothing.
  void continuematch();
  TGameResult lastresult;   // what the game units' list hooks read
  TGameEndView gameendview; // the list as the last game end left it
  TListButton listbutton = TListButton::none;

  // The in-game controls.
  void setgamemode(uint8_t mode);
  static void readlimitchoice(int32_t& roundslimit, int32_t& pointslimit, bool roundschosen);
  int32_t pickhand() const;
  bool ispickhand(int32_t n) const;
  // Places the picture buttons of "#ipanel"; relayout keeps the shown widths and skips the re-layout.
  void layoutgameui(bool relayout);
  // The focus buttons after every prompt.
  void enablehandbuttons();

  // Stack snapshots for the computer players and saved games.
  void stacktoseat(TSeatRecord& seat, const cardtable::TSpieler& stack) const;
  void seattostack(const TSeatRecord& seat, cardtable::TSpieler& stack) const;
  void snapshotstacks();
  void restorestacks();

  // The debug trace.
  bool isturbotest() const;
  void trace(const std::string& a, const std::string& b);
  void traceadd(int32_t tag, const std::string& a, int32_t value, const std::string& b);
  std::string tracetext(int32_t i) const;
  // The newest entries for the display, newest first, at most five, never slot 0.
  std::vector<std::string> tracedisplay() const;

private:
  bool acceptable(const TAction& a) const;
  void forward(const TAction& a);
  void turnhandling();
  bool replaynetmove();
  void answerforabsent();
  void computermove();
  void closebubbles();
  void rulesstep();
  bool firstgamepause() const;
  void clearmeldoffsets();
  void drawopponents();
  uint8_t basetype(int32_t code);
  void takelocalseats(uint8_t type);
  void resetscoresheet();
  void clearstepstate();
  void cleartable();
  void createcardai();
};

} // namespace controller

// The global objects, created by the main form's create handler (null before and after).
// Setting cg points the card table at the same game.
extern controller::TLinkedPtr<controller::TCG> cg;
extern controller::TSoundContainer* soundcontainer;
extern controller::TSCReader* scode;

namespace controller {
// Marks input activity for the pointer test of the frame tick.
inline void markinputactivity() {
  if (cg) cg->mouseused = 1;
}
using cardtable::currentgame;
using cardtable::rulesgame;
using cardtable::tutorialrunning;
} // namespace controller
