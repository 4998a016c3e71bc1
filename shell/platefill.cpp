/*
 * Carries each seat's plate content from elements of "#ipanel" to the table's drawing.
 * assignplateelements records which elements belong to which seat, setplatetext and
 * setplatepicture write to them, and fillplates copies their text, picture and current fade into
 * cardtable::platecontent, so the panel both stores the content and times its fading.
 * connectplates ties these functions to the controller, the table and the tutorial, and needs the
 * panel pictures loaded first. The setters, fillplates and the marker functions do nothing while
 * the panel or its element numbers are still 0.
 */
#include "shell/platefill.h"

#include <algorithm>

#include "cardtable/platenet.h"
#include "cardtable/plates.h"
#include "cardtable/tablerules.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/host.h"
#include "controller/tutorial.h"
#include "framework/tessera.h"
#include "shell/dialogids.h"
#include "shell/globals.h"

namespace shell {

// Indexed by seat. Group 0 has elements too, but plateseat refuses seat 0, so the setters do not
// reach it.
platform::TRangeArray<int32_t, 0, 10> ipanelplatetext, ipanelchat, ipanelplatepic;
platform::TRangeArray<int32_t, 1, 6> ipanelseat;

namespace {

// Off the window: these elements carry state for the table's drawing, not pictures of their own.
constexpr int16_t OFFWINDOW = -4000;
// GROUPSIZE is the number of elements makeipanel makes for each group; SEATMARKERS must match the
// upper bound of ipanelseat.
constexpr int32_t GROUPSIZE = 3, SEATMARKERS = 6;

bool plateseat(int32_t seat) { return seat >= 1 && seat <= cardtable::PLATESEATS; }

// A missing or invisible element counts as fully faded, which lets the callers test for alpha > 0
// alone.
float elementalpha(framework::TTSRApplication& form, int32_t e) {
  if (di_ipanel <= 0 || e <= 0 || !form.isvisible(di_ipanel, e)) return 0;
  return std::clamp(form.element(di_ipanel, e).fade.alpha, 0.0f, 1.0f);
}

// Calls setvisible only on a real change, so it can be called again and again with the same wish.
void showelement(framework::TTSRApplication& form, int32_t e, bool show) {
  if (di_ipanel > 0 && e > 0 && (form.element(di_ipanel, e).visible != 0) != show) form.setvisible(di_ipanel, e, show);
}

// The seat asked now shows the picture of the seat to move, the others none.
void turnpictures(framework::TTSRApplication& form, int32_t seats) {
  // Reads cg without a check; fillplates has made sure of it before.
  const bool asking = cg->gs.inputstate == cardtable::isAwaiting;
  for (int32_t s = 1; s <= seats; ++s) {
    const bool turn = asking && s == cg->gs.akspieler;
    if (turn) form.setimage(di_ipanel, ipanelplatepic[s], static_cast<int16_t>(tex_dran));
    // A seat that is not asked is hidden only if it still carries tex_dran. When the turn passes
    // from seat 1 to seat 2, seat 2 gets the picture and seat 1 loses it, while a seat showing
    // some other picture keeps it.
    if (turn || form.element(di_ipanel, ipanelplatepic[s]).image == tex_dran) showelement(form, ipanelplatepic[s], turn);
  }
}

// The message box shows a game's result: the seat tags come up with it.
float resultfade(framework::TTSRApplication& form) {
  const int32_t d = form.messagedialog;
  if (d <= 0 || !form.dialog(d).visible) return 0;
  // The box is recognised by its text in the current language: element 1 must equal the fragment
  // for a game's result. Other messages give 0.
  if (form.gettext(d, 1) != form.getfragment("f_dialog_spielergebnis")) return 0;
  return form.dialog(d).fade.alpha;
}

float dialogfade(framework::TTSRApplication& form, int32_t d) {
  // A dialog no longer marked visible still counts while its fade phase is 2, so its alpha is
  // passed on instead of dropping to 0.
  return d > 0 && (form.dialog(d).visible || form.dialog(d).fade.phase == 2) ? form.dialog(d).fade.alpha : 0;
}

} // namespace

namespace {

// Whatever a loaded panel image of an older save says.
void keepoffwindow(framework::TTSRApplication& form) {
  for (int32_t g = 0; g <= 10; ++g)
    for (int32_t e : {ipanelplatetext[g], ipanelchat[g], ipanelplatepic[g]}) form.element(di_ipanel, e).x = OFFWINDOW;
  for (int32_t e : ipanelseat) form.element(di_ipanel, e).x = OFFWINDOW;
}

} // namespace

// With 19 as first element, group 2 gets 25 for the text, 26 for the chat and 27 for the picture;
// with 108 as first marker, seat 6 gets 113. Both runs must have been made without gaps.
void assignplateelements(framework::TTSRApplication& form, int32_t first, int32_t firstmarker) {
  for (int32_t g = 0; g <= 10; ++g) {
    const int32_t e = first + GROUPSIZE * g;
    ipanelplatetext[g] = e, ipanelchat[g] = e + 1, ipanelplatepic[g] = e + 2;
  }
  for (int32_t i = 1; i <= SEATMARKERS; ++i) ipanelseat[i] = firstmarker + i - 1;
  keepoffwindow(form);
}

void setplatetext(framework::TTSRApplication& form, int32_t seat, const std::string& text) {
  if (!plateseat(seat) || di_ipanel <= 0 || ipanelplatetext[seat] <= 0) return;
  // An empty text only hides the element and leaves the old text in it, so fillplates can go on
  // showing that text until the alpha reaches 0.
  if (!text.empty()) form.settext(di_ipanel, ipanelplatetext[seat], 0, text);
  showelement(form, ipanelplatetext[seat], !text.empty());
}

void setplatepicture(framework::TTSRApplication& form, int32_t seat, int32_t texture) {
  if (!plateseat(seat) || di_ipanel <= 0 || ipanelplatepic[seat] <= 0) return;
  // A texture of 0 hides the picture but keeps the old image in the element, for the same reason
  // as in setplatetext.
  if (texture > 0) form.setimage(di_ipanel, ipanelplatepic[seat], static_cast<int16_t>(texture));
  showelement(form, ipanelplatepic[seat], texture > 0);
}

void fillplates(framework::TTSRApplication& form) {
  if (!cg || di_ipanel <= 0 || ipanelplatetext[1] <= 0) return;
  keepoffwindow(form);
  // At least one seat and at most PLATESEATS, so a player count of 0 still fills seat 1.
  const int32_t seats = std::min(std::max(anzspieler, 1), cardtable::PLATESEATS);
  // Runs before the loop, so that the loop already reads the new turn picture. Games that set
  // their plate pictures themselves are left out.
  if (!controller::gameunit(controller::currentgame()).ownplatepictures) turnpictures(form, seats);
  for (int32_t s = 1; s <= cardtable::PLATESEATS; ++s) {
    cardtable::TPlateContent& pc = cardtable::platecontent[s];
    if (s > seats) {
      // Clears what a game with more players may have left on the unused seats.
      pc = cardtable::TPlateContent{};
      continue;
    }
    pc.alpha = elementalpha(form, ipanelplatetext[s]);
    pc.text = pc.alpha > 0 ? form.gettext(di_ipanel, ipanelplatetext[s]) : std::string();
    pc.picturealpha = elementalpha(form, ipanelplatepic[s]);
    pc.picture = pc.picturealpha > 0 ? form.element(di_ipanel, ipanelplatepic[s]).image : 0;
    const cardtable::TNetSeatView net = cardtable::platenethost.seat(s);
    const std::string chat = net.netgame && !net.disconnected ? net.chat : std::string();
    // The element is written only when there is a message; once it is gone, the last one stays
    // readable while it fades.
    if (!chat.empty()) form.settext(di_ipanel, ipanelchat[s], 0, chat);
    showelement(form, ipanelchat[s], !chat.empty());
    pc.chatalpha = elementalpha(form, ipanelchat[s]);
    pc.chat = pc.chatalpha > 0 ? form.gettext(di_ipanel, ipanelchat[s]) : std::string();
  }
}

void updateseatmarkers(framework::TTSRApplication& form, int32_t pointerx, int32_t pointery) {
  if (di_ipanel <= 0 || ipanelseat[1] <= 0) return;
  // A game may bring its own test for the seat under the pointer; without one the plates'
  // positions decide.
  const auto asked = cardtable::tablerules().seatatpointer;
  const int32_t m = asked ? asked(pointerx, pointery) : cardtable::plateatpoint(pointerx, pointery);
  const int32_t pointed = controller::tutpointedseat();
  // The seat under the pointer and the seat the tutorial points at can both be marked at once, but
  // not a seat beyond the number of players.
  for (int32_t s = 1; s <= SEATMARKERS; ++s) showelement(form, ipanelseat[s], (s == m || s == pointed) && s <= anzspieler);
}

void hideseatmarkers(framework::TTSRApplication& form) {
  if (di_ipanel <= 0 || ipanelseat[1] <= 0) return;
  for (int32_t s = 1; s <= std::min(anzspieler, SEATMARKERS); ++s) showelement(form, ipanelseat[s], false);
}

void connectplates(framework::TTSRApplication& form) {
  framework::TTSRApplication* f = &form;
  // The id is copied once, so makeipanel must have loaded the picture by now. The hooks below keep
  // a pointer to form, which must outlive them.
  cardtable::plateturnpicture = tex_dran;
  cardtable::TSeatTagHost& tags = cardtable::seattaghost;
  tags.name = [](int32_t seat) {
    return cg && seat >= 1 && seat <= controller::MAXSEATS ? controller::host().playername(seat) : std::string();
  };
  tags.markerfade = [f](int32_t seat) {
    // Seats without a marker report 1, fully shown, rather than 0.
    return seat >= 1 && seat <= SEATMARKERS ? elementalpha(*f, ipanelseat[seat]) : 1.0f;
  };
  tags.resultfade = [f] { return resultfade(*f); };
  tags.listfade = [f] { return dialogfade(*f, di_spielliste); };
  tags.disconnected = [](int32_t seat) { return controller::host().isdisconnected(seat, true); };
  cardtable::platenethost.fragment = [f](const std::string& key) {
    const std::string t = f->getfragment(key);
    // A missing text shows up as its key instead of as an empty tag.
    return t.empty() ? key : t;
  };
  controller::tutorialhost().hideseatmarkers = [f] { hideseatmarkers(*f); };
  controller::tutorialhost().markerpictures = [f](int32_t count, int16_t image) {
    if (di_ipanel <= 0 || ipanelseat[1] <= 0) return;
    for (int32_t s = 1; s <= std::min(count, SEATMARKERS); ++s) f->setimage(di_ipanel, ipanelseat[s], image);
  };
  controller::TControllerHost& h = controller::host();
  h.platetext = [f](int32_t seat, const std::string& text) { setplatetext(*f, seat, text); };
  h.platepicture = [f](int32_t seat, int32_t texture) { setplatepicture(*f, seat, texture); };
  // Shows the button of the given contract and hides the other recorded ones. Contract 10 is found
  // at index 9, and a contract of 0 matches none, so it hides them all.
  h.panelcontract = [f](int32_t contract) {
    if (di_ipanel < 1 || di_ipanel > f->diags.count) return;
    for (size_t i = 0; i < ipanelcontracts.size(); ++i) {
      const int32_t e = ipanelcontracts[i];
      if (e > 0 && e <= f->dialog(di_ipanel).count) showelement(*f, e, int32_t(i) + 1 == contract);
    }
  };
  h.contracttexture = [](int32_t contract) {
    if (contract >= 1 && contract < int32_t(tex_suits.size())) return tex_suits[size_t(contract)];
    // Numbers outside both tables give 0, which setplatepicture takes as the wish to hide the
    // picture.
    return contract >= 10 && contract < int32_t(tex_f1.size()) ? tex_f1[size_t(contract)] : 0;
  };
  h.hideelement = [f](int32_t d, int32_t e) {
    if (d >= 1 && d <= f->diags.count && e >= 1 && e <= f->dialog(d).count) f->setvisible(d, e, 0);
  };
  h.panelelements = [f](int32_t first, int32_t last, bool shown) {
    if (di_ipanel < 1 || di_ipanel > f->diags.count) return;
    f->setdialogvisible(di_ipanel, 1);
    // The range is cut to the elements that exist, so 0 to 999 covers the whole panel. Each
    // element in it is enabled, even when it is being hidden.
    for (int32_t e = std::max(first, 1); e <= last && e <= f->dialog(di_ipanel).count; ++e) {
      showelement(*f, e, shown);
      f->setenabled(di_ipanel, e, 1);
    }
  };
}

} // namespace shell
