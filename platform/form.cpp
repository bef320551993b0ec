// Window state shared by every backend; the backend only mirrors it on a real screen.
#include "platform/form.h"

#include "platform/backend.h"
#include "platform/changes.h"
#include "platform/events.h"

namespace platform {

Form::Form(std::string name, int width, int height)
    : Caption(name), name_(std::move(name)), width_(width), height_(height), image_(width, height) {}

Form::~Form() {
    if (shown_) backend::DestroyWindow(*this);
    ForgetEventsFor(*this);
}

void Form::SetBackground(PictureRef picture) {
    background_ = std::move(picture);
    Clear();
}

void Form::Clear() {
    image_.FillAll(0);
    if (background_) image_.DrawPicture(*background_, 0, 0);
}

void Form::Show() {
    bool first = !shown_;
    shown_ = true;
    minimised_ = false;
    backend::ShowWindow(*this);
    // A window that appears becomes the active one; its activation runs as the next pending event.
    if (first)
        PostEvent(*this, [this] {
            if (OnActivate) OnActivate();
        });
    NoteChange();
}

void Form::Hide() {
    if (!shown_) return;
    shown_ = false;
    backend::HideWindow(*this);
    NoteChange();
}

void Form::Close() {
    if (shown_) backend::DestroyWindow(*this);
    shown_ = false;
    ForgetEventsFor(*this);
    NoteChange();
}

void Form::Minimise() {
    minimised_ = true;
    backend::MinimiseWindow(*this);
}

void Form::Compose(Canvas& screen) const {
    if (screen.Width() != width_ || screen.Height() != height_) screen = Canvas(width_, height_);
    screen.DrawPicture(image_, 0, 0);
    PaintChildren(screen, 0, 0, Rect{0, 0, width_, height_});
}

} // namespace platform
