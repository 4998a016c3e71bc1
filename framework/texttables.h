// The two text tables: numbered message-box texts (messages.txt) and keyed text fragments
// (fragments.txt), each entry in two language columns.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace framework {

constexpr int MESSAGESLOTS = 46;   // 0..45
// Room for every game's texts; a full table drops what comes after it with a fault.
constexpr int FRAGMENTSLOTS = 2001; // 0..2000

enum : int32_t { mb_ok = 0, mb_okeula = 2, mb_yesno = 4 };

struct TTSRMessage {
  int32_t id = 0;
  int32_t kind = 0;
  std::string title; // at most 32 characters
  std::string text;  // at most 255 characters
};

struct TTSRFragment {
  std::string key; // at most 32 characters
  int32_t number = 0;
  std::string text;            // at most 128 characters
  std::string alternativetext; // the first column's text when the second language is chosen
};

class TTSRTextTables {
public:
  TTSRTextTables();

  void setlanguage(const std::string& name, int32_t index);
  // Reads the user copy in userdir, copying the installed table there first when it is missing.
  // Entries the installed table has and the copy lacks (an update's new texts) are added after
  // the copy's own, so a user's edited texts win and new ones still show.
  // A missing, corrupt or truncated table is reported through onfault; the entries read stay.
  void loadfragments(const std::string& userdir, const std::string& installdir);
  void loadmessages(const std::string& userdir, const std::string& installdir);
  // Loading from the bytes of a table (what the two loaders do after opening the file).
  void readfragments(const std::string& data);
  void readmessages(const std::string& data);

  TTSRMessage getmessage(int32_t id) const;
  std::string getfragment(const std::string& key, const std::string& s1, const std::string& s2,
                          const std::string& s3, const std::string& s4, bool alt) const;

  // Fills the "%" placeholders of a fragment text, in one pass over the text itself, so a "%"
  // inside an argument stays as it is.
  static std::string fillfragment(const std::string& text, const std::string (&args)[4]);
  // Fills the first "%1" .. "%4" of a message text, again only from the text itself.
  static std::string fillmessage(const std::string& text, const std::string (&args)[4]);
  static std::string replacesuits(const std::string& text);

  std::string languagename;
  int32_t languageindex = 1;
  std::vector<TTSRMessage> messages;   // MESSAGESLOTS slots
  int32_t messagecount = 0;
  std::vector<TTSRFragment> fragments; // FRAGMENTSLOTS slots
  int32_t fragmentcount = 0;
  // Lookups answer nothing while it is set (the options' silent mode).
  const uint8_t* silent = nullptr;
  std::function<void(const std::exception&, const std::string& where)> onfault;

private:
  std::string openuser(const std::string& userdir, const std::string& installdir, const char* name, bool& ok);
  void fault(const std::exception& e, const std::string& where) const {
    if (onfault) onfault(e, where);
  }
};

} // namespace framework
