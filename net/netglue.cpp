/*
 * Joins a network session to this machine's card game. connectnetwork installs hooks in both
 * directions: the controller fetches and sends moves here, the session hands in state reports,
 * decks and drop-outs. startNetGame fills the seats from the session's slots; after that netframe
 * polls the session and moves a running deal transfer on. A transfer opens in syncDeal, repeats in
 * rounds until synced is set and ends with the chef sending its deck, which takedeck lays into the
 * talon elsewhere. Player numbers are the same on all machines and seats are local, so values
 * cross through netToSeat and seatToNet.
 */
#include "net/netglue.h"

#include <algorithm>
#include <cstdio>

#include "cardtable/gtool.h"
#include "cardtable/platenet.h"
#include "cardtable/skat_1.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "net/netclock.h"
#include "net/netlog.h"
#include "net/netsession.h"

namespace net {

namespace {

using cardtable::TCard;
using cardtable::THand;

constexpr int32_t TALON = 11;
// What a slot's syncstate reports; resetSyncStates writes -1, which matches none of these, so a
// report from the last deal cannot confirm the next.
constexpr int32_t SYNCPLAYING = 0, SYNCREADY = 1, SYNCDEALOVER = 3, SYNCRESULTCLOSED = 4;
constexpr uint32_t ROUNDMS = 280;
constexpr int32_t RESENDEVERY = 5;
constexpr uint32_t SILENTMS = 5000;

struct TGlue {
  // On a machine that is not the chef deckwaiting can outlast transfer, and dealheld tests both.
  bool transfer = false, deckwaiting = false;
  int32_t round = 0;
  uint32_t roundstart = 0, transferstart = 0;
  uint32_t chefs = 0; // the player numbers that were ever the host: their moves play the computer's seats
  std::string ended;
};
TGlue glue;

bool player(int32_t n) { return n >= 1 && n <= PLAYERS; }
int32_t players() { return std::clamp(cardtable::anzspieler, 1, cardtable::MAXSEATS); }

std::string pad3(int32_t n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d", std::max(0, n));
  return buf;
}

// The number in the first three characters; -1 when they are not digits.
int32_t count3(const std::string& t) {
  if (t.size() < 3) return -1;
  int32_t n = 0;
  for (int i = 0; i < 3; ++i) {
    if (t[size_t(i)] < '0' || t[size_t(i)] > '9') return -1;
    n = n * 10 + (t[size_t(i)] - '0');
  }
  return n;
}

// Code 44 is suit 2, rank 14 and passes; 45 divides into suit 3, rank 0 and is refused. The
// accepted codes lie between 16 and 74.
bool validcard(uint8_t code) {
  const int r = code % 15, s = code / 15;
  return r >= 1 && r <= 14 && s >= 1 && s <= 4;
}

TCard fromchar(uint8_t code) {
  TCard c;
  c.t = uint8_t(code % 15);
  c.f = uint8_t(code / 15);
  return c;
}

bool samekind(const TCard& a, const TCard& b) { return a.t == b.t && a.f == b.f; }

TNetz& nz() { return netz(); }

controller::TCG* game() { return cg; }

int32_t activeseat() {
  const controller::TCG* g = game();
  return g ? std::clamp(g->gs.akspieler, 1, cardtable::MAXSEATS) : 1;
}

void glog(const std::string& t) { nz().log(t); }

void endnetgame(const std::string& reason) {
  if (!glue.ended.empty()) return;
  // Set before the close calls below: a close that reports back through the session's endgame hook
  // finds it filled and returns. startNetGame empties it again.
  glue.ended = reason;
  glog("network game ended: " + reason);
  if (netui().endgame) netui().endgame(reason);
  TNetz& s = nz();
  s.closing = true;
  if (s.host) s.h_close();
  else if (s.client) s.c_close();
  s.closing = false;
  s.phase = spNone;
}

} // namespace

TNetUi& netui() {
  static TNetUi ui;
  return ui;
}

const std::string& netended() { return glue.ended; }

bool isnetsession() { return nz().insession() && nz().phase != spNone; }
bool isnetgame() { return isnetsession() && nz().phase == spRunning; }

// Turns the table so that this machine's player sits at seat 1. With own 3 and four players,
// number 3 gives 1, and number 1 gives 1 - 3 + 1 = -1, which wraps to seat 3.
int32_t netToSeat(int32_t n) {
  if (!isnetsession() || !player(nz().own)) return n;
  const int32_t p = players();
  int32_t s = n - nz().own + 1;
  if (s <= 0) s += p;
  if (s > p) s -= p;
  return s;
}

// The inverse turn: with own 3 and four players, seat 3 gives 3 + 3 - 1 = 5, which wraps to number
// 1.
int32_t seatToNet(int32_t s) {
  if (!isnetsession() || !player(nz().own)) return s;
  const int32_t p = players();
  int32_t n = nz().own + s - 1;
  if (n <= 0) n += p;
  if (n > p) n -= p;
  return n;
}

char cardchar(const TCard& c) { return char(uint8_t(c.f * 15 + c.t)); }

std::string encodePile(const THand& h) {
  // The count goes first, then two characters a card, so two cards take 3 + 4 = 7 characters. The
  // loop stops before the text would pass SLEN.
  const int32_t n = std::clamp<int32_t>(h.anz, 0, cardtable::HANDMAX);
  std::string t = pad3(n);
  for (int32_t i = 1; i <= n && t.size() + 2 <= size_t(SLEN); ++i) {
    t += cardchar(h.k[i]);
    t += char(uint8_t(h.k[i].pos & 0xFF));
  }
  return t;
}

// Reads the list into a pile of its own first. Outside network games that send cards instead of
// places, that pile is the result; otherwise each card is looked up in the mover's hand, since
// places may differ between machines. Text without a count leaves out empty.
void decodePile(const std::string& text, THand& out) {
  out.anz = 0;
  const int32_t n = count3(text);
  if (n < 0) return;
  THand decoded;
  for (int32_t i = 1; i <= n && decoded.anz < cardtable::HANDMAX; ++i) {
    const size_t at = size_t(2 * i + 1); // the card's two characters, counted from 0
    // A text shorter than its count promises ends the list here: with 7 characters, card 3 would
    // start at 7 and is not read.
    if (at + 1 >= text.size()) break;
    const uint8_t code = uint8_t(text[at]);
    if (!validcard(code)) continue;
    TCard c = fromchar(code);
    c.pos = int16_t(uint8_t(text[at + 1]));
    decoded.k[++decoded.anz] = c;
  }
  const controller::TCG* g = game();
  const bool rummy = g && controller::gameunit(g->gametype).steps.sendscardnotplace;
  if (!(isnetgame() && rummy)) {
    out = decoded;
    return;
  }
  // Equal cards of several packs go to distinct places of the mover's hand.
  cardtable::TSpieler& st = cardtable::spieler[activeseat()];
  cardtable::hand_fromdisplay(st);
  const THand& hand = st.hand;
  for (int32_t i = 1; i <= decoded.anz; ++i) {
    const TCard& d = decoded.k[i];
    // out doubles as the record of places used. With equal cards at places 2 and 6, the first
    // finds none in out and takes the first match, 2; the second finds one and takes 6. A card
    // with no match left is dropped.
    const int32_t wanted = cardtable::handcountk(out, d) + 1;
    int32_t seen = 0;
    for (int32_t p = 1; p <= hand.anz; ++p) {
      if (!samekind(hand.k[p], d) || ++seen != wanted) continue;
      TCard c = hand.k[p];
      // The mark of a card just taken from the discard pile must survive; any other position is
      // replaced by the place in this machine's hand.
      c.pos = uint8_t(d.pos) == TAKENFROMPILE ? d.pos : int16_t(p);
      out.k[++out.anz] = c;
      break;
    }
  }
}

std::string encodeStack(int32_t stack) {
  const cardtable::TSpieler& st = cardtable::spieler[std::clamp(stack, 1, cardtable::STACKCOUNT)];
  const int32_t n = std::clamp(st.anz, 0, SLEN - 3);
  std::string t = pad3(n);
  for (int32_t i = 1; i <= n; ++i) t += cardchar(st.k[i].code);
  return t;
}

bool decodeStack(int32_t stack, const std::string& text) {
  if (stack < 1 || stack > cardtable::STACKCOUNT) return false;
  const int32_t n = count3(text);
  // The length must fit exactly, and every code is tested before the first write, so a refused
  // text leaves the stack as it was.
  if (n < 0 || n > cardtable::HANDMAX || text.size() != size_t(3 + n)) return false;
  for (int32_t i = 1; i <= n; ++i)
    if (!validcard(uint8_t(text[size_t(2 + i)]))) return false;
  cardtable::TSpieler& st = cardtable::spieler[stack];
  st.anz = n;
  for (int32_t i = 1; i <= n; ++i) {
    const TCard c = fromchar(uint8_t(text[size_t(2 + i)]));
    st.k[i].code.t = c.t;
    st.k[i].code.f = c.f;
  }
  return true;
}

void sortActiveHand() {
  if (!isnetgame()) return;
  cardtable::TSpieler& st = cardtable::spieler[activeseat()];
  cardtable::hand_fromdisplay(st);
  cardtable::handsort(st.hand, 1, st.hand.anz, false);
  cardtable::hand_todisplay(st);
}

std::string stateChecksum() {
  const controller::TCG* g = game();
  if (!g) return "";
  // Built from sheet rows, the player to act and the totals, all by player number rather than
  // seat, or each machine would get its own text. Three rows, player 2 to act and totals 40 and 15
  // give 3_2_4015; a game with a checksumseat puts one more number after the 2.
  std::string t = std::to_string(g->gs.sheet.sheetrows) + "_" + std::to_string(seatToNet(g->gs.akspieler));
  if (const auto seat = controller::gameunit(g->gametype).net.checksumseat) {
    const int32_t s = seat();
    t += std::to_string(s >= 1 && s <= players() ? seatToNet(s) : 0);
  }
  t += "_";
  for (int32_t n = 1; n <= players(); ++n) t += std::to_string(g->gs.sheet.totals[netToSeat(n)]);
  return t;
}

void resetSyncStates() {
  for (TNetSlot& s : nz().slots) s.syncstate = -1;
}

bool pplives(int32_t seat) {
  if (seat < 1 || seat > players()) return false;
  return !isnetgame() || !nz().is_disconnected_net(seatToNet(seat), false);
}

// Dropped out of a game already begun; before that a missing player is merely absent, and this
// stays false.
bool spielerraus(int32_t seat) {
  const controller::TCG* g = game();
  if (!isnetgame() || !nz().is_disconnected_net(seatToNet(seat), false) || !g) return false;
  // A game that counts its rules step's calls has begun once it counted more than one in its phase.
  return g->gs.sheet.sheetrows > 0 || g->gs.phase > 1 || g->gs.phasecalls > 1;
}

bool anyHumanLeft() {
  for (int32_t s = 1; s <= players(); ++s)
    if (pplives(s) && !spielerraus(s) && nz().is_human(seatToNet(s))) return true;
  return false;
}

int32_t takenSeats() {
  int32_t n = 0;
  for (int32_t i = 1; i <= std::min(nz().slotsinuse, PLAYERS); ++i) {
    const uint8_t st = nz().slots[size_t(i)].status;
    n += st == ssComputer || st == ssClient || st == ssHost;
  }
  return n;
}

// ---- the transfer ----

void checkSynced() {
  TNetz& s = nz();
  bool ok = true;
  const std::string& mine = s.ownchecksum;
  // Only the row count is compared here: 7_ takes two characters, 12_ takes three. The full
  // comparison waits for checkChecksums, after the transfer.
  const size_t prefix = mine.size() >= 2 && mine[1] == '_' ? 2 : 3;
  const bool timedout = glue.transfer && s.is_chef() && nettick() - glue.transferstart >= TRANSFERTIMEOUTMS;
  for (int32_t i = 1; i <= PLAYERS; ++i) {
    TNetSlot& slot = s.slots[size_t(i)];
    // A player marked ssDisconnect is passed over, so a drop-out does not hold up the deal.
    if (slot.status != ssClient && slot.status != ssHost) continue;
    const bool match = slot.checksum.compare(0, prefix, mine, 0, prefix) == 0;
    if (i == s.own) {
      slot.syncstate = s.ownsync;
      ok = ok && s.ownsync == SYNCREADY;
      continue;
    }
    // A player still reading the result counts as confirmed once the transfer has waited long enough.
    const bool ready = slot.syncstate == SYNCREADY ||
                       (timedout && (slot.syncstate == SYNCDEALOVER || slot.syncstate == SYNCRESULTCLOSED));
    const int32_t seat = netToSeat(i);
    if (!pplives(seat) || spielerraus(seat)) {
      if (!ready) ok = false;
      else if (!match) {
        ok = false;
        glog("\xDC" "berschneidung zweiter Art verhindert.");
      }
    } else if (!(ready && match)) {
      ok = false;
      if (ready) glog("\xDC" "berschneidung erster Art verhindert.");
    }
  }
  if (s.is_chef() && ok && !s.is_waiting()) s.synced = 1;
}

void onStateMsg(const TNetMsg& m) {
  TNetz& s = nz();
  const int32_t n = m.i1;
  if (!player(n)) return;
  TNetSlot& slot = s.slots[size_t(n)];
  slot.syncstate = m.z[size_t(n)];
  slot.allsynced = m.zf[size_t(n)] != 0;
  slot.checksum = m.s.substr(0, CHECKSUMKEPT);
  // The chef looks at the whole table again after each report. Anyone else follows the chef:
  // synced is set only when both are ready and the chef's report says that all are.
  if (s.is_chef()) checkSynced();
  else if (n == s.chef_slot() && s.ownsync == SYNCREADY && slot.syncstate == s.ownsync && slot.allsynced)
    s.synced = 1;
}

int32_t checkChecksums() {
  TNetz& s = nz();
  const controller::TCG* g = game();
  // Compares on the hosting machine only, and not before the first sheet row; 0 then means that
  // nothing was compared.
  if (!g || g->gs.sheet.sheetrows < 1 || !player(s.own) || s.slots[size_t(s.own)].status != ssHost) return 0;
  // Like with like: every slot keeps the first 32 characters.
  const std::string mine = s.ownchecksum.substr(0, CHECKSUMKEPT);
  std::string report = "Eigene: " + mine + "\r";
  int32_t differ = 0;
  for (int32_t n = 1; n <= players(); ++n) {
    const TNetSlot& slot = s.slots[size_t(n)];
    if (n == s.own || slot.status != ssClient) continue;
    report += slot.name + ": " + slot.checksum + "\r";
    differ += slot.checksum != mine;
  }
  if (differ > 0 && isnetgame()) {
    glog("CHECKSUM-ERROR!!!");
    glog(report);
    // The others are told before endnetgame closes the session.
    s.send_blockmsg();
    endnetgame("checksum");
  }
  return differ;
}

namespace {

void transferround() {
  TNetz& s = nz();
  ++glue.round;
  glue.roundstart = nettick();
  if (spielerraus(1) || !pplives(1)) s.ownsync = SYNCREADY;
  // Sent in rounds 1, 5, 10 and so on; at 280 ms a round that is about every 1.4 seconds, so a
  // lost report is made up for.
  if (glue.round == 1 || glue.round % RESENDEVERY == 0) s.send_state(false);
  checkSynced();
}

void finishtransfer() {
  TNetz& s = nz();
  glue.transfer = false;
  s.transferrunning = false;
  std::string states;
  for (int32_t i = 1; i <= PLAYERS; ++i) states += std::to_string(s.slots[size_t(i)].syncstate) + ".";
  glog(">out - TRANSFER syncs:" + std::to_string(s.synced) + ", recon:" + (s.is_waiting() ? "T" : "F") +
       ", syncs:" + states);
  if (s.is_chef()) {
    // The deck as this machine shuffled it, and who deals, so that every machine deals alike.
    const controller::TCG* g = game();
    s.send_stapel(TALON, encodeStack(TALON), g ? seatToNet(g->gs.startspieler) : 0);
    // Goes out while ownsync is still SYNCREADY, because the others compare the chef's state with
    // their own ready state. ownsync and synced are reset only at the end.
    s.send_state(true);
    checkChecksums();
  } else {
    s.ownsync = SYNCPLAYING;
    s.synced = 0;
    s.send_state(false);
  }
  s.ownsync = SYNCPLAYING;
  s.synced = 0;
}

// The chef's deck: the talon takes its order, and the dealer is the chef's.
void takedeck(const TNetMsg& m) {
  TNetz& s = nz();
  controller::TCG* g = game();
  if (s.is_chef() || !g) return;
  // A deck that cannot be read ends the network game, as this machine would otherwise deal
  // different cards from the rest.
  if (m.i1 != TALON || !decodeStack(TALON, m.s)) {
    glog("deck refused: " + netMsgText(m));
    endnetgame("deck");
    return;
  }
  // The dealer's number becomes a local seat; 0 or a number beyond the players leaves the dealer
  // alone.
  if (player(m.z[1]) && m.z[1] <= players()) g->gs.startspieler = g->gs.akspieler = netToSeat(m.z[1]);
  glue.deckwaiting = false;
}

} // namespace

void syncDeal(bool newmatch) {
  if (!isnetgame()) return;
  TNetz& s = nz();
  (void)newmatch; // the next deal starts when the result was confirmed: ready at every deal
  s.ownsync = SYNCREADY;
  s.ownchecksum = stateChecksum();
  glog(std::to_string(game() ? game()->gs.sheet.sheetrows : 0) + ". CHECKSUM:" + s.ownchecksum);
  if (player(s.own)) s.slots[size_t(s.own)].checksum = s.ownchecksum.substr(0, CHECKSUMKEPT);
  glog(">in - TRANSFER.");
  s.synced = 0;
  resetSyncStates();
  s.transferrunning = true;
  glue.transfer = true;
  glue.deckwaiting = !s.is_chef();
  glue.round = 0;
  glue.transferstart = nettick();
  transferround();
}

bool dealheld() { return isnetgame() && (glue.transfer || glue.deckwaiting); }

namespace {

void transferstep() {
  if (!glue.transfer) return;
  // The network game ended in mid-transfer: both flags must fall here, or the transfer would stay
  // open with no partner to finish it.
  if (!isnetgame()) {
    glue.transfer = glue.deckwaiting = false;
    nz().transferrunning = false;
    return;
  }
  TNetz& s = nz();
  // Messages taken in poll may have set synced already; the second test below catches the chef,
  // whose own round can set it in this same frame.
  if (s.synced && !s.is_waiting()) return finishtransfer();
  if (nettick() - glue.roundstart >= ROUNDMS) transferround();
  if (s.synced && !s.is_waiting()) finishtransfer();
}

} // namespace

namespace {

// The match is over on this machine: the move time limit rests from now on, and the others hear
// that this player has seen the end.
void notematchend() {
  TNetz& s = nz();
  const controller::TCG* g = game();
  if (!g || s.gameover || !g->gs.matchover || !isnetgame()) return;
  s.gameover = true;
  s.stop_timelimit();
  s.ownsync = SYNCDEALOVER;
  s.send_state(false);
}

} // namespace

// Polling comes first, so that the transfer acts on reports that arrived in this same frame.
void netframe(uint32_t framenumber) {
  nz().poll(framenumber);
  transferstep();
  notematchend();
}

// ---- drop-outs ----

void netDisconnected(int32_t slot) {
  TNetz& s = nz();
  if (!player(slot) || netToSeat(slot) == 1 || slot == s.own) return;
  TNetSlot& sl = s.slots[size_t(slot)];
  glog("DISCONNECTED: " + sl.name + "(" + std::to_string(slot) + ")");
  sl.status = ssDisconnect;
  sl.ersatz = false;
}

void netDropAll() {
  TNetz& s = nz();
  for (int32_t i = 1; i <= PLAYERS; ++i) {
    TNetSlot& sl = s.slots[size_t(i)];
    if (i != s.own && (sl.status == ssClient || sl.status == ssHost)) sl.status = ssDisconnect;
  }
}

// ---- moves ----

namespace {

// Player 3 gives 1 << 3 = 8. A number out of range gives 0, so it adds nobody to chefs and matches
// nobody there.
uint32_t bit(int32_t n) { return player(n) ? 1u << n : 0; }

// A move belongs to the seat to act: it comes from that seat's player, or from a machine that was
// the chef for a seat no human plays (a computer seat, a player who left).
bool moveallowed(const TNetMsg& m) {
  TNetz& s = nz();
  const controller::TCG* g = game();
  if (!g) return false;
  // Collected at each move, because the chef may change: moves for computer seats sent by the
  // earlier chef must still be accepted.
  glue.chefs |= bit(s.chef_slot());
  const int32_t seat = activeseat(), owner = seatToNet(seat);
  if (m.z[0] == owner) return true;
  const bool nohuman = g->seatkind(seat) == cardtable::skComputer || s.is_disconnected_net(owner, false);
  return nohuman && (glue.chefs & bit(m.z[0])) != 0;
}

bool popinput(controller::TNetMove& out) {
  TNetz& s = nz();
  while (s.input_pending()) {
    const TNetMsg m = s.pop_input();
    if (!moveallowed(m)) {
      glog("move dropped, not the mover's: " + netMsgText(m));
      // A refused move is used up and the next one tried; whether a move is allowed is judged by
      // the seat to act at this moment.
      continue;
    }
    out.subkind = m.sub;
    out.i1 = m.i1;
    out.i2 = m.i2;
    out.cards = m.s;
    return true;
  }
  return false;
}

void sendinput(uint8_t kind, int32_t res_i, int32_t res_ii, const THand& sel) {
  controller::TCG* g = game();
  if (!g) return;
  std::string pile;
  if (kind == controller::akHandCard && controller::gameunit(g->gametype).steps.sendscardnotplace) {
    // The card itself, by rank and suit: equal places need not hold equal cards elsewhere.
    cardtable::TSpieler& st = cardtable::spieler[activeseat()];
    cardtable::hand_fromdisplay(st);
    // Place becomes card: res_ii comes in as a place in the hand and leaves as the suit, with the
    // rank in res_i. A place outside the hand is sent as it is.
    if (res_ii >= 1 && res_ii <= st.hand.anz) {
      res_i = st.hand.k[res_ii].t;
      res_ii = st.hand.k[res_ii].f;
    }
  } else if (kind == controller::akSelection) {
    pile = encodePile(sel);
  }
  nz().send_cginput(kind, res_i, res_ii, pile);
}

cardtable::TNetSeatView seatview(int32_t seat) {
  cardtable::TNetSeatView v;
  TNetz& s = nz();
  v.netgame = isnetgame();
  if (!v.netgame) return v;
  const int32_t n = seatToNet(seat);
  v.transfer = s.transferrunning;
  v.human = s.is_human(n);
  v.takingpart = pplives(seat);
  v.droppedout = spielerraus(seat);
  v.syncstate = player(n) ? s.slots[size_t(n)].syncstate : 0;
  v.disconnected = s.is_disconnected_net(n, false);
  const controller::TCG* g = game();
  v.asked = g && g->gs.akspieler == seat && g->gs.inputstate == controller::isAwaiting;
  v.timing = seat == 1 && s.tlrunning;
  v.timeleft = float(s.time_left());
  v.chat = s.chat_text(n);
  return v;
}

void fillside() {
  TNetz& s = nz();
  s.side.onstate = onStateMsg;
  s.side.stapel = takedeck;
  s.side.disconnected = netDisconnected;
  s.side.dropall = netDropAll;
  s.side.nettoseat = netToSeat;
  // A player's voice goes to that player's seat; each keeps his own.
  s.side.setvoice = [](int32_t n, int8_t voice) {
    controller::TCG* g = game();
    const int32_t seat = netToSeat(n);
    if (g && isnetgame() && voice >= 1 && voice <= 6 && seat >= 2 && seat <= players()) g->voices[seat] = voice;
  };
  s.side.endgame = [](const std::string& why) { endnetgame(why); };
  s.tloption = [] { return game() ? game()->timelimitoption : 0; };
  s.tllocalturn = [] { return activeseat() == 1; };
  s.tlactiveplayer = [] { return seatToNet(activeseat()); };
  s.tlslowgame = [] { return game() && game()->isgin(); }; // Gin Rummy gives half as much time again
}

} // namespace

void connectnetwork() {
  controller::TControllerHost& h = controller::host();
  h.isnetgame = isnetgame;
  // Without a network game this machine decides for itself and counts as chef.
  h.ischef = [] { return !isnetgame() || nz().is_chef(); };
  h.isdisconnected = [](int32_t seat, bool silent) {
    // Seats beyond PLAYERS have no slot and count as disconnected in a network game.
    return isnetgame() && (seat > PLAYERS || nz().is_disconnected_net(seatToNet(seat), silent));
  };
  h.iswaiting = [] { return nz().is_waiting(); };
  h.checkererror = [] { return false; }; // the timing checker never holds a move back
  h.popinput = popinput;
  h.sendinput = sendinput;
  h.timelimitrunning = [] { return nz().tlrunning; };
  h.starttimelimit = [](int32_t ms) { nz().start_timelimit(ms); };
  h.stoptimelimit = [] { nz().stop_timelimit(); };
  h.timeisup = [] { return nz().time_warning(false) == 100; };
  h.sortactivehand = sortActiveHand;
  h.decodepile = decodePile;
  h.syncdeal = syncDeal;
  h.dealheld = dealheld;
  cardtable::platenethost.seat = seatview;
  fillside();
}

void startNetGame(int32_t code) {
  controller::TCG* g = game();
  TNetz& s = nz();
  if (!g) return;
  glue = TGlue{};
  // Must come before the seat loop: seatToNet returns its argument unchanged while the phase is
  // spNone.
  s.phase = spRunning;
  // The agreed rules first: they name the computer seats and give them their levels.
  if (netui().applyrules) netui().applyrules();
  int32_t n = 0;
  for (int32_t i = 1; i <= std::min(s.slotsinuse, PLAYERS); ++i) {
    const uint8_t st = s.slots[size_t(i)].status;
    // The highest taken slot, not the number taken: with slots 1 and 3 in use and 2 empty, n is 3.
    if (st == ssComputer || st == ssClient || st == ssHost) n = i;
  }
  // Set before the loop, because seatToNet wraps by anzspieler.
  g->playercount = cardtable::anzspieler = std::clamp(n, 1, cardtable::MAXSEATS);
  g->gametype = controller::TGameType(std::clamp(code, 0, int32_t(controller::gtNone) - 1));
  g->gs.gametypecopy = uint8_t(g->gametype);
  for (int32_t seat = 1; seat <= cardtable::anzspieler; ++seat) {
    const TNetSlot& sl = s.slots[size_t(seatToNet(seat))];
    g->seats[seat].seatkind = seat == 1 ? cardtable::skLocal
                              : sl.status == ssComputer ? cardtable::skComputer : cardtable::skRemote;
    g->seatnames[seat] = sl.name.substr(0, 100);
    if (sl.voice >= 1 && sl.voice <= 6) g->voices[seat] = sl.voice;
  }
  glue.chefs = bit(s.chef_slot());
  resetSyncStates();
  s.gameover = false;
  g->gs.matchover = 0;
  g->setgamemode(1);
  g->gs.tutorialmode = 0;
  g->startgame(code, false);
}

} // namespace net
