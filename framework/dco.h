// Dialog-state files (.dco): the states of a dialog's elements as one run of "|"-separated tokens,
// and the raw record of one whole dialog that saved games keep.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "framework/dialogs.h"

namespace framework {

// A "|" inside a caption is stored as this byte, so it cannot shift the fields after it; files
// written without one read as before. An edit keeps its whole text, also beyond 26 characters.
constexpr char DCO_BAR = '\x7f';

// The file text of dialog d.
std::string dcotext(TTSRDialogs& model, int32_t d);
// Reads a file text into dialog d: group 0 = all elements, else those on that page. A malformed
// or truncated text raises and changes nothing. An edit's text longer than its string block holds
// is cut to that room; answers how many were cut.
// Each step of the reading passes its progress text to progress when one is given.
int32_t readdco(TTSRDialogs& model, int32_t d, const std::string& data, int32_t group,
                const std::function<void(const std::string&)>& progress = {});
// The user copy of an installed file: the same file name in the user folder.
std::string usercopy(const std::string& userdir, const std::string& path);

// The raw dialog record, field by field, little-endian.
std::string dialograw(const TTSRDialogs& model, int32_t d);
// Raises on a record of the wrong size or with a value outside its range; then nothing changes.
void readdialograw(TTSRDialogs& model, int32_t d, const std::string& data);
extern const size_t DIALOGRAWSIZE;

} // namespace framework
