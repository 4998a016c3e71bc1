// The Schafkopf game as the rules step plays it: the start of a match and of a game, the deal in
// two packets, the bidding with outbidding, the declaration of the game, Ramsch or "Kein Spiel"
// when nobody plays, Kontra and Re, the play of each trick and its collection.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/gamerecord.h"
#include "games/partnership/skstate.h"

namespace games {

// Prompt codes and the answers of their buttons.
enum TSkPrompt : int32_t {
  spSuit = '[', spGame = '\\', spBid = ']', spTout = '^', spKeep = 'a', spKontra = ',', spRe = '?', spPlay = '/'
};
enum TSkAnswer : int32_t {
  saPlay = 93, saContinue = 37, saDeclare = 96, saPass = 43, saTout = 94, saNormal = 95
};
// The step's phases.
enum : uint8_t { sphInit = 0, sphDeal = 1, sphBid = 3, sphPlay = 4, sphDeclare = 7, sphKontra = 8 };
constexpr int32_t SKTALON = 11, SKTRICK = 12, SKLASTTRICK = 17;
constexpr int32_t SKENDGAME = 77, SKSETTLED = 78;

TSkState skState();
void skSaveState(const TSkState& s);
// The order of the game in force (kind 0 while none is fixed), also into prltab and trumplist.
TSkOrder skOrderOf(const TSkState& s);
void skApplyOrder(TSkState& s);
// The human points at an option of his game or suit prompt: his hand shows the card order of that
// game ("!Passen" shows the hearts Sauspiel) until he has declared.
void skPreviewOption(int32_t promptcode, int32_t code);
const TSkOrder& skCurrentOrder();
// The seat's hand from its stack.
cardtable::THand skHandOf(int32_t seat);
// The legal cards of the seat to act into the state.
void skUpdateLegal(TSkState& s);
// The party events: 0 the game starts, 1 the bidding, 2 a card played, 4 opponent, 5 declarer's
// side, 8 a trick taken, 9 not the Sauspiel's declarer, 10 Ramsch.
void skPartyEvent(TSkState& s, int32_t event, int32_t seat);
bool skIsSoloGame(TSkState& s);
// The options allowed for the bidding's end test and the prompt.
TSkAllowed skAllowedOf(const TSkState& s);
// May the seat give Kontra (or Re) now, with the step counter k.
bool skKontraAllowed(const TSkState& s, int32_t seat, int32_t k);
// How the declaration prompt offers a kind to the seat to act: 0 not, 1 as it is, 2 only as Tout.
int32_t skOffersKind(const TSkState& s, int32_t seat, int32_t kind);
// A suit the Sauspiel's declarer may call.
bool skMayCall(const TSkState& s, const cardtable::THand& hand, int32_t suit);
std::string skSuitName(int32_t suit);
std::string skGameName(const TSkAnsage& a);

void skStart(bool newmatch);
void skRestore();
void skStep(cardtable::TTableRec& gs);

} // namespace games
