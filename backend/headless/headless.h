// The test backend: a virtual clock that only moves when a test says so, input injected by the test,
// and records of what the program asked of the window system (windows shown, message boxes).
#pragma once

#include <string>
#include <vector>

#include "platform/media_player.h"
#include "toolkit/form.h"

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

// A media player's commands and mute changes in order: "Open", "Prev", "Play", "Stop", "Silent on".
const std::vector<std::string>& PlayerLog(const MediaPlayer& player);
// The player's track has played to its end: the done event is queued for its window.
void EndTrack(MediaPlayer& player);

// The targets handed to OpenWithDesktop, in order; a failed opening is not among them.
const std::vector<std::string>& OpenedWithDesktop();
// The next OpenWithDesktop fails with this system error number instead of opening.
void FailNextOpen(int errnoValue);
// The opener of the last opening ends with this wait status, as the loop hears of it.
void EndLastOpener(int waitStatus);
// Part of Reset: no openings and no planned failure.
void ForgetDesktopOpenings();

// Input, delivered at once as the event loop would deliver it.
void Click(Form& form, int x, int y, int button = kLeftButton);
void MouseDown(Form& form, int x, int y, int button = kLeftButton);
void MouseUp(Form& form, int x, int y, int button = kLeftButton);
// shift: the platform::key modifier bits.
void KeyDown(Form& form, int keyCode, int shift = 0);
void KeyPress(Form& form, int character);
void MouseMove(Form& form, int x, int y);
// The program loses the keyboard focus to another program.
void FocusLost(Form& form);
// The window system minimises the window (its minimise button, a keyboard shortcut, the task bar).
void Minimised(Form& form);
bool HandPointerShown();

} // namespace platform::headless
