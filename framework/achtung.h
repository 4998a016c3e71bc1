// Consistency messages ("ACHTUNG! ..."): a check found the game in a state it should never reach.
// The running program shows the message in its message box and carries on; a test or a headless
// run records it instead, so it can assert that none appeared.
#pragma once
#include <string>
#include <vector>

namespace framework {

void achtung(const std::string& text);

// While recording, messages are kept instead of shown (tests, the headless match driver).
void recordachtung(bool on);
const std::vector<std::string>& achtungmessages();
void clearachtung();

} // namespace framework
