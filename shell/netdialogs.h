// The dialogs that set up a network game: the menu, joining, the games found, the lobby, starting
// a game and the game room where players, rules and chat meet.
#pragma once

namespace framework {
class TTSRApplication;
}

namespace shell {

// The game room; the rule check boxes of Dezod exist only in the Dezod edition.
void makenetzwerkspiel(framework::TTSRApplication& form);
void makenetzmenue(framework::TTSRApplication& form);
void makenetzteilnehmen(framework::TTSRApplication& form);
void makenetzspiele(framework::TTSRApplication& form);
void makeinternetinfo(framework::TTSRApplication& form);
void makeinternetspiel(framework::TTSRApplication& form);
void makenetzeinleiten(framework::TTSRApplication& form);

} // namespace shell
