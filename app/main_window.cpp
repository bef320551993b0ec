// The main window: its layout (every control at its place), and its load handler, which prepares the
// board and everything a game needs before the window is first shown.
#include <memory>

#include "game/error_report.h"
#include "game/game_state.h"
#include "game/random.h"
#include "game/window_layout.h"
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
    : Form("Zirud", layout::Zirud::Form.w, layout::Zirud::Form.h), Picture3(*this, layout::Zirud::Picture3),
      Image5(Picture3, layout::Zirud::Image5), Image3(Picture3, layout::Zirud::Image3),
      Image4(Picture3, layout::Zirud::Image4), Image12(Picture3, layout::Zirud::Image12),
      Image1(Picture3, layout::Zirud::Image1), Image6(Picture3, layout::Zirud::Image6),
      Picture1(*this, layout::Zirud::Picture1, kPanelGrey), Label10(Picture1, layout::Zirud::Label10),
      Label14(Picture1, layout::Zirud::Label14), Label15(Picture1, layout::Zirud::Label15),
      Label12(Picture1, layout::Zirud::Label12), Label13(Picture1, layout::Zirud::Label13),
      Label22(Picture1, layout::Zirud::Label22), Image9(Picture1, layout::Zirud::Image9),
      Image10(Picture1, layout::Zirud::Image10), Image2(Picture1, layout::Zirud::Image2),
      Image8(Picture1, layout::Zirud::Image8), Image11(Picture1, layout::Zirud::Image11),
      Picture2(*this, layout::Zirud::Picture2), Picture5(*this, layout::Zirud::Picture5),
      Label20(*this, layout::Zirud::Label20), Label21(*this, layout::Zirud::Label21),
      Image16(*this, layout::Zirud::Image16) {
    Caption = "Brixelle";
    for (auto& column : CellModeToDraw) column.fill(-1);
    // The outline of the group under the pointer follows whatever changed since the last drawing: the
    // board, a pause, a dialog, the end of clicks play.
    DeferredDrawing = [this] {
        ShowPointedGroup();
        DrawPaintedCells();
    };
    // Drawn once into the image and not kept: the main window is never cleared back to its
    // background, and a window-sized picture held for that would be memory spent for nothing. The
    // side panel's picture never changes either: drawn beneath its box, which shows it through.
    Image().DrawPicture(*platform::LoadPicture("background.jpg"), 0, 0);
    Picture3.SetPicture(platform::LoadPicture("menubar.jpg"));
    Image().DrawPicture(*platform::LoadPicture("sidepanel.jpg"), layout::Zirud::Picture1.x,
                        layout::Zirud::Picture1.y);
    Picture1.Transparent = true;

    auto valueFont = std::make_shared<const platform::Font>("URW Bookman", "Demi", 35);
    for (platform::Label* value : {&Label10, &Label14, &Label15, &Label12, &Label13})
        StyleValueLabel(*value, valueFont);
    Label10.SetCaption("0");
    MakeHotArea(Label22, " Speed up ");
    MakeHotArea(Label20, " Minimise ");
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
    OnMouseMove = [this](int x, int y) { Form_MouseMove(x, y); };
    OnFocusLost = [this] { PlayerLeft(); };
    OnMinimised = [this] { PlayerLeft(); };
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
