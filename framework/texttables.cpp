/*
 * Fills two fixed-size tables, one of message-box texts and one of keyed fragments, from "#"- and
 * CR-separated text, and answers lookups in them. A load reads the user's copy first, then reads
 * the installed table into a separate object and appends the entries whose id or key is not there
 * yet. The language index decides at read time which column is stored, so it has to be set before
 * loading. Lookups scan from the first slot, which lets the user's entries win over appended ones.
 * Placeholder filling for messages and suit replacement are static helpers that touch no table.
 */
#include "framework/texttables.h"

#include <algorithm>

#include "framework/tessera.h"
#include "platform/files.h"
#include "platform/sysutils.h"

namespace framework {

namespace {
// Reads the fields of a table: a field runs up to CR or "#" (consumed), line feeds never count.
class TFieldReader {
public:
  explicit TFieldReader(const std::string& d) : data(d) {}
  // Only line breaks are left: the table ended after its last complete entry.
  bool atend() const {
    // Looks ahead without moving pos, so the next field still starts where the last one ended.
    for (size_t i = pos; i < data.size(); ++i)
      if (data[i] != '\r' && data[i] != '\n') return false;
    return true;
  }
  // One field; a field that the end of the file cut short before the entry was complete is a fault.
  std::string field(bool last) {
    std::string f;
    while (pos < data.size()) {
      // The separator is consumed with the field. In "a#b\r\nc" the fields are a, b and c: the
      // line feed left after CR is skipped while reading c.
      const char c = data[pos++];
      if (c == '\r' || c == '#') return f;
      if (c != '\n') f += c;
    }
    // Only the last field of an entry may be closed by the end of the data, so a file without a
    // final line break still yields its last entry.
    if (!last) throw platform::EInOutError("Read beyond end of file");
    return f;
  }

private:
  // Held by reference: the string must outlive the reader.
  const std::string& data;
  size_t pos = 0;
};

int32_t numberfield(const std::string& f) { return f.empty() ? -1 : platform::strtoint(f); }
} // namespace

// All slots exist from the start because the readers write by index; the counts tell how many are
// filled.
TTSRTextTables::TTSRTextTables() : messages(MESSAGESLOTS), fragments(FRAGMENTSLOTS) {}

void TTSRTextTables::setlanguage(const std::string& name, int32_t index) {
  languagename = name;
  languageindex = index;
}

std::string TTSRTextTables::openuser(const std::string& userdir, const std::string& installdir, const char* name,
                                     bool& ok) {
  const std::string user = userdir + "/" + name;
  // The copy's result is not checked here; if it failed, the read below finds no file and reports
  // that.
  if (!platform::fileexists(user)) platform::copyfile(installdir + "/data/local/" + name, user);
  auto data = platform::readfile(user);
  ok = data.has_value();
  if (!ok) fault(platform::EInOutError(std::string("File not found: ") + user), "TTSRApplication.load");
  return data.value_or("");
}

namespace {
// The installed table at installdir, read into a table of its own; its faults are not reported,
// the user copy's reading reports what matters.
TTSRTextTables installedtable(const std::string& installdir, const char* name, int32_t languageindex) {
  // This object has no onfault handler, which is what keeps its faults quiet.
  TTSRTextTables t;
  t.languageindex = languageindex;
  const std::string data = platform::readfile(installdir + "/data/local/" + name).value_or("");
  if (std::string(name) == "messages.txt") t.readmessages(data);
  else t.readfragments(data);
  return t;
}

// Appends the entries of from that entries lacks (same: one entry stands for the other), up to slots.
template <typename T, typename Same>
void appendmissing(std::vector<T>& entries, int32_t& count, int32_t slots, const std::vector<T>& from,
                   int32_t fromcount, Same same) {
  for (int32_t i = 0; i < fromcount && count < slots; ++i) {
    const T& e = from[size_t(i)];
    // Recomputed for each entry, so duplicates within from are added once. Unfilled slots stay out
    // of the search; their default id 0 would otherwise pass for a real message 0.
    const auto end = entries.begin() + count;
    if (std::find_if(entries.begin(), end, [&](const T& have) { return same(have, e); }) == end)
      entries[size_t(count++)] = e;
  }
}
} // namespace

void TTSRTextTables::loadfragments(const std::string& userdir, const std::string& installdir) {
  bool ok = false;
  const std::string data = openuser(userdir, installdir, "fragments.txt", ok);
  // Reset even when the file could not be read, so the installed entries then fill the table from
  // slot 0.
  fragmentcount = 0;
  if (ok) readfragments(data);
  const TTSRTextTables installed = installedtable(installdir, "fragments.txt", languageindex);
  appendmissing(fragments, fragmentcount, FRAGMENTSLOTS, installed.fragments, installed.fragmentcount,
                [](const TTSRFragment& a, const TTSRFragment& b) { return a.key == b.key; });
}

void TTSRTextTables::loadmessages(const std::string& userdir, const std::string& installdir) {
  bool ok = false;
  const std::string data = openuser(userdir, installdir, "messages.txt", ok);
  messagecount = 0;
  if (ok) readmessages(data);
  const TTSRTextTables installed = installedtable(installdir, "messages.txt", languageindex);
  appendmissing(messages, messagecount, MESSAGESLOTS, installed.messages, installed.messagecount,
                [](const TTSRMessage& a, const TTSRMessage& b) { return a.id == b.id; });
}

void TTSRTextTables::readfragments(const std::string& data) {
  fragmentcount = 0;
  TFieldReader r(data);
  try {
    while (!r.atend()) {
      // Built locally and stored only when complete, so a fault midway leaves the earlier entries
      // intact.
      TTSRFragment f;
      f.key = r.field(false).substr(0, 32);
      f.number = numberfield(r.field(false));
      const std::string first = r.field(false).substr(0, 128);
      const std::string second = r.field(true).substr(0, 128);
      if (languageindex == 2) {
        f.alternativetext = first;
        f.text = second;
      } else {
        // alternativetext stays empty here, so a lookup with alt set gives an empty string.
        f.text = first;
      }
      // With 2001 entries stored the count is 2001, above the limit of 2000, and reading ends in
      // the handler below.
      platform::checkrange(fragmentcount, 0, FRAGMENTSLOTS - 1, "TTSRApplication.loadfragments");
      fragments[static_cast<size_t>(fragmentcount)] = f;
      ++fragmentcount;
    }
  } catch (const platform::Exception& e) {
    fault(e, "TTSRApplication.loadfragments");
  }
}

void TTSRTextTables::readmessages(const std::string& data) {
  messagecount = 0;
  TFieldReader r(data);
  try {
    while (!r.atend()) {
      TTSRMessage m;
      const std::string kind = r.field(false);
      // Any unrecognised kind becomes mb_ok.
      m.kind = kind == "mb_okeula" ? mb_okeula : kind == "mb_yesno" ? mb_yesno : mb_ok;
      m.id = numberfield(r.field(false));
      // Both columns are read whichever language is chosen, in file order, to keep the reader
      // aligned with the next entry.
      std::string t1 = r.field(false).substr(0, 32), x1 = r.field(false).substr(0, 255);
      std::string t2 = r.field(false).substr(0, 32), x2 = r.field(true).substr(0, 255);
      m.title = languageindex == 2 ? t2 : t1;
      m.text = languageindex == 2 ? x2 : x1;
      platform::checkrange(messagecount, 0, MESSAGESLOTS - 1, "TTSRApplication.loadmessages");
      messages[static_cast<size_t>(messagecount)] = m;
      ++messagecount;
    }
  } catch (const platform::Exception& e) {
    fault(e, "TTSRApplication.loadmessages");
  }
}

TTSRMessage TTSRTextTables::getmessage(int32_t id) const {
  // The flag is read through the pointer on each call, so a change takes effect at the next
  // lookup.
  if (silent && *silent) return {};
  for (const TTSRMessage& m : messages)
    if (m.id == id) return m;
  return {};
}

std::string TTSRTextTables::fillfragment(const std::string& text, const std::string (&args)[4]) {
  std::string out;
  int used = 0;
  for (char c : text) {
    // Arguments go in by position: "% of %" with 3 and 7 gives "3 of 7". A fifth "%" is kept as
    // text.
    if (c == '%' && used < 4)
      out += args[used++];
    else
      out += c;
  }
  return out;
}

std::string TTSRTextTables::fillmessage(const std::string& text, const std::string (&args)[4]) {
  size_t at[4];
  // Positions are found before anything is inserted. "%1 of %2, %1" with A and B has them at 0 and
  // 6 and gives "A of B, %1"; an absent placeholder yields npos, which i never reaches.
  for (int n = 0; n < 4; ++n) at[n] = text.find("%" + std::to_string(n + 1));
  std::string out;
  for (size_t i = 0; i < text.size();) {
    int hit = -1;
    for (int n = 0; n < 4; ++n)
      if (at[n] == i) hit = n;
    if (hit >= 0) {
      out += args[hit];
      i += 2;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string TTSRTextTables::getfragment(const std::string& key, const std::string& s1, const std::string& s2,
                                        const std::string& s3, const std::string& s4, bool alt) const {
  if (silent && *silent) return {};
  for (const TTSRFragment& f : fragments) {
    if (f.key != key) continue;
    const std::string args[4] = {s1, s2, s3, s4};
    return fillfragment(alt ? f.alternativetext : f.text, args);
  }
  return {};
}

std::string TTSRTextTables::replacesuits(const std::string& text) {
  static const char* const tokens[4] = {"s_kreuz", "s_pik", "s_herz", "s_karo"};
  std::string s = text;
  // Each token becomes one character, code 20 for the first through 23 for the fourth; s_herz, at
  // index 2, becomes 22.
  for (int i = 0; i < 4; ++i) TTSRApplication::replaceall(tokens[i], std::string(1, static_cast<char>(20 + i)), s);
  return s;
}

} // namespace framework
