// The window system's events, seen from the shared code: a queue of pending events that DoEvents and
// the main loop run one at a time, and the routing of mouse and keys to a window and its controls.
#pragma once

#include <functional>

namespace platform {

class Form;

// Queues an event for a window; it runs when pending events are next let run.
void PostEvent(Form& form, std::function<void()> event);
// Drops the events still queued for a window that goes away.
void ForgetEventsFor(const Form& form);
// Drops every queued event and forgets the pointer (a test starting afresh).
void ClearPostedEvents();
// Runs the events queued so far (not those they queue in turn); true when any ran.
bool RunPostedEvents();

// Lets the pending window events (input, due timers, posted events) run once, then returns.
void DoEvents();
// Runs events until the program ends; sleeps while nothing is due. The backend provides it.
void RunEventLoop();

// Input routing. Input arrives at a top-level window, in its pixels; a dialog over it gets what
// falls inside it, and keys go to the active dialog, else to the window.
void DispatchMouseDown(Form& form, int button, int x, int y);
void DispatchMouseUp(Form& form, int button, int x, int y);
// The pointer moved; (-1, -1) when it left the window.
void DispatchMouseMove(Form& form, int x, int y);
void DispatchKeyDown(Form& form, int keyCode, int shift);
void DispatchKeyPress(Form& form, int character);
// The program lost the keyboard focus to another program: the active dialog is deactivated, then the
// window hears of it.
void DispatchFocusLost(Form& form);
// The window system minimised the window, whoever asked for it.
void DispatchMinimised(Form& form);

} // namespace platform
