/*
 * Turns a '#'-separated topic text into a numbered list of chapters and answers lookups and word
 * searches on it. load reads the file, joinlines evens out its line breaks, and parsetopic cuts
 * the fields and fills title, chapters and count. getchapter and search then work on slots 1 to
 * count, while slot 0 is the answer for an unknown number. A search result holds a chapter
 * position, so it fits the chapters only until the next load.
 */
#include "controller/helpcontainer.h"

#include <cctype>
#include <optional>

#include "platform/files.h"

namespace controller {

THelpContainer* hc = nullptr;
THelpContainer* ihc = nullptr;

namespace {

constexpr char FIELDEND = '#';
constexpr char LEVELMARK = '!';
const std::string CRLF = "\r\n";
constexpr const char* BLANKS = " \t\r\n";

// The fields of a topic text, taken one after the other.
class TFieldReader {
public:
  TFieldReader(const std::string& text, const std::function<std::string(const std::string&)>& filter)
      : text(text), filter(filter) {}
  bool done() const { return pos >= text.size(); }
  // Up to the next '#' (consumed), or the whole rest when none is left.
  std::string next() {
    const size_t end = text.find(FIELDEND, pos);
    // Without a further '#' the rest is the field and pos goes to the end; later calls then yield
    // the filter's answer to an empty string instead of failing.
    const size_t stop = end == std::string::npos ? text.size() : end;
    std::string field = text.substr(pos, stop - pos);
    pos = end == std::string::npos ? text.size() : end + 1;
    // The filter runs after the cut, so a '#' in a replacement word cannot shift the fields that
    // follow.
    return filter(field);
  }
  // Only line breaks and blanks are left: a closing '#' after the last text ends the topic.
  bool onlyblanksleft() const { return text.find_first_not_of(BLANKS, pos) == std::string::npos; }

private:
  // Both references must outlive the reader, which parsetopic keeps local to its call.
  const std::string& text;
  const std::function<std::string(const std::string&)>& filter;
  size_t pos = 0;
};

// A decimal number with a sign; blanks and line breaks around it are a hand-written file's.
bool parsenumber(const std::string& s, int32_t& value) {
  size_t i = s.find_first_not_of(BLANKS);
  if (i == std::string::npos) return false;
  const size_t end = s.find_last_not_of(BLANKS) + 1;
  bool negative = false;
  if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
  if (i >= end) return false;
  int64_t v = 0;
  for (; i < end; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    v = v * 10 + (s[i] - '0');
    // Tested after each digit, so v cannot overflow however long the number is. As the sign is
    // applied later, -2147483648 is refused as well.
    if (v > INT32_MAX) return false;
  }
  value = static_cast<int32_t>(negative ? -v : v);
  return true;
}

// A chapter head: its '!' marks give the level, the rest is the number.
bool parsehead(const std::string& head, THelpChapter& c) {
  // "!!12" gives level 2 and number 12, a plain "12" a leaf. The marks must open the field: behind
  // a line break they count as 0 and the number then fails on '!'. Three marks, or marks without a
  // number, are refused.
  const size_t marks = head.find_first_not_of(LEVELMARK);
  c.level = static_cast<int32_t>(marks == std::string::npos ? head.size() : marks);
  return c.level <= HELPHEADING && parsenumber(head.substr(size_t(c.level)), c.number);
}

THelpChapter notfound() {
  THelpChapter c;
  c.title = c.text = "0";
  return c;
}

} // namespace

std::string joinlines(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 16 + 2);
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      out += bytes.substr(start) + CRLF;
      return out;
    }
    out += bytes.substr(start, end - start) + CRLF;
    // CR LF is one break, a lone CR or LF also one. compare clips at the end of the string, so a
    // CR as the last byte simply counts 1.
    start = end + (bytes.compare(end, 2, CRLF) == 0 ? 2 : 1);
  }
  return out.empty() ? CRLF : out;
}

