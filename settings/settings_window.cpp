// The Settings window's layout, its marks, the picks and Save with its confirmation strip.
#include "settings/settings_window.h"

#include "game/dialog_closing.h"
#include "game/error_report.h"
#include "game/game_state.h"
#include "game/window_layout.h"
#include "platform/picture.h"
#include "settings/settings_file.h"

// ShowSettingsWindow creates the window when this is empty and otherwise reuses the one it holds.
std::unique_ptr<Settings> SettingsForm;

namespace {

using platform::Rect;

// The window's height without the confirmation strip; ShowStrip switches between this and the
// taller confirming height.
constexpr int kShortHeight = layout::Settings::Form.h;
constexpr int kConfirmingHeight = layout::Settings::Confirming.h;

void MakeClickArea(platform::Label& label) {
    label.Transparent = true;
}

} // namespace

Settings::Settings()
    : Form("Settings", 393, kShortHeight), Image1(*this, layout::Settings::Image1),
      Image2(*this, layout::Settings::Image2), Image3(*this, layout::Settings::Image3),
      Image4(*this, layout::Settings::Image4), Image5(*this, layout::Settings::Image5),
      Image6(*this, layout::Settings::Image6), Image7(*this, layout::Settings::Image7),
      Image8(*this, layout::Settings::Image8), Image9(*this, layout::Settings::Image9),
      Image10(*this, layout::Settings::Image10), Image11(*this, layout::Settings::Image11),
      Image12(*this, layout::Settings::Image12), Image13(*this, layout::Settings::Image13),
      Image14(*this, layout::Settings::Image14), Image15(*this, layout::Settings::Image15),
      Image16(*this, layout::Settings::Image16), Image17(*this, layout::Settings::Image17),
      Image18(*this, layout::Settings::Image18), Image19(*this, layout::Settings::Image19),
      Image20(*this, layout::Settings::Image20), Image21(*this, layout::Settings::Image21),
      Image22(*this, layout::Settings::Image22), Image23(*this, layout::Settings::Image23),
      Image24(*this, layout::Settings::Image24),
      Image25(*this, layout::Settings::Image25, platform::Rgb(0x40, 0x40, 0x40)),
      Image26(*this, layout::Settings::Image26), Image27(*this, layout::Settings::Image26),
      Label1(*this, layout::Settings::Label1), Label2(*this, layout::Settings::Label2),
      Label3(*this, layout::Settings::Label3) {
    Caption = "Settings";
    ShowInTaskbar = false;
    SetBackground(platform::LoadPicture("settings.jpg"));
    // Image27 stays hidden and only holds the saved picture. After a successful write, saveini
    // lends it to Image26, and the next redraw of the marks clears it again.
    Image27.SetPicture(platform::LoadPicture("saved.png"));
    Image27.SetVisible(false);
    Picture1 = platform::LoadPicture("level_pointer.png");
    Picture2 = platform::LoadPicture("check.png");
    for (platform::Label* area : {&Label1, &Label2, &Label3}) MakeClickArea(*area);

    Image1.OnClick = [this] { PickGameKind(WorkGameType, 0); };
    Image2.OnClick = [this] { PickGameKind(WorkGameType, 1); };
    Image3.OnClick = [this] { PickGameKind(WorkGameType, 2); };
    Image4.OnClick = [this] { PickGameKind(WorkFigureSet, 0); };
    Image5.OnClick = [this] { PickGameKind(WorkFigureSet, 1); };
    Image6.OnClick = [this] { PickGameKind(WorkFigureSet, 2); };
    // Each lambda captures its own index by value, so every colour and level image picks its own
    // value through PickGameKind.
    platform::Image* colours[] = {&Image7, &Image8, &Image9, &Image10};
    for (int c = 0; c < 4; ++c) colours[c]->OnClick = [this, c] { PickGameKind(WorkExtraColors, c); };
    platform::Image* levels[] = {&Image11, &Image12, &Image13, &Image14, &Image15,
                                 &Image16, &Image17, &Image18, &Image19, &Image20};
    for (int l = 0; l < 10; ++l) levels[l]->OnClick = [this, l] { PickGameKind(WorkStartLevel, l); };
    Image21.OnClick = [this] { Image21_Click(); };
    Image22.OnClick = [this] { Image22_Click(); };
    Image23.OnClick = [this] { Image23_Click(); };
    Image24.OnClick = [this] { Image24_Click(); };
    Image26.OnClick = [this] { Image26_Click(); };
    Label1.OnClick = [this] { Label1_Click(); };
    Label2.OnClick = [this] { Label2_Click(); };
    Label3.OnClick = [this] { Label3_Click(); };
    OnDeactivate = [this] { Form_Deactivate(); };
    OnKeyDown = [this](int keyCode, int shift) { DialogKeyDown(*this, keyCode, shift); };
}

void Settings::Form_Load() {
    ShowOver(*MainForm, 271, 124);
    SettingsChanged = false;
    WorkSound = SoundSetting;
    // Work copies let the picks be abandoned; only saveini writes the game-kind picks back to the
    // settings.
    WorkMusic = static_cast<std::int16_t>(MusicSetting);
    WorkGameType = GameTypeSetting;
    WorkFigureSet = FigureSetSetting;
    WorkExtraColors = ExtraColorsSetting;
    WorkStartLevel = StartLevelSetting;
    DrawSettingsMarks();
}

