// Dialogs drawn over their owner and the input routed to them, the text box with the window's key
// preview, measuring labels, and the tooltip and hand pointer of the resting mouse.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/headless.h"
#include "platform/font.h"
#include "platform/timer.h"
#include "tests/headless_fixture.h"
#include "toolkit/events.h"
#include "toolkit/form.h"
#include "toolkit/pointer.h"
#include "toolkit/text_box.h"

namespace {

using platform::Canvas;
using platform::Form;
using platform::Rect;
using platform::headless::Click;
using platform::headless::KeyPress;
using Log = std::vector<std::string>;

// Three distinct colours, so one screen pixel tells whether the owner, the dialog or the patch
// shows there.
constexpr platform::Color kOwnerColour = 0x202020;
constexpr platform::Color kDialogColour = 0xFFE0C0;
constexpr platform::Color kPatchColour = 0x0000FF;

// A new font object on each call; the font test compares such a fresh font with one that has
// already drawn.
std::shared_ptr<const platform::Font> SansBold(int pixels) {
    return std::make_shared<const platform::Font>("Liberation Sans", "Bold", pixels);
}

// A 200 × 150 window with a hot label at its top left, and a 60 × 40 dialog at (100, 80) holding a
// 10 × 10 blue patch at (5, 5) of the dialog. Every handler writes what it saw into `log`.
class Dialogs : public HeadlessTest {
  protected:
    Form owner{"owner", 200, 150};
    // Members are built in declaration order, so each form is declared before the control that
    // takes it by reference.
    platform::Label menu{owner, Rect{0, 0, 50, 20}};
    Form dialog{"dialog", 60, 40};
    platform::PictureBox patch{dialog, Rect{5, 5, 10, 10}, kPatchColour};
    Log log;

    // Only the owner is shown here; the dialog stays closed until a test opens it, and both forms
    // get the logging handlers.
    void SetUp() override {
        HeadlessTest::SetUp();
        owner.Image().FillAll(kOwnerColour);
        dialog.Image().FillAll(kDialogColour);
        owner.Show();
        Record(owner);
        Record(dialog);
        menu.OnClick = [this] { log.push_back("menu click"); };
        patch.OnMouseDown = [this](int, int x, int y) { Note("patch down", x, y); };
        patch.OnClick = [this] { log.push_back("patch click"); };
    }

    // Writes entries such as "patch down 2,3", the coordinates being those the handler received.
    void Note(const std::string& what, int x, int y) {
        log.push_back(what + " " + std::to_string(x) + "," + std::to_string(y));
    }

    void Record(Form& form) {
        std::string name = form.Name();
        // The name is captured by value, so each handler labels its entries with its own form's
        // name.
        form.OnMouseDown = [this, name](int, int x, int y) { Note(name + " down", x, y); };
        form.OnMouseUp = [this, name](int, int x, int y) { Note(name + " up", x, y); };
        form.OnKeyDown = [this, name](int key, int) { log.push_back(name + " key " + std::to_string(key)); };
        form.OnKeyPress = [this, name](int& c) { log.push_back(name + " char " + std::to_string(c)); };
        form.OnActivate = [this, name] { log.push_back(name + " activate"); };
        form.OnDeactivate = [this, name] { log.push_back(name + " deactivate"); };
    }

    // ShowOver only queues the activation events; running them and then clearing the log leaves
    // the test seeing only what its own input causes.
    void OpenDialog() {
        dialog.ShowOver(owner, 100, 80);
        platform::RunPostedEvents();
        log.clear();
    }