bool parsetopic(const std::string& text, const std::function<std::string(const std::string&)>& filter,
                THelpContainer& into, std::string& fault) {
  TFieldReader fields(text, filter);
  into.count = 0;
  into.chapters[0] = notfound();
  into.title = fields.next();
  std::string section;
  while (!fields.done() && !fields.onlyblanksleft()) {
    // Too many chapters is no failure: the first 100 stay, fault is set for the log and the result
    // is still true.
    if (into.count == MAXHELPCHAPTERS) {
      fault = "more than " + std::to_string(MAXHELPCHAPTERS) + " chapters";
      break;
    }
    THelpChapter c;
    const std::string head = fields.next();
    if (!parsehead(head, c)) {
      fault = "chapter " + std::to_string(into.count + 1) + " has no number: \"" + head.substr(0, 20) + "\"";
      into.count = 0;
      return false;
    }
    c.title = fields.next();
    // Headings and sub-headings both open a section, so a heading carries its own title there and
    // a leaf before the first heading an empty one.
    if (c.level > HELPLEAF) section = c.title;
    c.section = section;
    c.text = fields.next();
    // The count is raised first, which leaves slot 0 to the not-found chapter and puts chapter 100
    // into the last slot of the array.
    into.chapters[size_t(++into.count)] = std::move(c);
  }
  if (into.count == 0) {
    fault = "no chapter";
    return false;
  }
  return true;
}

THelpContainer::THelpContainer(THelpSource src) : source(std::move(src)) { chapters[0] = notfound(); }

bool THelpContainer::load(const std::string& name) {
  // Kept even if loading fails, so that reload tries the same topic again.
  topic = name;
  const std::string path = source.folder + "/" + name + ".txt";
  const std::optional<std::string> bytes = platform::readfile(path);
  std::string fault;
  const bool parsed = bytes && parsetopic(joinlines(*bytes), source.filter, *this, fault);
  if (!bytes) fault = "cannot be read";
  // parsetopic sets the title before it can fail, so it is cleared here.
  if (!parsed) {
    title.clear();
    count = 0;
  }
  if (!fault.empty()) source.log("Help topic " + path + ": " + fault);
  if (!parsed) source.damaged(path);
  return parsed;
}

void THelpContainer::reload() {
  if (!topic.empty()) load(topic);
}

THelpChapter THelpContainer::getchapter(int32_t number) const {
  for (int32_t i = 1; i <= count; ++i)
    if (chapters[size_t(i)].number == number) return chapters[size_t(i)];
  return chapters[0];
}

void THelpContainer::search(const std::string& word) {
  results.count = 0;
  for (int32_t i = 1; i <= count; ++i) {
    const THelpChapter& c = chapters[size_t(i)];
    // Headings are left out, and an empty word finds nothing because counthits gives 0 for it.
    if (c.level != HELPLEAF) continue;
    const int32_t hits = counthits(word, c.title) + counthits(word, c.text);
    if (hits <= 0) continue;
    THelpIndex& r = results.items[size_t(++results.count)];
    r = THelpIndex{c.title + " (" + std::to_string(hits) + ")", word, i, hits};
  }
  // Bubble passes that swap only on fewer hits keep equal results in chapter order.
  for (int32_t pass = 1; pass < results.count; ++pass)
    for (int32_t j = 1; j < results.count; ++j)
      if (results.items[size_t(j)].hits < results.items[size_t(j + 1)].hits)
        std::swap(results.items[size_t(j)], results.items[size_t(j + 1)]);
}

std::string helpupcase(std::string s) {
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return s;
}

int32_t counthits(const std::string& word, const std::string& text) {
  if (word.empty()) return 0;
  const std::string w = helpupcase(word), t = helpupcase(text);
  int32_t n = 0;
  // find accepts a start beyond the end and answers npos, so a hit at the very end stops the loop.
  for (size_t p = t.find(w); p != std::string::npos; p = t.find(w, p + w.size() + 1)) ++n;
  return n;
}

} // namespace controller
