// Reading the settings at start-up: the six settings, the top-ten table they choose, and music and
// sound started or silenced to match.
#include "game/error_report.h"
#include "game/game_state.h"
#include "platform/app.h"
#include "scoring/top_ten_files.h"
#include "settings/settings_file.h"

// Music and sound are stored negated; the toggles negate them back while they start or mute.
void Zirud::LoadSettings() {
    try {
        SettingsRecord stored = ReadSettingsFile(SettingsFilePath());
        GameTypeSetting = stored.GameType;
        FigureSetSetting = stored.FigureSet;
        ExtraColorsSetting = stored.ExtraColors;
        StartLevelSetting = stored.StartLevel;
        MusicSetting = stored.NegatedMusic;
        SoundSetting = stored.NegatedSound;
        BuildScoreFilePath();
        ToggleMusic();
        ToggleSound();
    } catch (const platform::GameError& error) {
        ErrorReport(error);
        platform::EndProgram(1);
    }
}
