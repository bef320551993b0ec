// The Settings window's layout, its marks, the picks and Save with its confirmation strip.
#include "settings/settings_window.h"

#include "game/error_report.h"
#include "game/game_state.h"
#include "platform/picture.h"
#include "settings/settings_file.h"

std::unique_ptr<Settings> SettingsForm;

namespace {

using platform::Rect;

constexpr int kShortHeight = 308;
constexpr int kConfirmingHeight = 368;

void MakeClickArea(platform::Label& label) {
    label.Transparent = true;
}

} // namespace

Settings::Settings()
    : Form("Settings", 393, kShortHeight), Image1(*this, Rect{96, 40, 125, 18}),
      Image2(*this, Rect{96, 57, 47, 18}), Image3(*this, Rect{96, 74, 118, 18}),
      Image4(*this, Rect{102, 102, 165, 18}), Image5(*this, Rect{101, 119, 188, 18}),
      Image6(*this, Rect{101, 136, 167, 18}), Image7(*this, Rect{128, 165, 97, 18}),
      Image8(*this, Rect{128, 182, 101, 18}), Image9(*this, Rect{128, 198, 107, 18}),
      Image10(*this, Rect{128, 216, 88, 18}), Image11(*this, Rect{98, 244, 13, 16}),
      Image12(*this, Rect{212, 244, 13, 16}), Image13(*this, Rect{225, 244, 13, 16}),
      Image14(*this, Rect{238, 244, 13, 16}), Image15(*this, Rect{251, 244, 13, 16}),
      Image16(*this, Rect{265, 244, 13, 16}), Image17(*this, Rect{278, 244, 13, 16}),
      Image18(*this, Rect{291, 244, 13, 16}), Image19(*this, Rect{305, 244, 13, 16}),
      Image20(*this, Rect{318, 244, 13, 16}), Image21(*this, Rect{82, 282, 21, 15}),
      Image22(*this, Rect{118, 282, 29, 15}), Image23(*this, Rect{264, 282, 21, 15}),
      Image24(*this, Rect{300, 281, 28, 16}),
      Image25(*this, Rect{0, 307, 393, 1}, platform::Rgb(0x40, 0x40, 0x40)),
      Image26(*this, Rect{296, 37, 93, 23}), Image27(*this, Rect{296, 37, 93, 23}),
      Label1(*this, Rect{366, 5, 21, 19}), Label2(*this, Rect{202, 333, 32, 17}),
      Label3(*this, Rect{260, 333, 24, 17}) {
    Caption = "Settings";
    ShowInTaskbar = false;
    SetBackground(platform::LoadPicture("settings.png"));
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
}

void Settings::Form_Load() {
    ShowOver(*MainForm, 271, 124);
    SettingsChanged = false;
    WorkSound = SoundSetting;
    WorkMusic = static_cast<std::int16_t>(MusicSetting);
    WorkGameType = GameTypeSetting;
    WorkFigureSet = FigureSetSetting;
    WorkExtraColors = ExtraColorsSetting;
    WorkStartLevel = StartLevelSetting;
    DrawSettingsMarks();
}

// Marks of the settings that do not apply to the chosen game type are left out; their values stay.
void Settings::DrawSettingsMarks() {
    Clear();
    Image26.SetPicture(nullptr);
    Image().DrawPicture(*Picture2, 233, 34 + 17 * WorkGameType);
    if (WorkGameType != 1) Image().DrawPicture(*Picture2, 248, 160 + 16 * WorkExtraColors);
    if (WorkGameType != 2) {
        Image().DrawPicture(*Picture2, 301, 96 + 17 * WorkFigureSet);
        int pointerX = WorkStartLevel == 0 ? 87 : 203 + 13 * (WorkStartLevel - 1);
        Image().DrawPicture(*Picture1, pointerX, 258);
    }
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
    SettingsChanged = false;
    try {
        WriteSettingsFile(SettingsFilePath(),
                          SettingsRecord{GameTypeSetting, FigureSetSetting, ExtraColorsSetting,
                                         StartLevelSetting, -MusicSetting, -SoundSetting});
    } catch (const platform::GameError& error) {
        ErrorReport(error);
        return;
    }
    Image26.SetPicture(Image27.Picture());
}

void Settings::ScheduleNewGame() {
    MainForm->ArmDeferredAction(2, 5);
}

void Settings::Image26_Click() {
    if (!SettingsChanged) {
        saveini();
    } else if (GameStopped) {
        saveini();
        ScheduleNewGame();
    } else {
        ShowStrip(true);
    }
}

void Settings::ShowStrip(bool shown) {
    Image25.SetVisible(!shown);
    SetHeight(shown ? kConfirmingHeight : kShortHeight);
}

void Settings::Label2_Click() {
    ShowStrip(false);
    saveini();
    ScheduleNewGame();
}

void Settings::Label3_Click() {
    ShowStrip(false);
}

void Settings::Label1_Click() {
    SoundSetting = WorkSound;
    MusicSetting = WorkMusic;
    MainForm->ArmDeferredAction(1, 500);
    Unload();
}

void Settings::Form_Deactivate() {
    SoundSetting = WorkSound;
    MusicSetting = WorkMusic;
    Unload();
}

// The window is discarded: nothing of it may be touched after this.
void Settings::Unload() {
    Close();
    SettingsForm.reset();
}

void ShowSettingsWindow() {
    if (SettingsForm) {
        SettingsForm->ShowOver(*MainForm, 271, 124);
        return;
    }
    SettingsForm = CreateWindowOrEnd<Settings>();
    SettingsForm->Form_Load();
}
