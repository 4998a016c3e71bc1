/*
 * Turns a game state into one flat byte record and back. Each layout template below is written
 * once and run with either a TWriter or a TReader, so its field order is the file format itself.
 * write() walks firststretch, then gamestate, then appends the chip bytes. read() makes the same
 * walk into a separate TCG and hands it over through take() only once the whole walk has
 * succeeded. fromolder() rearranges the shorter layout so that read() can take it.
 */
#include "controller/saverecord.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "controller/central.h"

namespace controller::saverecord {

namespace {

// One walk over the record serves writing and reading: the writer appends each field in turn,
// the reader takes it back. mark() checks that the walk is where the layout says.
class TWriter {
public:
  explicit TWriter(std::vector<uint8_t>& out) : out(out) {}
  template <typename T>
  void num(const T& v) {
    static_assert(std::is_arithmetic_v<T>);
    const size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &v, sizeof(T)); // the record is little-endian, as this machine
  }
  void bytes(const uint8_t* p, size_t n) { out.insert(out.end(), p, p + n); }
  // Gaps are written as zeros and skipped on reading, so whatever a loaded file held in a gap is
  // gone after the next save.
  void pad(size_t n) { out.resize(out.size() + n, 0); }
  // Writes the length and then all N characters, whatever the length, so that the fields after a
  // short text keep their offsets.
  template <int N>
  void str(const TShortString<N>& s) {
    num(s.len);
    bytes(reinterpret_cast<const uint8_t*>(s.chars.data()), N);
  }
  size_t pos() const { return out.size(); }

private:
  std::vector<uint8_t>& out;
};

// Holds the record by reference, so the vector must outlive the reader. A start offset lets a walk
// begin in the middle, as readmeldcopy does.
class TReader {
public:
  explicit TReader(const std::vector<uint8_t>& in, size_t from = 0) : in(in), at(from) {}
  template <typename T>
  void num(T& v) {
    static_assert(std::is_arithmetic_v<T>);
    // Copied rather than cast, because fields may lie at odd offsets: tutorialmode, for one, is at
    // 64235.
    std::memcpy(&v, take(sizeof(T)), sizeof(T));
  }
  void bytes(uint8_t* p, size_t n) { std::memcpy(p, take(n), n); }
  void pad(size_t n) { take(n); }
  template <int N>
  void str(TShortString<N>& s) {
    num(s.len);
    bytes(reinterpret_cast<uint8_t*>(s.chars.data()), N);
    // The length comes from the file. One above N would make later uses of the text run past its
    // characters, so it ends the walk, and read() answers false.
    if (s.len > N) throw platform::ERangeError("saved game: a text length beyond its field");
  }
  size_t pos() const { return at; }

private:
  const uint8_t* take(size_t n) {
    // read() checks the full size before it starts, so this stop matters mainly to readmeldcopy,
    // which makes no check of its own.
    if (at + n > in.size()) throw platform::EInOutError("saved game: record too short");
    const uint8_t* p = in.data() + at;
    at += n;
    return p;
  }
  const std::vector<uint8_t>& in;
  size_t at;
};

// A field added, dropped or resized in a template shows up at the next landmark, whose name is in
// the message. While writing, the exception leaves write(); while reading, read() catches it and
// answers false.
template <typename IO>
void mark(IO& io, int offset, const char* where) {
  if (io.pos() != size_t(offset))
    throw platform::ERangeError(std::string("saved game layout: ") + where + " at " + std::to_string(io.pos()) +
                                ", expected " + std::to_string(offset));
}

// Const-ness follows the walk: the writer reads a const TCG, the reader fills a TCG.
template <typename IO, typename Card>
void card(IO& io, Card& c) {
  io.num(c.t);
  io.num(c.f);
  io.num(c.pos);
}

// A hand takes 794 bytes in the record. The sizes of kimemory and meldcopy are built on that
// number, so a change here moves everything behind them.
template <typename IO, typename Hand>
void hand(IO& io, Hand& h) {
  for (auto& c : h.k) card(io, c);
  io.num(h.anz);
  io.bytes(h.gamebytes, sizeof h.gamebytes);
  io.num(h.owner);
  io.bytes(h.gamebytes2, sizeof h.gamebytes2);
  io.bytes(h.seatbytes, sizeof h.seatbytes);
  io.bytes(h.seatgroups, sizeof h.seatgroups);
}

template <typename IO, typename Hand64>
void hand64(IO& io, Hand64& h) {
  for (auto& c : h.k) card(io, c);
  io.num(h.anz);
  io.num(h.owner);
  io.num(h.spare);
}

// Runs twice in a row, for bl and blcopy, 1564 bytes each. There is no mark between the two, so a
// slip in either is first noticed at netnames.
template <typename IO, typename Prompt>
void prompt(IO& io, Prompt& b) {
  io.num(b.tableinput);
  io.num(b.handinput);
  io.num(b.thirdinput);
  io.num(b.optionsshown);
  io.num(b.tablestack1);
  io.num(b.tablestack2);
  io.num(b.selectmode);
  io.pad(3);
  io.num(b.optioncount);
  hand(io, b.selhand);
  for (auto& t : b.optiontexts) io.str(t);
  io.pad(1);
  for (auto& c : b.optioncodes) io.num(c);
  io.num(b.promptcode);
}

template <typename IO, typename Sheet>
void scoresheet(IO& io, Sheet& s) {
  io.num(s.sheetrows);
  io.num(s.unused);
  for (auto& column : s.sheetpoints)
    for (auto& v : column) io.num(v);
  for (auto& t : s.sheettexts) io.str(t);
  // The texts end at 63833; three bytes of gap bring the totals to 63836, a multiple of four.
  io.pad(3);
  mark(io, TOTALS, "totals");
  for (auto& v : s.totals) io.num(v);
  for (auto& v : s.finals) io.num(v);
}

template <typename IO, typename Gs>
void stepheader(IO& io, Gs& g) {
  mark(io, PHASE, "phase");
  io.num(g.phase);
  io.pad(3);
  io.num(g.phasestate);
  for (auto& v : g.stepvalues) io.num(v);
  io.num(g.subphase);
  io.pad(19);
  io.num(g.laststeptick);
  io.num(g.steptime);
  mark(io, AKSPIELER, "akspieler");
  io.num(g.akspieler);
  io.num(g.startspieler);
  io.bytes(g.tutorial.data(), g.tutorial.size());
  mark(io, TUTORIALMODE, "tutorialmode");
  io.num(g.tutorialmode);
  io.num(g.stepcalls);
  io.num(g.phasecalls);
  mark(io, INPUTSTATE, "inputstate");
  io.num(g.inputstate);
  io.pad(17);
  mark(io, RESI, "res_i");
  io.num(g.res_i);
  io.num(g.res_ii);
  io.num(g.res_kind);
  io.pad(1);
  mark(io, BUBBLESHOWN, "bubbleshown");
  io.num(g.bubbleshown);
  for (auto& b : g.bubblestate) io.num(b);
  mark(io, BUBBLES, "bubbles");
  // Each bubble fills BUBBLESIZE, 20 bytes, gaps included.
  for (auto& b : g.bubbles) {
    io.num(b.starttick);
    io.num(b.duration);
    io.pad(2);
    io.num(b.dialog);
    io.num(b.element);
    io.pad(6);
  }
  io.num(g.initcleared);
  mark(io, PENDINGMOVE, "pendingmove");
  io.num(g.pendingmove);
  io.num(g.voiceplaying);
  io.pad(12);
  mark(io, LASTMOVESTACK, "lastmovestack");
  io.num(g.lastmovestack);
  io.num(g.lastmoveindex);
  io.pad(6);
  io.num(g.maumaubyte);
  io.pad(3);
}

// The regions travel as raw bytes, and i counts along REGIONSIZES, so the calls below must keep
// that table's order. All fifteen sizes differ, so two swapped calls fail the size check. Hearts,
// for example, starts at 68270 + 82 = 68352.
template <typename IO, typename Gs>
void regions(IO& io, Gs& g) {
  int i = 0;
  auto region = [&](auto& r) {
    mark(io, regionoffset(i), "game region");
    if (int(r.bytes.size()) != REGIONSIZES[i]) throw platform::ERangeError("saved game layout: region size");
    io.bytes(r.bytes.data(), r.bytes.size());
    ++i;
  };
  region(g.maumau);
  region(g.hearts);
  region(g.gofish);
  region(g.oldmaid);
  region(g.war);
  region(g.skat);
  region(g.schwimmen);
  region(g.romme);
  region(g.canasta);
  region(g.doppelkopf);
  region(g.schafkopf);
  region(g.poker);
  region(g.schnapsen);
  region(g.blackjack);
  region(g.jass);
}

// Also called alone by readmeldcopy, so the walk must already stand at MELDCOPY when it starts.
template <typename IO, typename Meld>
void meldcopy(IO& io, Meld& m) {
  mark(io, MELDCOPY, "meldcopy");
  for (auto& s : m.slots) hand64(io, s);
  for (auto& v : m.counts) io.num(v);
  for (auto& v : m.flags) io.num(v);
  io.pad(2);
  for (auto& v : m.values) io.num(v);
  for (auto& h : m.hands) hand(io, h);
  io.pad(4);
}

template <typename IO, typename Gs>
void tail(IO& io, Gs& g) {
  mark(io, SHARED, "shared values");
  for (auto& v : g.shared) io.num(v);
  io.num(g.gametypecopy);
  io.pad(3);
  for (auto& seat : g.seatsettings)
    for (auto& v : seat) io.num(v);
  mark(io, KIMEMORY, "kimemory");
  for (auto& h : g.kimemory) hand(io, h);
  io.num(g.tablevalue0);
  io.pad(2);
  for (auto& v : g.tablevalues) io.num(v);
  mark(io, DEALSTYLE, "dealstyle");
  io.num(g.dealstyle);
  io.num(g.dealdirection);
  io.num(g.initcleared16);
  mark(io, OPPONENTS, "opponents");
  for (auto& o : g.opponents) {
    io.str(o.name);
    io.num(o.gender);
    io.num(o.voice);
  }
  // Six opponents of 258 bytes end at 220554; the gap of two reaches the chip record at 220556.
  io.pad(2);
}

template <typename IO, typename Gs>
void gamestate(IO& io, Gs& g) {
  mark(io, GS, "gs");
  io.num(g.matchover);
  io.pad(3);
  io.num(g.cardscale);
  io.num(g.meldsactive);
  io.pad(3);
  mark(io, SHEET, "score sheet");
  scoresheet(io, g.sheet);
  stepheader(io, g);
  mark(io, BL, "bl");
  prompt(io, g.bl);
  prompt(io, g.blcopy);
  io.num(g.maumauvalue);
  mark(io, NETNAMES, "netnames");
  for (auto& n : g.netnames) io.str(n);
  regions(io, g);
  meldcopy(io, g.meldcopy);
  tail(io, g);
  mark(io, CHIPS, "chip record");
}

template <typename IO, typename CG>
void firststretch(IO& io, CG& cg) {
  // num() takes arithmetic types only, so the enum passes through a byte. The writer sends the
  // copy out; the reader overwrites it and stores it back, an assignment that would not compile
  // for the const TCG of a write.
  uint8_t type = cg.gametype;
  io.num(type);
  if constexpr (!std::is_const_v<CG>) cg.gametype = TGameType(type);
  io.pad(3);
  for (auto& s : cg.seats) {
    for (auto& c : s.cards) card(io, c);
    io.num(s.count);
    io.num(s.stackid);
    io.num(s.seatkind);
    io.pad(3);
  }
  mark(io, SAVEDRND, "savedrnd");
  io.num(cg.savedrnd.held);
  io.pad(3);
  io.num(cg.savedrnd.bits);
  // Fills the rest of the stretch after the seats: 17764 - 14200 - 12 = 3552 bytes.
  io.pad(SAVEDASTATUS - SAVEDRND - SAVEDRNDSIZE);
  mark(io, SAVEDASTATUS, "savedastatus");
  io.num(cg.savedastatus);
  io.pad(3);
  io.num(cg.playercount);
  io.num(cg.framecounter);
  io.num(cg.pointerkey);
  io.num(cg.lastpointerkey);
}

} // namespace

