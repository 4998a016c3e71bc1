// Hand names and the pre-flop table of Poker.
#include <fstream>
#include <iterator>

#include "cardtable/gtool.h"
#include "games/casino/pokereval.h"

namespace games {
using cardtable::TCard;

namespace {
// The index is the hand class, so the order has to follow the class codes; entry 0 is a filler
// that pkClassKey() refuses.
constexpr std::array<const char*, PKCLASSES + 1> CLASSWORDS = {
    "", "highcard", "pair", "twopairs", "threeofakind", "straight",
    "flush", "fullhouse", "fourofakind", "straightflush", "royalflush"};
constexpr int SIXRANK = 13;                 // the rank code of the Six, whose English plural is "Sixes"
constexpr int DECKROW = 1, PLURALROW = 4, ENGLISHROW = 5;
const std::string TEN = "10";
// The English words of the ranks by rank code, for the plurals ("Sixes", "Tens").
constexpr std::array<const char*, SIXRANK + 1> ENGLISHWORDS = {
    "", "Seven", "Eight", "Nine", "Jack", "Queen", "King", "Ten", "Ace", "Two", "Three", "Four", "Five", "Six"};

bool pluralclass(uint8_t c) {
  return c == pkPair || c == pkTwoPairs || c == pkThreeOfAKind || c == pkFullHouse || c == pkFourOfAKind;
}

// A code outside 1..13 gives an empty word. Only the English plurals are built by suffix: code 7
// becomes "Tens", code 13 "Sixes". The other words come from the rows of ranknames.
std::string rankword(int32_t rank, bool plural, bool germanterms) {
  if (rank < 1 || rank > SIXRANK) return "";
  if (germanterms) return cardtable::ranknames[plural ? PLURALROW : DECKROW][rank];
  if (!plural) return cardtable::ranknames[ENGLISHROW][rank];
  return std::string(ENGLISHWORDS[size_t(rank)]) + (rank == SIXRANK ? "es" : "s");
}

// Cuts a word to its first character but keeps both digits where it starts with "10"; an empty
// word stays empty.
std::string shortword(const std::string& w) { return w.rfind(TEN, 0) == 0 ? TEN : w.substr(0, 1); }

// The rank the name speaks of: a straight up to the Five is named after its Five.
int32_t namedrank(const TPokerHand& h) {
  const bool straight = h.handclass == pkStraight || h.handclass == pkStraightFlush;
  // In a straight the Ace may be the low card: the keys Ace and Five mean 5-4-3-2-Ace, while Ace
  // and King keep the Ace.
  const int32_t p = straight && h.key1 == PKACE && h.key2 == PKFIVE ? PKFIVE : h.key1;
  return pkRankName(p).t;
}
} // namespace

std::string pkClassKey(uint8_t handclass, bool germanterms) {
  if (handclass < 1 || handclass > PKCLASSES) return "";
  return std::string(germanterms ? "f_poker_de_" : "f_poker_en_") + CLASSWORDS[handclass];
}

std::string pkHandName(const TPokerHand& hand, bool germanterms, int32_t format,
                       const std::function<std::string(const std::string&)>& text) {
  const std::string key = pkClassKey(hand.handclass, germanterms);
  if (key.empty()) return "";
  const std::string name = text(key);
  if (format != pkNameShort && format != pkNameFull) return name;
  const bool plural = pluralclass(hand.handclass);
  std::string w1 = rankword(namedrank(hand), plural, germanterms);
  const bool two = hand.handclass == pkTwoPairs || hand.handclass == pkFullHouse;
  std::string w2 = two ? rankword(pkRankName(hand.key2).t, true, germanterms) : "";
  if (format == pkNameShort) w1 = shortword(w1), w2 = shortword(w2);
  const std::string words = two ? w1 + "," + w2 : w1;
  // Kings over Sixes end in " (Kings,Sixes)" in the full English form and in " (K,S)" in the short
  // one.
  return (format == pkNameFull ? "?" : "") + name + " (" + words + ")";
}

// The Two becomes 1 and the other ranks follow upwards; 0 stands for a card without a rank, which
// pkPreflopChance() turns down.
int32_t pkPfpIndex(const TCard& c) {
  const int32_t p = pkRankCode(c);
  return p == 0 ? 0 : p - PKTWO + 1;
}

// Each ordered pair of ranks owns two runs of PFPOPPONENTS entries, offsuit first: a = 1, b = 2,
// suited and one opponent give 2 * PFPOPPONENTS + PFPOPPONENTS + 0. Nothing is checked here, so a,
// b and opponents must be at least 1.
size_t pkPfpOffset(int32_t a, int32_t b, bool suited, int32_t opponents) {
  return (size_t(a - 1) * PFPRANKS + size_t(b - 1)) * 2 * PFPOPPONENTS + (suited ? PFPOPPONENTS : 0) +
         size_t(opponents - 1);
}

std::optional<TPfpTable> pkLoadPfp(const std::string& folder, const std::function<void(const std::string&)>& report) {
  const std::string path = folder + "/pfp.txt";
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    report(path + ": missing or unreadable");
    return std::nullopt;
  }
  const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The size must match exactly: the copy below fills a fixed table, which more bytes would
  // overrun and fewer would leave partly unset.
  if (f.bad() || bytes.size() != PFPSIZE) {
    report(path + ": " + std::to_string(bytes.size()) + " bytes, expected " + std::to_string(PFPSIZE));
    return std::nullopt;
  }
  TPfpTable t;
  std::copy(bytes.begin(), bytes.end(), t.begin());
  return t;
}

std::optional<float> pkPreflopChance(const std::optional<TPfpTable>& table, const TCard& a, const TCard& b,
                                     int32_t players) {
  constexpr float SCALE = 255;
  const int32_t ra = pkPfpIndex(a), rb = pkPfpIndex(b);
  // players counts the seat itself, hence players - 1 opponents below. These tests keep
  // pkPfpOffset() within the table.
  if (!table || ra == 0 || rb == 0 || players < 2 || players > PFPOPPONENTS + 1) return std::nullopt;
  return float((*table)[pkPfpOffset(ra, rb, a.f == b.f, players - 1)]) / SCALE;
}

} // namespace games
