/*
 * Runs one lobby request on a detached worker thread and leaves its outcome where the slot can
 * poll it. TLobbySlot::start hands runrequest a fresh result and the shared thread counters;
 * runrequest goes through libcurl or through the socket form, then stores reply, error and flags
 * under the result's lock. The slot reads them under the same lock, so polling does not wait for
 * the network. Both transports check their input and bound the reply, and they report failure by
 * returning false.
 */
#include "net/lobbyrequest.h"
#include <chrono>
#include <thread>
#include <netdb.h>
#include <arpa/inet.h>
#include <curl/curl.h>
#include "net/lobbyproto.h"
#include "net/netsocket.h"

namespace net {

namespace {

// Raised in start before the thread exists and lowered as the last step of runrequest, so a thread
// that has not yet been scheduled is counted too.
std::atomic<int> alive{0};
std::once_flag curlonce;

using steady = std::chrono::steady_clock;
// The steady clock keeps a change of the system time from shortening or stretching a wait.
uint32_t elapsedms(steady::time_point since) {
  return static_cast<uint32_t>(
    std::chrono::duration_cast<std::chrono::milliseconds>(steady::now() - since).count());
}

// The write callback of libcurl, which may run many times for one reply. Returning fewer bytes
// than were delivered makes curl_easy_perform fail. With the limit of 262144 bytes, a reply of
// exactly that size still passes and one more byte ends it.
size_t gather(char* data, size_t size, size_t n, void* user) {
  auto* reply = static_cast<std::string*>(user);
  const size_t bytes = size * n;
  if (reply->size() + bytes > LOBBYREPLYMAX) return 0; // ends the transfer with an error
  reply->append(data, bytes);
  return bytes;
}

// A host name to a numeric IPv4 address, on the worker thread.
bool resolve(const std::string& host, std::string& numeric) {
  in_addr a{};
  // Numeric addresses and "localhost" skip the lookup and are passed on unchanged.
  if (host == "localhost" || ::inet_pton(AF_INET, host.c_str(), &a) == 1) { numeric = host; return true; }
  addrinfo hints{};
  // Asking for IPv4 only is what makes the cast to sockaddr_in below valid. The first address
  // found is the one used.
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* res = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &res) != 0 || !res) return false;
  char buf[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(res->ai_addr)->sin_addr, buf, sizeof buf);
  ::freeaddrinfo(res);
  numeric = buf;
  return true;
}

constexpr uint32_t SOCKETPOLLMS = 5;

