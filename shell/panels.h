// The panels over the table during a game (names beginning with "#", never saved) and their pictures.
#pragma once
#include <cstdint>

namespace framework {
class TTSRApplication;
}

namespace shell {

void makefpspanel(framework::TTSRApplication& form);
// Loads the panel pictures, then builds "#ipanel".
void makeipanel(framework::TTSRApplication& form);
// The separator line of "#ipanel" and its text at the top left.
extern int32_t i_ipanelseparator, i_ipaneltext;
// "#helppanel"; gives the window buttons their tooltips.
void makehelppanel(framework::TTSRApplication& form);
void makefarbsortiermenue(framework::TTSRApplication& form);
void makefarbpanel(framework::TTSRApplication& form);
void makeingamedialog(framework::TTSRApplication& form);
void maketextpanel(framework::TTSRApplication& form);
void makebuttonpanel(framework::TTSRApplication& form);
void makeinfopanel(framework::TTSRApplication& form);
void makechatpanel(framework::TTSRApplication& form);
void makepokerpanel(framework::TTSRApplication& form);
void makesortiermenue(framework::TTSRApplication& form);
void makeclusterpanel(framework::TTSRApplication& form);
void makeletzterstich(framework::TTSRApplication& form);
// Loads both chip sets of the current texture set, each once per run.
void pk_loadchips2(framework::TTSRApplication& form);

} // namespace shell
