/*
 * Fills the controller's table of game units, one row per game type, after connecting the layers
 * below. Most rows come straight from a game's own unit function; three more types reuse another
 * game's unit with some fields replaced. Voice and network settings are then laid over the
 * finished rows by reading a row, changing the copy and registering it again, so those two passes
 * must come last.
 */
#include "games/gameunits.h"

#include "controller/gameunit.h"
#include "controller/world.h"
#include "games/casino/blackjack.h"
#include "games/casino/gofish.h"
#include "games/casino/oldmaid.h"
#include "games/casino/poker.h"
#include "games/casino/war.h"
#include "games/pagerows.h"
#include "games/partnership/doppelkopf.h"
#include "games/partnership/dokonet.h"
#include "games/partnership/sknet.h"
#include "games/partnership/schafkopf.h"
#include "games/rummy/canasta.h"
#include "games/rummy/canastanet.h"
#include "games/rummy/maumau.h"
#include "games/rummy/romme.h"
#include "games/rummy/rommeend.h"
#include "games/rummy/rommenet.h"
#include "games/rummy/schwimmen.h"
#include "games/tricks/hearts.h"
#include "games/tricks/jass.h"
#include "games/tricks/schnapsen.h"
#include "games/tricks/skat.h"
#include "games/tricks/skatnet.h"
#include "games/viewrows.h"

namespace games {

using namespace cardtable;

namespace {

// The start codes run as another game with a variant flag: that game's unit, with the looks and the
// chips of their own.
controller::TGameUnit variant(controller::TGameUnit base, const framework::TGameLook& look, bool chips) {
  // The base arrives by value, so the game it was taken from keeps its own look and chips.
  base.look = look;
  base.table.chipgame = chips;
  return base;
}

// How the games name and voice their texts; the others speak plainly.
void addvoices() {
  const auto voiced = [](TGameType g, void (*set)(controller::TVoiceRules&)) {
    // Starting from the row already registered keeps its other fields and lets passes add up:
    // Doppelkopf goes through both loops below and ends with droplead7, folderzero and onceperturn
    // all set.
    controller::TGameUnit u = controller::gameunit(g);
    set(u.voice);
    controller::registergameunit(g, u);
  };
  for (TGameType g : {gtDoppelkopf, gtSchafkopf})
    voiced(g, [](controller::TVoiceRules& v) { v.droplead7 = v.folderzero = true; });
  // Rows are voiced by game type, not by rules: Gin Rummy is built from rommeunit() but gets no
  // onceperturn here, since only gtRomme is listed.
  for (TGameType g : {gtMaumau, gtRomme, gtCanasta, gtDoppelkopf})
    voiced(g, [](controller::TVoiceRules& v) { v.onceperturn = true; });
  voiced(gtBlackjack, [](controller::TVoiceRules& v) { v.strictquotes = true, v.commentsonlywide = false; });
  voiced(gtWar, [](controller::TVoiceRules& v) { v.shortxsilent = true; });
}

// The rule options of the games that carry them in a network game.
void addnetrules() {
  const auto net = [](TGameType g, const controller::TNetRules& rules) {
    controller::TGameUnit u = controller::gameunit(g);
    // Replaces the net rules as a whole, while the voice set before stays in the copied row.
    u.net = rules;
    controller::registergameunit(g, u);
  };
  // Rommé and Gin Rummy share one rule builder; the flag is true for Gin Rummy, as with
  // rommeResultRules below.
  net(gtRomme, rommenetrules(false));
  net(gtGinRummy, rommenetrules(true));
  net(gtSkat, skatnetrules());
  net(gtCanasta, canastanetrules());
  net(gtDoppelkopf, doppelkopfnetrules());
  net(gtSchafkopf, schafkopfnetgame());
}

} // namespace

void registerallgames() {
  controller::connectlayers();
  // Assigns a freshly constructed game, so no field of the old one survives the reset.
  controller::addworldreset("games.skat", [] { skatgame = TSkatGame{}; });
  controller::registergameunit(gtMaumau, maumauunit());
  controller::registergameunit(gtSkat, skatunit());
  controller::registergameunit(gtSchwimmen, schwimmenunit());
  controller::registergameunit(gtRomme, rommeunit());
  controller::registergameunit(gtCanasta, canastaunit());
  controller::registergameunit(gtDoppelkopf, doppelkopfunit());
  controller::registergameunit(gtSchafkopf, schafkopfunit());
  controller::registergameunit(gtSchnapsen, schnapsenunit());
  controller::registergameunit(gtPoker, pokerunit());
  controller::registergameunit(gtBlackjack, blackjackunit());
  controller::registergameunit(gtJass, jassunit());
  controller::registergameunit(gtHearts, heartsunit());
  controller::registergameunit(gtWar, warunit());
  controller::registergameunit(gtGoFish, gofishunit());
  controller::registergameunit(gtOldMaid, oldmaidunit());

  framework::TGameLook ginlook;
  ginlook.tallglyphs = true;
  // Sechsundsechzig runs on the Schnapsen rules, but its lists keep suits as the common games do.
  controller::TGameUnit sechsundsechzig = schnapsenunit();
  sechsundsechzig.table.hands.anysuitfollows = false;
  sechsundsechzig.optionpage = sechsundsechzigoptions();
  controller::registergameunit(gtSechsundsechzig, sechsundsechzig);
  // The empty look and the false replace whatever look and chip setting the Blackjack unit brings.
  controller::TGameUnit siebzehnundvier = variant(blackjackunit(), framework::TGameLook{}, false);
  siebzehnundvier.views = siebzehnundvierviews();
  // The refresh ignores both arguments and passes a fixed true to the function.
  siebzehnundvier.optionsrefresh = [](int32_t, int32_t) { bjOptionsRefresh(true); };
  siebzehnundvier.optionpage = siebzehnundvieroptions();
  controller::registergameunit(gt17und4, siebzehnundvier);
  controller::TGameUnit ginrummy = variant(rommeunit(), ginlook, false);
  ginrummy.optionsrefresh = rommeGinOptionsRefresh;
  ginrummy.views = ginrummyviews();
  ginrummy.results = rommeResultRules(true);
  ginrummy.optionpage = ginrummyoptions();
  controller::registergameunit(gtGinRummy, ginrummy);
  addvoices();
  addnetrules();
}

} // namespace games
