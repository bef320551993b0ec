// Text box editing (UTF-8 text, typed code points) and its look: the text in its font, centred on the
// box's height, and a one-pixel caret after the text while the box has the keyboard.
#include "toolkit/text_box.h"

#include "toolkit/form.h"

namespace platform {

namespace {

// Room between the box's edge and left- or right-aligned text, in pixels.
constexpr int kInset = 2;

void AppendUtf8(std::string& text, char32_t code) {
    auto byte = [&](unsigned value) { text.push_back(static_cast<char>(value)); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

void RemoveLastCharacter(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
}

bool Printable(int character) {
    bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    return character >= 32 && character != 127 && character <= 0x10FFFF && !surrogate;
}

const Form* FormOf(const Control& control) {
    const Container* c = &control.Parent();
    while (auto holder = dynamic_cast<const Control*>(c)) c = &holder->Parent();
    return dynamic_cast<const Form*>(c);
}

} // namespace

void TextBox::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Parent().NoteRepaint(Bounds());
    if (auto changed = OnChange) changed();
}

void TextBox::Type(int character) {
    std::string edited = text_;
    if (character == 8)
        RemoveLastCharacter(edited);
    else if (Printable(character))
        AppendUtf8(edited, static_cast<char32_t>(character));
    SetText(std::move(edited));
}

bool TextBox::HasFocus() const {
    const Form* form = FormOf(*this);
    return form && form->HasKeyboard() && form->FocusedTextBox() == this;
}

void TextBox::Paint(Canvas& screen, int originX, int originY, const Rect& clip) const {
    if (clip.w <= 0 || clip.h <= 0) return;
    screen.Fill(clip.x, clip.y, clip.x + clip.w - 1, clip.y + clip.h - 1, BackColor);
    if (!TextFont) return;
    int width = TextFont->TextWidth(text_);
    int lineHeight = TextFont->LineHeight();
    int x = originX + kInset;
    if (TextAlign == Alignment::Center) x = originX + (Bounds().w - width) / 2;
    // Right-aligned text leaves a pixel for the caret.
    if (TextAlign == Alignment::Right) x = originX + Bounds().w - kInset - 1 - width;
    int y = originY + (Bounds().h - lineHeight) / 2;
    TextFont->Draw(screen, text_, x, y, ForeColor, clip);
    if (!HasFocus()) return;
    Rect caret = Rect{x + width, y, 1, lineHeight}.Intersect(clip);
    if (caret.w > 0 && caret.h > 0) screen.Fill(caret.x, caret.y, caret.x, caret.y + caret.h - 1, ForeColor);
}

} // namespace platform
