/*
 * Carries the choices of the "Anzeige" dialog over into envparam and the table. anzactualize
 * receives a changed element, reads the selectors by their label text and passes card size to
 * setksize and the view to syncperspective; both lay the table out again only when something
 * relevant has changed. The rules that differ between games come from the game unit. The remaining
 * functions enable dialog elements and exchange two cards.
 */
#include "shell/displayhelpers.h"

#include <set>
#include <utility>

#include "cardtable/layout.h"
#include "controller/gameunit.h"
#include "framework/tessera.h"
#include "shell/cardtextures.h"
#include "shell/globals.h"
#include "shell/unit1.h"

namespace shell {

int32_t di_rommeoptions = 0, endis_rommelimit = 0, di_pokeroptions = 0, endis_pokerlimit = 0;

namespace {

using controller::TGameType;

// Pairs of dialog and element that endis hides instead of enabling.
std::set<std::pair<int32_t, int32_t>> endishidden;

constexpr int32_t SIZEMINI = 1, SIZEKLEIN = 2, SIZEGROSS = 3;

const controller::TCardSizeRules& cardrules(TGameType game) { return controller::gameunit(game).views.cards; }

// A crowded meld table takes smaller cards.
int32_t crowdedsize(const TCardSizeInput& in) {
  // The size is only ever lowered, and only in games with the crowdedmelds rule, once the others'
  // melds reach 28 or the own melds 10.
  if (!cardrules(in.game).crowdedmelds || (in.othermelds < 28 && in.ownmelds < 10)) return in.size;
  if (in.topview) {
    // From above, 136 cards bring any larger size down to 1, while 101 to 135 only turn size 3
    // into 2.
    if (in.meldcards > 135 && in.size > SIZEMINI) return SIZEMINI;
    if (in.meldcards > 100 && in.size == SIZEGROSS) return SIZEKLEIN;
  } else if (in.sideview && in.meldcards > 105 && in.size == SIZEGROSS) {
    return SIZEKLEIN;
  }
  return in.size;
}

} // namespace

TCardSize cardsizefor(const TCardSizeInput& in) {
  TCardSize out;
  out.size = crowdedsize(in);
  float scale = out.size == SIZEMINI ? 0.7f : out.size == SIZEKLEIN ? 0.85f : 1.0f;
  const controller::TCardSizeRules& rules = cardrules(in.game);
  // A game's viewscale function, where there is one, replaces its fixed scale.
  scale *= rules.viewscale ? rules.viewscale(in.gin, in.topview, in.sideview) : rules.scale;
  // Must be computed before the factors below, which concern the cards alone. Size 2 with a game
  // scale of 1 gives chips 0.851 and, outside the top view, cards 1.003.
  out.chipscale = scale * 0.46f + 0.46f;
  scale *= 1.18f;
  if (in.topview) scale *= rules.topview;
  out.cardscale = scale;
  return out;
}

int32_t anzeigeselector(framework::TTSRApplication& form, const char* label) {
  const int32_t d = dialognamed("Anzeige");
  if (d < 1) return 0;
  // The selector is the element right after its label; stopping before the last element ensures
  // that there is one.
  for (int32_t e = 1; e < form.dialog(d).count; ++e)
    if (form.element(d, e).caption == label && form.element(d, e).kind == framework::ekLabel) return e + 1;
  return 0;
}

int32_t anzeigechoice(framework::TTSRApplication& form, const char* label, int32_t fallback) {
  const int32_t e = anzeigeselector(form, label);
  if (e < 1) return fallback;
  const int32_t v = form.element(dialognamed("Anzeige"), e).TopIndex;
  // Entries count from 1, so a smaller value means no choice and the fallback stands.
  return v >= 1 ? v : fallback;
}

void setksize(framework::TTSRApplication& form) {
  TCardSizeInput in;
  const int32_t before = envparam.cardsize;
  in.size = anzeigechoice(form, "Kartengröße", envparam.cardsize);
  in.game = controller::currentgame();
  in.gin = cg && cg->isgin();
  in.topview = isvonoben();
  in.sideview = isseitlich();
  in.meldcards = spieler[12].anz;
  const TCardSize out = cardsizefor(in);
  // Compared before the new scale is stored below; afterwards the difference would be lost.
  const bool rescaled = cg && cg->gs.cardscale != out.cardscale;
  envparam.cardsize = out.size;
  envparam.chipscale = out.chipscale;
  if (cg) cg->gs.cardscale = out.cardscale;
  const controller::TCardSizeRules& rules = cardrules(in.game);
  if (in.size != before && rules.relayout) {
    cardtable::tablelayout(false);
  } else if (rescaled && rules.scaledlayout) {
    // Laid out at another scale (a new deal's plain one, or before "Anzeige"): the places follow
    // the cards, and the deal goes on with the random numbers it would have drawn.
    const cardtable::TRndState kept = cardtable::rndget();
    cardtable::tablelayout(false);
    cardtable::rndset(kept);
  }
}

void anzactualize(framework::TTSRApplication& form, int32_t e) {
  const int32_t sizeselector = anzeigeselector(form, "Kartengröße");
  // The range runs from the label to two elements past the selector: for a selector at 6, events
  // from 5 to 8 count.
  if (sizeselector > 0 && e >= sizeselector - 1 && e <= sizeselector + 2) setksize(form);
  envparam.cardback = anzeigechoice(form, "Rückseite", envparam.cardback);
  // A number outside 0..9 leaves the present back picture in place.
  if (envparam.cardback >= 0 && envparam.cardback <= 9) tex_back = tex_backs[envparam.cardback];
  // A positive value from the game's rules overrides the selector.
  const int32_t dimming = cardrules(controller::currentgame()).dimming;
  envparam.dimming = dimming > 0 ? dimming : anzeigechoice(form, "Ausblenden", envparam.dimming);
  syncperspective(form);
}

void hideonendis(int32_t d, int32_t e) { endishidden.insert({d, e}); }

void endis(framework::TTSRApplication& form, int32_t d, bool) {
  if (d < 1 || d > form.diags.count) return;
  const int32_t count = form.dialog(d).count;
  if (count >= 1) form.setenabled(d, 1, 1);
  // A limit of 0 means none. Otherwise it names the first element left untouched: with 12, only
  // elements up to 11 are enabled.
  int32_t limit = count;
  if (d == di_rommeoptions && endis_rommelimit > 0) limit = std::min(count, endis_rommelimit - 1);
  if (d == di_pokeroptions && endis_pokerlimit > 0) limit = std::min(count, endis_pokerlimit - 1);
  for (int32_t e = 2; e <= count; ++e) {
    if (endishidden.count({d, e})) {
      form.setvisible(d, e, 0);
      continue;
    }
    if (form.element(d, e).caption == "Zurück" || e > limit) continue;
    form.setenabled(d, e, 1);
  }
}

void ktausch(uint16_t a, uint16_t b) {
  // The low byte of a code is compared with t, the high byte with f: 0x0203 means t 3 and f 2.
  const auto same = [](const cardtable::TCard& c, uint16_t code) { return c.t == (code & 0xFF) && c.f == (code >> 8); };
  cardtable::TCard* first = nullptr;
  cardtable::TCard* second = nullptr;
  for (int32_t seat = 1; seat <= anzspieler; ++seat) {
    cardtable::TSpieler& s = spieler[seat];
    for (int32_t i = 1; i <= s.anz; ++i) {
      // Once the first card is found, later cards are tested against b only, so two equal codes
      // find two different copies.
      if (!first && same(s.k[i].code, a)) first = &s.k[i].code;
      else if (!second && same(s.k[i].code, b)) second = &s.k[i].code;
    }
  }
  // Nothing is changed unless both cards were found.
  if (!first || !second) return;
  std::swap(first->t, second->t);
  std::swap(first->f, second->f);
}

void syncperspective(framework::TTSRApplication& form) {
  if (cg && cg->gs.pendingmove) return;
  const int32_t e = anzeigeselector(form, "Perspektive");
  const int32_t d = dialognamed("Anzeige");
  constexpr int32_t SIDEVIEW = 2;
  if (e > 0) {
    const bool tutorial = controller::tutorialrunning();
    form.setenabled(d, e, tutorial ? 0 : 1);
    // Set before the selector is read below, so the tutorial's side view takes effect in this same
    // call.
    if (tutorial) form.settopindex(d, e, SIDEVIEW);
  }
  // Without a selector the stored view is compared with itself, and the table stays as it is.
  const int32_t now = e > 0 ? form.element(d, e).TopIndex : envparam.perspective;
  if (now == envparam.perspective) return;
  envparam.perspective = now;
  cardtable::tablelayout(false);
}

} // namespace shell
