// A window: a fixed size, a persistent image that the game draws into, and child controls in front
// of it. A dialog is a window shown over an owner window and drawn as part of the owner's screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "toolkit/control.h"

namespace platform {

enum class Placement { CentredOnScreen, AtPosition };

class TextBox;

class Form : public Container {
  public:
    Form(std::string name, int width, int height);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::string Caption;
    Placement Place = Placement::CentredOnScreen;
    int Left = 0;
    int Top = 0;
    bool ShowInTaskbar = true;

    // The persistent image. SetBackground makes a picture its base; Clear goes back to that base.
    Canvas& Image() {
        FinishDrawing();
        return image_;
    }
    const Canvas& Image() const {
        FinishDrawing();
        return image_;
    }
    // Drawing a window may leave its pixels to be done in one go: this runs before the image is read
    // or shown, so nobody ever sees it unfinished.
    std::function<void()> DeferredDrawing;
    void SetBackground(PictureRef picture);
    void Clear();
    // The image keeps what was drawn; new rows show the background.
    void SetHeight(int height);

    void Show();
    // Shows the window as a dialog over owner (a top-level window) with its top-left corner at
    // (left, top) of the owner. It takes the keyboard from the owner; its activation is queued.
    void ShowOver(Form& owner, int left, int top);
    void Hide();
    // Closes and forgets the window; the object may be destroyed afterwards.
    void Close();
    void Minimise();
    bool IsShown() const { return shown_; }
    bool IsMinimised() const { return minimised_; }
    // What the player sees: the image, the visible controls, then the shown dialogs in the order
    // they were shown.
    void Compose(Canvas& screen) const;
    // The same for one area of the window only: out becomes that area's size, its top-left pixel the
    // area's top-left. Every pixel is what the whole window composed would show there.
    void Compose(Canvas& out, const Rect& area) const;
    // The areas of the window whose pixels may have changed since the last call: its image's changes,
    // controls and dialogs that changed, appeared or went. Empty when nothing did.
    std::vector<Rect> TakeDamage();
    void NoteRepaint(const Rect& area) const override;

    Form* Owner() const { return owner_; }
    // The dialog that has the keyboard; nullptr when the window keeps it.
    Form* ActiveDialog() const { return activeDialog_; }
    // The front-most shown dialog at (x, y) of this window; nullptr when none.
    Form* DialogAt(int x, int y) const;
    // For the input routing: a press outside the active dialog or the program losing the focus.
    void DeactivateDialog();
    void ActivateDialog(Form& dialog);
    // The window's first visible text box, which takes the typed characters.
    TextBox* FocusedTextBox() const;
    bool HasKeyboard() const { return !owner_ || owner_->activeDialog_ == this; }

    // Key codes are virtual key codes (37..40 arrows, 32 space, 65..90 letters); characters are codes.
    // OnKeyPress sees a character before the focused text box and may change it, or set it to 0 to
    // keep it from the box.
    std::function<void(int keyCode, int shift)> OnKeyDown;
    std::function<void(int& character)> OnKeyPress;
    // A press on the window itself, outside its controls; coordinates in window pixels.
    std::function<void(int button, int x, int y)> OnMouseDown;
    std::function<void(int button, int x, int y)> OnMouseUp;
    // The pointer moved over the window itself (its controls included); (-1, -1) when it left the
    // window or went over a dialog.
    std::function<void(int x, int y)> OnMouseMove;
    std::function<void()> OnActivate;
    std::function<void()> OnDeactivate;
    // The program lost the keyboard focus to another program; the window was minimised by anyone.
    std::function<void()> OnFocusLost;
    std::function<void()> OnMinimised;

    // Set by the window system when it minimises the window and when it restores it.
    void NoteMinimised() { minimised_ = true; }
    void NoteRestored() { minimised_ = false; }

  private:
    void FinishDrawing() const;
    Rect Area() const { return Rect{Left, Top, width_, height_}; }
    // Shows the dialog's area of the owner again, when the dialog is shown.
    void RepaintOnOwner() const;
    void SetActiveDialog(Form* dialog);
    void ShowAsDialog();
    void DetachFromOwner();

    std::string name_;
    int width_;
    int height_;
    Canvas image_;
    PictureRef background_;
    bool shown_ = false;
    bool minimised_ = false;
    Form* owner_ = nullptr;
    // Dialogs over this window, hidden ones included, in the order they were shown: the last in front.
    std::vector<Form*> dialogs_;
    Form* activeDialog_ = nullptr;
    mutable bool finishingDrawing_ = false;
    // Areas of controls and dialogs to show again; the image keeps its own changes.
    mutable Damage damage_;
};

} // namespace platform
