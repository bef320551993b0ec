// The help and about window: its layout, its close glyph, its two links handed to the desktop, and
// closing itself when it loses the focus.
#include "windows/help_about.h"

#include "game/dialog_closing.h"
#include "game/error_report.h"
#include "game/game_state.h"
#include "game/window_layout.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/picture.h"

std::unique_ptr<helpabout> HelpAboutForm;

namespace {

using platform::Rect;

constexpr const char* kWebAddress = "https://brixelle.example.org";

// The texts are part of the pictures; the labels are only click areas over them.
void MakeClickArea(platform::Label& label, bool link) {
    label.Transparent = true;
    label.HandPointer = link;
}

// A link that cannot be followed is reported, also when the opener only fails after it started (the
// window may be closed by then); the window stays and the game goes on.
void FollowLink(const std::string& target) {
    try {
        platform::OpenWithDesktop(target, [](const platform::GameError& error) { ErrorReport(error); });
    } catch (const platform::GameError& error) {
        ErrorReport(error);
    }
}

} // namespace

helpabout::helpabout()
    : Form("helpabout", layout::helpabout::Form.w, layout::helpabout::Form.h),
      Label2(*this, layout::helpabout::Label2), Image1(*this, layout::helpabout::Image1),
      Label1(*this, layout::helpabout::Label1), Label3(*this, layout::helpabout::Label3),
      Label4(*this, layout::helpabout::Label4), HowToPlay(platform::LoadPicture("help.jpg")),
      KeysAndMouse(platform::LoadPicture("help_keys.jpg")) {
    Caption = "Brixelle";
    ShowInTaskbar = false;
    SetBackground(platform::LoadPicture("about.jpg"));
    Image1.SetPicture(HowToPlay);
    MakeClickArea(Label1, false);
    MakeClickArea(Label2, true);
    MakeClickArea(Label3, true);
    MakeClickArea(Label4, true);

    Label1.OnClick = [this] { Label1_Click(); };
    Label2.OnClick = [this] { Label2_Click(); };
    Label3.OnClick = [this] { Label3_Click(); };
    Label4.OnClick = [this] { Label4_Click(); };
    OnDeactivate = [this] { Form_Deactivate(); };
    OnKeyDown = [this](int keyCode, int shift) { DialogKeyDown(*this, keyCode, shift); };
}

void helpabout::Form_Load() {
    ShowOver(*MainForm, 285, 145);
}

// Closed with its glyph, the window leaves the main window to resume a game it paused.
void helpabout::Label1_Click() {
    CloseDialog(*this, HelpAboutForm, DialogClosing::ByCloseMark);
}

void helpabout::Label2_Click() {
    FollowLink(kWebAddress);
}

void helpabout::Label3_Click() {
    FollowLink((platform::DataFolder() / "readme.html").string());
}

void helpabout::Label4_Click() {
    Image1.SetPicture(Image1.Picture() == HowToPlay ? KeysAndMouse : HowToPlay);
}

// Losing the focus closes the window and arms nothing: a paused game stays paused.
void helpabout::Form_Deactivate() {
    CloseDialog(*this, HelpAboutForm, DialogClosing::ByLosingFocus);
}

void ShowHelpAbout(bool helpView) {
    if (!HelpAboutForm) HelpAboutForm = CreateWindowOrEnd<helpabout>();
    HelpAboutForm->Image1.SetPicture(HelpAboutForm->HowToPlay);
    HelpAboutForm->Image1.SetVisible(helpView);
    HelpAboutForm->Label3.SetVisible(helpView);
    HelpAboutForm->Label4.SetVisible(helpView);
    HelpAboutForm->Form_Load();
}
