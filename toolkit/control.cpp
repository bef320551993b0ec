// Control placement, hit testing and painting onto a window's composed image.
#include "toolkit/control.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "toolkit/pointer.h"

namespace platform {

// Walks the children from last added to first, so the one painted on top is found first. A hit
// inside a container recurses with coordinates relative to that container, and the container
// itself is returned when none of its children is hit. The result is nullptr when no visible child
// contains the point.
Control* Container::ControlAt(int x, int y) const {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        Control* c = *it;
        if (!c->Visible() || !c->Bounds().Contains(x, y)) continue;
        if (const Container* inner = c->AsContainer()) {
            if (Control* hit = inner->ControlAt(x - c->Bounds().x, y - c->Bounds().y)) return hit;
        }
        return c;
    }
    return nullptr;
}

// Paints in the order the children were added, so later children draw over earlier ones. Each
// child gets its own area clipped to the caller's clip, which may be empty.
void Container::PaintChildren(Canvas& screen, int originX, int originY, const Rect& clip) const {
    for (const Control* c : children_) {
        if (!c->Visible()) continue;
        Rect area{originX + c->Bounds().x, originY + c->Bounds().y, c->Bounds().w, c->Bounds().h};
        c->Paint(screen, area.x, area.y, area.Intersect(clip));
    }
}

// The control keeps a reference to its parent and registers itself there, so the parent must
// outlive it.
Control::Control(Container& parent, Rect bounds) : parent_(parent), bounds_(bounds) {
    parent_.children_.push_back(this);
    Repaint(bounds_);
}

Control::~Control() {
    // The pointer is forgotten before the control leaves its parent's list, and the old area is
    // marked for repaint last.
    ForgetPointerOn(*this);
    auto& list = parent_.children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    Repaint(bounds_);
}

// Marks the old area and, only when the bounds changed, the new one too, so a move repaints where
// the control was and where it now is.
void Control::Repaint(const Rect& before) const {
    parent_.NoteRepaint(before);
    if (bounds_.x != before.x || bounds_.y != before.y || bounds_.w != before.w || bounds_.h != before.h)
        parent_.NoteRepaint(bounds_);
}

void Control::SetBounds(Rect bounds) {
    Rect before = std::exchange(bounds_, bounds);
    Repaint(before);
}

void Control::SetHeight(int height) {
    if (height == bounds_.h) return;
    Rect before = bounds_;
    bounds_.h = height;
    Repaint(before);
}

void Control::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Repaint(bounds_);
}

PictureBox::PictureBox(Container& parent, Rect bounds, Color backColor)
    : Control(parent, bounds), backColor_(backColor) {}

void PictureBox::SetPicture(PictureRef picture) {
    if (picture == picture_) return;
    picture_ = std::move(picture);
    NoteRepaint(Rect{0, 0, Bounds().w, Bounds().h});
}

// Clips the area to the box's own rectangle and shifts it into parent coordinates. For a box at
// (10, 20) sized 50x30, the area (40, 0, 20, 10) clips to (40, 0, 10, 10) and reaches the parent
// as (50, 20, 10, 10).
void PictureBox::NoteRepaint(const Rect& area) const {
    Rect inside = area.Intersect(Rect{0, 0, Bounds().w, Bounds().h});
    if (inside.w > 0 && inside.h > 0)
        Parent().NoteRepaint(Rect{Bounds().x + inside.x, Bounds().y + inside.y, inside.w, inside.h});
}

void PictureBox::Paint(Canvas& screen, int originX, int originY, const Rect& clip) const {
    if (clip.w <= 0 || clip.h <= 0) return;
    // Fill takes inclusive corners, hence the -1 on the right and bottom edges.
    if (!Transparent) screen.Fill(clip.x, clip.y, clip.x + clip.w - 1, clip.y + clip.h - 1, backColor_);
    if (picture_) screen.DrawPicture(*picture_, originX, originY, clip);
    PaintChildren(screen, originX, originY, clip);
}

void Image::SetPicture(PictureRef picture) {
    if (picture == picture_) return;
    picture_ = std::move(picture);
    // An Image has no background or children of its own, so a new picture repaints its whole
    // bounds in the parent.
    Parent().NoteRepaint(Bounds());
}

void Image::Paint(Canvas& screen, int originX, int originY, const Rect& clip) const {
    if (picture_) screen.DrawPicture(*picture_, originX, originY, clip);
}

namespace {

// The caption's lines, split at CR, LF or CR LF.
std::vector<std::string_view> Lines(std::string_view text) {
    // A CR LF pair counts as one break, and a trailing break adds no empty last line. Empty text
    // yields one empty line: "a\r\nb\n" gives "a" and "b", while "a\r\r" gives "a" and "".
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size() || lines.empty()) lines.push_back(text.substr(start));
    return lines;
}

} // namespace

int Label::LineStep() const {
    if (LineSpacing > 0) return LineSpacing;
    return TextFont ? TextFont->LineHeight() : 0;
}

// With AutoSize and a font, the width becomes that of the widest line and the height becomes the
// line step times the line count; SetBounds already marks the old and new areas for repaint.
void Label::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    if (AutoSize && TextFont) {
        auto lines = Lines(caption_);
        int widest = 0;
        for (auto line : lines) widest = std::max(widest, TextFont->TextWidth(line));
        SetBounds(Rect{Bounds().x, Bounds().y, widest, LineStep() * static_cast<int>(lines.size())});
    }
    Parent().NoteRepaint(Bounds());
}

void Label::Paint(Canvas& screen, int originX, int originY, const Rect& clip) const {
    if (clip.w <= 0 || clip.h <= 0) return;
    if (!Transparent) screen.Fill(clip.x, clip.y, clip.x + clip.w - 1, clip.y + clip.h - 1, BackColor);
    if (!TextFont || caption_.empty()) return;
    int y = originY;
    for (auto line : Lines(caption_)) {
        int x = originX;
        if (TextAlign != Alignment::Left) {
            // The spare width turns negative when a line is wider than the label, which moves the
            // line left. Centring halves the spare width with integer division.
            int spare = Bounds().w - TextFont->TextWidth(line);
            x += TextAlign == Alignment::Right ? spare : spare / 2;
        }
        TextFont->Draw(screen, line, x, y, ForeColor, clip);
        y += LineStep();
    }
}

} // namespace platform
