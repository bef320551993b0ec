// A game controller seen from the shared code: its six commands reach the window the way the
// matching keys do, and a held sideways command repeats as a held arrow key does.
#pragma once

namespace platform {

class Form;

enum class PadCommand { Left, Right, Turn, Drop, Pause, NewGame };

// Milliseconds from a sideways press to its first repeat, and between repeats after that.
constexpr int kPadRepeatDelay = 250;
constexpr int kPadRepeatInterval = 50;

void DispatchPadPress(Form& form, PadCommand command);
void DispatchPadRelease(PadCommand command);
// Every command counts as let go: a controller went away, or the program lost the keyboard.
void ReleasePad();
// The window goes away: a repeat aimed at it stops.
void ForgetPadFor(const Form& form);

} // namespace platform
