// The session's supervision: the tick with keep-alive and silence limits, the recovery when the
// host is lost (a client becomes the substitute host, the others reconnect to it), the waits with
// their send cache, the countdown, chat bubbles and error codes.
#include <algorithm>
#include <cmath>

#include "net/netsession.h"
#include "net/netclock.h"

namespace net {

namespace {

uint32_t now() { return nettick(); }
bool player(int32_t n) { return n >= 1 && n <= PLAYERS; }

constexpr uint32_t KEEPALIVEMS = 5000, SILENCEMS = 30000;
constexpr uint32_t ERSATZWAITMS = 12000, RECONNECTWAITMS = 3000;
// A client whose host is lost may try before the substitute host listens (its machine noticed
// the loss later): it tries as long as the substitute waits for it.
constexpr int32_t ERSATZTRIES = int32_t(ERSATZWAITMS / RECONNECTWAITMS);
constexpr uint32_t BACKSETUPMS = 1000, BACKRUNNINGMS = 2000;
// The host acts 500 ms after the countdown's length and the others drop theirs after 3500 ms,
// which leaves the host 3000 ms to start first.
constexpr uint32_t COUNTDOWNGRACE = 500, COUNTDOWNOTHERS = 3500;
// The last two count in steps of TICKEVERY: the countdown is checked every 15th frame and the
// refresh event comes every 60th.
constexpr int32_t TICKEVERY = 3, SETUPEVERY = 5, REFRESHEVERY = 20;

// In the default rounding mode halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4.
int32_t roundeven(double v) { return int32_t(std::nearbyint(v)); }

} // namespace

// Mode 1 is the substitute host waiting for the others, mode 2 a client pausing before it
// reconnects. A wait already running keeps its mode and length and the answer is false, but the
// send cache is emptied either way.
bool TNetz::start_wait(int32_t mode, uint32_t ms) {
  sendcache.clear();
  if (waiting) return false;
  waiting = true;
  waitmode = mode;
  waitstart = now();
  waitlength = ms;
  for (TNetSlot& s : slots) s.syncstate = -1;
  return true;
}

bool TNetz::all_present() const {
  if (!waiting || waitmode != 1) return false;
  if (phase == spRunning) {
    // The old host's slot stays lost, so exactly one lost slot means the others have rejoined.
    int32_t lost = 0;
    for (int32_t i = 1; i <= PLAYERS; ++i) lost += slots[size_t(i)].status == ssDisconnect;
    return lost == 1;
  }
  int32_t clients = 0;
  for (int32_t i = 1; i <= PLAYERS; ++i) clients += slots[size_t(i)].status == ssClient;
  return clients == lastconnectedcount;
}

// A flagged slot that is still a client is kept. Otherwise stale flags are cleared and the lowest
// client slot is taken, so machines with equal slot states choose alike: with slot 2 lost and
// slots 3 and 5 clients, it is 3. True only when a new slot was flagged.
bool TNetz::pick_ersatz() {
  for (int32_t i = 1; i <= PLAYERS; ++i)
    if (slots[size_t(i)].status == ssClient && slots[size_t(i)].ersatz) return false;
  for (int32_t i = 1; i <= PLAYERS; ++i) slots[size_t(i)].ersatz = false;
  for (int32_t i = 1; i <= PLAYERS; ++i)
    if (slots[size_t(i)].status == ssClient) {
      slots[size_t(i)].ersatz = true;
      return true;
    }
  return false;
}

int32_t TNetz::ersatz_slot() const {
  for (int32_t i = 1; i <= PLAYERS; ++i)
    if (slots[size_t(i)].ersatz) return i;
  return 0;
}

// The substitute host expects every other human back: they count as lost until they rejoin.
void TNetz::mark_clients_lost() {
  for (int32_t i = 1; i <= PLAYERS; ++i) {
    TNetSlot& s = slots[size_t(i)];
    if (i != own && (s.status == ssClient || s.status == ssHost)) {
      s.status = ssDisconnect;
      s.conn = 0;
      s.lasttick = now();
    }
  }
}

// The connection to the host is gone.
void TNetz::c_disconnect() {
  if (player(ersatztarget) && connected == 0) {
    ersatz_refused(); // the reconnect to the substitute host never came up
    return;
  }
  countdown = false;
  // A join that never came up counts as no session, which leads to neNeverJoined below rather than
  // to a recovery.
  if (connected == 0) phase = spNone;
  if (phase != spSetup && phase != spRunning) {
    event(evClosed);
    if (!closing) {
      if (phase > spNone) {
        show_error(neHostLost);
        if (side.dropall) side.dropall();
        if (phase == spRunning) event(evGameLost);
      } else {
        show_error(neNeverJoined);
      }
    }
    closing = false;
    client = false;
    log("c_disconnect.");
    return;
  }
  log("c_disconnect:try reconnect to ersatz.");
  const int32_t chef = chef_slot();
  if (phase == spRunning && player(chef)) {
    if (side.disconnected) side.disconnected(chef);
    slots[size_t(chef)].status = ssDisconnect;
    slots[size_t(chef)].ersatz = false;
  }
  pick_ersatz();
  if (player(own) && slots[size_t(own)].ersatz) {
    client = false;
    slots[size_t(own)].ersatz = false;
    for (TNetSlot& s : slots) s.syncstate = -1;
    mark_clients_lost();
    // A failed h_create does not end the recovery: the wait is started anyway, and wait_done then
    // treats those who did not return as lost.
    if (h_create(own, true)) {
      log("create ERSATZHOST erfolgreich");
    } else {
      // Nobody can reach this machine: the others learn it when their reconnect fails.
      log("create ERSATZHOST fehlgeschlagen");
      show_error(neErsatzListen);
    }
    start_wait(1, ERSATZWAITMS);
    sendcache.clear();
    return;
  }
  // A new loss gets the full number of tries. The pause gives the substitute time to notice the
  // loss and listen.
  ersatztries = 0;
  start_wait(2, RECONNECTWAITMS);
}

void TNetz::reconnect_ersatz() {
  client = false;
  const int32_t e = ersatz_slot();
  const std::string address = player(e) ? slots[size_t(e)].address : std::string();
  if (player(e) && !address.empty() && c_create(0, address, true)) {
    log("client to ERSATZ connecten erfolgreich");
    ersatztarget = e; // its slot becomes the host's when the connection stands (c_connect)
    return;
  }
  ersatz_refused();
}

void TNetz::ersatz_refused() {
  client = false;
  // With 12000 / 3000 = 4 tries, failures 1 to 3 ask for another pause and failure 4 gives up.
  // Without a substitute slot it gives up at once.
  if (player(ersatz_slot()) && ++ersatztries < ERSATZTRIES) {
    log("client to ERSATZ connecten fehlgeschlagen, neuer Versuch");
    start_wait(2, RECONNECTWAITMS);
    return;
  }
  ersatztarget = 0;
  log("client to ERSATZ connecten fehlgeschlagen");
  show_error(neErsatzUnreachable);
}

bool TNetz::wait_done(int32_t mode) {
  if (mode == 2) {
    waiting = false;
    reconnect_ersatz();
    return false;
  }
  waiting = false;
  // Whoever is still lost when the wait ends is given up, which only a running game announces. A
  // new substitute is picked because this host cleared its own flag when it took over. The cache
  // is flushed last, after the lost slots are settled.
  for (int32_t i = 1; i <= PLAYERS; ++i) {
    if (slots[size_t(i)].status != ssDisconnect) continue;
    if (phase == spRunning) {
      send_disconect(i);
      if (side.disconnected) side.disconnected(i);
    }
    pick_ersatz();
  }
  flush(sendcache);
  return false;
}

bool TNetz::start_countdown(int32_t kind, uint32_t ms) {
  if (countdown) return false;
  countdown = true;
  countdownkind = kind;
  countdownstart = now();
  countdownlength = ms;
  return true;
}

void TNetz::tick(uint32_t framenumber) {
  if (framenumber % TICKEVERY != 0) return;
  if (phase == spSetup && framenumber % (TICKEVERY * SETUPEVERY) == 0 && countdown) {
    const uint32_t elapsed = now() - countdownstart;
    if (is_chef() && elapsed >= countdownlength + COUNTDOWNGRACE) {
      // Silence is checked only while the game runs, so a lasttick left from setup could already
      // exceed 30000 ms and get a client kicked at once.
      for (TNetSlot& s : slots) s.lasttick = now();
      countdown = false;
      if (startgame) startgame();
    } else if (!is_chef() && elapsed >= countdownlength + COUNTDOWNOTHERS) {
      countdown = false;
    }
  }
  if (phase == spSetup && framenumber % (TICKEVERY * REFRESHEVERY) == 0) event(evRefresh);
  int32_t clients = 0;
  for (int32_t i = 1; i <= PLAYERS; ++i) clients += slots[size_t(i)].status == ssClient;
  clientcount = clients;
  event(evClients);
  if (phase == spRunning && tlrunning && tlbyoption && !gameover) event(evTimeWarning, std::to_string(time_warning(true)));
  age_chat(0);
  if (waiting) {
    // The shortened length still counts from waitstart: in a running game, all back after 800 ms
    // leaves 1200 ms, while all back after 4000 ms ends the wait in this tick.
    if (all_present()) waitlength = std::min(waitlength, phase == spSetup ? BACKSETUPMS : BACKRUNNINGMS);
    if (now() - waitstart >= waitlength) waiting = wait_done(waitmode);
  }
  if (waiting) {
    const int64_t left = int64_t(waitstart) + waitlength - int64_t(now());
    statusline = std::string(waitmode == 1 ? "Warten.. " : "Verbinden.. ") + std::to_string(left) + ")";
  } else {
    statusline = "x";
  }
  lastconnectedcount = clientcount;
  if (phase != spSetup && phase != spRunning) return;
  if (client && player(own) && now() - slots[size_t(own)].lasttick >= KEEPALIVEMS) send_refresh();
  if (host && phase == spRunning)
    for (int32_t i = 1; i <= PLAYERS; ++i) {
      TNetSlot& s = slots[size_t(i)];
      if (s.status != ssClient || s.conn == 0 || now() - s.lasttick < SILENCEMS) continue;
      log("Verbindung mit " + s.name + " GEKICKT, seit " + std::to_string((now() - s.lasttick) / 1000) +
          " sec. keine Nachricht.");
      // The number is copied because the handler may change the slot. close raises no event, so
      // the disconnected handler is called directly, as for a lost peer.
      const uint32_t c = s.conn;
      sockets.close(c);
      sockets.events.disconnected(c);
    }
}

void TNetz::add_chat(const std::string& text, int32_t slot) {
  if (!player(slot)) return;
  TNetSlot& s = slots[size_t(slot)];
  for (int32_t i = BUBBLELINES - 1; i >= 1; --i) s.bubble[size_t(i)] = s.bubble[size_t(i - 1)];
  s.bubble[0] = {text.substr(0, BUBBLECHARS), BUBBLELIFE};
  s.bubblelines = std::min(s.bubblelines + 1, BUBBLESHOWN);
}

// Elapsed time lowers a line only as far as the cap; n lowers it further and removes it below 0.
// With n = 10 the step is 15, or 8 with longbubbles (7.5 rounded to even). tick passes 0, so its
// calls remove no line.
void TNetz::age_chat(int32_t n) {
  int32_t c = roundeven(1.5 * n), cap = 30;
  if (longbubbles) {
    c = roundeven(c / 2.0);
    cap = 40;
  }
  const uint32_t e = now() - chatmark;
  const int32_t h = roundeven(e / 1000.0);
  if (e >= 1000) chatmark = now();
  for (int32_t p = 1; p <= PLAYERS; ++p) {
    TNetSlot& s = slots[size_t(p)];
    for (int32_t i = 0; i < s.bubblelines;) {
      int32_t& life = s.bubble[size_t(i)].life;
      if (life - h >= cap) life -= h;
      else if (life > cap) life = cap;
      life -= c;
      if (c > 0 && life < 0) {
        for (int32_t j = i; j + 1 < BUBBLELINES; ++j) s.bubble[size_t(j)] = s.bubble[size_t(j + 1)];
        s.bubble[BUBBLELINES - 1] = {};
        --s.bubblelines;
      }
      ++i; // a line that moved up into the place waits for the next call
    }
  }
}

std::string TNetz::chat_text(int32_t slot) const {
  if (!player(slot)) return "";
  const TNetSlot& s = slots[size_t(slot)];
  std::string t;
  for (int32_t i = 0; i < s.bubblelines; ++i) {
    if (i > 0) t += "\r\x05\r";
    t += s.bubble[size_t(i)].text;
  }
  return t;
}

// An ms of 0 or -1 takes the length from the option; another value is used as given. Options up to
// 1 mean no limit, and a limit already running is left alone.
void TNetz::start_timelimit(int32_t ms) {
  if (ms == -1) ms = 0;
  const bool localturn = tllocalturn && tllocalturn();
  if (gameover && localturn) return;
  const int32_t option = tloption ? tloption() : 0;
  if (option <= 1 || tlrunning) return;
  tlrunning = true;
  tlstart = now();
  tlbyoption = false;
  static constexpr uint32_t LENGTHS[] = {0, 0, 5000, 10000, 15000, 20000, 30000, 60000};
  if (ms == 0) {
    tlbyoption = true;
    const int32_t r = int32_t(now() % 4);
    if (testswitch && option == 2) tllength = uint32_t(200 * r);
    else if (testswitch && option == 3) tllength = uint32_t(400 + 400 * r);
    else if (testswitch && option == 4) tllength = uint32_t(1000 + 1000 * r);
    else tllength = LENGTHS[std::clamp(option, 0, 7)];
  } else {
    tllength = uint32_t(ms);
  }
  tlstage = option == 2 ? 1 : (option == 6 || option == 7) ? -1 : 0;
  if (tlslowgame && tlslowgame()) tllength = uint32_t(roundeven(tllength * 1.5));
  // Sent in tenths of a second, after the slow-game factor: 10000 ms becomes 15000 and goes out as
  // 150.
  if (ms == 0 && tlactiveplayer) send_tl(tlactiveplayer(), int32_t(tllength / 100));
}

double TNetz::time_left() const {
  // A test length can be 0 (option 2 with r = 0), which would divide by zero below.
  if (!tlrunning || tllength == 0) return 0;
  if (gameover && tllocalturn && tllocalturn()) return 0;
  const double r = (double(tlstart) + tllength - double(now())) / tllength;
  return std::max(0.0, r);
}

int32_t TNetz::time_warning(bool announce) {
  if (!tlrunning || gameover) return -1;
  if (tlstage == 8) return 100;
  const int64_t r = int64_t(tlstart) + tllength - int64_t(now());
  struct TRow { int32_t stage; int64_t below; int32_t result, next; };
  static constexpr TRow ROWS[] = {
      {0, 20000, 20, 1}, {1, 10000, 10, 2}, {1, 17000, 17, 1}, {-1, 57000, 57, 0}, {-1, 60000, 60, -1},
      {2, 5000, 5, 3},   {3, 3000, 3, 4},   {4, 2000, 2, 5},   {5, 1000, 1, 6},    {6, 100, 0, 7},
      {7, -100, 100, 8}};
  // Only an announcing call moves the stage, one row at a time. Row order matters: at stage 1 the
  // 10000 row must come before the 17000 row, which would otherwise match first and hold the
  // stage. From stage 0, 20000 ms left gives 20 and stage 1, 16000 gives 17 and stays, 9000 gives
  // 10 and stage 2.
  if (announce)
    for (const TRow& row : ROWS)
      if (row.stage == tlstage && r <= row.below) {
        tlstage = row.next;
        return row.result;
      }
  // No row matched, or the caller only looks: 7400 ms left at stage 2 gives 7, and 11 s or more
  // gives -1.
  const int64_t secs = r / 1000;
  return tlstage > 0 && secs <= 10 ? int32_t(secs) : -1;
}

void TNetz::add_timenote(int32_t seat, int32_t value) {
  if (timenotecount >= int32_t(timenotes.size())) return;
  timenotes[size_t(timenotecount++)] = {seat, value};
}

bool TNetz::pop_timenote(int32_t& seat, int32_t& value) {
  if (timenotecount == 0) return false;
  seat = timenotes[0].first;
  value = timenotes[0].second;
  // Rotating only the used part keeps the remaining notes in order, with the next oldest in front.
  std::rotate(timenotes.begin(), timenotes.begin() + 1, timenotes.begin() + timenotecount);
  --timenotecount;
  return true;
}

// On the local network the timing checker's part stands for the whole dump; its switch is never
// on, so its cache stays empty and it finds no error.
std::string TNetz::status_dump() const {
  return host ? "CHECKER:\rcachecount: 0\r" : "CHECKER:\rNO-Error\r..\r";
}

void TNetz::show_error(int32_t code) {
  log("error " + std::to_string(code));
  if (side.error) side.error(code);
}

} // namespace net
