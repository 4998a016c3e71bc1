// What the network session reports to the player: its events, error codes, notices and chat lines,
// shown in the network dialogs and message boxes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace shell {

class Tglapp;

// Fills the session's hooks of the user interface.
void connectnetevents();
// "f_netzwerkspiel": the title of every network box.
std::string netTitle(Tglapp& form);
// The join dialog's status line: its last label; 0 before the dialogs are made.
int32_t statuselement(Tglapp& form);
void netEvent(Tglapp& form, int32_t kind, const std::string& text);
void shownetError(Tglapp& form, int32_t code);
void netNotice(Tglapp& form, const std::string& text, const std::string& title);
void showChatLine(Tglapp& form, const std::string& text);
// A chat text as the chat list's one or two rows, measured with width (a character's width).
std::vector<std::string> chatrows(const std::string& text, const std::function<float(char)>& width);
// The start countdown in the game room; -1: none.
void showStartCountdown(Tglapp& form, int32_t seconds);
// Each frame: the countdown, and a closed notice box lets the next notice through.
void netuiframe(Tglapp& form);

} // namespace shell
