#include "shell/gameoptions.h"

#include <algorithm>

#include "controller/central.h"
#include "framework/tessera.h"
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
int32_t i_pokerbegriffe = 0, i_canastateams = 0, i_fuchsfangen = 0, i_dullefangen = 0;
int32_t i_negativewertung = 0, i_wildercanasta = 0;
int32_t di_kontra = 0, di_bockramsch = 0, di_umgeld = 0, di_dokoregeln = 0;
int32_t i_windowlabel = 0;
int32_t i_maumaunochmal = 0, i_maumaufarbe = 0, i_maumaubube = 0, i_skatgeld = 0, i_skatgeldoptionen = 0;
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
}

bool isinga(int32_t value, const TGameTable& table) {
  for (int32_t v : table)
    if (v == value) return true;
  return false;
}

uint8_t getga(int32_t value, const TGameTable& table) {
  uint8_t found = controller::gtNone;
  for (uint8_t g = 0; g < GAMETABLE; ++g) {
    if (table[g] == value) return g;
    // The Poker variants' menu buttons lie one and two above the Poker entry; a later equal entry wins.
    if (g == controller::gtPoker && (value == table[g] + 1 || value == table[g] + 2)) found = g;
  }
  return found;
}

void clearoptiontables() {
  for (TGameTable* t : {&di_gamesettings, &i_rundenzahlbox, &i_rundenzahl, &i_punktzahlbox, &i_punktzahl, &i_name,
                        &i_schwierigkeit, &i_spielerzahl, &i_geschlecht, &i_reiter, &i_zurueck, &i_allgemein,
                        &i_regeln, &i_seite3, &i_standardregeln, &i_standardregeln2, &rundenelem, &punkteelem})
    t->fill(0);
  for (int32_t* v : {&i_pokerbegriffe, &i_canastateams, &i_fuchsfangen, &i_dullefangen, &i_negativewertung,
                     &i_wildercanasta, &di_kontra, &di_bockramsch, &di_umgeld, &di_dokoregeln, &i_windowlabel,
                     &i_maumaunochmal, &i_maumaufarbe, &i_maumaubube, &i_skatgeld, &i_skatgeldoptionen, &spielerstimme})
    *v = 0;
  for (auto* a : {&oppnamefields, &oppvoiceselectors, &oppstrengthselectors, &oppboxes}) a->fill(0);
}

int32_t getRundenElem(uint8_t game) { return game < controller::gtNone ? rundenelem[game] : 0; }
int32_t getPunkteElem(uint8_t game) { return game < controller::gtNone ? punkteelem[game] : 0; }

std::string presetname(int32_t dialog, bool page3) {
  return "data/settings/di_" + std::to_string(dialog) + (page3 ? "_def2.dco" : "_def.dco");
}

