// The pending-event queue and input routing. A press goes to the front-most control under the
// pointer, or to the window itself; the release goes where the press went, and a release over the
// same control is also its click, as on any desktop.
#include "platform/events.h"

#include <deque>
#include <utility>

#include "platform/form.h"

namespace platform {

namespace {

struct Posted {
    const Form* form;
    std::function<void()> run;
};

std::deque<Posted> queue;

struct Press {
    const Form* form = nullptr;
    Control* control = nullptr;
};
Press press;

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

} // namespace

void PostEvent(Form& form, std::function<void()> event) {
    queue.push_back(Posted{&form, std::move(event)});
}

void ForgetEventsFor(const Form& form) {
    for (auto& e : queue)
        if (e.form == &form) e.run = nullptr;
    if (press.form == &form) press = Press{};
}

void ClearPostedEvents() {
    queue.clear();
    press = Press{};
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

void DispatchMouseDown(Form& form, int button, int x, int y) {
    Control* hit = form.ControlAt(x, y);
    press = Press{&form, hit};
    if (!hit) {
        if (form.OnMouseDown) form.OnMouseDown(button, x, y);
        return;
    }
    Rect r = WindowBounds(*hit, form);
    if (hit->OnMouseDown) hit->OnMouseDown(button, x - r.x, y - r.y);
}

void DispatchMouseUp(Form& form, int button, int x, int y) {
    Press was = std::exchange(press, Press{});
    if (was.form != &form) return;
    if (!was.control) {
        if (form.OnMouseUp) form.OnMouseUp(button, x, y);
        return;
    }
    Control* target = was.control;
    Rect r = WindowBounds(*target, form);
    if (target->OnMouseUp) target->OnMouseUp(button, x - r.x, y - r.y);
    // The release handler may have hidden or removed controls; ask again before clicking.
    if (r.Contains(x, y) && form.ControlAt(x, y) == target && target->OnClick) target->OnClick();
}

void DispatchKeyDown(Form& form, int keyCode, int shift) {
    if (form.OnKeyDown) form.OnKeyDown(keyCode, shift);
}

void DispatchKeyPress(Form& form, int character) {
    if (form.OnKeyPress) form.OnKeyPress(character);
}

} // namespace platform