// Blanks (the padded private key), control and high bytes, and the characters a URL may not hold
// as they are, percent-escaped; the separators of the query stay.
std::string escaped(std::string_view url) {
  static const char* const hex = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: bytes from 0x80 up would be negative as a signed char, pass for
  // control characters and give a bad index into hex. A blank, 0x20, becomes "%20" from hex[2] and
  // hex[0]. The percent sign itself is left alone, so escapes already in the URL are not escaped
  // twice.
  for (unsigned char c : url) {
    if (c <= ' ' || c >= 0x7f || std::string_view("\"<>\\^`{|}").find(static_cast<char>(c)) != std::string_view::npos) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The URL and transport are taken by value and the shared pointers are copies, because the thread
// is detached and may outlive the slot and its caller.
void runrequest(std::string url, TLobbyTransport how, std::shared_ptr<TLobbyResult> result,
                std::shared_ptr<std::atomic<int>> running) {
  std::string reply, error;
  bool ok = false;
  // An exception that leaves a thread function ends the whole program, so it is turned into a
  // failed request here.
  try {
    ok = how.socket ? pseudoHttpGet(url, how.sender, how.prefix, static_cast<uint16_t>(how.port + 1),
                                    reply, error)
                    : lobbyHttpGet(url, reply, error);
  } catch (const std::exception& e) {
    ok = false;
    error = e.what();
  }
  {
    // Texts and flags change under one lock, so a poll that sees done also finds the complete
    // reply.
    std::lock_guard<std::mutex> g(result->lock);
    result->reply = std::move(reply);
    result->error = std::move(error);
    result->done = ok;
    result->failed = !ok;
  }
  // The counters fall only after the result is stored: once busy() is false, no outcome is still
  // on its way.
  running->fetch_sub(1);
  alive.fetch_sub(1);
}

} // namespace

int lobbyThreadsAlive() { return alive.load(); }

// Encodes the frame before any network work, then drives its own socket set in a loop until "END",
// an error or the time limit. The event handlers only set flags and collect records; the loop and
// the code after it decide the outcome.
bool TSimpleCS::request(const TNetMsg& frame, const std::string& host, uint16_t port, uint32_t ms) {
  records.clear();
  replytext.clear();
  error.clear();
  bool done = false, failed = false, connected = false;
  TNetBytes bytes{};
  TNetVerdict v = encodeNetMsg(frame, bytes);
  if (!v.ok()) { error = verdictText(v); return false; }
  std::string numeric;
  if (!resolve(host, numeric)) { error = "unknown host " + host; return false; }
  TNetSockets sockets;
  sockets.events.connected = [&](uint32_t) { connected = true; };
  sockets.events.error = [&](uint32_t, int, const std::string& text) { failed = true; error = text; };
  // A close after "END" is the normal finish and no error.
  sockets.events.disconnected = [&](uint32_t) { if (!done) { failed = true; error = "connection closed"; } };
  sockets.events.frame = [&](uint32_t, const TNetBytes& in) {
    TNetMsg m;
    TNetVerdict d = decodeNetMsg(in, m);
    if (d.ok()) d = checkNetLayout(m);
    if (!d.ok()) { failed = true; error = verdictText(d); return; }
    // Tested before the record limit, so 101 records followed by "END" are accepted, while a 102nd
    // record fails the request.
    if (m.s == "END") { replycode = m.sub; done = true; return; }
    if (static_cast<int>(records.size()) == LOBBYREPLYFRAMES) { failed = true; error = "more than 101 reply frames"; return; }
    records.push_back(std::move(m));
  };
  const uint32_t conn = sockets.connect(numeric, port);
  if (!conn) { error = sockets.lasterror; return false; }
  // The limit of ms counts from here, so the name lookup above is not part of it.
  const auto opened = steady::now();
  bool sent = false;
  while (!done && !failed && elapsedms(opened) <= ms) {
    sockets.poll();
    // The frame goes out once, and not before the connected event.
    if (connected && !sent) { sent = sockets.send(conn, bytes); if (!sent) failed = true; }
    if (!done && !failed) std::this_thread::sleep_for(std::chrono::milliseconds(SOCKETPOLLMS));
  }
  sockets.closeall();
  if (!done && !failed) error = "no answer within " + std::to_string(ms) + " ms";
  if (!done || failed) return false;
  replytext = lobbyReplyText(replycode, records);
  return true;
}

bool pseudoHttpGet(std::string_view url, std::string_view sender, std::string_view prefix,
                   uint16_t port, std::string& reply, std::string& error) {
  reply.clear();
  TNetMsg frame;
  std::string host;
  if (!lobbyRequestFrame(url, sender, prefix, frame, host)) { error = "bad request"; return false; }
  TSimpleCS cs;
  const bool ok = cs.request(frame, host, port, LOBBYSOCKETREQUESTMS);
  error = cs.error;
  if (ok) reply = cs.replytext;
  return ok;
}

bool lobbyHttpGet(const std::string& url, std::string& reply, std::string& error) {
  // Several workers may arrive here together; the library's global set-up must run once and be
  // complete before a handle is made.
  std::call_once(curlonce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  reply.clear();
  CURL* c = curl_easy_init();
  if (!c) { error = "no HTTP client"; return false; }
  char buf[CURL_ERROR_SIZE] = {};
  const std::string target = escaped(url);
  curl_easy_setopt(c, CURLOPT_URL, target.c_str());
  // Keeps libcurl from using signals for its time-outs, which is needed in a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(LOBBYHTTPTIMEOUTMS));
  // The read time-out: a connection that delivers nothing for that long is given up.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // This option takes whole seconds, so the value is rounded up: (10050 + 999) / 1000 gives 11.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>((LOBBYHTTPTIMEOUTMS + 999) / 1000));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(LOBBYHTTPWAITMS));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, gather);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, buf);
  const CURLcode rc = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(c);
  // The error buffer may stay empty, and then the general text of the code is used. The reply is
  // cleared because part of it may already have been gathered.
  if (rc != CURLE_OK) { error = buf[0] ? buf : curl_easy_strerror(rc); reply.clear(); return false; }
  // Redirects are not followed by default, so a 301 ends here as a failure as well.
  if (status != 200) { error = "HTTP status " + std::to_string(status); reply.clear(); return false; }
  return true;
}

// Masks from the first "!" up to the next "&" or the end: "PARAM1=3!abc&X=1" becomes
// "PARAM1=3!***&X=1". Without a "!" the text is returned as it is.
std::string lobbyRedactedUrl(std::string_view url) {
  std::string s(url);
  size_t bang = s.find('!');
  if (bang == std::string::npos) return s;
  size_t end = s.find('&', bang);
  s.replace(bang + 1, end == std::string::npos ? std::string::npos : end - bang - 1, "***");
  return s;
}

TLobbySlot::TLobbySlot() : running(std::make_shared<std::atomic<int>>(0)) {}

// Each request gets a new result object, so an older thread still running writes into its own and
// cannot disturb this one. Counting before the thread is created makes busy() true at once.
void TLobbySlot::start(const std::string& url, const TLobbyTransport& how) {
  current = std::make_shared<TLobbyResult>();
  running->fetch_add(1);
  alive.fetch_add(1);
  std::thread(runrequest, url, how, current, running).detach();
}

TLobbyPoll TLobbySlot::poll() {
  // Without a request, never started or abandoned, the answer is failure, so a caller does not
  // wait for nothing.
  if (!current) return lpFailed;
  std::lock_guard<std::mutex> g(current->lock);
  if (current->done) return lpDone;
  return current->failed ? lpFailed : lpWaiting;
}

// Drops only the slot's share of the result. The thread runs on, and busy() stays true until it
// ends.
void TLobbySlot::abandon() { current.reset(); }

std::string TLobbySlot::reply() const {
  if (!current) return {};
  std::lock_guard<std::mutex> g(current->lock);
  return current->done ? current->reply : std::string();
}

std::string TLobbySlot::error() const {
  if (!current) return "request given up";
  std::lock_guard<std::mutex> g(current->lock);
  return current->error;
}

} // namespace net
