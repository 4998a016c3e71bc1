/*
 * Tests a rummy state against the ranges it must keep and answers with the text of the first
 * fault, or an empty string. rommeRegionFault starts with the region's variant flag and the step
 * header, then decodes the bytes and hands the state to rommeStateFault, which tests the options
 * before the turn fields. Later tests lean on earlier ones: list counts must be sound before the
 * cards are walked, and the variant must be set before the deck is sized.
 */
#include "games/rummy/rommecheck.h"

#include <initializer_list>

#include "cardtable/gtool.h"
#include "games/rummy/rommedeal.h"
#include "games/rummy/rommeflow.h"

namespace games {

using namespace cardtable;

namespace {

// The choices of the settings pages: "Nächster Geber" has seven entries.
constexpr int32_t DEALERCHOICES = 7, MAXPACKS = 3, MAXHANDSIZE = 13;
constexpr int32_t KNOCKLIMITMAX = 10, RESHUFFLEFIRST = 2;
constexpr uint8_t PHASESTART = 0, PHASEDEAL = 1, PHASEENDED = 5;

bool inrange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// A flag takes a whole byte in the record, so other values can turn up; just 0 and 1 pass.
bool flags(std::initializer_list<uint8_t> values) {
  for (uint8_t v : values)
    if (v > 1) return false;
  return true;
}

// Rank 0 stands for no card, so an empty discard field passes whatever its suit.
bool cardornone(const TCard& c) { return c.t == 0 || isvalidcard(c); }

bool cardsvalid(const THand& h) {
  for (int32_t i = 1; i <= h.anz; ++i)
    if (!isvalidcard(h.k[i])) return false;
  return true;
}

std::string optionsfault(const TRommeState& s, int32_t players) {
  // "1. Kartengeber": 1 "Zufall", then seat 1..players; the next deals may deal as the first one.
  if (!inrange(s.firstdealer, 1, players + 1) || !inrange(s.nextdealer, 1, DEALERCHOICES))
    return "a dealer choice out of range";
  // Tested before the deck is built: rommeDeckCards loops over packs, so a wild count must stop
  // here. With 4 seats of 13 cards the deal takes 52, and the >= below asks for a deck of at least
  // 53.
  if (!inrange(s.packs, 1, MAXPACKS) || !inrange(s.handsize, 1, MAXHANDSIZE))
    return "a pack or hand size out of range";
  // Every seat's hand and the upcard come from the deck.
  if (s.handsize * players >= int32_t(rommeDeckCards(s.packs, s.ginrummy).size())) return "too few cards to deal";
  if (s.roundslimit < 0 || s.pointslimit < 0 || s.firstmeldmin < 0 || s.jokervalue < 0)
    return "a limit out of range";
  if (!flags({s.posscore, s.aroundcorner, s.dupsuits, s.layoffothers, s.sortbyrank, s.oklahoma, s.layoffknock,
              s.layoffgin}))
    return "an option flag out of range";
  return {};
}

std::string turnfault(const TRommeState& s, int32_t players) {
  // Seat 0 passes: a fresh deal sets wentout and lastplayer to 0.
  for (int32_t seat : {s.knocker, s.wentout, s.lastplayer})
    if (!inrange(seat, 0, players)) return "a seat out of range";
  if (!flags({s.knocked, s.knockdiscarded, s.ginrummy, s.stockout, s.layoffstage}))
    return "a turn flag out of range";
  if (!inrange(s.knocklimit, 0, KNOCKLIMITMAX) || !inrange(s.reshuffle, 0, RESHUFFLEFIRST))
    return "a knock limit or reshuffle out of range";
  if (s.turncount < 0 || s.passcount < 0 || s.turnsplayed < 0 || s.substep < 0 || !inrange(s.turnstart, 0, HANDMAX))
    return "a turn count out of range";
  if (!inrange(s.cachecount, 0, HANDMAX)) return "a discard cache out of range";
  if (!cardornone(s.cfdiscardx) || !cardsvalid(s.deadwoodhand) || !cardsvalid(s.layoffcards))
    return "a card code that is no card";
  return {};
}

// The phases of the game's step, and in the play phase the turn's sub-states.
bool knownstep(uint8_t phase, int32_t phasestate) {
  if (phase == RPHPLAY) {
    for (int32_t sub : {rsTurnStart, rsDraw, rsAfterAction, rsWait, rsAfterMeld, rsBeforeDiscard, rsDiscard,
                        rsDiscarded, rsKnockDiscard, rsDealOver, rsAfterTakeBack, rsAfterShift})
      if (phasestate == sub) return true;
    return false;
  }
  // phasestate is left open here, since the deal counts its packets in it.
  return phase == PHASESTART || phase == PHASEDEAL || phase == RPHUPCARD || phase == PHASEENDED;
}

} // namespace

std::string rommeStateFault(const TRommeState& s, int32_t players) {
  if (std::string f = optionsfault(s, players); !f.empty()) return f;
  return turnfault(s, players);
}

std::string rommeRegionFault(const TTableRec& gs, int32_t players) {
  if (gs.romme.isgin() > 1) return "a Gin Rummy flag out of range";
  if (!knownstep(gs.phase, gs.phasestate)) return "a game phase out of range";
  TRommeState s;
  if (!rommestateread(gs.romme.bytes.data() + ROMMESTATEOFFSET, size_t(ROMMESTATEBYTES), s))
    return "a card list count out of range";
  // The region's own flag decides the variant, as in rommeLoadState, and the deck size in
  // optionsfault depends on it.
  s.ginrummy = gs.romme.isgin();
  return rommeStateFault(s, players);
}

} // namespace games
