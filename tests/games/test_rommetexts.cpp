#include <gtest/gtest.h>

#include "framework/texttables.h"
#include "platform/files.h"

namespace {

// The turn prompts, speech and results of Dezod and Gin Rummy read their texts from the program's
// table; a missing one leaves a bare number on the info line or a silent bubble.
TEST(RommeTexts, EveryTextOfTheTwoGamesIsInBothLanguages) {
  const auto frag = platform::readfile(std::string(DEZOD_DATA_DIR) + "/local/fragments.txt");
  ASSERT_TRUE(frag);
  framework::TTSRTextTables t;
  for (int lang : {1, 2}) {
    t.setlanguage(lang == 1 ? "deutsch" : "english", lang);
    t.readfragments(*frag);
    for (const char* key :
         {"f_romme_mindestpunktzahl", "f_romme_romme", "f_romme_rommehand", "f_romme_gewinnthand", "f_romme_rhand2x",
          "f_ginrummy_restpunkte", "f_ginrummy_restpunktem\xF6glich", "f_ginrummy_punkte", "f_ginrummy_kartelegen",
          "f_ginrummy_klopft", "f_ginrummy_passe", "f_ginrummy_saygin", "f_ginrummy_difference",
          "f_ginrummy_undercutbonus", "f_ginrummy_ginbonus", "f_ginrummy_nogame", "f_romme_festgefahren",
          "f_dialog_underh\xE4lt", "f_dialog_punkt"})
      EXPECT_NE(t.getfragment(key, "", "", "", "", false), "") << key << " in language " << lang;
    // The knock limit goes into its placeholder.
    EXPECT_NE(t.getfragment("f_ginrummy_needed", "10", "", "", "", false).find("10"), std::string::npos);
  }
}

} // namespace