// Marks of the settings that do not apply to the chosen game type are left out; their values stay.
void Settings::DrawSettingsMarks() {
    // Every mark is redrawn from scratch after a Clear. Clearing Image26 also drops the saved mark
    // once anything is picked again.
    Clear();
    Image26.SetPicture(nullptr);
    Image().DrawPicture(*Picture2, 233, 34 + 17 * WorkGameType);
    if (WorkGameType != 1) Image().DrawPicture(*Picture2, 248, 160 + 16 * WorkExtraColors);
    if (WorkGameType != 2) {
        Image().DrawPicture(*Picture2, 301, 96 + 17 * WorkFigureSet);
        // Level 0 has its own place; levels 1 to 9 step 13 pixels from 203, so level 9 lands at x
        // = 307.
        int pointerX = WorkStartLevel == 0 ? 87 : 203 + 13 * (WorkStartLevel - 1);
        Image().DrawPicture(*Picture1, pointerX, 258);
    }
    // With 1 for on, music's mark sits at x = 51 when on and x = 145 when off; sound's sits at 233
    // or 327.
    Image().DrawPicture(*Picture2, 98 - 47 * WorkMusic, 276);
    Image().DrawPicture(*Picture2, 280 - 47 * WorkSound, 276);
}

// Picking the value already chosen counts as a change too: Save then asks during a game.
void Settings::PickGameKind(int& setting, int value) {
    SettingsChanged = true;
    setting = value;
    DrawSettingsMarks();
}

void Settings::Image21_Click() {
    // Music starts at once through the main window. In this window, MusicSetting only takes
    // WorkMusic in saveini and in the two ways of closing.
    if (MusicSetting == 1) return;
    WorkMusic = 1;
    MainForm->MusicOn();
    DrawSettingsMarks();
}

void Settings::Image22_Click() {
    if (MusicSetting == -1) return;
    WorkMusic = -1;
    MainForm->MusicOff();
    DrawSettingsMarks();
}

void Settings::Image23_Click() {
    // Unlike the music images, the sound guards test the work value.
    if (WorkSound == 1) return;
    MainForm->SoundOn(WorkSound);
    DrawSettingsMarks();
}

void Settings::Image24_Click() {
    if (WorkSound == -1) return;
    MainForm->SoundOff(WorkSound);
    DrawSettingsMarks();
}

// A file that cannot be written is reported; the settings still apply for the rest of the run.
void Settings::saveini() {
    GameTypeSetting = WorkGameType;
    FigureSetSetting = WorkFigureSet;
    ExtraColorsSetting = WorkExtraColors;
    StartLevelSetting = WorkStartLevel;
    MusicSetting = WorkMusic;
    SoundSetting = WorkSound;
    // Cleared, so pressing Save again without a new pick saves at once instead of asking.
    SettingsChanged = false;
    try {
        // Music and sound are negated for the file, matching the stored layout of SettingsRecord.
        WriteSettingsFile(SettingsFilePath(),
                          SettingsRecord{GameTypeSetting, FigureSetSetting, ExtraColorsSetting,
                                         StartLevelSetting, -MusicSetting, -SoundSetting});
    } catch (const platform::GameError& error) {
        ErrorReport(error);
        return;
    }
    // The saved mark shows only when the write succeeded.
    Image26.SetPicture(Image27.Picture());
}

void Settings::ScheduleNewGame() {
    MainForm->ArmDeferredAction(2, 5);
}

void Settings::Image26_Click() {
    // With no pick, Save only writes. With picks while the game is stopped, it writes and
    // schedules a new game. During a game it first shows the strip asking for confirmation.
    if (!SettingsChanged) {
        saveini();
    } else if (GameStopped) {
        saveini();
        ScheduleNewGame();
    } else {
        ShowStrip(true);
    }
}

// The strip replaces Image25 and needs the taller window.
void Settings::ShowStrip(bool shown) {
    Image25.SetVisible(!shown);
    SetHeight(shown ? kConfirmingHeight : kShortHeight);
}

// Confirming closes the strip, saves, and schedules the new game that the changed settings need.
void Settings::Label2_Click() {
    ShowStrip(false);
    saveini();
    ScheduleNewGame();
}

// Declining keeps the picks and SettingsChanged, so the next Save asks again.
void Settings::Label3_Click() {
    ShowStrip(false);
}

// Music and sound were already applied when picked, so they are kept on closing even if unsaved.
// The game-kind picks are not.
void Settings::Label1_Click() {
    SoundSetting = WorkSound;
    MusicSetting = WorkMusic;
    CloseDialog(*this, SettingsForm, DialogClosing::ByCloseMark);
}

void Settings::Form_Deactivate() {
    SoundSetting = WorkSound;
    MusicSetting = WorkMusic;
    CloseDialog(*this, SettingsForm, DialogClosing::ByLosingFocus);
}

void ShowSettingsWindow() {
    // An open window keeps its unsaved picks and is only placed over the main window again.
    if (SettingsForm) {
        SettingsForm->ShowOver(*MainForm, 271, 124);
        return;
    }
    SettingsForm = CreateWindowOrEnd<Settings>();
    SettingsForm->Form_Load();
}