    // Composes the owner with its open dialogs into a fresh canvas; the forms' own images stay as
    // they are.
    Canvas Screen() const {
        Canvas screen;
        owner.Compose(screen);
        return screen;
    }
};

TEST_F(Dialogs, ADialogIsDrawnOverItsOwnerAtItsOffsetUntilClosed) {
    dialog.ShowOver(owner, 100, 80);
    EXPECT_EQ(platform::headless::WindowLog(), (Log{"show owner", "show dialog"}));
    Canvas screen = Screen();
    // The dialog's 60 × 40 at (100, 80) covers x 100..159 and y 80..119; the patch's (5, 5) in the
    // dialog is (105, 85) to (114, 94) on the screen.
    EXPECT_EQ(screen.Pixel(99, 80), kOwnerColour);
    EXPECT_EQ(screen.Pixel(100, 80), kDialogColour);
    EXPECT_EQ(screen.Pixel(105, 85), kPatchColour);
    EXPECT_EQ(screen.Pixel(114, 94), kPatchColour);
    EXPECT_EQ(screen.Pixel(159, 119), kDialogColour);
    EXPECT_EQ(screen.Pixel(160, 120), kOwnerColour);

    // Shown later, a second dialog lies in front; hanging over the owner's edge, it is cut there.
    Form second("second", 80, 80);
    second.Image().FillAll(0x00FF00);
    // At (150, 100) the 80 × 80 dialog would reach (229, 179); the 200 × 150 owner cuts it at
    // (199, 149), and at (155, 110) it covers the first dialog.
    second.ShowOver(owner, 150, 100);
    screen = Screen();
    EXPECT_EQ(screen.Pixel(155, 110), 0x00FF00u);
    EXPECT_EQ(screen.Pixel(199, 149), 0x00FF00u);
    EXPECT_EQ(screen.Pixel(140, 110), kDialogColour);

    second.Close();
    dialog.Close();
    screen = Screen();
    EXPECT_EQ(screen.Pixel(105, 85), kOwnerColour);
    EXPECT_EQ(screen.Pixel(155, 110), kOwnerColour);
}

TEST_F(Dialogs, ShowingADialogQueuesItsActivationAndTheDeactivationOfTheOneBefore) {
    dialog.ShowOver(owner, 100, 80);
    // Nothing is logged until the posted events run, yet the active dialog changes at once, as the
    // second half shows.
    EXPECT_TRUE(log.empty());
    platform::RunPostedEvents();
    EXPECT_EQ(log, (Log{"owner activate", "dialog activate"}));
    EXPECT_EQ(owner.ActiveDialog(), &dialog);

    log.clear();
    Form second("second", 10, 10);
    Record(second);
    second.ShowOver(owner, 0, 0);
    EXPECT_EQ(owner.ActiveDialog(), &second);
    platform::RunPostedEvents();
    EXPECT_EQ(log, (Log{"dialog deactivate", "second activate"}));
}

TEST_F(Dialogs, APressInsideGoesToTheDialogInItsOwnPixels) {
    OpenDialog();
    // (107, 88) is (7, 8) in the dialog and (2, 3) in the patch; (150, 110) is (50, 30), outside
    // the patch, so the dialog's own handlers get it.
    Click(owner, 107, 88);
    EXPECT_EQ(log, (Log{"patch down 2,3", "patch click"}));
    log.clear();
    Click(owner, 150, 110);
    EXPECT_EQ(log, (Log{"dialog down 50,30", "dialog up 50,30"}));
}

TEST_F(Dialogs, APressOutsideOnlyDeactivatesTheDialog) {
    OpenDialog();
    dialog.OnDeactivate = [this] {
        log.push_back("dialog deactivate");
        dialog.Close();
    };
    // (10, 10) lies on the menu label, yet the press only deactivates the dialog: no menu click is
    // logged.
    Click(owner, 10, 10);
    EXPECT_EQ(log, (Log{"dialog deactivate"}));
    EXPECT_EQ(owner.ActiveDialog(), nullptr);
    EXPECT_EQ(Screen().Pixel(105, 85), kOwnerColour);

    // With the dialog gone the window has the mouse again.
    log.clear();
    Click(owner, 10, 10);
    EXPECT_EQ(log, (Log{"menu click"}));
}

TEST_F(Dialogs, APressOutsideOnAnotherDialogActivatesAndReachesIt) {
    Form second("second", 20, 20);
    Record(second);
    second.ShowOver(owner, 10, 100);
    OpenDialog();
    // The second dialog was shown first, so it is not the active one; the press at (15, 105) is
    // (5, 5) in it, and a MouseDown alone logs no click or up.
    platform::headless::MouseDown(owner, 15, 105);
    EXPECT_EQ(log, (Log{"dialog deactivate", "second activate", "second down 5,5"}));
    EXPECT_EQ(owner.ActiveDialog(), &second);
}

TEST_F(Dialogs, KeysGoToTheActiveDialogThenBackToTheWindow) {
    OpenDialog();
    platform::headless::KeyDown(owner, 37);
    KeyPress(owner, 'a');
    EXPECT_EQ(log, (Log{"dialog key 37", "dialog char 97"}));

    log.clear();
    platform::headless::FocusLost(owner);
    EXPECT_EQ(log, (Log{"dialog deactivate"}));
    log.clear();
    platform::headless::KeyDown(owner, 37);
    EXPECT_EQ(log, (Log{"owner key 37"}));
    // A loss of focus without an active dialog changes nothing.
    log.clear();
    platform::headless::FocusLost(owner);
    EXPECT_TRUE(log.empty());
}

TEST_F(Dialogs, AHandlerMayDiscardItsOwnDialog) {
    struct Closable : Form {
        Closable() : Form("made", 60, 40) {}
        // A close mark at the form's top left, so the click at (105, 85) lands at (5, 5) inside
        // it.
        platform::Label closeMark{*this, Rect{0, 0, 10, 10}};
    };
    auto made = std::make_unique<Closable>();
    // The handler goes on after its window (and the handler itself) are gone, as "unload" handlers do.
    made->closeMark.OnClick = [&] {
        made->Close();
        made.reset();
        log.push_back("unloaded");
    };
    made->ShowOver(owner, 100, 80);
    Click(owner, 105, 85);
    EXPECT_EQ(log, (Log{"unloaded"}));
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(owner.ActiveDialog(), nullptr);
}

TEST_F(Dialogs, ADialogGrowsWithItsDrawingKeptAndTheBackgroundBelow) {
    auto picture = std::make_shared<const Canvas>(60, 70, kDialogColour);
    dialog.SetBackground(picture);
    // Drawing over the top 40 rows, which growing must keep while rows 40 to 69 come from the 60 ×
    // 70 background.
    dialog.Image().Fill(0, 0, 59, 39, 0x123456);
    dialog.SetHeight(70);
    EXPECT_EQ(dialog.Height(), 70);
    EXPECT_EQ(dialog.Image().Pixel(30, 39), 0x123456u);
    EXPECT_EQ(dialog.Image().Pixel(30, 40), kDialogColour);
    EXPECT_EQ(dialog.Image().Pixel(30, 69), kDialogColour);
    dialog.SetHeight(40);
    EXPECT_EQ(dialog.Image().Height(), 40);
}

// The name box of a dialog: `Type` is what reaches the box after the dialog's key preview.
class NameBox : public Dialogs {
  protected:
    // At (0, 20) of the dialog shown at (100, 80), the box lies at (100, 100) on the owner's
    // screen.
    platform::TextBox box{dialog, Rect{0, 20, 60, 20}};
    Log changes;

