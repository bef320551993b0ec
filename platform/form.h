// A window: a fixed size, a persistent image that the game draws into, and child controls in front
// of it. What the player sees is exactly Compose(): the image, then the visible controls.
#pragma once

#include <functional>
#include <string>

#include "platform/canvas.h"
#include "platform/control.h"

namespace platform {

enum class Placement { CentredOnScreen, AtPosition };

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
    Canvas& Image() { return image_; }
    const Canvas& Image() const { return image_; }
    void SetBackground(PictureRef picture);
    void Clear();

    void Show();
    void Hide();
    // Closes and forgets the window; the object may be destroyed afterwards.
    void Close();
    void Minimise();
    bool IsShown() const { return shown_; }
    bool IsMinimised() const { return minimised_; }
    void Compose(Canvas& screen) const;

    // Key codes are virtual key codes (37..40 arrows, 32 space, 65..90 letters); characters are codes.
    std::function<void(int keyCode, int shift)> OnKeyDown;
    std::function<void(int character)> OnKeyPress;
    // A press on the window itself, outside its controls; coordinates in window pixels.
    std::function<void(int button, int x, int y)> OnMouseDown;
    std::function<void(int button, int x, int y)> OnMouseUp;
    std::function<void()> OnActivate;
    std::function<void()> OnDeactivate;

    // Set by the window system when the window is restored after Minimise.
    void NoteRestored() { minimised_ = false; }

  private:
    std::string name_;
    int width_;
    int height_;
    Canvas image_;
    PictureRef background_;
    bool shown_ = false;
    bool minimised_ = false;
};

} // namespace platform
