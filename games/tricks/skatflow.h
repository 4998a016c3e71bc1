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
// Where shown skat card 1 or 2 lies in the middle at "Rum", apart from the other.
void skatRumSpot(cardtable::TCardPlace& place, int32_t card);

// The info panel: the declared game's picture to show (0: none yet), and the picture on a seat's
// plate: the turn while bidding and declaring, the game at the declarer's seat in the play.
int32_t skatPanelContract(const cardtable::TTableRec& gs, const TSkatState& s);
int32_t skatMarkPicture(const cardtable::TTableRec& gs, const TSkatState& s, int32_t seat);
void skatIpanel();
// The seat plates' texts and pictures as the state gives them (after a speech bubble closed).
void skatRefreshPlates();

// The computer seats' comments: on a trick won or lost, on a Kontra level called.
enum TSkatCommentType : uint8_t { vcTrickWon = 1, vcTrickLost = 2, vcKontra = 3 };
constexpr int32_t EMOTIONFAMILY = 0, KONTRAFAMILY = 2;
struct TSkatComment {
  int32_t family = 0, emotion = 0, level = 0; // level 0: nothing to say
};
// What a seat says: value is the trick's points or the Kontra level.
TSkatComment skatCommentFor(TSkatCommentType type, int32_t value, int32_t contract);
// Says it, by the comment chance, unless the seat is played on another machine.
void skatVoiceComment(TSkatCommentType type, int32_t seat, int32_t value, int32_t contract);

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
