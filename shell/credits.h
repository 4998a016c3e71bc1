// The credits text, the last size and position corrections of a few dialogs, the address of the
// lobby's counting page and the reader of the program's settings values.
#pragma once
#include <cstdint>
#include <string>

namespace framework {
class TTSRApplication;
}

namespace shell {

// Appends one line to the credits list of the dialog that receives new elements.
void addcredit(framework::TTSRApplication& form, int32_t list, const std::string& text);
// Writes the 74 lines of the credits into the list.
void fillcredits(framework::TTSRApplication& form, int32_t list, uint32_t product);
// The credits lines themselves (1..74 at 0..73).
const char* const* creditlines();
constexpr int CREDITLINES = 74;

// Fits the titles of the standard-sized dialogs (run once after the first layout of all dialogs);
// netzmenue is the "Netzwerkspiel" menu, whose title gets its own scale.
void fitdialogtitles(framework::TTSRApplication& form, int32_t netzmenue);

// The dialogs that enlargedialogs widens besides "Hilfe" and "Internetspiel".
struct TEnlargeTargets {
  int32_t spielliste = 0, listeoben = 0, listeunten = 0;
};
// The two lists of "Spielliste" (the upper one first).
TEnlargeTargets spiellistetargets(framework::TTSRApplication& form, int32_t spielliste);
// The last layout step of the dialog construction: "Hilfe", "Spielliste" and "Internetspiel" grow.
void enlargedialogs(framework::TTSRApplication& form, const TEnlargeTargets& targets, int32_t edition);
void shiftelementx(framework::TTSRApplication& form, int32_t d, int32_t e, int32_t n);
void widenelement(framework::TTSRApplication& form, int32_t d, int32_t e, int32_t n);

// Percent-escapes every byte outside the unreserved characters of an address.
std::string urlescape(const std::string& value);
// The counting page's address for number; empty (no request) while no counting host is set.
std::string counturl(int32_t number);

// A settings value cleaned for use as a name: cut at the first blank, to 22 characters, and empty
// as a whole when any character is outside "-", digits, letters, "_" and the German umlauts and ß.
std::string cleanregvalue(const std::string& value);
// The cleaned value of the program's settings (product 272); empty when missing.
std::string readregvalue(const std::string& name, int32_t product);

} // namespace shell
