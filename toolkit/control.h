// The child controls of a window: picture boxes (which hold controls of their own), images (a picture
// or an invisible hot area) and labels. Z-order is the order of creation: later controls lie in front.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/font.h"

namespace platform {

class Control;

// Something that holds controls: a window or a picture box.
class Container {
  public:
    virtual ~Container() = default;
    const std::vector<Control*>& Children() const { return children_; }
    // The front-most visible control at (x, y), relative to this container; nullptr when none.
    Control* ControlAt(int x, int y) const;
    void PaintChildren(Canvas& screen, int originX, int originY, const Rect& clip) const;
    // The area (in this container's coordinates) must be shown again.
    virtual void NoteRepaint(const Rect& area) const = 0;

  private:
    friend class Control;
    std::vector<Control*> children_;
};

// Mouse buttons as the events report them.
enum MouseButton { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

class Control {
  public:
    Control(Container& parent, Rect bounds);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const Rect& Bounds() const { return bounds_; }
    void SetBounds(Rect bounds);
    void SetHeight(int height);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    Container& Parent() const { return parent_; }

    std::string ToolTipText;
    bool HandPointer = false;
    // Coordinates are relative to the control.
    std::function<void(int button, int x, int y)> OnMouseDown;
    std::function<void(int button, int x, int y)> OnMouseUp;
    std::function<void()> OnClick;

    virtual void Paint(Canvas& screen, int originX, int originY, const Rect& clip) const = 0;
    virtual const Container* AsContainer() const { return nullptr; }

  private:
    // The control's area, before and after a change, is shown again.
    void Repaint(const Rect& before) const;

    Container& parent_;
    Rect bounds_;
    bool visible_ = true;
};

class PictureBox : public Control, public Container {
  public:
    PictureBox(Container& parent, Rect bounds, Color backColor = 0);
    // A transparent box without a picture shows what lies beneath it: its window's image.
    bool Transparent = false;
    const PictureRef& Picture() const { return picture_; }
    void SetPicture(PictureRef picture);
    void Paint(Canvas& screen, int originX, int originY, const Rect& clip) const override;
    const Container* AsContainer() const override { return this; }
    void NoteRepaint(const Rect& area) const override;

  private:
    Color backColor_;
    PictureRef picture_;
};

// Shows its picture at its top-left corner; without a picture it is an invisible hot area.
class Image : public Control {
  public:
    using Control::Control;
    const PictureRef& Picture() const { return picture_; }
    void SetPicture(PictureRef picture);
    void Paint(Canvas& screen, int originX, int originY, const Rect& clip) const override;

  private:
    PictureRef picture_;
};

enum class Alignment { Left, Right, Center };

// A carriage return (or a line feed) in the caption starts a new line.
class Label : public Control {
  public:
    using Control::Control;
    const std::string& Caption() const { return caption_; }
    // With AutoSize the label takes the size of its text: the widest line by the lines.
    void SetCaption(std::string caption);
    std::shared_ptr<const Font> TextFont;
    Color ForeColor = 0;
    Color BackColor = Rgb(0xC0, 0xC0, 0xC0);
    bool Transparent = false;
    bool AutoSize = false;
    Alignment TextAlign = Alignment::Left;
    // Pixels from the top of one line to the top of the next; 0 takes the font's line height.
    int LineSpacing = 0;
    void Paint(Canvas& screen, int originX, int originY, const Rect& clip) const override;

  private:
    int LineStep() const;

    std::string caption_;
};

} // namespace platform
