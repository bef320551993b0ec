// The controller's commands as keys: sideways as the arrows, turn as Up, drop as Down, pause as P and
// a new game as N. Only the main window takes them: a dialog waits for the keyboard or the mouse,
// so no button of the controller ever types a letter into a name.
#include "toolkit/gamepad.h"

#include "platform/keys.h"
#include "platform/timer.h"
#include "toolkit/events.h"
#include "toolkit/form.h"

namespace platform {

namespace {

struct Repeat {
    Timer timer;
    Form* form = nullptr;
    PadCommand command = PadCommand::Left;
};

Repeat& Held() {
    static Repeat repeat;
    return repeat;
}

void Send(Form& form, PadCommand command) {
    switch (command) {
    case PadCommand::Left:
        DispatchKeyDown(form, key::kLeft, 0);
        break;
    case PadCommand::Right:
        DispatchKeyDown(form, key::kRight, 0);
        break;
    case PadCommand::Turn:
        DispatchKeyDown(form, key::kUp, 0);
        break;
    case PadCommand::Drop:
        DispatchKeyDown(form, key::kDown, 0);
        break;
    case PadCommand::Pause:
        DispatchKeyPress(form, 'P');
        break;
    case PadCommand::NewGame:
        DispatchKeyPress(form, 'N');
        break;
    }
}

void RepeatTick() {
    Repeat& held = Held();
    held.timer.SetInterval(kPadRepeatInterval);
    if (!held.form || held.form->ActiveDialog()) return;
    Send(*held.form, held.command);
}

void StartRepeat(Form& form, PadCommand command) {
    Repeat& held = Held();
    held.form = &form;
    held.command = command;
    held.timer.OnTimer = RepeatTick;
    held.timer.SetInterval(kPadRepeatDelay);
    held.timer.SetEnabled(true);
}

} // namespace

void DispatchPadPress(Form& form, PadCommand command) {
    if (form.ActiveDialog()) return;
    Send(form, command);
    if (command == PadCommand::Left || command == PadCommand::Right) StartRepeat(form, command);
}

void DispatchPadRelease(PadCommand command) {
    if (Held().form && Held().command == command) ReleasePad();
}

void ReleasePad() {
    Held().form = nullptr;
    Held().timer.SetEnabled(false);
}

void ForgetPadFor(const Form& form) {
    if (Held().form == &form) ReleasePad();
}

} // namespace platform
