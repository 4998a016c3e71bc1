/*
 * Turns game events into sound: an effect or a seat's voice gets a volume and a pan, its name is
 * resolved to a file, and the next of nine slots plays it. Spoken lines take a longer way: speak
 * picks the voice files for a code and enqueuevoice queues them, then repeated calls of
 * pollvoices(0) start them one at a time. A bubble's text can travel with the first queued file
 * and then opens together with that voice. Levels are kept here, set by applyvolumes or setlevel,
 * while music is merely requested from the worker.
 */
#include "controller/soundcontainer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "cardtable/gtool.h"
#include "platform/files.h"
#include "platform/sysutils.h"
#include "platform/ticks.h"

namespace controller {

namespace {

constexpr int32_t STEP_LOUDEST = 1, STEP_OFF = 6, NARRATION_STEP = 2;
constexpr int32_t PAN_SCALE = 12;      // pan -100..100 to at most +-1200 of the device's +-10000
constexpr double TABLE_MIDDLE_X = 650, PAN_UNITS = 5.6, DEPTH_PER_PERCENT = 25;
constexpr int32_t HUMAN_HAND = 1, HUMAN_SEAT = 1;
constexpr int32_t SPEECH_OFF = 1, SPEECH_COMMENTS = 2, SPEECH_ALL = 3, COMMENTS_NONE = 1;
constexpr uint32_t DEFAULT_SHOWTIME = 2000; // ms
constexpr int32_t CODE_BUBBLE = 0, CODE_NAMED = 1, CODE_SILENT = 2, CODE_WORDS = 4, CODE_SOLO = 100, CODE_PARTS = 101;

struct TEffect {
  int32_t number;
  const char* file;
};
// Several numbers share one file. The names carry neither folder nor extension; findfile adds
// both.
const TEffect effecttable[] = {
  {1, "up"}, {2, "down"}, {3, "over"}, {10, "_leg"}, {11, "_sel"}, {13, "_sel"}, {15, "_sel"}, {12, "_zieh"},
  {21, "_zieh"}, {31, "_zieh"}, {14, "_x"}, {16, "_x"}, {17, "applaus"}, {18, "applaushigh"}, {20, "_cleg"},
  {30, "_eleg"}, {32, "poch"},
};
constexpr int32_t LAST_PLAIN_EFFECT = 3;

const char* effectfile(int32_t number) {
  for (const TEffect& e : effecttable)
    if (e.number == number) return e.file;
  return nullptr;
}

// Attenuation steps: from this volume up, this many hundredths of a decibel.
struct TAttenuation {
  int32_t from, att;
};
// Must stay sorted from loud to quiet, because the first row whose limit is reached wins: volume
// 87 misses 90, meets 85 and gives -50.
const TAttenuation attenuationtable[] = {
  {90, 0}, {85, -50}, {80, -100}, {75, -150}, {70, -200}, {65, -280}, {60, -360},
  {55, -430}, {50, -500}, {40, -650}, {30, -800}, {20, -950}, {10, -1100}, {1, -1250},
};

bool endswith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Gives at least one part, even for an empty text; two separators in a row give an empty part
// between them.
std::vector<std::string> splitat(const std::string& t, char sep) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    const size_t at = t.find(sep, from);
    parts.push_back(t.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

// A file's question form: "_" before the extension ("Buben.wav" to "Buben_.wav").
std::string questionform(const std::string& f) {
  return f.size() >= 4 ? f.substr(0, f.size() - 4) + "_" + f.substr(f.size() - 4) : f;
}

// Decides which codes still sound when speech is set to comments only. The game's rules choose
// between the whole comment range and a narrower one, which ends at 33 but also admits 39.
bool commentcode(int32_t code, const TVoiceRules& rules) {
  if (rules.commentsonlywide) return code >= FIRST_COMMENT_CODE && code <= LAST_COMMENT_CODE;
  return (code >= FIRST_COMMENT_CODE && code <= 33) || code == 39;
}

// Guards the arrays indexed by seat, whose entry 0 is unused.
bool validseat(int32_t seat) { return seat >= 1 && seat <= SOUND_SEATS; }

} // namespace

int32_t levelpercent(int32_t step) {
  static const int32_t percent[] = {100, 80, 56, 40, 24, 0};
  return percent[std::clamp(step, STEP_LOUDEST, STEP_OFF) - 1];
}

// Step 2 gives (80 - 12) * 0.54, about 37. Step 6 would give a negative level, so the result is
// held at 0.
int32_t musiclevelof(int32_t step) { return std::max(0, platform::pround((levelpercent(step) - 12) * 0.54)); }

// A volume below 1 meets no row and returns 0, the same value as full loudness. startslot
// therefore leaves before it asks for such a volume.
int32_t attenuation(int32_t volume) {
  for (const TAttenuation& a : attenuationtable)
    if (volume >= a.from) return a.att;
  return 0;
}

// Spreads the seats other than the human's evenly from left to right: with four players seat 2
// gets -100, seat 3 gets 0 and seat 4 gets 100. Fewer than three players are centred, which also
// keeps the divisor count - 2 above zero.
int32_t seatpan(int32_t seat, int32_t count) {
  if (count < 3 || seat == HUMAN_SEAT) return 0;
  return platform::pround(static_cast<double>(2 * seat - count - 2) / (count - 2) * 100);
}

// Depth 0 is full volume, -500 gives 80, and positive depths stay at 100.
int32_t positionvolume(double z) { return std::clamp(platform::pround(100 + z / DEPTH_PER_PERCENT), 0, 100); }

// A card at x = 930 lies 280 right of the middle and gives pan 50. In the human's hand the same
// place would give 150, which is cut to 100.
int32_t positionpan(double x, bool humanhand) {
  const int32_t pan = platform::pround((x - TABLE_MIDDLE_X) / PAN_UNITS) * (humanhand ? 3 : 1);
  return std::clamp(pan, -100, 100);
}

// Entry 2 gives "11" and entry 10 gives "19"; higher entries stay at "19".
std::string musicsetof(int32_t title) {
  if (title <= 1) return MIXED_SET;
  return "1" + std::to_string(std::min(title, 10) - 1);
}

TSoundContainer::TSoundContainer() : TSoundContainer(platform::exefolder()) {}

TSoundContainer::TSoundContainer(const std::string& programfolder, bool withmusic)
    : soundfolder(programfolder + "/data/sound") {
  // The file index is built even without a device, because playfile still has to answer whether a
  // file was found.
  files = std::make_unique<TSoundFiles>(soundfolder);
  sound = std::make_unique<TTrobSound>();
  nodirectsound = !sound->hasdevice();
  if (withmusic) worker = std::make_unique<TMPThread>(programfolder + "/data/music");
  if (nodirectsound) return;
  // Effects now, voices on the preloader (preloadvoices): no frame waits for a file.
  std::error_code ec;
  // Reads just the top level of the folder, not its subfolders. A folder that can't be opened is
  // reported in ec and leaves nothing to loop over.
  for (const auto& e : std::filesystem::directory_iterator(soundfolder, ec))
    if (e.path().extension() == ".wav") files->get(e.path().string());
}

void TSoundContainer::preloadvoices() {
  if (!nodirectsound) files->preloadall();
}

TSoundContainer::~TSoundContainer() {
  // The worker closes its player before it ends; only then does the device go.
  worker.reset();
  // The samples were created on the sound object with data from files, so they are released before
  // both.
  for (auto& s : samples) s.reset();
  files.reset();
  const bool hadsound = !nodirectsound;
  sound.reset();
  if (hadsound) platform::audioclose();
}

TSoundSteps TSoundContainer::currentsteps() const { return host.steps ? host.steps() : TSoundSteps(); }
TVoiceRules TSoundContainer::currentrules() const { return host.rules ? host.rules() : TVoiceRules(); }

// Narration overrides the player's music step with step 2. The levels are stored even when there
// is no worker; with send false the worker learns the new level but gets no volume request, which
// applymusic uses before it has decided what to do.
void TSoundContainer::applyvolumes(bool send) {
  const TSoundSteps s = currentsteps();
  const bool narration = on(host.tutorialnarration);
  voicelevel = levelpercent(s.speech);
  effectlevel = levelpercent(s.effects);
  musiclevel = musiclevelof(narration ? NARRATION_STEP : s.music);
  if (!worker) return;
  worker->setmusiclevel(musiclevel);
  worker->settutorial(on(host.tutorialmode), narration);
  if (send) worker->volumereq(musiclevel * 10);
}

// Kind 0 sets all three levels, 1 music, 2 voices, 3 effects. The value is a finished level, not a
// step, and lasts until the next applyvolumes.
void TSoundContainer::setlevel(int32_t value, int32_t kind, bool send) {
  if (nomedia) return;
  if (kind == 0 || kind == 1) {
    musiclevel = value;
    if (worker) {
      worker->setmusiclevel(value);
      if (send) worker->volumereq(value * 10);
    }
  }
  if (kind == 0 || kind == 2) voicelevel = value;
  if (kind == 0 || kind == 3) effectlevel = value;
}

// Tries the name as given, then without the question mark's "_" ("Buben_.wav" falls back to
// "Buben.wav"), then as a bare name in the sound folder, ".ogg" before ".wav". An empty result
// means that no file was found.
std::string TSoundContainer::findfile(const std::string& name) const {
  if (files->exists(name)) return name;
  if (name.size() >= 5 && name[name.size() - 5] == '_') {
    const std::string without = name.substr(0, name.size() - 5) + name.substr(name.size() - 4);
    if (files->exists(without)) return without;
  }
  for (const char* ext : {".ogg", ".wav"}) {
    const std::string p = soundfolder + "/" + name + ext;
    if (files->exists(p)) return p;
  }
  return "";
}

// Variants are numbered from 2 without a gap: with a.wav, a2.wav and a3.wav, n ends at 3 and the
// draw picks one of the three. A missing a2.wav hides a3.wav. The path must end in a dot and three
// letters.
std::string TSoundContainer::choosevariant(const std::string& path) {
  const std::string base = path.substr(0, path.size() - 4), ext = path.substr(path.size() - 4);
  const auto variant = [&](int32_t n) { return n == 1 ? path : base + std::to_string(n) + ext; };
  int32_t n = 1;
  while (files->exists(variant(n + 1))) ++n;
  if (n == 1) return path;
  return variant(1 + static_cast<int32_t>(variants() % static_cast<uint32_t>(n)));
}

bool TSoundContainer::playfile(const std::string& name, int32_t seat, bool isvoice, int32_t pan, int32_t volume) {
  const std::string found = findfile(name);
  if (found.empty()) return false;
  // Without a device or while quitting nothing starts, yet the answer is still true: it tells that
  // the file exists, not that it sounds.
  if (!nodirectsound && !on(host.quitting)) startslot(choosevariant(found), seat, isvoice, pan, volume);
  return true;
}

void TSoundContainer::startslot(const std::string& path, int32_t seat, bool isvoice, int32_t pan, int32_t volume) {
  // Runs 1 to 9 and back to 1. The sound that last used the slot is cut off, even if it is still
  // playing.
  slot = slot % SOUND_SLOTS + 1;
  samples[slot].reset();
  // Cleared first and set again only after a successful start, so a silent or failed sample is not
  // taken for a speaking voice by pollvoices.
  voiceflag[slot] = voiceseat[slot] = 0;
  slotfile[slot] = path;
  try {
    samples[slot] = std::make_unique<TTrobSoundFileSample>(*sound, slot - 1, files->get(path));
    if (volume <= 0) return;
    samples[slot]->setvolume(attenuation(volume));
    samples[slot]->setpan(pan * PAN_SCALE);
    samples[slot]->play(false);
  } catch (const ETrobSoundError&) {
    return;
  }
  voiceseat[slot] = seat > 0 ? seat : 0;
  voiceflag[slot] = isvoice ? 1 : 0;
}

void TSoundContainer::effect(int32_t number, int32_t stack, int32_t index) {
  if (nomedia || effectlevel < 1 || on(host.turbo)) return;
  const char* file = effectfile(number);
  if (!file) return;
  if (number <= LAST_PLAIN_EFFECT) {
    playfile(file, 0, false, 0, effectlevel);
    return;
  }
  // Full volume in the middle stands when no card is given or the host doesn't know its place.
  int32_t volume = 100, pan = 0;
  double x = 0, z = 0;
  stack = std::abs(stack); // a shadow stack sounds where its live twin lies
  if (stack > 0 && index > 0 && host.cardplace && host.cardplace(stack, index, x, z)) {
    volume = positionvolume(z);
    pan = positionpan(x, stack == HUMAN_HAND);
  }
  // The two percentages multiply: level 80 with a card volume of 90 gives 72.
  playfile(file, 0, false, pan, platform::pround(effectlevel * volume / 100.0));
}

void TSoundContainer::playatseat(const std::string& name, int32_t seat) {
  if (on(host.turbo)) return;
  // Voice level 56 gives about 74 and level 100 gives 125; attenuation treats everything from 90
  // up alike. The human's seat is 5 quieter, and a fully panned seat gets 5 more.
  int32_t v = platform::pround(voicelevel * 1.15 + 10);
  const int32_t pan = seatpan(seat, host.playercount ? host.playercount() : 0);
  if (seat == HUMAN_SEAT) v = std::max(0, v - 5);
  playfile(name, seat, true, pan, v + platform::pround(std::abs(pan) * 0.05));
}

// A seat without a voice of its own uses its seat number as the voice.
std::string TSoundContainer::voicefileof(const std::string& t, int32_t seat) const {
  const int32_t voice = host.seatvoice ? host.seatvoice(seat) : 0;
  return voicefile(*files, t, voice > 0 ? voice : seat, currentrules());
}

// Takes bubbletext over and leaves it empty, so when a caller queues several files with the same
// variable, the text goes with the first one. A file that is not allowed, or finds the queue full,
// is dropped.
void TSoundContainer::enqueuevoice(const std::string& file, std::string& bubbletext, int32_t code, int32_t seat) {
  const int32_t s = host.sprache ? host.sprache() : SPEECH_ALL;
  const bool allowed = s == SPEECH_ALL || (s == SPEECH_COMMENTS && commentcode(code, currentrules()));
  if (!nodirectsound && allowed && queuecount < VOICE_QUEUE) {
    ++queuecount;
    queuename[queuecount] = file;
    queueseat[queuecount] = seat;
    queuetext[queuecount] = std::move(bubbletext);
  } else if (!bubbletext.empty()) {
    // A bubble that waited for a voice that will never play is shown now.
    showbubble(seat, "?" + bubbletext, false);
  }
  bubbletext.clear();
}

int32_t TSoundContainer::pollvoices(int32_t seat) {
  if (nodirectsound) return 0;
  // The remaining-bytes limit lets the next voice start slightly before the last one has run out.
  for (int32_t i = 1; i <= SOUND_SLOTS; ++i)
    if (voiceflag[i] == 1 && samples[i] && (seat == 0 || voiceseat[i] == seat) &&
        samples[i]->bytesbeforeend() > VOICE_TAIL_BYTES)
      return 3;
  // Asking about one seat is a pure query; only seat 0 takes an entry from the queue.
  if (seat != 0 || queuecount == 0) return 0;
  // Copies are needed because the shift below overwrites entry 1. With three entries, 2 moves to
  // 1, 3 moves to 2, and place 3 is cleared.
  const std::string name = queuename[1], text = queuetext[1];
  const int32_t s = queueseat[1];
  for (int32_t i = 1; i < queuecount; ++i) {
    queuename[i] = std::move(queuename[i + 1]);
    queuetext[i] = std::move(queuetext[i + 1]);
    queueseat[i] = queueseat[i + 1];
  }
  queuename[queuecount].clear();
  queuetext[queuecount].clear();
  queueseat[queuecount] = 0;
  --queuecount;
  playatseat(name, s);
  // CODE_BUBBLE makes speak skip its own call of pollvoices, so this does not recurse.
  if (!text.empty()) speak(text, s, CODE_BUBBLE, false);
  return 3;
}

void TSoundContainer::showbubble(int32_t seat, const std::string& text, bool nobubbletimer) {
  if (!validseat(seat)) return;
  TSpeechBubble& b = bubbles[seat];
  // Counted only when the seat had no open bubble; a new text in an open one replaces the old and
  // restarts its time.
  if (!b.open) ++bubblecount;
  b.open = true;
  b.text = text;
  b.starttick = platform::gettickcount();
  const uint32_t showtime = host.showtime ? host.showtime() : DEFAULT_SHOWTIME;
  b.duration = nobubbletimer ? 0 : showtime;
  if (host.bubbleshown) host.bubbleshown(seat, text, showtime, nobubbletimer);
}

// Unlike closebubbles this tells the host, even if no bubble was open.
void TSoundContainer::clearbubble(int32_t seat) {
  if (!validseat(seat)) return;
  TSpeechBubble& b = bubbles[seat];
  if (b.open) --bubblecount;
  b.open = false;
  if (host.bubblecleared) host.bubblecleared(seat);
}

void TSoundContainer::closebubbles(uint32_t now) {
  for (int32_t s = 1; s <= SOUND_SEATS; ++s) {
    TSpeechBubble& b = bubbles[s];
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to 0x100 is
    // 512 ms. A duration of 0 is skipped.
    if (b.open && b.duration > 0 && now - b.starttick >= b.duration) {
      b.open = false;
      --bubblecount;
    }
  }
}

// Fetches a phrase for the code and puts t in place of its "%". The place of "%" also sets the
// order of the files: a leading "%" plays the text's file first, otherwise the phrase's file comes
// first. On return t holds the full sentence for the bubble, except for the bare phrase "%?".
void TSoundContainer::speakphrase(std::string& t, int32_t seat, int32_t code, std::string& b, bool& queued) {
  const int32_t voice = host.seatvoice ? host.seatvoice(seat) : 0;
  std::string p = scode ? scode->pick(code, voice) : "";
  // Setting queued makes speak return without opening a bubble, so such a phrase is neither heard
  // nor shown.
  if (currentrules().shortxsilent && !p.empty() && p[0] == 'X' && p.size() <= 4) {
    p.clear();
    queued = true;
    b.clear();
  }
  if (p.empty()) return; // nothing to say: the bubble shows the caller's text
  const std::string f = voicefileof(t, seat), g = voicefileof(p, seat);
  const size_t mark = p.find('%');
  std::string said = p[0] == 'X' ? p.substr(1) : p; // "X" marks a phrase that is shown, not spoken
  if (mark != std::string::npos && p != "%?") said = p.substr(0, mark) + t + p.substr(mark + 1);
  // b is filled only while another voice is going on. Otherwise it stays empty and speak opens the
  // bubble at once.
  if (queued) b = said;
  if (mark == std::string::npos) {
    enqueuevoice(g, b, code, seat);
  } else if (p == "%?") {
    enqueuevoice(questionform(f), b, CODE_BUBBLE, seat);
  } else if (mark == 0) {
    enqueuevoice(code == 23 && endswith(p, "%?") ? questionform(f) : f, b, code, seat);
    enqueuevoice(g, b, CODE_BUBBLE, seat);
  } else {
    enqueuevoice(g, b, CODE_BUBBLE, seat);
    // For code 23 a phrase ending in "%?" asks for the text's question form, so "Buben.wav"
    // becomes "Buben_.wav".
    enqueuevoice(code == 23 && endswith(p, "%?") ? questionform(f) : f, b, code, seat);
  }
  if (p != "%?") t = said;
}

void TSoundContainer::speak(const std::string& text, int32_t seat, int32_t code, bool nobubbletimer) {
  std::string t = text, b;
  bool queued = false;
  if (code >= CODE_NAMED) {
    // This call may itself start the next queued voice. If anything is speaking, the text moves to
    // b and waits for the first file queued below.
    if (pollvoices(0) == 3) {
      b = t;
      queued = true;
    }
    const TVoiceRules rules = currentrules();
    const std::string f = voicefileof(t, seat);
    if (code == CODE_NAMED) {
      const std::string shared = voicefile(*files, t, 0, rules);
      // The shared file is used only if the rules allow it and the seat has no file of its own.
      enqueuevoice(rules.folderzero && !files->exists(f) && files->exists(shared) ? shared : f, b, CODE_BUBBLE, seat);
    } else if (code == CODE_WORDS) {
      for (const std::string& w : splitat(t, ' ')) enqueuevoice(voicefileof(w, seat), b, CODE_BUBBLE, seat);
    } else if (code == CODE_PARTS) {
      const std::vector<std::string> parts = splitat(t, '-');
      for (size_t i = 0; i < parts.size(); ++i) {
        std::string part = parts[i];
        // Underscores mark where a part joins its neighbour: "Eichel-Solo" asks for "Eichel_" and
        // "_Solo".
        if (part == "Solo" || part == "Wenz" || part == "Geier") part = "_" + part;
        if (i == 0 && parts.size() > 1) part += "_";
        enqueuevoice(voicefileof(part, seat), b, CODE_BUBBLE, seat);
      }
    } else if (code == CODE_SOLO) {
      // One recording of the whole name is preferred. Failing that, "Herzsolo" is put together
      // from "Herz_" and "_solo".
      if (files->exists(f)) {
        enqueuevoice(f, b, CODE_BUBBLE, seat);
      } else if (endswith(t, "solo")) {
        enqueuevoice(voicefileof(t.substr(0, t.size() - 4) + "_", seat), b, CODE_BUBBLE, seat);
        enqueuevoice(voicefileof("_solo", seat), b, CODE_BUBBLE, seat);
      }
    } else if (code != CODE_SILENT && code >= FIRST_CODE) {
      speakphrase(t, seat, code, b, queued);
    }
  }
  if (queued) return;
  // Nothing to say takes the seat's bubble away, also one that has no timer to close it.
  if (t.empty()) clearbubble(seat);
  else if (!on(host.turbo)) showbubble(seat, "?" + t, nobubbletimer);
}

// Returns the result of the draw, not whether something was said; a caller can get true for a seat
// that stays silent. x and y are swapped when needed so that they form a rising range.
bool TSoundContainer::comment(int32_t seat, int32_t kind, int32_t x, int32_t y, int32_t level) {
  if (y != 0 && y < x) std::swap(x, y);
  bool chance = false;
  if (!(host.kommentare && host.kommentare() == COMMENTS_NONE) && !on(host.tutorialmode)) {
    const double r = cardtable::rnd();
    // A higher level lowers the bar: r must exceed 0.1 at level 100, but 0.8 below level 60.
    chance = level >= 100 ? r > 0.1 : level >= 95 ? r > 0.3 : level >= 90 ? r > 0.45 : level >= 80 ? r > 0.65
           : level >= 60 ? r > 0.75 : r > 0.8;
  }
  if (!validseat(seat) || seat == HUMAN_SEAT || (host.disconnected && host.disconnected(seat))) return chance;
  if (currentrules().onceperturn) {
    const int32_t turn = host.turncount ? host.turncount() : 0;
    const bool spoke = lastturn[seat] == turn;
    // The turn is marked before the draw is looked at, so an unlucky draw also uses up the seat's
    // comment for this turn.
    lastturn[seat] = turn;
    if (spoke) return chance;
  }
  if (!chance || on(host.turbo)) return chance;
  switch (kind) {
  case 0:
    // With x = 3 and y = 5 the offset is drawn by rndint(3); y = 0 means exactly x, and x = 0 says
    // nothing.
    if (x != 0) speak("Emotion", seat, EMOTION_BASE + (y == 0 || y == x ? x : x + cardtable::rndint(y - x + 1)), false);
    break;
  case 1: speak("Canasta", seat, CODE_NAMED, false); break;
  case 2:
    if (x < 2) speak("KontraReDu", seat, 34, false);
    else if (x == 2) speak("KontraReIhr", seat, 35, false);
    break;
  case 3: speak("IchGewinn", seat, x, false); break;
  case 4: case 5: speak("Comment", seat, x, false); break;
  default: break;
  }
  return chance;
}

bool TSoundContainer::musicon() const { return worker && musiclevel >= 1 && !closedsent; }

// Narration counts as available music even when the player has switched music off.
bool TSoundContainer::musicavailable() const {
  return worker && (on(host.tutorialnarration) || (musiclevel >= 1 && !closedsent));
}

void TSoundContainer::pausemusic() {
  if (worker && (on(host.tutorialnarration) || musiclevel > 0)) worker->pausereq();
}

void TSoundContainer::resumemusic() {
  if (host.mayresume && !host.mayresume()) return;
  if (worker && (on(host.tutorialnarration) || musiclevel > 0)) worker->resumereq();
}

// Skips both the host's mayresume question and the level test of resumemusic.
void TSoundContainer::resumemusicnow() {
  if (worker) worker->resumereq();
}

void TSoundContainer::applymusic(bool force) {
  if (on(host.tutorialnarration) || !worker) return;
  // Refreshes musiclevel for the test below without sending a volume request yet.
  applyvolumes(false);
  const std::string set = musicsetof(currentsteps().title);
  if (musiclevel < 1) {
    // closedsent keeps repeated calls with music off from sending further close requests.
    if (!closedsent) worker->closereq();
    closedsent = true;
    return;
  }
  // An unchanged set keeps playing and just gets the new volume, unless force is set or the music
  // had been closed.
  if (set != musicsetname || force || closedsent) {
    musicsetname = set;
    worker->nexttrackreq(set);
  }
  applyvolumes(true);
  closedsent = false;
}

} // namespace controller
