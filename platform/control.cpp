// Control placement, hit testing and painting onto a window's composed image.
#include "platform/control.h"

#include <algorithm>

#include "platform/changes.h"

namespace platform {

// Children are searched last-added first, matching PaintChildren, where later ones paint on top;
// coordinates are relative to this container. Hidden controls, with everything inside them, are
// skipped, and a hit container with no hit child is itself the result.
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

void Container::PaintChildren(Canvas& screen, int originX, int originY, const Rect& clip) const {
    for (const Control* c : children_) {
        if (!c->Visible()) continue;
        // Each child is painted at its window position with the clip narrowed to its own bounds;
        // that clip may come out empty.
        Rect area{originX + c->Bounds().x, originY + c->Bounds().y, c->Bounds().w, c->Bounds().h};
        c->Paint(screen, area.x, area.y, area.Intersect(clip));
    }
}

Control::Control(Container& parent, Rect bounds) : parent_(parent), bounds_(bounds) {
    // The control keeps a reference to its parent and edits the parent's list again in the
    // destructor, so the parent must outlive it.
    parent_.children_.push_back(this);
    NoteChange();
}

Control::~Control() {
    auto& list = parent_.children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    NoteChange();
}

void Control::SetBounds(Rect bounds) {
    bounds_ = bounds;
    NoteChange();
}

void Control::SetHeight(int height) {
    bounds_.h = height;
    NoteChange();
}

void Control::SetVisible(bool visible) {
    visible_ = visible;
    NoteChange();
}

PictureBox::PictureBox(Container& parent, Rect bounds, Color backColor)
    : Control(parent, bounds), backColor_(backColor) {}

void PictureBox::SetPicture(PictureRef picture) {
    picture_ = std::move(picture);
    NoteChange();
}

void PictureBox::Paint(Canvas& screen, int originX, int originY, const Rect& clip) const {
    if (clip.w <= 0 || clip.h <= 0) return;
    // Background, then picture, then children, all within clip; children share this origin because
    // their bounds are relative to this box.
    screen.Fill(clip.x, clip.y, clip.x + clip.w - 1, clip.y + clip.h - 1, backColor_);
    if (picture_) screen.DrawPicture(*picture_, originX, originY, clip);
    PaintChildren(screen, originX, originY, clip);
}

void Image::SetPicture(PictureRef picture) {
    picture_ = std::move(picture);
    NoteChange();
}

void Image::Paint(Canvas& screen, int originX, int originY, const Rect& clip) const {
    // No background is filled: pixels outside the picture, or of low coverage, keep what was
    // painted beneath.
    if (picture_) screen.DrawPicture(*picture_, originX, originY, clip);
}

void Label::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    NoteChange();
}

void Label::Paint(Canvas& screen, int originX, int originY, const Rect& clip) const {
    if (clip.w <= 0 || clip.h <= 0) return;
    if (!Transparent) screen.Fill(clip.x, clip.y, clip.x + clip.w - 1, clip.y + clip.h - 1, BackColor);
    if (!TextFont || caption_.empty()) return;
    int x = originX;
    if (TextAlign != Alignment::Left) {
        // Spare width places the text: a 100-wide label with 40-pixel text starts 60 in for Right
        // and 30 in otherwise; text wider than the label moves left.
        int spare = Bounds().w - TextFont->TextWidth(caption_);
        x += TextAlign == Alignment::Right ? spare : spare / 2;
    }
    TextFont->Draw(screen, caption_, x, originY, ForeColor, clip);
}

} // namespace platform
