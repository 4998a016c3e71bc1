/*
 * Drives the network's receiving code with arbitrary bytes and aborts when a rule is broken. One
 * entry point cuts the input into pieces for a reassembler and sends each frame it takes through
 * the coding once more. The other keeps a host and a client session alive across all frames of an
 * input, so later frames meet the state that earlier ones left, and tests both sessions after each
 * frame.
 */
#include "net/netfuzz.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "net/netlog.h"
#include "net/netpayload.h"
#include "net/netsession.h"
#include "net/netstream.h"

namespace net {

namespace {

// Piece lengths, used in turn and then again from the start: some split a frame, and 244 can carry
// a whole one.
constexpr size_t CUTS[] = {1, 7, 61, 244, 13, 200, 3};

void retake(const TNetMsg& m) {
  TNetBytes again;
  TNetMsg back;
  // A taken message must survive its own encoding; it is received with the same connection number,
  // since the comparison covers the whole message.
  if (!encodeNetMsg(m, again).ok() || !receiveNetMsg(again, m.connection, back).ok() || !(back == m)) std::abort();
}

} // namespace

int fuzzNetBytes(const uint8_t* data, size_t size) {
  TNetReassembler stream;
  std::span<const uint8_t> rest(data, size);
  int taken = 0;
  for (size_t cut = 0; !rest.empty(); ++cut) {
    const auto piece = rest.first(std::min(rest.size(), CUTS[cut % std::size(CUTS)]));
    rest = rest.subspan(piece.size());
    for (const TNetBytes& f : stream.feedall(piece)) {
      TNetMsg m;
      // A frame refused for its payload is still logged: the log line must bear any field.
      if (decodeNetMsg(f, m).ok() && netMsgText(m).empty()) std::abort();
      const TNetVerdict v = receiveNetMsg(f, 1, m);
      if (verdictText(v).empty()) std::abort();
      if (!v.ok()) continue;
      retake(m);
      ++taken;
    }
  }
  return taken;
}

namespace {

constexpr uint32_t SEATEDCONN = 1, STRANGERCONN = 9, HOSTCONN = 1;
constexpr uint8_t FIXMAGIC = 0x80;

void check(bool ok) {
  if (!ok) std::abort();
}

// Every count and number of the session in its range.
void whole(const TNetz& s) {
  check(s.input.size() <= QUEUEMAX && s.sendcache.size() <= QUEUEMAX);
  check(s.own >= 0 && s.own <= PLAYERS && s.phase >= spNone && s.phase <= spRunning);
  check(s.timenotecount >= 0 && s.timenotecount <= 10);
  for (int32_t i = 1; i <= PLAYERS; ++i) {
    const TNetSlot& sl = s.slots[size_t(i)];
    check(sl.status <= ssUnused && sl.bubblelines >= 0 && sl.bubblelines <= BUBBLESHOWN);
    check(sl.name.size() <= 20 && sl.checksum.size() <= size_t(CHECKSUMKEPT));
  }
}

struct TFuzzSessions {
  TNetz host, client;
  int taken = 0, chats = 0;
  TFuzzSessions() {
    for (TNetz* s : {&host, &client}) {
      s->ownname = "Fuzz";
      s->gameid = "rumma";
      s->open_seats();
      s->phase = spRunning;
      s->side.onstate = [this](const TNetMsg&) { ++taken; };
      s->side.chatline = [this](const std::string& l) { chats += !l.empty(); };
      s->side.readrules = [this](const std::string&, int32_t, const std::string&) { ++taken; };
      s->side.stapel = [this](const TNetMsg&) { ++taken; };
    }
    host.host = true;
    host.own = 1;
    host.slots[1].status = ssHost;
    host.slots[2].status = ssClient;
    host.slots[2].conn = SEATEDCONN;
    client.client = true;
    // The client holds number 2, the same slot the host gave to SEATEDCONN, so the two sessions
    // describe one table.
    client.own = 2;
    client.hostconn = HOSTCONN;
    client.slots[1].status = ssHost;
    client.slots[2].status = ssClient;
  }
  void feed(uint8_t selector, const TNetBytes& b, uint32_t frame) {
    // A selector of 0x81 is 129: the remainder 0 picks the seated client, and its high bit has
    // already had the magic numbers set.
    switch (selector % 3) {
    case 0: host.receive(SEATEDCONN, b); break;
    case 1: host.receive(STRANGERCONN, b); break;
    default: client.receive(HOSTCONN, b); break;
    }
    while (host.input_pending()) host.pop_input(), ++taken;
    while (client.input_pending()) client.pop_input(), ++taken;
    host.tick(frame);
    client.tick(frame);
    whole(host);
    whole(client);
  }
};

void fixmagic(TNetBytes& b) {
  // Both numbers are stored low byte first.
  for (int i = 0; i < 4; ++i) {
    b[size_t(OFSMAGIC + i)] = uint8_t(MAGIC >> (8 * i));
    b[size_t(OFSMAGIC2 + i)] = uint8_t(MAGIC2 >> (8 * i));
  }
}

} // namespace

int fuzzNetSession(const uint8_t* data, size_t size) {
  TFuzzSessions f;
  uint32_t frame = 0;
  for (size_t at = 0; at < size;) {
    const uint8_t selector = data[at++];
    // Zeroed, so a short last piece is a full frame with zeros behind it.
    TNetBytes b{};
    const size_t n = std::min(size - at, size_t(NETMSGSIZE));
    std::copy_n(data + at, n, b.begin());
    at += n;
    if (selector & FIXMAGIC) fixmagic(b);
    f.feed(selector, b, ++frame);
  }
  // Not stuck: a sound chat line from the seated client still reaches the chat list.
  const int before = f.chats;
  f.host.phase = spSetup;
  TNetBytes chat;
  check(encodeNetMsg(chatMsg(netHeader(2, "Fuzz"), false, PHASEGATHER, 0, "noch da", "Fuzz"), chat).ok());
  // Earlier frames may have cost the client its seat; then there is nothing to prove.
  if (f.host.slotofconn(SEATEDCONN) == 2) {
    f.host.receive(SEATEDCONN, chat);
    check(f.chats == before + 1);
  }
  return f.taken;
}

} // namespace net
