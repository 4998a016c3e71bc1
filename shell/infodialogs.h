// "Anzeige" (the display options of the table), "Hilfe", the credits, "Highscore" and the tutorial panel.
#pragma once
#include <string>

namespace framework {
class TTSRApplication;
}

namespace shell {

void makeanzeige(framework::TTSRApplication& form);
void makehilfe(framework::TTSRApplication& form);
void makecredits(framework::TTSRApplication& form);
// "highscore" builds the "Highscore" dialog, "tutorial" the tutorial panel.
void buildpanels(framework::TTSRApplication& form, const std::string& name);

} // namespace shell