namespace {

enum class TRole { plain, roundsbox, rounds, pointsbox, points, special };

// Skat's rows by number: the hidden rule-set row (3 to 5) the assembly skips, and the game-length
// block of the first page ("Regelwerk" to the "Runden" choice, the own number of games and its label).
constexpr int32_t skatrulesetlast = 5;
constexpr int32_t skatlengthfirst = 6, skatlengthlast = 12, skatgamesfirst = 19, skatgameslast = 20;

struct TTabState {
  int32_t dialog = 0, tabs = 0;
  uint8_t game = controller::gtNone;
  bool lengthmoved = false, optionsframe = false;
};

bool isbuttonorcheck(const TTSRElement& el) { return el.kind == ekButton || el.kind == ekCheckbox; }

TRole roleof(const TTabState& s, int32_t i, bool& setsoptions) {
  const uint8_t g = s.game;
  const int32_t r = getRundenElem(g), p = getPunkteElem(g);
  setsoptions = false;
  if (r > 0 && i == r) return TRole::rounds;
  if (r > 0 && i == r - 1) return TRole::roundsbox;
  if (p > 0 && i == p) return TRole::points;
  if (p > 0 && i == p - 1) return TRole::pointsbox;
  if (g == controller::gtPoker && i_pokerbegriffe > 0 && i >= i_pokerbegriffe) {
    setsoptions = true;
    return TRole::special;
  }
  if (g == controller::gtSkat &&
      ((i >= skatlengthfirst && i <= skatlengthlast) || (i >= skatgamesfirst && i <= skatgameslast))) {
    setsoptions = true;
    return TRole::special;
  }
  if (g == controller::gtCanasta && i == i_canastateams) return TRole::special;
  return TRole::plain;
}

bool onpage3(uint8_t g, int32_t i) {
  if (g == controller::gtDoppelkopf)
    return (i >= i_fuchsfangen && i <= i_dullefangen) || i == i_standardregeln2[g];
  if (g == controller::gtCanasta)
    return (i >= i_negativewertung && i <= i_wildercanasta) || i == i_standardregeln2[g];
  return false;
}

// A length row element goes to its place in the "Spieldauer" frame, its parts along with it.
void movelength(TTabState& s, int32_t i, TRole role) {
  TTSRDialogs& m = model();
  const bool box = role == TRole::roundsbox || role == TRole::pointsbox;
  int32_t tx = box ? 120 : 270;
  int32_t ty = role == TRole::roundsbox || role == TRole::rounds ? 360 : 397;
  // Canasta's box goes further left; its rows stay at the common height, inside the lower frame.
  if (s.game == controller::gtCanasta && box) tx -= 20;
  if (s.game == controller::gtSkat) ty -= 30;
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
  bool setsoptions = false;
  const TRole role = roleof(s, i, setsoptions);
  TTSRElement& el = m.element(s.dialog, i);
  const uint8_t g = s.game;
  switch (role) {
  case TRole::roundsbox: i_rundenzahlbox[g] = i; break;
  case TRole::rounds: i_rundenzahl[g] = i; break;
  case TRole::pointsbox: i_punktzahlbox[g] = i; break;
  case TRole::points: i_punktzahl[g] = i; break;
  default: break;
  }
  if (role == TRole::special) {
    if (setsoptions) s.optionsframe = true;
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
// length frame keeps 6 inside the page.
constexpr int32_t TABSX = 35, TABSY = 100, TABSWIDTH = 570, TABSHEIGHT = 345;
constexpr int32_t PAGEBOTTOM = TABSY + TABSHEIGHT + 12, FRAMEBELOW = 7 + 6, LENGTHFRAME = 120;

// The rows every game shares: name, difficulty, player count, gender and their frames.
void playerblock(TTabState& s) {
  const uint8_t g = s.game;
  int32_t x0 = g == controller::gtCanasta ? 110 : 140;
  int32_t y0 = 77;
  label(x0 - 20, y0 + 80, "Name");
  i_name[g] = edit(x0 + 118, y0 + 84, 185, "Name", 24);
  if (g == controller::gtWar) label(x0 - 20, y0 - 883, "Schwierigkeit");
  i_schwierigkeit[g] = selector(x0 + 130, g == controller::gtWar ? y0 - 879 : y0 + 121, 140, 22, levels());
  if (g == controller::gtRomme) {
    y0 = buildplayervoice(x0, y0, g);
    buildopponentspage(s.dialog, s.tabs);
  }
  if (g == controller::gtBlackjack) {
    label(x0 - 20, y0 + 156, "Spielerzahl");
    i_spielerzahl[g] = selector(x0 + 130, y0 + 161, 140, 22,
                                {"1 Spieler1", "2 Spieler", "3 Spieler", "4 Spieler", "5 Spieler"});
  } else if (g == controller::gtMaumau || g == controller::gtSchwimmen || g == controller::gtRomme ||
             g == controller::gtCanasta || g == controller::gtPoker || g == controller::gt17und4 ||
             g == controller::gtGoFish || g == controller::gtOldMaid) {
    label(x0 - 20, y0 + 183, "Spielerzahl");
    i_spielerzahl[g] = selector(x0 + 110, y0 + 188, 165, 22, players26());
  }
  i_geschlecht[g] = selector(x0 + 280, y0 + 85, 56, 20, {std::string(1, '\x07'), std::string(1, '\x06')}, "HorList3");
  if (g == controller::gtCanasta) x0 = 140;
  if (g == controller::gtCanasta) group(x0 - 65, y0 + 44, 490, 184, "Spieler");
  else if (g == controller::gtSkat || g == controller::gtWar) group(x0 - 65, y0 + 44, 490, 110, "Spieler");
  else if (g == controller::gtPoker) group(x0 - 65, y0 + 44, 490, 175, "Spieler"); // ends above "Optionen"
  else if (g == controller::gtBlackjack) group(x0 - 65, y0 + 59, 490, 130, "Spieler"); // above "Spieldauer"
  else group(x0 - 65, y0 + 59, 490, 180, "Spieler");
  if (g == controller::gtSkat) {
    // Drawn over Skat's own "Spieldauer" frame, so the two read as one.
    group(x0 - 65, 247, 490, 150, "Spieldauer");
  } else if (s.lengthmoved) {
    const int32_t d = g == controller::gtCanasta ? 25 : 0;
    if (g == controller::gtBlackjack) group(x0 - 65, y0 + 213 + d, 490, 95, "Spieldauer"); // round its one row
    else if (g == controller::gtCanasta) group(x0 - 65, y0 + 213 + d, 490, 112, "Spieldauer");
    else {
      // Without the voice row the frame starts lower: it ends inside the page all the same.
      const int32_t y = y0 + 258 + d;
      group(x0 - 65, y, 490, std::min(LENGTHFRAME, PAGEBOTTOM - FRAMEBELOW - y), "Spieldauer");
    }
  }
  // Below the player rows with room for its caption, around Poker's option rows.
  if (s.optionsframe && g != controller::gtSkat) group(x0 - 65, 318, 490, 122, "Optionen");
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
  for (int32_t i = 3; i <= n; ++i) {
    if (s.game == controller::gtSkat && i <= skatrulesetlast) continue;
    placeown(s, i);
  }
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
  if (g == controller::gtCanasta) i_seite3[g] = textbutton(426, 64, 132, "Abrechnung", tabscale);
  if (g == controller::gtDoppelkopf) i_seite3[g] = textbutton(426, 64, 132, "Extra", tabscale);
  if (g == controller::gtRomme) i_seite3[g] = textbutton(428, 64, 125, "Mitspieler", tabscale);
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

namespace {
void putonpage3(int32_t d, std::initializer_list<int32_t> elements) {
  for (int32_t e : elements)
    if (e > 0) model().element(d, e).page = 3;
}
} // namespace

void makeAmericanSettings() {
  TTSRDialogs& m = model();
  // Mau Mau: "Farbe wählen" and "Nochmal ablegen" are never offered, Jack on Jack is always allowed;
  // page 3 has no button in this dialog, so the rows stay out of sight.
  if (const int32_t d = di_gamesettings[controller::gtMaumau]; d > 0 && i_maumaufarbe > 0) {
    m.settopindex(d, i_maumaufarbe, 13);
    m.setchecked(d, i_maumaubube, 1);
    m.settopindex(d, i_maumaunochmal, 14);
    putonpage3(d, {i_maumaufarbe - 1, i_maumaufarbe, i_maumaubube, i_maumaunochmal - 1, i_maumaunochmal});
  }
  if (const int32_t d = di_gamesettings[controller::gtSkat]; d > 0 && i_skatgeldoptionen > 0) {
    m.element(d, i_skatgeldoptionen).page = 2;
    m.element(d, i_skatgeld).page = 2;
  }
}

void resetGameNames() {
  TOptionHost& host = optionhost();
  auto fragment = [&](const char* key) { return host.fragment ? host.fragment(key) : std::string(); };
  if (host.setgamenames) {
    host.setgamenames(controller::gtSchnapsen, "Schnapsen", "schnapsen", "snp");
    host.setgamenames(controller::gtBlackjack, fragment("f_blackjack_name"), "blackjack", "bjk");
    host.setgamenames(controller::gtRomme, fragment("f_romme_name"), "rummy", "rum");
  }
  // The display names as the name tables make them (looked-up texts cut to their length).
  if (host.form) shell::resetvariantnames(*host.form);
  if (!cg) return;
  uint8_t start = cg->gametype;
  if (cg->gametype == controller::gtRomme && cg->isgin()) start = controller::gtGinRummy;
  else if (cg->gametype == controller::gtBlackjack && cg->is17und4()) start = controller::gt17und4;
  else if (cg->gametype == controller::gtSchnapsen && host.sechsundsechzigflag && host.sechsundsechzigflag())
    start = controller::gtSechsundsechzig;
  if (start != cg->gametype) {
    cg->gametype = static_cast<controller::TGameType>(start);
    gametypecopy = start;
  }
}

namespace {

const std::string pokername = std::string("Texas Hold") + '`' + "em Poker";

// "Anzeige": the Schafkopf deck choice has two decks, every other game offers all three.
void showdeckchoice(uint8_t game) {
  const TOptionHost& host = optionhost();
  const int32_t d = di_anzeige;
  if (d <= 0 || host.i_kartenbild3 <= 0 || game == controller::gtPoker) return;
  TTSRDialogs& m = model();
  const bool schafkopf = game == controller::gtSchafkopf;
  m.setenabled(d, host.i_kartenbildlabel, 1);
  m.setvisible(d, host.i_kartenbildlabel, 1);
  m.setenabled(d, host.i_kartenbild3, 1);
  m.setvisible(d, host.i_kartenbild3, !schafkopf);
  m.showchildren(d, host.i_kartenbild3, !schafkopf);
  if (host.i_kartenbild2 > 0) {
    m.setvisible(d, host.i_kartenbild2, schafkopf);
    m.showchildren(d, host.i_kartenbild2, schafkopf);
  }
}

void selectpokervariant(int32_t menuelement) {
  TOptionHost& host = optionhost();
  const int32_t button = mainmenubuttons[controller::gtPoker];
  uint8_t pot = 0, split = 0;
  if (button > 0 && menuelement == button + 2) {
    split = 1;
    if (host.setgamenames) host.setgamenames(controller::gtPoker, "Split Limit Poker", "slpoker", "slp");
  } else if (button > 0 && menuelement == button + 1) {
    pot = 1;
    if (host.setgamenames) host.setgamenames(controller::gtPoker, "Pot Limit Poker", "plpoker", "plp");
  } else if (host.setgamenames) {
    host.setgamenames(controller::gtPoker, "No Limit Poker", "nlpoker", "nlp");
  }
  if (host.pokervariant) host.pokervariant(pot, split);
  if (const int32_t d = di_gamesettings[controller::gtPoker]; d > 0 && host.displayname)
    model().settext(d, 1, 0, host.displayname(controller::gtPoker));
}

// The title of "Game Menü": the game's name, Poker's in two lines.
void titlegamemenu(uint8_t game) {
  TOptionHost& host = optionhost();
  const int32_t d = di_gamemenue;
  if (d <= 0 || !host.displayname || model().dialog(d).count < 8) return;
  TTSRDialogs& m = model();
  const std::string name = host.displayname(game);
  if (name == pokername || name == "3D " + pokername) {
    m.settext(d, 7, 0, std::string("Texas Hold") + '`' + "em");
    m.settext(d, 1, 0, "Poker");
    m.settext(d, 8, 0, "");
    return;
  }
  m.settext(d, 7, 0, "");
  m.settext(d, 1, 0, host.displayname(gametypecopy));
  m.settext(d, 8, 0, "");
  TTSRElement& title = m.element(d, 1);
  if (game == controller::gtRomme || game == controller::gtGinRummy) {
    title.textscale = 2.1f;
    title.y = 22;
  } else if (game == controller::gtDoppelkopf || game == controller::gtSchafkopf) {
    title.textscale = 2.0f;
  } else {
    title.textscale = 2.2f;
    title.y = 12;
  }
  if (game == controller::gtPoker) m.settext(d, 8, 0, pokername);
}

} // namespace

void selectgame(uint8_t game, int32_t menuelement) {
  gametypecopy = game;
  if (cg) cg->gametype = static_cast<controller::TGameType>(game);
  showdeckchoice(game);
  if (game == controller::gtPoker) selectpokervariant(menuelement);
  titlegamemenu(game);
  TOptionHost& host = optionhost();
  if (host.setnames) host.setnames();
  if (host.opendialog && di_gamemenue > 0) host.opendialog(di_gamemenue);
}

} // namespace shell
