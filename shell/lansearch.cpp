/*
 * Hooks the network layer to the main form so that frames and log lines can run from inside it,
 * then chooses between two ways of searching. A result pairs games and addresses by position:
 * showfoundgames writes the rows in order and chosenhost turns the chosen row back into an
 * address, so both need the same unchanged result.
 */
#include "shell/lansearch.h"

#include "net/discoveryhosts.h"
#include "net/probe.h"
#include "platform/forms.h"
#include "shell/dialogids.h"
#include "shell/unit1.h"

namespace shell {

namespace {

constexpr int PUMPEDFRAMES = 5;

Tglapp* form() { return dynamic_cast<Tglapp*>(platform::Application.mainform); }

// The list of "Spiele im Netzwerk".
int32_t gamelist(Tglapp& f) {
  if (di_netzspiele < 1) return 0;
  for (int32_t e = 1; e <= f.dialog(di_netzspiele).count; ++e)
    if (f.element(di_netzspiele, e).kind == framework::ekList) return e;
  return 0;
}

// Candidate hosts lose their leading "/" and "\".
void stripslashes(net::THostList& hosts) {
  // "\\PC1" becomes "PC1"; a name of slashes alone is erased to an empty string, but its entry
  // stays in the list.
  for (std::string& h : hosts) h.erase(0, h.find_first_not_of("/\\"));
}

} // namespace

void connectlan() {
  net::lanhost().pumpframes = [] {
    // The form is looked up again for each frame, because a frame can start the quit; the
    // remaining rounds then do nothing.
    for (int i = 0; i < PUMPEDFRAMES; ++i)
      if (Tglapp* f = form(); f && !f->isquitting()) f->doframe(1);
  };
  net::lanhost().log = [](const std::string& line) {
    if (Tglapp* f = form()) f->logmessage(line);
  };
}

net::TFoundGames searchlan(cardtable::TGameType game, bool netgamerunning) {
  net::TFoundGames found;
  if (net::udpFailed()) {
    net::THostList hosts = net::fallbackHostList();
    stripslashes(hosts);
    net::probeHosts(game, found, hosts, net::FALLBACKSEARCHMS);
  } else {
    net::searchLanGames(game, found, net::LANSEARCHMS, "", netgamerunning, net::udpports());
  }
  return found;
}

bool showfoundgames(Tglapp& f, const net::TFoundGames& found) {
  const int32_t list = gamelist(f);
  if (found.games.empty() || list < 1) return false;
  f.clearlist(di_netzspiele, list, 1);
  f.setcreatein(di_netzspiele);
  for (const std::string& g : found.games) f.addstring(list, g, 0);
  f.settopindex(di_netzspiele, list, 0);
  f.setselindex(di_netzspiele, list, 1);
  return true;
}

std::string chosenhost(Tglapp& f, const net::TFoundGames& found) {
  const int32_t list = gamelist(f);
  if (list < 1) return {};
  const int32_t chosen = f.element(di_netzspiele, list).SelIndex;
  // Rows count from 1 and addresses from 0, so row 1 reads addresses[0]; 0 or a row past the
  // addresses gives an empty string.
  return chosen >= 1 && size_t(chosen) <= found.addresses.size() ? found.addresses[size_t(chosen - 1)] : std::string();
}

} // namespace shell