// Must name each field that firststretch walks, plus gs. A field added there but not here would be
// read into the staged copy and then lost. Members of the target that the record does not hold
// keep their values.
void take(const TCG& from, TCG& to) {
  to.gametype = from.gametype;
  to.seats = from.seats;
  to.savedastatus = from.savedastatus;
  to.savedrnd = from.savedrnd;
  to.playercount = from.playercount;
  to.framecounter = from.framecounter;
  to.pointerkey = from.pointerkey;
  to.lastpointerkey = from.lastpointerkey;
  to.gs = from.gs;
}

std::vector<uint8_t> write(const TCG& cg, const TChipRecord& chips) {
  std::vector<uint8_t> out;
  out.reserve(RECORDSIZE);
  TWriter w(out);
  firststretch(w, cg);
  gamestate(w, cg.gs);
  w.bytes(chips.data(), chips.size());
  // Together with the marks before it, this ensures that a record of the wrong length is never
  // returned.
  mark(w, RECORDSIZE, "end of record");
  return out;
}

bool read(const std::vector<uint8_t>& record, TCG& cg, TChipRecord& chips) {
  // With at least RECORDSIZE bytes the walk cannot run out of input. That is needed because only
  // ERangeError is turned into false below, not the EInOutError of a short record.
  if (record.size() < size_t(RECORDSIZE)) return false;
  // Read into copies first: a record that fails half-way leaves the game state as it was.
  auto held = std::make_unique<TCG>();
  TCG& staged = *held;
  TReader r(record);
  TChipRecord c;
  try {
    firststretch(r, staged);
    gamestate(r, staged.gs);
    r.bytes(c.data(), c.size());
  } catch (const platform::ERangeError&) {
    return false; // a damaged length: nothing of it reaches cg
  }
  // Nothing has touched cg or chips before this point, so a failed read changes neither.
  take(staged, cg);
  chips = c;
  return true;
}

// Expects the current layout; an older record has to go through fromolder first. It fills m
// directly, so a record that ends too early throws and may leave m partly filled.
void readmeldcopy(const std::vector<uint8_t>& record, cardtable::TMeldCopy& m) {
  TReader r(record, MELDCOPY);
  meldcopy(r, m);
}

// Regions from index 8 up to meldcopy, 97476 to 182312, are not carried over and stay zero.
std::vector<uint8_t> fromolder(const std::vector<uint8_t>& older) {
  if (older.size() < size_t(OLDRECORDSIZE)) return {};
  std::vector<uint8_t> record(RECORDSIZE, 0);
  const auto from = older.begin();
  std::copy(from, from + OLDREGIONSEND, record.begin());
  // Everything from meldcopy up to the chips moves up by 280 bytes: 182032 to 220276 in the old
  // record becomes 182312 to 220556.
  std::copy(from + MELDCOPY - OLDSHIFT, from + CHIPS - OLDSHIFT, record.begin() + MELDCOPY);
  std::copy(from + OLDRECORDSIZE - CHIPSIZE, from + OLDRECORDSIZE, record.begin() + CHIPS);
  return record;
}

} // namespace controller::saverecord
