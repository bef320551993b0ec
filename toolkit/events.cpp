// The pending-event queue and input routing. A press goes to the front-most control under the
// pointer, or to the window itself; the release goes where the press went, and a release over the
// same control is also its click, as on any desktop. Dialogs take what falls inside them.
#include "toolkit/events.h"

#include <deque>
#include <utility>

#include "platform/app.h"
#include "platform/timer.h"
#include "toolkit/form.h"
#include "toolkit/gamepad.h"
#include "toolkit/pointer.h"
#include "toolkit/text_box.h"
#include "toolkit/window_system.h"

namespace platform {

namespace {

struct Posted {
    const Form* form;
    std::function<void()> run;
};

std::deque<Posted> queue;

struct Press {
    // The top-level window the press came to, and that window or the dialog over it that took it.
    const Form* top = nullptr;
    Form* window = nullptr;
    Control* control = nullptr;
    // The press only took the keyboard back from a dialog; its release goes nowhere either.
    bool swallowed = false;
};
Press press;

// The window whose key handler is running; cleared if that window goes away meanwhile.
const Form* keyWindow = nullptr;

// The control's position within its window.
Rect WindowBounds(const Control& control, const Form& form) {
    Rect r = control.Bounds();
    const Container* parent = &control.Parent();
    while (parent != &form) {
        auto owner = dynamic_cast<const Control*>(parent);
        if (!owner) break;
        r.x += owner->Bounds().x;
        r.y += owner->Bounds().y;
        parent = &owner->Parent();
    }
    return r;
}

// A dialog's place in its owner's pixels; a top-level window's own pixels start at 0.
Rect Area(const Form& window) {
    int x = window.Owner() ? window.Left : 0;
    int y = window.Owner() ? window.Top : 0;
    return Rect{x, y, window.Width(), window.Height()};
}

Form& KeyWindow(Form& form) {
    Form* dialog = form.ActiveDialog();
    return dialog ? *dialog : form;
}

// Handlers run from a copy: a handler may discard the window or control that holds it.
template <typename Handler, typename... Args> void Run(const Handler& handler, Args&&... args) {
    if (auto copy = handler) copy(std::forward<Args>(args)...);
}

} // namespace

void PostEvent(Form& form, std::function<void()> event) {
    queue.push_back(Posted{&form, std::move(event)});
}

void ForgetEventsFor(const Form& form) {
    for (auto& e : queue)
        if (e.form == &form) e.run = nullptr;
    if (press.top == &form || press.window == &form) press = Press{};
    if (keyWindow == &form) keyWindow = nullptr;
    ForgetPointerIn(form);
    ForgetPadFor(form);
}

void ClearPostedEvents() {
    queue.clear();
    press = Press{};
    keyWindow = nullptr;
    ForgetPointer();
    ReleasePad();
}

bool RunPostedEvents() {
    size_t count = queue.size();
    bool ran = false;
    for (size_t i = 0; i < count && !queue.empty(); ++i) {
        Posted e = std::move(queue.front());
        queue.pop_front();
        if (e.run) {
            ran = true;
            e.run();
        }
    }
    return ran;
}

void DoEvents() {
    backend::PumpNativeEvents();
    RunPostedEvents();
    Timer::FireDue(NowMs());
}

void DispatchMouseDown(Form& form, int button, int x, int y) {
    PointerPressed();
    Form* active = form.ActiveDialog();
    if (active && !Area(*active).Contains(x, y)) {
        form.DeactivateDialog();
        // The press that takes the keyboard back from a dialog (which usually closes there) is no
        // command to the window below; only a press on another dialog goes on.
        if (!form.DialogAt(x, y)) {
            press = Press{&form, nullptr, nullptr, true};
            return;
        }
    }
    if (Form* dialog = form.DialogAt(x, y)) form.ActivateDialog(*dialog);
    // Asked again: an activation handler may have closed the dialog.
    Form* dialog = form.DialogAt(x, y);
    Form& window = dialog ? *dialog : form;
    Rect area = Area(window);
    int wx = x - area.x, wy = y - area.y;
    Control* hit = window.ControlAt(wx, wy);
    press = Press{&form, &window, hit, false};
    if (!hit) {
        Run(window.OnMouseDown, button, wx, wy);
        return;
    }
    Rect r = WindowBounds(*hit, window);
    Run(hit->OnMouseDown, button, wx - r.x, wy - r.y);
}

void DispatchMouseUp(Form& form, int button, int x, int y) {
    Press was = press;
    if (was.top != &form || was.swallowed || !was.window) {
        press = Press{};
        return;
    }
    Form& window = *was.window;
    Rect area = Area(window);
    int wx = x - area.x, wy = y - area.y;
    if (!was.control) {
        press = Press{};
        Run(window.OnMouseUp, button, wx, wy);
        return;
    }
    Control* target = was.control;
    Rect r = WindowBounds(*target, window);
    Run(target->OnMouseUp, button, wx - r.x, wy - r.y);
    // The release handler may have closed the window (which forgets the press) or hidden or removed
    // controls; ask again before clicking.
    bool windowStays = press.window == was.window;
    press = Press{};
    if (windowStays && r.Contains(wx, wy) && window.ControlAt(wx, wy) == target) Run(target->OnClick);
}

void DispatchMouseMove(Form& form, int x, int y) {
    Form* dialog = form.DialogAt(x, y);
    Form& window = dialog ? *dialog : form;
    Rect area = Area(window);
    bool inside = Rect{0, 0, form.Width(), form.Height()}.Contains(x, y);
    PointerOver(form, window, inside ? window.ControlAt(x - area.x, y - area.y) : nullptr, x, y);
    bool onWindowItself = inside && !dialog;
    Run(form.OnMouseMove, onWindowItself ? x : -1, onWindowItself ? y : -1);
}

void DispatchKeyDown(Form& form, int keyCode, int shift) {
    Run(KeyWindow(form).OnKeyDown, keyCode, shift);
}

void DispatchKeyPress(Form& form, int character) {
    Form& window = KeyWindow(form);
    keyWindow = &window;
    Run(window.OnKeyPress, character);
    bool windowStays = keyWindow == &window;
    keyWindow = nullptr;
    // The window's own handler sees the character first and may have dropped it (0).
    if (!windowStays || character == 0) return;
    if (TextBox* box = window.FocusedTextBox()) box->Type(character);
}

void DispatchFocusLost(Form& form) {
    ForgetPointerIn(form);
    ReleasePad();
    if (form.ActiveDialog()) form.DeactivateDialog();
    Run(form.OnFocusLost);
}

void DispatchMinimised(Form& form) {
    form.NoteMinimised();
    Run(form.OnMinimised);
}

} // namespace platform
