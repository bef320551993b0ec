// Where the mouse pointer rests: the hand-shaped pointer over controls that ask for it, and the
// tooltip of a control the pointer has rested on. The input routing feeds it; Compose draws the tip.
#pragma once

#include "platform/canvas.h"

namespace platform {

class Control;
class Form;

// How long the pointer must rest on a control before its tooltip appears, in ms.
constexpr int kToolTipDelayMs = 600;

// The pointer is at (x, y) of the top-level window `top`, over `control` of `window` (top or a dialog
// over it); control is nullptr over no control or outside.
void PointerOver(const Form& top, const Form& window, const Control* control, int x, int y);
// A button press hides the tooltip; it comes back only after the pointer has left the control.
void PointerPressed();
// A control or window that goes away takes its tooltip with it.
void ForgetPointerOn(const Control& control);
void ForgetPointerIn(const Form& window);
void ForgetPointer();
// Draws the tooltip when it belongs to `top`, onto (part of) that window's composed screen: the
// window's pixel (x, y) is out's (x + originX, y + originY); only pixels inside clip (in out) are drawn.
void PaintToolTip(const Form& top, Canvas& out, int originX, int originY, const Rect& clip);

} // namespace platform
