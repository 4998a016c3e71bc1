// The program's own text table behind the controller's text hooks, in one of its two languages,
// for as long as the object lives.
#pragma once
#include <functional>
#include <string>

#include "controller/host.h"
#include "framework/texttables.h"
#include "platform/files.h"

namespace nettest {

class TProgramTexts {
public:
  explicit TProgramTexts(int language = 1)
      : kept(controller::host().fragment), kept2(controller::host().fragment2) {
    use(language);
    controller::host().fragment = [this](const std::string& key) {
      return table.getfragment(key, "", "", "", "", false);
    };
    controller::host().fragment2 = [this](const std::string& key, const std::string& a, const std::string& b) {
      return table.getfragment(key, a, b, "", "", false);
    };
  }
  ~TProgramTexts() {
    controller::host().fragment = kept;
    controller::host().fragment2 = kept2;
  }
  TProgramTexts(const TProgramTexts&) = delete;
  TProgramTexts& operator=(const TProgramTexts&) = delete;

  // 1 German, 2 English; false when the table is not there.
  bool use(int language) {
    const auto data = platform::readfile(std::string(DEZOD_DATA_DIR) + "/local/fragments.txt");
    table.setlanguage(language == 1 ? "deutsch" : "english", language);
    if (data) table.readfragments(*data);
    return bool(data);
  }

private:
  framework::TTSRTextTables table;
  std::function<std::string(const std::string&)> kept;
  std::function<std::string(const std::string&, const std::string&, const std::string&)> kept2;
};

} // namespace nettest
