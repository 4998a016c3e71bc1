// Every hook of every hook record, as the program's start-up leaves it: filled by the program, or
// waiting for a unit that is not built yet. A hook left at its stand-in fails, and so does a waiting
// hook that the program fills by now (take it off the list).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cardtable/platenet.h"
#include "cardtable/plates.h"
#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"
#include "controller/host.h"
#include "controller/savegame.h"
#include "controller/soundcontainer.h"
#include "controller/tutorial.h"
#include "framework/host.h"
#include "net/discovery.h"
#include "net/netglue.h"
#include "net/netsession.h"
#include "shell/entry.h"
#include "shell/gameoptions.h"
#include "shell/innerhelp.h"
#include "shell/tablepanels.h"
#include "tests/shell/shellform.h"

namespace {

// The hooks that wait for a unit not built yet: one line a hook, with the unit it waits for.
// When the unit lands and fills the hook, its line goes.
struct TWaiting {
  // Matched by its text against the name a TRecordWalk was given, such as "controller" or
  // "options"; the hook below must likewise equal the member's spelling.
  const char* record;
  const char* hook;
  // Shown in a failure message and compared with nothing, so its wording is free.
  const char* unit;
};
const TWaiting WAITING[] = {
    {"controller", "debugpaneltext", "Schnapsen (the test series' statistics)"},
    {"options", "selectvariant", "Schnapsen, Blackjack (their variant buttons)"},
};

// A hook is at its stand-in while it is empty, or holds the very callable a default-constructed
// record holds: the same lambda type, or the same function.
template <typename R, typename... A>
bool standin(const std::function<R(A...)>& now, const std::function<R(A...)>& fresh) {
  // Emptiness is tested first, so an empty hook counts as unfilled even where a fresh record would
  // hold a callable.
  if (!now) return true;
  // From here on the live hook holds something. Where a fresh record holds nothing, that alone
  // proves it was filled; otherwise a different target type does, since each lambda expression has
  // a type of its own.
  if (!fresh || now.target_type() != fresh.target_type()) return false;
  using TPlain = R (*)(A...);
  // Plain functions of one signature share one pointer type, so equal target types prove nothing
  // yet: two different int() functions both give int (*)(). The addresses decide. The live target
  // can be read without a null test because its type was just found equal to the fresh one's.
  if (const TPlain* f = fresh.template target<TPlain>()) return *now.template target<TPlain>() == *f;
  // The same lambda type on both sides is taken as the same callable; captured values are not
  // compared.
  return true;
}

// One result of the walk. The names are copied into strings, so the list does not depend on the
// walkers that filled it.
struct TWalked {
  std::string record, hook;
  bool standin;
};

// Compares one live record with a default-constructed one of the same type and appends one result
// per call. The walks initialise it as an aggregate with name, live and out in this order; fresh
// stands after them and keeps its own initialiser. T must be default-constructible.
template <typename T> struct TRecordWalk {
  const char* name;
  const T& live;
  std::vector<TWalked>& out;
  T fresh{};
  // F is deduced from the member pointer, so one operator takes hooks of differing signatures. The
  // same pointer reads both records, so a hook cannot be compared with the wrong counterpart. A
  // member that is no std::function fails to compile at the call of standin.
  template <typename F> void operator()(const char* hook, F T::*member) {
    out.push_back({name, hook, standin(live.*member, fresh.*member)});
  }
};

// Each record's hooks; the size checks fail when a record gains a hook the walk does not know.
constexpr size_t HOOKSIZE = sizeof(std::function<void()>);
// Needs a walker named w in scope and takes the record type from its fresh member. In
// walkcontroller, HOOK(ischef) becomes w("ischef", &controller::TControllerHost::ischef). It is an
// expression, which is why the calls can be joined with commas.
#define HOOK(m) w(#m, &decltype(w.fresh)::m)

// Like the other walks, it appends to out and clears nothing, so one list can pass through them
// all.
void walkcontroller(std::vector<TWalked>& out) {
  TRecordWalk<controller::TControllerHost> w{"controller", controller::host(), out};
  HOOK(isnetgame), HOOK(ischef), HOOK(isdisconnected), HOOK(iswaiting), HOOK(checkererror), HOOK(popinput);
  HOOK(sendinput), HOOK(timelimitrunning), HOOK(starttimelimit), HOOK(stoptimelimit), HOOK(timeisup);
  HOOK(sortactivehand), HOOK(decodepile), HOOK(syncdeal), HOOK(dealheld), HOOK(pollvoices), HOOK(chipsidle), HOOK(randommove);
  HOOK(resetturntick), HOOK(rebuildmelds), HOOK(pokerwantssituation);
  HOOK(pokersituation), HOOK(fastforward), HOOK(hideingamedialog), HOOK(showingamedialog);
  HOOK(keepingamedialog), HOOK(enablepromptoption), HOOK(promptinfo), HOOK(hideelement), HOOK(panelelements);
  HOOK(platetext);
  HOOK(platepicture), HOOK(panelcontract), HOOK(contracttexture), HOOK(hintchapter), HOOK(showhint);
  HOOK(gamecode), HOOK(markturnstart), HOOK(lasttrickpanel), HOOK(rulesmessage);
  HOOK(logmessage), HOOK(playername), HOOK(tutorialallows), HOOK(fragment), HOOK(fragmenttext), HOOK(fragment2);
  HOOK(debugpaneltext), HOOK(copyvariantnames), HOOK(setstimmen), HOOK(resetchips), HOOK(reseed);
  HOOK(pickopponent), HOOK(localname), HOOK(seatstrength), HOOK(dealstyle), HOOK(dealdirection);
  HOOK(smallcards), HOOK(setksize), HOOK(widescreen), HOOK(germanterms), HOOK(placepanelbutton);
  HOOK(placesuitbuttons), HOOK(showfocusbuttons), HOOK(showinfomarks), HOOK(talonhighlight), HOOK(playable), HOOK(keyboardfocus), HOOK(relayoutall);
  HOOK(preparepanels), HOOK(setupcontrols), HOOK(menubutton), HOOK(showgameend);
  // The 72 is the number of HOOK entries above, so a new hook needs its HOOK and a higher number
  // together; raising the number alone compiles and leaves the hook unwalked. The check relies on
  // std::function having one size for all signatures.
  static_assert(sizeof(controller::TControllerHost) == 72 * HOOKSIZE, "a controller hook the walk misses");
}

void walksave(std::vector<TWalked>& out) {
  TRecordWalk<controller::TSaveHost> w{"save", controller::savehost(), out};
  HOOK(filecode), HOOK(panelimage), HOOK(loadpanel), HOOK(chipstosave), HOOK(chipsafterload), HOOK(message);
  HOOK(loadenv), HOOK(setksize), HOOK(hideendpanels);
  static_assert(sizeof(controller::TSaveHost) == 9 * HOOKSIZE, "a save hook the walk misses");
}

void walkframework(std::vector<TWalked>& out) {
  TRecordWalk<framework::THost> w{"framework", framework::host, out};
  HOOK(installdir), HOOK(appdatadir), HOOK(tempdir), HOOK(setlogfile), HOOK(reportexception), HOOK(capturestack);
  HOOK(topviewroom), HOOK(progresslog), HOOK(isnetgame), HOOK(tutorialrunning), HOOK(markinputactivity);
  HOOK(activeseat), HOOK(players), HOOK(pausemusic), HOOK(resumemusicnow), HOOK(resumemusic), HOOK(scenestamp);
  HOOK(scenemoving), HOOK(renderpass), HOOK(afterfirstlayout), HOOK(gamelook);
  static_assert(sizeof(framework::THost) == 21 * HOOKSIZE, "a framework hook the walk misses");
}

void walkcardtable(std::vector<TWalked>& out) {
  {
    // Each walker sits in its own block because HOOK expects the name w and the record types
    // differ, so one w cannot serve two records.
    TRecordWalk<cardtable::TTableHost> w{"table", cardtable::tablehost, out};
    HOOK(rules), HOOK(soundeffect), HOOK(handslotbutton), HOOK(showhandslot), HOOK(cardmoved), HOOK(handfocus);
    HOOK(tutorialcards);
    static_assert(sizeof(cardtable::TTableHost) == 7 * HOOKSIZE, "a table hook the walk misses");
  }
  {
    TRecordWalk<cardtable::TSeatTagHost> w{"seattags", cardtable::seattaghost, out};
    HOOK(name), HOOK(markerfade), HOOK(resultfade), HOOK(listfade), HOOK(disconnected);
    static_assert(sizeof(cardtable::TSeatTagHost) == 5 * HOOKSIZE, "a seat-tag hook the walk misses");
  }
  TRecordWalk<cardtable::TPlateNetHost> w{"platenet", cardtable::platenethost, out};
  HOOK(seat), HOOK(fragment);
  static_assert(sizeof(cardtable::TPlateNetHost) == 2 * HOOKSIZE, "a plate hook the walk misses");
}

void walksound(std::vector<TWalked>& out) {
  // On failure this leaves walksound before the pointer is dereferenced, but not the test: the
  // other walks still run, and the sound hooks are merely absent from the list.
  ASSERT_NE(soundcontainer, nullptr) << "the form made no sound container";
  TRecordWalk<controller::TSoundHost> w{"sound", soundcontainer->host, out};
  HOOK(turbo), HOOK(quitting), HOOK(steps), HOOK(cardplace), HOOK(playercount), HOOK(seatvoice), HOOK(sprache);
  HOOK(kommentare), HOOK(disconnected), HOOK(turncount), HOOK(tutorialmode), HOOK(tutorialnarration);
  HOOK(mayresume), HOOK(showtime), HOOK(rules), HOOK(bubbleshown), HOOK(bubblecleared);
  static_assert(sizeof(controller::TSoundHost) == 17 * HOOKSIZE, "a sound hook the walk misses");
}

void walktutorial(std::vector<TWalked>& out) {
  TRecordWalk<controller::TTutorialHost> w{"tutorial", controller::tutorialhost(), out};
  HOOK(userfolder), HOOK(helpfolder), HOOK(paneltext), HOOK(showpanel), HOOK(panelbuttons), HOOK(paneltexty);
  HOOK(message), HOOK(fault), HOOK(newgame), HOOK(gamemenu), HOOK(endgame), HOOK(filtertext), HOOK(fixoptions);
  HOOK(hideseatmarkers), HOOK(markerpictures);
  static_assert(sizeof(controller::TTutorialHost) == 15 * HOOKSIZE, "a tutorial hook the walk misses");
}

void walkshell(std::vector<TWalked>& out) {
  {
    TRecordWalk<shell::THintHost> w{"hints", shell::hinthost, out};
    HOOK(chapter);
    static_assert(sizeof(shell::THintHost) == HOOKSIZE, "a hint hook the walk misses");
  }
  {
    TRecordWalk<shell::TChatHost> w{"chat", shell::chathost, out};
    HOOK(send), HOOK(phase);
    static_assert(sizeof(shell::TChatHost) == 2 * HOOKSIZE, "a chat hook the walk misses");
  }
  TRecordWalk<shell::TOptionHost> w{"options", shell::optionhost(), out};
  HOOK(displayname), HOOK(fragment), HOOK(setgamenames), HOOK(selectvariant), HOOK(setnames);
  HOOK(opendialog), HOOK(loadpreset), HOOK(ischef), HOOK(dokooptionsrefresh);
  // Beside its hooks the record holds the model and the form, the edition and three element ids.
  struct TOptionShape {
    // The order of the fields matters because of padding. With 8-byte pointers and a 32-byte
    // std::function, the hooks begin at 16 and end at 304, the form ends at 312 and the ids at
    // 324, rounded up to 328. A tenth hook in the record would give 360 and stop the build.
    void* model;
    uint8_t edition;
    std::function<void()> hooks[9];
    void* form;
    int32_t ids[3];
  };
  static_assert(sizeof(shell::TOptionHost) == sizeof(TOptionShape), "an option hook the walk misses");
}

void walknet(std::vector<TWalked>& out) {
  {
    TRecordWalk<net::TLanHost> w{"lan", net::lanhost(), out};
    HOOK(pumpframes), HOOK(log);
    static_assert(sizeof(net::TLanHost) == 2 * HOOKSIZE, "a LAN hook the walk misses");
  }
  {
    TRecordWalk<net::TNetGameSide> w{"session", net::netz().side, out};
    HOOK(event), HOOK(error), HOOK(onstate), HOOK(stapel), HOOK(disconnected), HOOK(dropall), HOOK(readrules);
    HOOK(rulestext), HOOK(extrarules), HOOK(chatline), HOOK(setvoice), HOOK(nettoseat), HOOK(notice);
    HOOK(endgame), HOOK(log), HOOK(udpstart), HOOK(udpstop);
    static_assert(sizeof(net::TNetGameSide) == 17 * HOOKSIZE, "a session hook the walk misses");
  }
  TRecordWalk<net::TNetUi> w{"netui", net::netui(), out};
  HOOK(endgame), HOOK(applyrules);
  static_assert(sizeof(net::TNetUi) == 2 * HOOKSIZE, "a network UI hook the walk misses");
}

#undef HOOK

class HookWalk : public testsupport::ShellFormTest {};

TEST_F(HookWalk, EveryHookIsFilledByTheProgramOrWaitsForItsUnit) {
  // The walks judge what start() leaves behind, so it comes first; walksound also needs the sound
  // container to exist by then.
  start();
  std::vector<TWalked> hooks;
  walkcontroller(hooks), walksave(hooks), walkframework(hooks), walkcardtable(hooks), walksound(hooks);
  walktutorial(hooks), walkshell(hooks), walknet(hooks);
  // The key carries the record's name because hook names repeat: "fragment" occurs in controller,
  // platenet and options.
  std::set<std::string> known;
  for (const TWalked& h : hooks) known.insert(h.record + "." + h.hook);
  // Without this loop an entry for a renamed or misspelled hook would match nothing below and go
  // unnoticed.
  for (const TWaiting& w : WAITING)
    EXPECT_TRUE(known.count(std::string(w.record) + "." + w.hook)) << w.record << "." << w.hook << " is no hook";
  for (const TWalked& h : hooks) {
    // Both names must match, so an entry excuses a hook in its own record and not one of the same
    // name elsewhere. The std::string on the left makes this a comparison of characters, not of
    // addresses.
    const auto waits = std::find_if(std::begin(WAITING), std::end(WAITING), [&](const TWaiting& w) {
      return h.record == w.record && h.hook == w.hook;
    });
    // Both branches use EXPECT, which does not stop the loop, so one run reports each hook in the
    // wrong state.
    if (waits == std::end(WAITING))
      EXPECT_FALSE(h.standin) << h.record << "." << h.hook << " keeps its stand-in: the program never fills it";
    else
      EXPECT_TRUE(h.standin) << h.record << "." << h.hook << " is filled now: take it off the list of hooks waiting for "
                             << waits->unit;
  }
}

// The settings the game step reads are the program's: each frame writes them from the display
// options and the form's switches. The local seat's automatic play is the typed code's, the prompt
// tick the prompt's, fast play the developers' tools'.
TEST_F(HookWalk, EveryFrameWritesTheStepSettings) {
  start();
  // A reference to the shared settings, so the checks below see what the frame wrote.
  controller::TStepSettings& s = controller::stepsettings();
  // A setting the frame left alone would still read -1 and fail against any display option with
  // another value.
  s.aipause = s.showtime = s.speedoption = -1;
  // Set to the opposite of what is expected, so that the checks for false prove a write.
  s.paused = s.debugmode = true;
  form->main(false);
  EXPECT_EQ(s.aipause, cardtable::envparam.aipause);
  EXPECT_EQ(s.showtime, cardtable::envparam.showtime);
  EXPECT_EQ(s.speedoption, cardtable::envparam.speed);
  EXPECT_FALSE(s.paused);
  EXPECT_FALSE(s.debugmode);
}

} // namespace
