#include "shell/gameoptions.h"

#include <algorithm>

#include "controller/central.h"
#include "controller/gameunit.h"
#include "framework/tessera.h"
#include "net/netglue.h"
#include "net/netsession.h"
#include "shell/dialogids.h"
#include "shell/gamenames.h"
#include "shell/optiondialogs.h"
#include "shell/optionrows.h"
#include "shell/options_rummy.h"

namespace shell {

using namespace framework;
using namespace optrows;

TGameTable di_gamesettings{};
TGameTable i_rundenzahlbox{}, i_rundenzahl{}, i_punktzahlbox{}, i_punktzahl{};
TGameTable i_name{}, i_schwierigkeit{}, i_spielerzahl{}, i_geschlecht{}, i_reiter{};
TGameTable i_zurueck{}, i_allgemein{}, i_regeln{}, i_seite3{}, i_standardregeln{}, i_standardregeln2{};
TGameTable rundenelem{}, punkteelem{};
std::array<std::vector<TSubDialogButton>, GAMETABLE> subdialogbuttons;
int32_t di_kontra = 0, di_bockramsch = 0, di_umgeld = 0, di_dokoregeln = 0;
int32_t i_windowlabel = 0;
uint8_t gametypecopy = 3;

TOptionHost& optionhost() {
  static TOptionHost host;
  return host;
}

void bindoptionform(TTSRApplication& form, uint8_t edition) {
  TOptionHost& host = optionhost();
  host.model = &form;
  host.form = &form;
  host.displayname = [](uint8_t g) { return g < GAMETYPES ? gamenames[g] : std::string(); };
  host.setgamenames = [](uint8_t g, const std::string& name, const std::string& code, const std::string& file) {
    gamenames[g] = name.substr(0, NAMELEN);
    gamecodes[g] = code;
    gamefilecodes[g] = file;
  };
  host.edition = edition;
  host.fragment = [&form](const std::string& key) { return form.getfragment(key); };
  host.loadpreset = [&form](int32_t d, const std::string& file, int32_t group) {
    form.loaddco(d, form.basefolder + "/" + file, group);
  };
  host.opendialog = [&form](int32_t d) { form.opendialog(d); };
  host.ischef = [] { return !net::isnetsession() || net::netz().is_chef(); };
}

bool isinga(int32_t value, const TGameTable& table) {
  for (int32_t v : table)
    if (v == value) return true;
  return false;
}

const controller::TOptionPage& optionpage(uint8_t game) {
  return controller::gameunit(static_cast<cardtable::TGameType>(game)).optionpage;
}

uint8_t getga(int32_t value, const TGameTable& table) {
  uint8_t found = controller::gtNone;
  for (uint8_t g = 0; g < GAMETABLE; ++g) {
    if (table[g] == value) return g;
    // A game's variants' menu buttons lie just above its entry; a later equal entry wins.
    const int32_t above = value - table[g];
    if (above >= 1 && above < static_cast<int32_t>(optionpage(g).variants.size())) found = g;
  }
  return found;
}

void clearoptiontables() {
  for (TGameTable* t : {&di_gamesettings, &i_rundenzahlbox, &i_rundenzahl, &i_punktzahlbox, &i_punktzahl, &i_name,
                        &i_schwierigkeit, &i_spielerzahl, &i_geschlecht, &i_reiter, &i_zurueck, &i_allgemein,
                        &i_regeln, &i_seite3, &i_standardregeln, &i_standardregeln2, &rundenelem, &punkteelem})
    t->fill(0);
  for (int32_t* v : {&di_kontra, &di_bockramsch, &di_umgeld, &di_dokoregeln, &i_windowlabel, &spielerstimme}) *v = 0;
  for (auto& buttons : subdialogbuttons) buttons.clear();
  for (auto* a : {&oppnamefields, &oppvoiceselectors, &oppstrengthselectors, &oppboxes}) a->fill(0);
}

int32_t getRundenElem(uint8_t game) { return game < controller::gtNone ? rundenelem[game] : 0; }
int32_t getPunkteElem(uint8_t game) { return game < controller::gtNone ? punkteelem[game] : 0; }

std::string presetname(int32_t dialog, bool page3) {
  return "data/settings/di_" + std::to_string(dialog) + (page3 ? "_def2.dco" : "_def.dco");
}

namespace {

enum class TRole { plain, roundsbox, rounds, pointsbox, points, firstpage };

struct TTabState {
  int32_t dialog = 0, tabs = 0;
  uint8_t game = controller::gtNone;
  bool lengthmoved = false, firstpagerows = false;
};

bool isbuttonorcheck(const TTSRElement& el) { return el.kind == ekButton || el.kind == ekCheckbox; }

TRole roleof(const TTabState& s, int32_t i) {
  const uint8_t g = s.game;
  const int32_t r = getRundenElem(g), p = getPunkteElem(g);
  if (r > 0 && i == r) return TRole::rounds;
  if (r > 0 && i == r - 1) return TRole::roundsbox;
  if (p > 0 && i == p) return TRole::points;
  if (p > 0 && i == p - 1) return TRole::pointsbox;
  for (const controller::TElementRange& range : optionpage(g).firstpage)
    if (range.holds(i)) return TRole::firstpage;
  return TRole::plain;
}

// The third page's rows, with the presets button of that page.
bool onpage3(uint8_t g, int32_t i) {
  const controller::TElementRange& third = optionpage(g).thirdpage;
  return third.holds(i) || (third.first > 0 && i == i_standardregeln2[g]);
}

// A length row element goes to its place in the "Spieldauer" frame, its parts along with it.
void movelength(TTabState& s, int32_t i, TRole role) {
  TTSRDialogs& m = model();
  const bool box = role == TRole::roundsbox || role == TRole::pointsbox;
  int32_t tx = box ? 120 : 270;
  const int32_t ty = role == TRole::roundsbox || role == TRole::rounds ? 360 : 397;
  if (box) tx -= optionpage(s.game).lengthboxshift;
  TTSRElement& el = m.element(s.dialog, i);
  const int32_t dx = tx - el.x, dy = ty - el.y;
  el.x = static_cast<int16_t>(tx);
  el.y = static_cast<int16_t>(ty);
  for (int32_t c = 1; c <= el.childcount; ++c) {
    TTSRElement& part = m.element(s.dialog, el.children[static_cast<size_t>(c)]);
    part.x = static_cast<int16_t>(part.x + dx);
    part.y = static_cast<int16_t>(part.y + dy);
  }
  s.lengthmoved = true;
}

void placeown(TTabState& s, int32_t i) {
  TTSRDialogs& m = model();
  const TRole role = roleof(s, i);
  TTSRElement& el = m.element(s.dialog, i);
  const uint8_t g = s.game;
  switch (role) {
  case TRole::roundsbox: i_rundenzahlbox[g] = i; break;
  case TRole::rounds: i_rundenzahl[g] = i; break;
  case TRole::pointsbox: i_punktzahlbox[g] = i; break;
  case TRole::points: i_punktzahl[g] = i; break;
  default: break;
  }
  if (role == TRole::firstpage) {
    s.firstpagerows = true;
    if (el.parent != 0) return;
    if (isbuttonorcheck(el)) el.image = -1;
    el.page = 1;
    m.addchild(s.tabs, i);
  } else if (role != TRole::plain) {
    movelength(s, i, role);
    el.page = 1;
    m.addchild(s.tabs, i);
  } else if (el.parent != 0) {
    // A choice of a group: its holder carries the page, the choice shows and hides with it.
    if (!isbuttonorcheck(el)) return;
    TTSRElement& holder = m.element(s.dialog, el.parent);
    holder.page = onpage3(g, el.parent) ? 3 : 2;
    m.addchild(s.tabs, el.parent);
  } else {
    if (isbuttonorcheck(el)) el.image = -1;
    el.page = onpage3(g, i) ? 3 : 2;
    m.addchild(s.tabs, i);
  }
}

// The tab container's page is drawn 12 below its height, a group's frame 7 below its own; the
// length frame keeps 15 inside the page, on every game's page as on Dezod's.
constexpr int32_t TABSX = 35, TABSY = 100, TABSWIDTH = 570, TABSHEIGHT = 345;
constexpr int32_t PAGEBOTTOM = TABSY + TABSHEIGHT + 12, FRAMEBELOW = 7 + 15;

// The frames of the first page stand at this left edge, whatever the rows' own.
constexpr int32_t FRAMEX = 75, FRAMEWIDTH = 490, PLAYERY = 77;

// The player count row, where the game lets the player choose.
void playercount(uint8_t g, int32_t x0, int32_t y0) {
  switch (optionpage(g).players) {
  case controller::pcOneToFive:
    label(x0 - 20, y0 + 156, "Spielerzahl");
    i_spielerzahl[g] = selector(x0 + 130, y0 + 161, 140, 22,
                                {"1 Spieler1", "2 Spieler", "3 Spieler", "4 Spieler", "5 Spieler"});
    break;
  case controller::pcTwoToSix:
    label(x0 - 20, y0 + 183, "Spielerzahl");
    i_spielerzahl[g] = selector(x0 + 110, y0 + 188, 165, 22, players26());
    break;
  case controller::pcNone: break;
  }
}

// The "Spieler" frame, the "Spieldauer" frame once the length rows moved to it, the "Optionen" frame
// of the rows kept on the first page.
void firstpageframes(const TTabState& s, int32_t y0) {
  const controller::TOptionPage& P = optionpage(s.game);
  group(FRAMEX, y0 + P.playerframe.top, FRAMEWIDTH, P.playerframe.height, "Spieler");
  if (P.lengthframealways || s.lengthmoved) {
    // Without the voice row the frame starts lower: it ends inside the page all the same.
    const int32_t y = y0 + P.lengthframe.top;
    group(FRAMEX, y, FRAMEWIDTH, std::min(P.lengthframe.height, PAGEBOTTOM - FRAMEBELOW - y), "Spieldauer");
  }
  // Below the player rows with room for its caption.
  if (s.firstpagerows && P.optionsframe) group(FRAMEX, 318, FRAMEWIDTH, 122, "Optionen");
}

// The rows every game shares: name, difficulty, player count, gender and their frames.
void playerblock(TTabState& s) {
  const uint8_t g = s.game;
  const controller::TOptionPage& P = optionpage(g);
  const int32_t x0 = P.rowsx;
  int32_t y0 = PLAYERY;
  label(x0 - 20, y0 + 80, "Name");
  i_name[g] = edit(x0 + 118, y0 + 84, 185, "Name", 24);
  // A difficulty the game does not offer stands far above the page, its label with it.
  if (P.difficultyaway) label(x0 - 20, y0 - 883, "Schwierigkeit");
  i_schwierigkeit[g] = selector(x0 + 130, P.difficultyaway ? y0 - 879 : y0 + 121, 140, 22, levels());
  if (P.voicerow) {
    y0 = buildplayervoice(x0, y0, g);
    buildopponentspage(s.dialog, s.tabs);
  }
  playercount(g, x0, y0);
  i_geschlecht[g] = selector(x0 + 280, y0 + 85, 56, 20, {std::string(1, '\x07'), std::string(1, '\x06')}, "HorList3");
  firstpageframes(s, y0);
}

} // namespace

int32_t maketabcon(int32_t dialog) {
  TTSRDialogs& m = model();
  TTabState s;
  s.dialog = dialog;
  s.game = getga(dialog, di_gamesettings);
  const int32_t n = m.dialog(dialog).count;
  s.tabs = m.addelementex(ekTabs, TABSX, TABSY, "Allgemein/Regeln", TABSWIDTH, TABSHEIGHT, 240, 1.0f);
  i_reiter[s.game] = s.tabs;
  for (int32_t i = optionpage(s.game).hiddenthrough + 1; i <= n; ++i) placeown(s, i);
  playerblock(s);
  for (int32_t e = n + 2; e <= m.dialog(dialog).count; ++e) {
    TTSRElement& el = m.element(dialog, e);
    if (el.parent != 0) continue;
    el.page = 1;
    m.addchild(s.tabs, e);
  }
  const uint8_t g = s.game;
  // Captions at sizes that keep the longest of them ("Abrechnung", "Mitspieler") inside its button.
  constexpr float tabscale = 1.05f;
  i_zurueck[g] = textbutton(195, 460, 160, "Zurück", 1.1f);
  i_allgemein[g] = textbutton(125, 64, 140, "Allgemein", tabscale);
  i_regeln[g] = textbutton(281, 64, 140, "Regeln", tabscale);
  const controller::TTabButton& third = optionpage(g).thirdtab;
  if (!third.caption.empty()) i_seite3[g] = textbutton(third.x, 64, third.width, third.caption.c_str(), tabscale);
  m.element(dialog, i_schwierigkeit[g]).page = -3;
  return s.tabs;
}

void ziehrunter() {
  TTSRDialogs& m = model();
  for (int32_t d = 7; d <= m.diags.count; ++d) {
    TTSRDialog& dl = m.dialog(d);
    if ((!dl.name.empty() && dl.name[0] == '#') || dl.width < 80 || dl.height < 280) continue;
    const int32_t shift = dl.y > 50 ? 18 : 8;
    for (int32_t e = 1; e <= dl.count; ++e) dl.el(e).y = static_cast<int16_t>(dl.el(e).y + shift);
  }
}

void makeAmericanSettings() {
  TTSRDialogs& m = model();
  for (uint8_t g = 0; g < controller::gtNone; ++g) {
    const int32_t d = di_gamesettings[g];
    if (d <= 0) continue;
    for (const controller::TElementFix& f : optionpage(g).editionfixes) {
      if (f.topindex > 0) m.settopindex(d, f.element, f.topindex);
      if (f.checked) m.setchecked(d, f.element, 1);
      if (f.page != 0) m.element(d, f.element).page = f.page;
    }
  }
}

void resetGameNames() {
  TOptionHost& host = optionhost();
  auto fragment = [&](const std::string& key) { return host.fragment ? host.fragment(key) : std::string(); };
  if (host.setgamenames)
    for (uint8_t g = 0; g < controller::gtNone; ++g) {
      const controller::TGameNames& n = optionpage(g).resetnames;
      if (!n.code.empty()) host.setgamenames(g, n.fragment.empty() ? n.name : fragment(n.fragment), n.code, n.file);
    }
  // The display names as the name tables make them (looked-up texts cut to their length).
  if (host.form) shell::resetvariantnames(*host.form);
  if (!cg) return;
  const controller::TOptionPage& running = optionpage(cg->gametype);
  if (running.playsvariant && running.playsvariant()) {
    cg->gametype = static_cast<controller::TGameType>(running.variantcode);
    gametypecopy = running.variantcode;
  }
}

namespace {

// "Anzeige": the deck choice the game offers, two decks or all three.
void showdeckchoice(uint8_t game) {
  const TOptionHost& host = optionhost();
  const int32_t d = di_anzeige;
  const controller::TDeckChoice decks = optionpage(game).decks;
  if (d <= 0 || host.i_kartenbild3 <= 0 || decks == controller::dcNone) return;
  TTSRDialogs& m = model();
  const bool two = decks == controller::dcTwo;
  m.setenabled(d, host.i_kartenbildlabel, 1);
  m.setvisible(d, host.i_kartenbildlabel, 1);
  m.setenabled(d, host.i_kartenbild3, 1);
  m.setvisible(d, host.i_kartenbild3, !two);
  m.showchildren(d, host.i_kartenbild3, !two);
  if (host.i_kartenbild2 > 0) {
    m.setvisible(d, host.i_kartenbild2, two);
    m.showchildren(d, host.i_kartenbild2, two);
  }
}

// The variant whose menu button was pressed: its names, the game's flags, the option dialog's title.
void selectvariant(uint8_t game, int32_t menuelement) {
  const std::vector<controller::TGameNames>& variants = optionpage(game).variants;
  if (variants.empty()) return;
  TOptionHost& host = optionhost();
  const int32_t button = mainmenubuttons[game];
  const int32_t above = menuelement - button;
  const size_t v = button > 0 && above >= 1 && above < static_cast<int32_t>(variants.size()) ? size_t(above) : 0;
  if (host.setgamenames) host.setgamenames(game, variants[v].name, variants[v].code, variants[v].file);
  if (host.selectvariant) host.selectvariant(game, static_cast<int32_t>(v));
  if (const int32_t d = di_gamesettings[game]; d > 0 && host.displayname)
    model().settext(d, 1, 0, host.displayname(game));
}

// The title of "Game Menü": the game's name; a game with a full name under it shows that name in
// two lines when it is the title.
void titlegamemenu(uint8_t game) {
  TOptionHost& host = optionhost();
  const int32_t d = di_gamemenue;
  if (d <= 0 || !host.displayname || model().dialog(d).count < 8) return;
  TTSRDialogs& m = model();
  const controller::TMenuTitle& look = optionpage(game).title;
  const std::string name = host.displayname(game);
  const std::string& full = look.subtitle;
  if (!full.empty() && (name == full || name == "3D " + full)) {
    const size_t cut = full.rfind(' ');
    m.settext(d, 7, 0, full.substr(0, cut));
    m.settext(d, 1, 0, full.substr(cut + 1));
    m.settext(d, 8, 0, "");
    return;
  }
  m.settext(d, 7, 0, "");
  m.settext(d, 1, 0, host.displayname(gametypecopy));
  m.settext(d, 8, 0, full);
  TTSRElement& title = m.element(d, 1);
  title.textscale = look.scale;
  if (look.y != controller::KEEPTITLEY) title.y = look.y;
}

} // namespace

void selectgame(uint8_t game, int32_t menuelement) {
  gametypecopy = game;
  if (cg) cg->gametype = static_cast<controller::TGameType>(game);
  showdeckchoice(game);
  selectvariant(game, menuelement);
  titlegamemenu(game);
  TOptionHost& host = optionhost();
  if (host.setnames) host.setnames();
  if (host.opendialog && di_gamemenue > 0) host.opendialog(di_gamemenue);
}

} // namespace shell
