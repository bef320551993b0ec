// A one-line text box. The window's first visible text box has the keyboard: typed characters reach
// it after the window's own OnKeyPress has seen them, and it shows a caret after its text.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "toolkit/control.h"

namespace platform {

class TextBox : public Control {
  public:
    using Control::Control;
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // Edits as typing does: a printable character is appended, 8 (Backspace) removes the last one,
    // and other control characters (13 Enter, 9 Tab, 27 Escape) change nothing.
    void Type(int character);

    std::shared_ptr<const Font> TextFont;
    Color ForeColor = 0;
    Color BackColor = Rgb(0xFF, 0xFF, 0xFF);
    Alignment TextAlign = Alignment::Left;
    // Runs after every change of the text, by typing or by SetText.
    std::function<void()> OnChange;

    bool HasFocus() const;
    void Paint(Canvas& screen, int originX, int originY, const Rect& clip) const override;

  private:
    std::string text_;
};

} // namespace platform
