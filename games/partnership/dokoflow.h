// The Doppelkopf deal as the rules step plays it: the start of a match and of a deal, the deal,
// the reservation questions and their resolution, the solo choice, the Armut exchange, the
// announcements before the first lead, the play of each trick and its collection.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/gamerecord.h"
#include "games/partnership/dokostate.h"

namespace games {

// Prompt codes; the answers of their buttons share the codes the table names.
enum TDokoPrompt : int32_t {
  dpReserve = 'B', dpKind = 'T', dpSoloKind = 'X', dpAnnounce = 'Y', dpPlay = '/', dpLay = 'v', dpTake = 'x'
};
enum TDokoAnswer : int32_t {
  daGesund = 'B', daVorbehalt = 'T', daSchwein = '~', daArmut = 'v', daSchmeissen = 'w', daPass = '+',
  daHochzeit = 'W', daPflicht = 'U', daLust = 'V', daAnsage = 'Y', daTake = 'x', daDone = 37
};
// The step's phases.
enum : uint8_t { dphInit = 0, dphDeal = 1, dphAsk = 3, dphPlay = 4, dphResolve = 7, dphAnnounce = 8 };
constexpr int32_t TALON = 11, TRICK = 12, LASTTRICK = 17;

TDokoState dokoState();
// A network deal: the machines get in step and deal the chef's deck; the step's first call then
// takes the chef's opener.
void dokoNetDeal(bool newmatch);
void dokoNetOpener(const cardtable::TTableRec& gs, TDokoState& s);
void dokoSaveState(const TDokoState& s);
TDokoOrder dokoOrderOf(const TDokoState& s);
// The hands sort by the game's trump order.
void dokoApplyOrder(const TDokoState& s);
const TDokoOrder& dokoCurrentOrder();
// Party events: a seat's party known in every view; the completion rule over every view.
void dokoSetPartyAll(TDokoState& s, int32_t seat, int32_t party);
void dokoCompleteAll(TDokoState& s);

void dokoStart(bool newmatch);
void dokoRestore();
void dokoStep(cardtable::TTableRec& gs);

// The seat's hand from its stack.
cardtable::THand dokoHandOf(int32_t seat);
// Is seat a on the Kontra side, as its announcements count.
bool dokoIsKontra(const TDokoState& s, int32_t a);
bool dokoHochzeitOpen(const TDokoState& s);
// The next announcement of seat a's party, 0 none; and may a make it now.
int32_t dokoNextAnsageOf(const TDokoState& s, int32_t a);
bool dokoAnsageAllowedFor(const TDokoState& s, int32_t a);
// Prompt predicates about the seat to act.
bool dokoArmutAllowedFor(const TDokoState& s, int32_t a);
bool dokoSchmeissenAllowedFor(const TDokoState& s, int32_t a);
bool dokoSchweinAllowedFor(const TDokoState& s, int32_t a);
bool dokoNoSoloAllowed(const TDokoOptions& o);
bool dokoSoloKindAllowed(const TDokoOptions& o, int32_t kind);
// The seat due for its Pflichtsolo, looking ahead deals ahead.
int32_t dokoPflichtsoloDueNow(const TDokoState& s, int32_t ahead);
// The solo's name from the deck's card names; short: the Buben-Damen word abridged.
std::string dokoSoloWord(int32_t kind, bool shortform);
std::string dokoSoloName(int32_t kind);
// Legal cards of the seat to act into the state, and the human's hand markers.
void dokoUpdateLegal(TDokoState& s);
// The party table's recorded party of a seat in a view, range-checked.
int32_t dokoParteiEvt(const TDokoState& s, int32_t seat, int32_t view);

} // namespace games
