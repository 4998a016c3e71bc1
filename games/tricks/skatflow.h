// The course of a Skat game: the start of a match and of a game, the deal, the bidding, the
// Ramsch set-up, the skat and the declaration, Kontra, the play of the tricks and the game end.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/gamerecord.h"
#include "games/tricks/skatstate.h"
#include "games/tricks/skatvalue.h"

namespace games {

// Phases of the game step.
enum : uint8_t { skSetup = 0, skDeal = 1, skPlay = 4, skBid = 6, skDeclare = 7, skKontra = 8, skRamsch = 9 };
// Prompt codes.
enum : int32_t {
  spBid = '0', spHold = '1', spSkat = '2', spDone = '5', spDiscard = '6', spContract = '7', spAnnounce = '8',
  spNullKind = '9', spPlayCard = ':', spSpitze = ';', spRumSkat = '<', spGrandHand = 'B', spPush = 'C',
  spJungfrau = 'D', spKontra = ',', spRe = '?', spSup = '@', spHirsch = 'A'
};
constexpr int32_t SKATDECK = 11, SKATMIDDLE = 12, SKATWONBASE = 6;

TSkatState skatState();
void skatSaveState(const TSkatState& s);

// The options of a match as the settings page gives them (unset: the first start's values).
extern TSkatOptions (*skatpage)();

void skatStart(bool newmatch);
void skatRestore();
void skatStep(cardtable::TTableRec& gs);

// Once dealt, the skat's second card lies turned across the first, so that the two read as two.
void skatLaySkat(cardtable::TSpieler& deck);

// The current trick's led card, or nullptr when none is played yet.
const cardtable::TCard* skatLedCard(const TSkatState& s);
// The seat's hand as it lies on the table.
cardtable::THand skatHandOf(int32_t seat);

// The settlement facts of the game on the table.
TSkatGameFacts skatFactsOf(const TSkatState& s);
TSkatRamschFacts skatRamschFactsOf(const TSkatState& s, int32_t lastwinner);
// The events of the special-game queue after a game: the markers are appended, the reasons returned.
std::string skatCheckBockTriggers(TSkatState& s, const TSkatSettlement* g, int32_t gamesplayed);
int32_t skatSpecialGamesPerTrigger(const TSkatOptions& o);

bool skatListOver();
std::string skatListHead();
std::string skatListRow(int32_t row);
std::string skatHighscore();
// The declared game for the speech bubble.
std::string skatGameText(const TSkatState& s);

} // namespace games
