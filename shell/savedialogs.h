// "Speichern", "Spiel laden", "Spielliste" and the message dialog with one text and "Weiter".
#pragma once

namespace framework {
class TTSRApplication;
}

namespace shell {

constexpr int SPIELLISTEPLACEHOLDERS = 80; // rows of the game list before a match is played
constexpr int SAVENAMELEN = 24;

void makespeichern(framework::TTSRApplication& form);
void makespielladen(framework::TTSRApplication& form);
void makespielliste(framework::TTSRApplication& form);
void makemeldung(framework::TTSRApplication& form);

} // namespace shell
