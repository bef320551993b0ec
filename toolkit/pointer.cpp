// The hand-shaped pointer and the tooltip. The rest delay is a platform timer that runs only while
// the pointer is on a control with a tooltip, so an idle program is not woken for it.
#include "toolkit/pointer.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/font.h"
#include "platform/timer.h"
#include "toolkit/control.h"
#include "toolkit/form.h"
#include "toolkit/window_system.h"

namespace platform {

namespace {

constexpr Color kTipBack = Rgb(0xFF, 0xFF, 0xE1);
constexpr Color kTipInk = 0;
// The tip sits this far below the pointer's hot spot, clear of the arrow's body.
constexpr int kBelowPointer = 20;
constexpr int kPadding = 3;
// A tip pushed in at the window's right edge keeps this much of the window beside it: flush against
// the edge, its border merged with the edge and it looked cut off.
constexpr int kEdgeMargin = 4;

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

const Font& TipFont() {
    static const Font font("Liberation Sans", "Regular", 12);
    return font;
}

// Where the tip lies in its window: kept inside it, pushed left, clear of the right edge, and above
// the pointer at the bottom.
Rect TipArea() {
    const Font& font = TipFont();
    int w = font.TextWidth(rest.text) + 2 * kPadding + 2;
    int h = font.LineHeight() + 4;
    int x = std::max(0, std::min(rest.x, rest.top->Width() - w - kEdgeMargin));
    int y = rest.y + kBelowPointer;
    if (y + h > rest.top->Height()) y = std::max(0, rest.y - h - 2);
    return Rect{x, y, w, h};
}

void ShowTip() {
    TheRestTimer().SetEnabled(false);
    rest.tipShown = true;
    rest.top->NoteRepaint(TipArea());
}

void HideTip() {
    if (rest.tipShown) rest.top->NoteRepaint(TipArea());
    rest.tipShown = false;
    if (TheRestTimer().Enabled()) TheRestTimer().SetEnabled(false);
}

void ShowHand(bool hand) {
    if (hand == rest.hand) return;
    rest.hand = hand;
    backend::ShowHandPointer(hand);
}

// The part of a rectangle inside clip, filled.
void FillClipped(Canvas& out, const Rect& r, const Rect& clip, Color c) {
    Rect area = r.Intersect(clip);
    if (area.w > 0 && area.h > 0) out.Fill(area.x, area.y, area.x + area.w - 1, area.y + area.h - 1, c);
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

void PaintToolTip(const Form& top, Canvas& out, int originX, int originY, const Rect& clip) {
    if (!rest.tipShown || rest.top != &top) return;
    Rect tip = TipArea();
    int x = tip.x + originX, y = tip.y + originY, w = tip.w, h = tip.h;
    FillClipped(out, Rect{x, y, w, h}, clip, kTipBack);
    for (Rect edge : {Rect{x, y, w, 1}, Rect{x, y + h - 1, w, 1}, Rect{x, y, 1, h}, Rect{x + w - 1, y, 1, h}})
        FillClipped(out, edge, clip, kTipInk);
    TipFont().Draw(out, rest.text, x + 1 + kPadding, y + 2, kTipInk,
                   Rect{x + 1, y + 1, w - 2, h - 2}.Intersect(clip));
}

} // namespace platform
