// The headless backend: windows exist only as records, time is virtual, nothing waits.
#include "platform/backend.h"
#include "backend/headless/headless.h"
#include "platform/app.h"
#include "platform/timer.h"
#include "toolkit/events.h"
#include "toolkit/window_system.h"

namespace platform {

namespace {
// Virtual milliseconds, moved only by Advance; NowMs reports it, so timer deadlines depend on the
// test alone.
long long virtualNow = 0;
// ClockSeed returns this fixed value, so the random sequence repeats from run to run until a test
// calls SetClockSeed; Reset brings it back to 1.
unsigned long long seed = 1;
std::vector<headless::MessageBoxRecord> messageBoxes;
std::vector<std::string> windowLog;
bool handPointer = false;
} // namespace

long long NowMs() {
    return virtualNow;
}
unsigned long long ClockSeed() {
    return seed;
}

namespace backend {
void ShowWindow(Form& form) {
    windowLog.push_back("show " + form.Name());
}
void HideWindow(Form& form) {
    windowLog.push_back("hide " + form.Name());
}
void DestroyWindow(Form& form) {
    windowLog.push_back("destroy " + form.Name());
}
void MinimiseWindow(Form& form) {
    windowLog.push_back("minimise " + form.Name());
}
void PumpNativeEvents() {
    windowLog.emplace_back("events");
}
void ShowHandPointer(bool hand) {
    handPointer = hand;
}
void ShowMessageBox(const std::string& title, const std::string& text) {
    messageBoxes.push_back({title, text});
}
} // namespace backend

namespace headless {

// Also drops posted events and desktop openings, so no state from a previous test reaches the next
// one.
void Reset() {
    virtualNow = 0;
    seed = 1;
    messageBoxes.clear();
    windowLog.clear();
    ClearPostedEvents();
    handPointer = false;
    ForgetDesktopOpenings();
}

// Posted events run before the first deadline check, since they may arm timers.
void Advance(long long milliseconds) {
    long long target = virtualNow + milliseconds;
    RunPostedEvents();
    for (;;) {
        long long next = Timer::NextDeadline();
        // Stops when no timer is armed (negative) or the earliest deadline lies past the target; a
        // deadline exactly at the target still fires.
        if (next < 0 || next > target) break;
        // A deadline already behind the clock fires at the current time, so the clock never runs
        // backwards.
        virtualNow = next > virtualNow ? next : virtualNow;
        Timer::FireDue(virtualNow);
        RunPostedEvents();
    }
    // From 0, Advance(1000) with deadlines at 400 and 800 fires both at their own moments, then
    // leaves the clock at 1000.
    virtualNow = target;
}

void SetClockSeed(unsigned long long value) {
    seed = value;
}
const std::vector<MessageBoxRecord>& MessageBoxes() {
    return messageBoxes;
}
const std::vector<std::string>& WindowLog() {
    return windowLog;
}

void MouseDown(Form& form, int x, int y, int button) {
    DispatchMouseDown(form, button, x, y);
}
void MouseUp(Form& form, int x, int y, int button) {
    DispatchMouseUp(form, button, x, y);
}

// Down and up at the same point, so a mouse-up handler that checks the pointer sees it still over
// the control.
void Click(Form& form, int x, int y, int button) {
    MouseDown(form, x, y, button);
    MouseUp(form, x, y, button);
}

void KeyDown(Form& form, int keyCode, int shift) {
    DispatchKeyDown(form, keyCode, shift);
}
void KeyPress(Form& form, int character) {
    DispatchKeyPress(form, character);
}

void MouseMove(Form& form, int x, int y) {
    DispatchMouseMove(form, x, y);
}
void FocusLost(Form& form) {
    DispatchFocusLost(form);
}
void Minimised(Form& form) {
    DispatchMinimised(form);
}
bool HandPointerShown() {
    return handPointer;
}

} // namespace headless
} // namespace platform