    void SetUp() override {
        Dialogs::SetUp();
        box.OnChange = [this] { changes.push_back(box.Text()); };
        OpenDialog();
    }

    void Type(const std::vector<int>& characters) {
        // Characters go to the owner, which hands them to its active dialog and so to the box.
        for (int c : characters) KeyPress(owner, c);
    }
};

TEST_F(NameBox, TypingEditsTheTextAndReportsEachChange) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        std::string text;
        Log changes;
    };
    // Backspace (8) removes the last letter, Enter, Tab and Escape (13, 9, 27) leave the text, and
    // a change with nothing removed reports nothing; beyond ASCII, 0xE9 is stored as two UTF-8
    // bytes and 0x20AC as three, which one backspace removes together.
    const Case cases[] = {
        {"letters", {'A', 'b', ' '}, "Ab ", {"A", "Ab", "Ab "}},
        {"backspace", {'A', 'b', 8}, "A", {"A", "Ab", "A"}},
        {"backspace on nothing", {8}, "", {}},
        {"enter, tab and escape", {'A', 13, 9, 27}, "A", {"A"}},
        {"a whole letter beyond ASCII",
         {0xE9, 0x20AC, 8},
         "\xC3\xA9",
         {"\xC3\xA9", "\xC3\xA9\xE2\x82\xAC", "\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        box.SetText("");
        changes.clear();
        Type(c.keys);
        EXPECT_EQ(box.Text(), c.text) << c.what;
        EXPECT_EQ(changes, c.changes) << c.what;
    }
}

TEST_F(NameBox, TheDialogSeesEachCharacterFirstAndMayChangeOrDropIt) {
    // Tab is dropped, and at three letters every character but backspace; 'x' becomes 'X'. Traced:
    // "a", "aX", Tab dropped, "aXb", 'c' dropped, backspace gives "aX", then "aXd"; each of the
    // seven characters is previewed.
    dialog.OnKeyPress = [this](int& c) {
        log.push_back("preview " + std::to_string(c));
        if (c == 9 || (box.Text().size() >= 3 && c != 8)) c = 0;
        if (c == 'x') c = 'X';
    };
    Type({'a', 'x', 9, 'b', 'c', 8, 'd'});
    EXPECT_EQ(box.Text(), "aXd");
    EXPECT_EQ(log.size(), 7u);
    EXPECT_EQ(changes, (Log{"a", "aX", "aXb", "aX", "aXd"}));
}

TEST_F(NameBox, OnlyTheActiveWindowsFirstVisibleBoxTakesCharacters) {
    platform::TextBox later(dialog, Rect{0, 0, 10, 10});
    box.SetVisible(false);
    later.SetVisible(false);
    // With both boxes hidden, 'a' reaches no box; 'b' goes to the later box, the only visible one,
    // and 'c' to the first box once it shows again.
    Type({'a'});
    EXPECT_TRUE(changes.empty());
    later.SetVisible(true);
    Type({'b'});
    box.SetVisible(true);
    Type({'c'});
    EXPECT_EQ(later.Text(), "b");
    EXPECT_EQ(box.Text(), "c");
    EXPECT_TRUE(box.HasFocus());
    EXPECT_FALSE(later.HasFocus());

    // With the window's focus lost, the box loses focus and 'd' is taken by no box.
    platform::headless::FocusLost(owner);
    EXPECT_FALSE(box.HasFocus());
    Type({'d'});
    EXPECT_EQ(box.Text(), "c");
}

TEST_F(NameBox, ShowsItsTextAndACaretRightAfterIt) {
    box.TextFont = SansBold(11);
    box.ForeColor = 0x404040;
    box.BackColor = 0xC0C0C0;
    box.TextAlign = platform::Alignment::Center;
    box.SetText("Ann");
    // The box lies at (100, 100) of the owner; the text is centred on the box's 60 pixels.
    int width = box.TextFont->TextWidth("Ann");
    // The caret stands just right of the centred text: for a text 24 pixels wide, 100 + (60 - 24)
    // / 2 + 24 = 142; middleY is the middle of the box's 20 rows.
    int caretX = 100 + (60 - width) / 2 + width;
    int middleY = 100 + 10;
    Canvas screen = Screen();
    EXPECT_EQ(screen.Pixel(caretX, middleY), 0x404040u);
    EXPECT_EQ(screen.Pixel(caretX + 1, middleY), 0xC0C0C0u);
    EXPECT_EQ(screen.Pixel(101, 101), 0xC0C0C0u);

    platform::headless::FocusLost(owner);
    // Without focus the caret is no longer drawn, so the pixel shows the box's back colour.
    EXPECT_EQ(Screen().Pixel(caretX, middleY), 0xC0C0C0u);
}

TEST(LabelText, AnAutoSizedLabelMeasuresItsText) {
    platform::Form form("form", 300, 100);
    platform::Label label(form, Rect{5, 5, 0, 0});
    label.TextFont = SansBold(17);
    label.AutoSize = true;
    label.LineSpacing = 19;
    label.SetCaption("Ann, the best");
    EXPECT_EQ(label.Bounds().w, label.TextFont->TextWidth("Ann, the best"));
    EXPECT_GT(label.Bounds().w, 50);
    EXPECT_EQ(label.Bounds().h, 19);
    // \r and \r\n each end a line and the trailing \r starts none: three lines, with "333" the
    // widest.
    label.SetCaption("1\r22\r\n333\r");
    EXPECT_EQ(label.Bounds().w, label.TextFont->TextWidth("333"));
    EXPECT_EQ(label.Bounds().h, 3 * 19);
    label.SetCaption("");
    EXPECT_EQ(label.Bounds().w, 0);
}

// A font that drew some glyphs before draws them, kept, beside new ones as a font that drew nothing.
TEST(FontText, TextOfKeptAndNewGlyphsIsTheSameAsAFreshFonts) {
    auto draw = [](const platform::Font& font, const std::string& text) {
        platform::Canvas canvas(160, 30);
        font.Draw(canvas, text, 2, 2, platform::Rgb(0xFF, 0xFF, 0xFF), platform::Rect{0, 0, 160, 30});
        return canvas.Pixels();
    };
    auto font = SansBold(17);
    std::string text = "Ann, Bob";
    // The expected pixels come from a font that has drawn nothing; the tested font first draws
    // "Ann", then the whole text.
    auto expected = draw(*SansBold(17), text);
    draw(*font, "Ann");
    EXPECT_EQ(draw(*font, text), expected);
    EXPECT_EQ(draw(*SansBold(17), text), expected);
}

TEST(LabelText, EachLineOfACaptionStartsLineSpacingBelowTheOneBefore) {
    platform::Form form("form", 100, 100);
    platform::Label label(form, Rect{0, 0, 100, 100});
    label.TextFont = SansBold(17);
    label.LineSpacing = 40;
    label.BackColor = 0xFFFFFF;
    label.SetCaption("W\rW");
    Canvas screen;
    form.Compose(screen);
    // True when any of the first 30 columns of rows top to bottom - 1 holds a pixel other than the
    // white back colour.
    auto inked = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 30; ++x)
                if (screen.Pixel(x, y) != 0xFFFFFFu) return true;
        return false;
    };
    EXPECT_TRUE(inked(0, 25));
    // Rows 25 to 39 stay blank, so the second line starts at the line spacing of 40 and not right
    // under the first.
    EXPECT_FALSE(inked(25, 40));
    EXPECT_TRUE(inked(40, 65));
}

