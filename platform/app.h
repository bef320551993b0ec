// The program's side of the window system: the one clock, the message box, and ending the program.
// Game code reads time only through NowMs.
#pragma once

#include <string>

namespace platform {

// Milliseconds on the program's one clock: real time in the game, virtual time in tests.
long long NowMs();
// A number taken from the wall clock once at start-up to seed the random generator.
unsigned long long ClockSeed();

// A message box with one OK button; returns when it is dismissed.
void MessageBox(const std::string& title, const std::string& text);

// Ends the program at once with the given exit status.
[[noreturn]] void EndProgram(int status);

} // namespace platform
