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
// Drops every queued event (a test starting afresh).
void ClearPostedEvents();
// Runs the events queued so far (not those they queue in turn); true when any ran.
bool RunPostedEvents();

// Input routing. Coordinates are window pixels.
void DispatchMouseDown(Form& form, int button, int x, int y);
void DispatchMouseUp(Form& form, int button, int x, int y);
void DispatchKeyDown(Form& form, int keyCode, int shift);
void DispatchKeyPress(Form& form, int character);

} // namespace platform
