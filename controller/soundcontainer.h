// The one object through which the program makes every sound: effects and voices in nine
// round-robin slots with volume and pan, the opponents' voice queue and speech bubbles, and the
// music, which a worker thread plays.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "controller/musicworker.h"
#include "controller/soundfiles.h"
#include "controller/trobsound.h"
#include "controller/voices.h"

namespace controller {

constexpr int32_t SOUND_SLOTS = 9, VOICE_QUEUE = 5, SOUND_SEATS = 6;
// A voice counts as still speaking while more than this many bytes of it are left to play.
constexpr int64_t VOICE_TAIL_BYTES = 10000;

// Steps of the "Grafik/Sound" page: 1 loudest .. 6 off.
struct TSoundSteps {
  int32_t speech = 1, effects = 1, music = 6;
  int32_t title = 1; // "Musiktitel": 1 "Gemischt", 2.. "Musiktitel 1"..
};
// Steps 1..6 as per cent: 100, 80, 56, 40, 24, 0.
int32_t levelpercent(int32_t step);
// The music level 0..48 of a step.
int32_t musiclevelof(int32_t step);
// Attenuation in hundredths of a decibel of a volume 1..100 (0 for 0 and below: not played).
int32_t attenuation(int32_t volume);
// Pan -100..100 of a voice at the seat with count players at the table.
int32_t seatpan(int32_t seat, int32_t count);
// Volume per cent and pan of a sound at table depth z and width x (x is the card's place).
int32_t positionvolume(double z);
int32_t positionpan(double x, bool humanhand);
// The music set of a "Musiktitel" entry.
std::string musicsetof(int32_t title);

// A seat's speech bubble: its text, drawn by the player plates.
struct TSpeechBubble {
  bool open = false;
  std::string text;
  uint32_t starttick = 0;
  uint32_t duration = 0; // 0: stays until closed
};

// What the container asks of the program around it; an empty hook answers the default.
struct TSoundHost {
  std::function<bool()> turbo;                      // fast play: nothing sounds
  std::function<bool()> quitting;
  std::function<TSoundSteps()> steps;
  // The table place of a card: the stack's resting x plus the card's offset, and the stack's z.
  std::function<bool(int32_t stack, int32_t index, double& x, double& z)> cardplace;
  std::function<int32_t()> playercount;
  std::function<int32_t(int32_t seat)> seatvoice;   // 1..6, 0 none
  std::function<int32_t()> sprache;                 // 1 off, 2 comments only, 3 everything
  std::function<int32_t()> kommentare;              // 1 "Keine"
  std::function<bool(int32_t seat)> disconnected;   // a network seat whose player left
  std::function<int32_t()> turncount;
  std::function<bool()> tutorialmode;
  std::function<bool()> tutorialnarration;          // the tutorial plays its narration
  std::function<bool()> mayresume;                  // the window is shown and active
  std::function<uint32_t()> showtime;               // how long a bubble stays, ms
  std::function<TVoiceRules()> rules;               // the current game's voice rules
  // A bubble opened: the game state's record takes it; nobubbletimer keeps it open for the plates.
  std::function<void(int32_t seat, const std::string& text, uint32_t showtime, bool nobubbletimer)> bubbleshown;
  // A call without text took the seat's bubble away.
  std::function<void(int32_t seat)> bubblecleared;
};

class TSoundContainer {
public:
  // programfolder holds data/sound and data/music; withmusic starts the music worker.
  explicit TSoundContainer(const std::string& programfolder, bool withmusic = true);
  TSoundContainer();
  ~TSoundContainer();
  TSoundContainer(const TSoundContainer&) = delete;
  TSoundContainer& operator=(const TSoundContainer&) = delete;

  // Starts reading every voice on the preloader thread; later calls do nothing. The start leaves
  // this until its first frame is on screen, so the loading does not share the processor with it.
  void preloadvoices();

  // Levels of the sound page; with send the music volume goes to the worker.
  void applyvolumes(bool send);
  void setlevel(int32_t value, int32_t kind, bool send);

  // Plays a sound file (name fallbacks and variants); true when a file was found.
  bool playfile(const std::string& name, int32_t seat, bool isvoice, int32_t pan, int32_t volume);
  // Effect by number for the card at (stack, index); numbers 1..3 ignore the card.
  void effect(int32_t number, int32_t stack, int32_t index);
  // A voice file panned to the seat's place.
  void playatseat(const std::string& name, int32_t seat);

  // Voices: the central operation every game's step calls (codes: 0/2 bubble only, 1 the text's
  // file, 4 word by word, 100 a solo, 101 a game name of parts, 10..43 a phrase of the situation).
  void speak(const std::string& text, int32_t seat, int32_t code, bool nobubbletimer);
  bool comment(int32_t seat, int32_t kind, int32_t x, int32_t y, int32_t level);
  void enqueuevoice(const std::string& file, std::string& bubbletext, int32_t code, int32_t seat);
  // 3 while a voice of the seat (0 any) speaks or the next queued one was started, else 0.
  int32_t pollvoices(int32_t seat);
  // Closes the bubbles whose time has run out.
  void closebubbles(uint32_t now);

  // Music (the worker carries the requests out).
  bool musicon() const;
  bool musicavailable() const;
  void pausemusic();
  void resumemusic();
  void resumemusicnow();
  void applymusic(bool force);
  TMPThread* mpthread() { return worker.get(); }

  std::string voicefileof(const std::string& t, int32_t seat) const;
  TSoundFiles& soundfiles() { return *files; }
  bool hasdevice() const { return !nodirectsound; }

  TSoundHost host;
  TSCReader* scode = nullptr; // the voices' phrase tables (not owned)

  // Sample slots 1..9 (index 0 unused), the slot used last, and what each slot plays.
  int32_t slot = 0;
  std::array<std::unique_ptr<TTrobSoundFileSample>, SOUND_SLOTS + 1> samples;
  std::array<int32_t, SOUND_SLOTS + 1> voiceflag{}, voiceseat{};
  std::array<std::string, SOUND_SLOTS + 1> slotfile;
  // The voice queue 1..queuecount.
  std::array<std::string, VOICE_QUEUE + 1> queuename, queuetext;
  std::array<int32_t, VOICE_QUEUE + 1> queueseat{};
  int32_t queuecount = 0;
  std::array<int32_t, SOUND_SEATS + 1> lastturn{};
  std::array<TSpeechBubble, SOUND_SEATS + 1> bubbles;
  int32_t bubblecount = 0;
  std::string musicsetname = "";
  int32_t musiclevel = 0, effectlevel = 0, voicelevel = 0;
  bool nodirectsound = false, nomedia = false;

private:
  std::string findfile(const std::string& name) const;
  std::string choosevariant(const std::string& path);
  void startslot(const std::string& path, int32_t seat, bool isvoice, int32_t pan, int32_t volume);
  void showbubble(int32_t seat, const std::string& text, bool nobubbletimer);
  void clearbubble(int32_t seat);
  void speakphrase(std::string& t, int32_t seat, int32_t code, std::string& b, bool& queued);
  bool on(const std::function<bool()>& f) const { return f && f(); }
  TSoundSteps currentsteps() const;
  TVoiceRules currentrules() const;

  std::string soundfolder;
  std::unique_ptr<TSoundFiles> files;
  std::unique_ptr<TTrobSound> sound;
  std::unique_ptr<TMPThread> worker;
  bool closedsent = false; // the music was switched off and not on again since
  std::minstd_rand variants{20261226}; // sound only: the game's generator is never touched
};

} // namespace controller
