// The splash window and its one duty: creating the topten folder (and an installed game's player
// folder) when it is missing.
#include "windows/splash.h"

#include "game/error_report.h"
#include "game/window_layout.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/picture.h"

std::unique_ptr<frmSplash> SplashForm;

frmSplash::frmSplash() : Form("frmSplash", layout::frmSplash::Form.w, layout::frmSplash::Form.h) {
    Caption = "Brixelle";
    ShowInTaskbar = false;
    SetBackground(platform::LoadPicture("splash.jpg"));
    OnActivate = [this] { Form_Activate(); };
}

void frmSplash::Form_Activate() {
    try {
        platform::PreparePlayerFolder();
        auto folder = platform::PlayerFolder() / "topten";
        // A file of that name counts too: it is left alone, like a folder.
        if (!platform::PathExists(folder)) platform::CreateFolder(folder);
    } catch (const platform::GameError& error) {
        ErrorReport(error);
        platform::EndProgram(1);
    }
}
