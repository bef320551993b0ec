// The test backend: a virtual clock that only moves when a test says so, input injected by the test,
// and records of what the program asked of the window system (windows shown, message boxes).
#pragma once

#include <string>
#include <vector>

#include "platform/form.h"

namespace platform::headless {

// Back to time 0 with no windows, events or records.
void Reset();
// Moves the clock forward, firing every timer that falls due on the way at its own moment.
void Advance(long long milliseconds);
void SetClockSeed(unsigned long long seed);

struct MessageBoxRecord {
    std::string title;
    std::string text;
};
const std::vector<MessageBoxRecord>& MessageBoxes();
// "show <name>", "hide <name>", "destroy <name>", "minimise <name>", "events" (a DoEvents), in order.
const std::vector<std::string>& WindowLog();

// Input, delivered at once as the event loop would deliver it.
void Click(Form& form, int x, int y, int button = kLeftButton);
void MouseDown(Form& form, int x, int y, int button = kLeftButton);
void MouseUp(Form& form, int x, int y, int button = kLeftButton);
void KeyDown(Form& form, int keyCode);
void KeyPress(Form& form, int character);

} // namespace platform::headless
