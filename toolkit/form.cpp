// Window state shared by every backend; the backend only mirrors it on a real screen. A dialog stays
// in its owner's list from ShowOver to Close, and the owner's Compose draws it while it is shown.
#include "toolkit/form.h"

#include <algorithm>
#include <utility>

#include "platform/changes.h"
#include "toolkit/events.h"
#include "toolkit/pointer.h"
#include "toolkit/text_box.h"
#include "toolkit/window_system.h"

namespace platform {

namespace {

// Runs a copy of the handler, so that a handler which discards its own window does not pull its code
// from under itself.
void Run(const std::function<void()>& handler) {
    if (auto copy = handler) copy();
}

TextBox* FirstVisibleTextBox(const Container& container) {
    for (Control* c : container.Children()) {
        if (!c->Visible()) continue;
        if (auto box = dynamic_cast<TextBox*>(c)) return box;
        if (const Container* inner = c->AsContainer())
            if (TextBox* box = FirstVisibleTextBox(*inner)) return box;
    }
    return nullptr;
}

} // namespace

Form::Form(std::string name, int width, int height)
    : Caption(name), name_(std::move(name)), width_(width), height_(height), image_(width, height) {
    image_.TrackChanges();
}

Form::~Form() {
    if (shown_) backend::DestroyWindow(*this);
    RepaintOnOwner();
    DetachFromOwner();
    for (Form* dialog : dialogs_) {
        dialog->owner_ = nullptr;
        dialog->shown_ = false;
    }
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

void Form::SetHeight(int height) {
    // A dialog that grows shorter uncovers its owner below its new edge.
    RepaintOnOwner();
    Canvas drawn = std::move(image_);
    height_ = height;
    image_ = Canvas(width_, height_);
    image_.TrackChanges();
    NoteRepaint(Rect{0, 0, width_, height_});
    Clear();
    image_.DrawPicture(drawn, 0, 0);
}

void Form::Show() {
    if (owner_) {
        ShowAsDialog();
        return;
    }
    bool first = !shown_;
    shown_ = true;
    minimised_ = false;
    backend::ShowWindow(*this);
    // A window that appears becomes the active one; its activation runs as the next pending event.
    if (first) PostEvent(*this, [this] { Run(OnActivate); });
    NoteChange();
}

void Form::ShowOver(Form& owner, int left, int top) {
    if (owner_ != &owner) {
        if (shown_) Close();
        DetachFromOwner();
        owner_ = &owner;
    }
    // A dialog that moves leaves its old place to be shown again.
    RepaintOnOwner();
    Left = left;
    Top = top;
    Show();
}

void Form::ShowAsDialog() {
    shown_ = true;
    auto& dialogs = owner_->dialogs_;
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
    dialogs.push_back(this);
    backend::ShowWindow(*this);
    RepaintOnOwner();
    if (owner_->activeDialog_ == this) return;
    // The dialog that had the keyboard loses it, then this one gains it, both as pending events.
    if (Form* previous = owner_->activeDialog_)
        PostEvent(*previous, [previous] { Run(previous->OnDeactivate); });
    owner_->SetActiveDialog(this);
    PostEvent(*this, [this] { Run(OnActivate); });
}

void Form::RepaintOnOwner() const {
    if (owner_ && shown_) owner_->NoteRepaint(Area());
}

// A text box shows its caret only while its dialog has the keyboard.
void Form::SetActiveDialog(Form* dialog) {
    if (activeDialog_) activeDialog_->RepaintOnOwner();
    activeDialog_ = dialog;
    if (activeDialog_) activeDialog_->RepaintOnOwner();
}

void Form::DetachFromOwner() {
    if (!owner_) return;
    auto& dialogs = owner_->dialogs_;
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
    if (owner_->activeDialog_ == this) owner_->SetActiveDialog(nullptr);
    owner_ = nullptr;
}

void Form::Hide() {
    if (!shown_) return;
    RepaintOnOwner();
    if (owner_ && owner_->activeDialog_ == this) owner_->SetActiveDialog(nullptr);
    shown_ = false;
    backend::HideWindow(*this);
    NoteChange();
}

void Form::Close() {
    if (shown_) backend::DestroyWindow(*this);
    RepaintOnOwner();
    shown_ = false;
    DetachFromOwner();
    ForgetEventsFor(*this);
    NoteChange();
}

void Form::Minimise() {
    minimised_ = true;
    backend::MinimiseWindow(*this);
}

Form* Form::DialogAt(int x, int y) const {
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) {
        Form* d = *it;
        if (d->shown_ && Rect{d->Left, d->Top, d->width_, d->height_}.Contains(x, y)) return d;
    }
    return nullptr;
}

void Form::DeactivateDialog() {
    Form* dialog = activeDialog_;
    SetActiveDialog(nullptr);
    if (dialog) Run(dialog->OnDeactivate);
}

void Form::ActivateDialog(Form& dialog) {
    if (activeDialog_ == &dialog) return;
    DeactivateDialog();
    SetActiveDialog(&dialog);
    Run(dialog.OnActivate);
}

TextBox* Form::FocusedTextBox() const {
    return FirstVisibleTextBox(*this);
}

void Form::FinishDrawing() const {
    if (!DeferredDrawing || finishingDrawing_) return;
    finishingDrawing_ = true;
    DeferredDrawing();
    finishingDrawing_ = false;
}

void Form::NoteRepaint(const Rect& area) const {
    damage_.Add(area.Intersect(Rect{0, 0, width_, height_}));
    NoteChange();
}

std::vector<Rect> Form::TakeDamage() {
    FinishDrawing();
    for (const Rect& r : image_.TakeChanges()) damage_.Add(r);
    for (Form* d : dialogs_) {
        auto changed = d->TakeDamage();
        if (!d->shown_) continue;
        for (const Rect& r : changed)
            damage_.Add(Rect{d->Left + r.x, d->Top + r.y, r.w, r.h}.Intersect(d->Area()));
    }
    return damage_.Take();
}

void Form::Compose(Canvas& screen) const {
    Compose(screen, Rect{0, 0, width_, height_});
}

void Form::Compose(Canvas& out, const Rect& area) const {
    FinishDrawing();
    if (out.Width() != area.w || out.Height() != area.h) out = Canvas(area.w, area.h);
    // Everything is drawn shifted so that the area's corner lands on out's first pixel.
    int dx = -area.x, dy = -area.y;
    Rect clip = Rect{0, 0, width_, height_}.Intersect(area);
    clip = Rect{clip.x + dx, clip.y + dy, clip.w, clip.h};
    out.DrawPicture(image_, dx, dy, clip);
    PaintChildren(out, dx, dy, clip);
    for (const Form* d : dialogs_) {
        if (!d->shown_) continue;
        Rect inside = Rect{d->Left + dx, d->Top + dy, d->width_, d->height_}.Intersect(clip);
        out.DrawPicture(d->image_, d->Left + dx, d->Top + dy, inside);
        d->PaintChildren(out, d->Left + dx, d->Top + dy, inside);
    }
    PaintToolTip(*this, out, dx, dy, clip);
}

} // namespace platform