class Pointer : public Dialogs {};

TEST_F(Pointer, ATooltipAppearsAfterTheRestAndGoesWithAMoveOffOrAPress) {
    menu.ToolTipText = " Exit ";
    // The tip is drawn only in the composed screen, as the check on the owner's own image shows,
    // in the colour 0xFFFFE1.
    auto tipShown = [this] { return Screen().Pixel(21, 31) == platform::Rgb(0xFF, 0xFF, 0xE1); };
    platform::headless::MouseMove(owner, 10, 10);
    platform::headless::Advance(platform::kToolTipDelayMs - 100);
    // A move on the same control starts the rest afresh.
    platform::headless::MouseMove(owner, 20, 10);
    platform::headless::Advance(platform::kToolTipDelayMs - 1);
    EXPECT_FALSE(tipShown());
    platform::headless::Advance(1);
    EXPECT_TRUE(tipShown());
    EXPECT_EQ(owner.Image().Pixel(21, 31), kOwnerColour);

    // (60, 60) lies off the menu label, so the tip goes at once.
    platform::headless::MouseMove(owner, 60, 60);
    EXPECT_FALSE(tipShown());
    platform::headless::MouseMove(owner, 20, 10);
    platform::headless::Advance(platform::kToolTipDelayMs);
    EXPECT_TRUE(tipShown());
    Click(owner, 20, 10);
    EXPECT_FALSE(tipShown());
    // Pressed, the control keeps its tip hidden until the pointer comes back to it.
    platform::headless::MouseMove(owner, 21, 10);
    platform::headless::Advance(platform::kToolTipDelayMs);
    EXPECT_FALSE(tipShown());
    // No timer runs while the pointer is on no tooltip control.
    EXPECT_EQ(platform::Timer::NextDeadline(), -1);
}

