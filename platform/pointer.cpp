// The hand-shaped pointer and the tooltip. The rest delay is a platform timer that runs only while
// the pointer is on a control with a tooltip, so an idle program is not woken for it.
#include "platform/pointer.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/changes.h"
#include "platform/control.h"
#include "platform/font.h"
#include "platform/form.h"
#include "platform/timer.h"

namespace platform {

namespace {

constexpr Color kTipBack = Rgb(0xFF, 0xFF, 0xE1);
constexpr Color kTipInk = 0;
// The tip sits this far below the pointer's hot spot, clear of the arrow's body.
constexpr int kBelowPointer = 20;
constexpr int kPadding = 3;

struct Rest {
    // The window the tip is drawn on, and the window (that one or a dialog over it) of the control.
    const Form* top = nullptr;
    const Form* window = nullptr;
    const Control* control = nullptr;
    // The control whose tip a press dismissed: it stays hidden until the pointer leaves that control.
    const Control* dismissed = nullptr;
    std::string text;
    int x = 0;
    int y = 0;
    bool tipShown = false;
    bool hand = false;
};
Rest rest;

void ShowTip();

struct RestTimer : Timer {
    RestTimer() {
        SetInterval(kToolTipDelayMs);
        OnTimer = ShowTip;
    }
};

Timer& TheRestTimer() {
    static RestTimer timer;
    return timer;
}

void ShowTip() {
    TheRestTimer().SetEnabled(false);
    rest.tipShown = true;
    NoteChange();
}

void HideTip() {
    if (rest.tipShown) NoteChange();
    rest.tipShown = false;
    if (TheRestTimer().Enabled()) TheRestTimer().SetEnabled(false);
}

void ShowHand(bool hand) {
    if (hand == rest.hand) return;
    rest.hand = hand;
    backend::ShowHandPointer(hand);
}

const Font& TipFont() {
    static const Font font("Liberation Sans", "Regular", 12);
    return font;
}

} // namespace

void PointerOver(const Form& top, const Form& window, const Control* control, int x, int y) {
    ShowHand(control && control->HandPointer);
    if (control != rest.dismissed) rest.dismissed = nullptr;
    bool hasTip = control && !control->ToolTipText.empty() && control != rest.dismissed;
    if (!hasTip || control != rest.control || &top != rest.top) {
        HideTip();
        rest.control = hasTip ? control : nullptr;
        rest.top = hasTip ? &top : nullptr;
        rest.window = hasTip ? &window : nullptr;
        if (!hasTip) return;
        rest.text = control->ToolTipText;
    }
    if (rest.tipShown) return;
    // Every move starts the rest afresh: the tip waits for the pointer to keep still.
    rest.x = x;
    rest.y = y;
    TheRestTimer().SetEnabled(true);
}

void PointerPressed() {
    if (rest.control) rest.dismissed = rest.control;
    HideTip();
    rest.control = nullptr;
}

void ForgetPointerOn(const Control& control) {
    if (rest.dismissed == &control) rest.dismissed = nullptr;
    if (rest.control != &control) return;
    HideTip();
    rest.control = nullptr;
}

void ForgetPointerIn(const Form& window) {
    if (rest.top != &window && rest.window != &window) return;
    HideTip();
    rest.control = nullptr;
    rest.top = rest.window = nullptr;
}

void ForgetPointer() {
    HideTip();
    rest = Rest{};
}

void PaintToolTip(const Form& top, Canvas& screen) {
    if (!rest.tipShown || rest.top != &top) return;
    const Font& font = TipFont();
    int w = font.TextWidth(rest.text) + 2 * kPadding + 2;
    int h = font.LineHeight() + 4;
    // Kept inside the window: pushed left at the right edge, above the pointer at the bottom.
    int x = std::max(0, std::min(rest.x, screen.Width() - w));
    int y = rest.y + kBelowPointer;
    if (y + h > screen.Height()) y = std::max(0, rest.y - h - 2);
    screen.Fill(x, y, x + w - 1, y + h - 1, kTipBack);
    screen.Outline(x, y, x + w - 1, y + h - 1, kTipInk);
    font.Draw(screen, rest.text, x + 1 + kPadding, y + 2, kTipInk, Rect{x + 1, y + 1, w - 2, h - 2});
}

} // namespace platform
