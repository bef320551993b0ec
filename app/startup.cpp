// Start-up in its fixed order: the splash must be on screen (and the topten folder made) before the
// main window loads, and the main window is shown only once its load handler has finished.
#include "app/startup.h"

#include "game/error_report.h"
#include "game/game_state.h"
#include "platform/app.h"
#include "scoring/top_ten_window.h"
#include "settings/settings_window.h"
#include "toolkit/events.h"
#include "windows/help_about.h"
#include "windows/splash.h"

void Main() {
    try {
        SplashForm = std::make_unique<frmSplash>();
        SplashForm->Show();
        platform::DoEvents();
        MainForm = std::make_unique<Zirud>();
        MainForm->Form_Load();
        // The splash goes once the main window stands over it: the screen is never left blank.
        MainForm->Show();
        SplashForm->Close();
        SplashForm.reset();
    } catch (const platform::GameError& error) {
        // A picture of the program itself is missing or broken: the installation is incomplete.
        ErrorReport(error);
        platform::EndProgram(1);
    }
}

void UnloadForms() {
    SettingsForm.reset();
    TopTenForm.reset();
    HelpAboutForm.reset();
    SplashForm.reset();
    MainForm.reset();
}