TEST_F(Pointer, ATipAtTheRightEdgeStandsWhollyInsideTheWindowAndClearOfTheEdge) {
    platform::Label corner{owner, Rect{180, 0, 20, 20}};
    corner.ToolTipText = " Minimise ";
    platform::headless::MouseMove(owner, 195, 10);
    platform::headless::Advance(platform::kToolTipDelayMs);
    platform::Canvas screen = Screen();
    // The last column of row 35 in the tip's colour; the black border follows it, then the owner's
    // colour to the edge.
    int right = -1;
    for (int x = 0; x < owner.Width(); ++x)
        if (screen.Pixel(x, 35) == platform::Rgb(0xFF, 0xFF, 0xE1)) right = x;
    ASSERT_GT(right, 0) << "the tip shows";
    EXPECT_EQ(screen.Pixel(right + 1, 35), 0U) << "its right border";
    for (int x = right + 2; x < owner.Width(); ++x) EXPECT_EQ(screen.Pixel(x, 35), kOwnerColour) << x;
    // With a 200-pixel window the border may stand at column 197 at most.
    EXPECT_LE(right + 1, owner.Width() - 3) << "the border stands clear of the window's edge";
}

TEST_F(Pointer, TheHandShowsOverControlsThatAskForItInDialogsToo) {
    patch.HandPointer = true;
    OpenDialog();
    // (106, 86) lies on the patch at (105..114, 85..94); (130, 86) is on the dialog but off the
    // patch.
    platform::headless::MouseMove(owner, 106, 86);
    EXPECT_TRUE(platform::headless::HandPointerShown());
    platform::headless::MouseMove(owner, 130, 86);
    EXPECT_FALSE(platform::headless::HandPointerShown());
}

} // namespace
