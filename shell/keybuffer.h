// The buffer of the last typed characters and the short codes typed into it.
#pragma once
#include <cstdint>
#include <string>

namespace framework {
class TTSRApplication;
}

namespace shell {

class TKeyBuffer {
public:
  static constexpr size_t CAPACITY = 33;
  // Appends the key's character, dropping the oldest one when the buffer is full.
  void add(char c);
  const std::string& text() const { return chars; }

private:
  std::string chars;
};

enum class TTypedCode { none, debugdraw, probvoid, probholds, debugmode, autoplay };

struct TTypedMatch {
  TTypedCode code = TTypedCode::none;
  int32_t seat = 0, suit = 0; // the read-outs' two digits
};

// The code that the buffer's tail completes now; debugmode gates the debug drawing code. A read-out
// whose digits name no seat (1..6) or no suit (1..4) is no code.
TTypedMatch typedcode(const std::string& buffer, bool debugmode);

// The keys that open the chat line in a network game: Enter, Space, the signs, digits and letters.
bool ischatkey(int32_t key);

// A key the framework did not take (EV_KEYDOWN): the selection test runs again; the chat keys open,
// send or close the chat line and Escape the game menu; the key joins the buffer and the typed
// codes act; F1 shows the offered hint; in debug mode "+" starts the game again and "/" saves a test.
void keydown(framework::TTSRApplication& form, int32_t key);

class Tglapp;
// The framework's Enter on a list or without focus: in the two lists of network games it joins the
// chosen game as a double click would.
void specialkey13(Tglapp& form, int32_t dialog, int32_t element);

} // namespace shell
