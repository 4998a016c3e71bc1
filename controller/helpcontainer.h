// Help texts: one topic file of data/help, its title and up to 100 chapters (headings, sub-headings
// and leaf topics), looked up by number and searched word by word. Two containers live for the whole
// run: hc behind "Hilfe" (a game's rules) and ihc with the in-game hints, numbered by prompt code.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace controller {

constexpr int32_t MAXHELPCHAPTERS = 100;
constexpr int32_t HELPHEADING = 2, HELPSUBHEADING = 1, HELPLEAF = 0;

struct THelpChapter {
  int32_t number = 0; // in an in-game topic the prompt code the chapter explains
  std::string title, text;
  int32_t level = HELPLEAF;
  std::string section; // the nearest heading's title at or before this chapter
};

// One search result: the result list's line, the word, the chapter's position and its hits.
struct THelpIndex {
  std::string display, word;
  int32_t chapter = 0, hits = 0;
};

struct THelpIndexList {
  std::array<THelpIndex, MAXHELPCHAPTERS + 1> items; // 1..count in use
  int32_t count = 0;
};

// How a container reads its files: the folder of the topics, the deck words every field passes
// through, and where a damaged or missing topic is reported.
struct THelpSource {
  std::string folder;
  std::function<std::string(const std::string&)> filter = [](const std::string& s) { return s; };
  std::function<void(const std::string&)> log = [](const std::string&) {};
  // A topic that could not be read or is no topic: the player is told, naming its file.
  std::function<void(const std::string& path)> damaged = [](const std::string&) {};
};

class THelpContainer {
public:
  explicit THelpContainer(THelpSource source = {});

  std::string title;
  std::string topic; // empty until the first load
  std::array<THelpChapter, MAXHELPCHAPTERS + 1> chapters; // 1..count; 0 the not-found chapter
  int32_t count = 0;
  THelpIndexList results;

  // Reads folder/topic.txt. A file that is missing or damaged leaves the container without
  // chapters (so no stale hint of the last game shows), is reported once, and gives false.
  bool load(const std::string& name);
  // The same topic again, after the deck changed its words; nothing before the first load.
  void reload();
  // The first chapter with that number, else chapter 0 (number 0, title and text "0").
  THelpChapter getchapter(int32_t number) const;
  // Fills results with the leaf topics holding the word, most hits first.
  void search(const std::string& word);

private:
  THelpSource source;
};

// Parses a topic's text (its lines joined, each ended by CR LF) into the container's title and
// chapters. False with the reason when the text is no topic; the container is then left empty.
bool parsetopic(const std::string& text, const std::function<std::string(const std::string&)>& filter,
                THelpContainer& into, std::string& fault);
// The file's bytes as the topic text: every line, the last one too, ends in CR LF.
std::string joinlines(const std::string& bytes);
// The letters a to z in upper case, every other character as it is: how the help compares words.
std::string helpupcase(std::string s);
// Occurrences of the word in the text, a to z in any case; the search resumes two characters
// after each occurrence's last one.
int32_t counthits(const std::string& word, const std::string& text);

extern THelpContainer* hc;  // "Hilfe"
extern THelpContainer* ihc; // the running game's hints

} // namespace controller
