// The main window: its layout (every control at its place), and its load handler, which prepares the
// board and everything a game needs before the window is first shown.
#include <memory>

#include "game/error_report.h"
#include "game/game_state.h"
#include "game/random.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/picture.h"

std::unique_ptr<Zirud> MainForm;

namespace {

using platform::Rect;

constexpr platform::Color kPanelGrey = platform::Rgb(0xC0, 0xC0, 0xC0);

// The side panel's values: a heavy display serif, right-aligned, light grey on the dark boxes.
void StyleValueLabel(platform::Label& label, const std::shared_ptr<const platform::Font>& font) {
    label.TextFont = font;
    label.ForeColor = kPanelGrey;
    label.Transparent = true;
    label.TextAlign = platform::Alignment::Right;
}

void MakeHotArea(platform::Label& label, const char* tip) {
    label.Transparent = true;
    label.ToolTipText = tip;
}

} // namespace

Zirud::Zirud()
    : Form("Zirud", 800, 600), Picture3(*this, Rect{0, 0, 550, 20}), Image5(Picture3, Rect{7, 2, 76, 16}),
      Image3(Picture3, Rect{97, 2, 59, 16}), Image4(Picture3, Rect{169, 1, 64, 17}),
      Image12(Picture3, Rect{250, 1, 36, 17}), Image1(Picture3, Rect{301, 1, 46, 16}),
      Image6(Picture3, Rect{385, 1, 44, 16}), Picture1(*this, Rect{0, 47, 195, 540}, kPanelGrey),
      Label10(Picture1, Rect{30, 29, 155, 45}), Label14(Picture1, Rect{30, 108, 155, 45}),
      Label15(Picture1, Rect{30, 187, 155, 45}), Label12(Picture1, Rect{30, 266, 155, 45}),
      Label13(Picture1, Rect{30, 346, 155, 45}), Label22(Picture1, Rect{24, 239, 28, 30}),
      Image9(Picture1, Rect{0, 0, 157, 65}), Image10(Picture1, Rect{0, 0, 157, 65}),
      Image2(Picture1, Rect{20, 426, 157, 65}), Image8(Picture1, Rect{16, 426, 171, 65}),
      Image11(Picture1, Rect{16, 426, 171, 65}), Picture2(*this, Rect{750, 78, 12, 400}),
      Picture5(*this, Rect{771, 78, 12, 400}), Label20(*this, Rect{755, 2, 22, 16}),
      Label21(*this, Rect{778, 2, 19, 16}), Image16(*this, Rect{0, 0, 44, 16}) {
    Caption = "Brixelle";
    for (auto& column : CellModeToDraw) column.fill(-1);
    DeferredDrawing = [this] { DrawPaintedCells(); };
    SetBackground(platform::LoadPicture("background.png"));
    Picture3.SetPicture(platform::LoadPicture("menubar.png"));
    Picture1.SetPicture(platform::LoadPicture("sidepanel.png"));

    auto valueFont = std::make_shared<const platform::Font>("URW Bookman", "Demi", 35);
    for (platform::Label* value : {&Label10, &Label14, &Label15, &Label12, &Label13})
        StyleValueLabel(*value, valueFont);
    Label10.SetCaption("0");
    MakeHotArea(Label22, " Speed up ");
    MakeHotArea(Label20, " Minimize ");
    MakeHotArea(Label21, " Exit ");

    Image9.SetPicture(platform::LoadPicture("switch_to_falling.png"));
    Image10.SetPicture(platform::LoadPicture("switch_to_clicks.png"));
    Image8.SetPicture(platform::LoadPicture("gameover.png"));
    Image11.SetPicture(platform::LoadPicture("pause.png"));
    Image16.SetPicture(platform::LoadPicture("pause_word.png"));
    for (platform::Image* hidden : {&Image9, &Image10, &Image2, &Image8, &Image11, &Image16})
        hidden->SetVisible(false);

    auto cover = platform::LoadPicture("cover.png");
    Picture2.SetPicture(cover);
    Picture5.SetPicture(cover);
    for (size_t i = 0; i < Picture4.size(); ++i)
        Picture4[i] = platform::LoadPicture("tile" + std::to_string(i) + ".png");

    Timer1.SetInterval(400);
    Timer2.SetInterval(400);
    Timer3.SetInterval(3000);
    Timer4.SetInterval(500);
    Timer5.SetInterval(2000);
    Timer1.OnTimer = [this] { FallStep(); };
    Timer2.OnTimer = [this] { SettleStep(); };
    Timer3.OnTimer = [this] { Timer3_Timer(); };
    Timer4.OnTimer = [this] { DeferredAction(); };
    Timer5.OnTimer = [this] { ResolveGameOver(); };
    OnKeyDown = [this](int keyCode, int shift) { Form_KeyDown(keyCode, shift); };
    OnKeyPress = [this](int character) { Form_KeyPress(character); };
    OnMouseDown = [this](int button, int x, int y) { Form_MouseDown(button, x, y); };
    Image5.OnMouseUp = [this](int button, int x, int y) { Image5_MouseUp(button, x, y); };
    Image6.OnMouseUp = [this](int button, int x, int y) { Image6_MouseUp(button, x, y); };
    Image4.OnMouseUp = [this](int button, int x, int y) { Image4_MouseUp(button, x, y); };
    Image3.OnMouseUp = [this](int button, int x, int y) { Image3_MouseUp(button, x, y); };
    Image12.OnMouseUp = [this](int button, int x, int y) { Image12_MouseUp(button, x, y); };
    Image1.OnMouseUp = [this](int button, int x, int y) { Image1_MouseUp(button, x, y); };
    Image2.OnClick = [this] { Image2_Click(); };
    Image11.OnClick = [this] { Image11_Click(); };
    Label22.OnClick = [this] { SpeedUp(); };

    Label20.OnClick = [this] { Label20_Click(); };
    Label21.OnClick = [this] { Label21_Click(); };
}

void Zirud::Form_Load() {
    Randomize(platform::ClockSeed());
    DrawGrid();
    OpenMediaPlayers();
    LoadSettings();
    GameStopped = true;
    try {
        Figures = ReadFigureFile(platform::DataFolder() / "brx.dat");
        if (!platform::PathExists(platform::PlayerFolder() / "brx.ini")) ArmDeferredAction(3, 500);
    } catch (const platform::GameError& error) {
        ErrorReport(error);
        platform::EndProgram(1);
    }
}
