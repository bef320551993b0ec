// The real game in a hostile environment: the display going away, no display at all, media files
// that are not files, a missing dialog picture and signals while an error box is up, a link planted
// at the name a save writes through, two copies of the game entering records into one table, and an
// icon too large for the display.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

#include "platform/picture.h"
#include "platform/replace_file.h"
#include "tests/committed_fixtures.h"
#include "tests/e2e/x_session.h"
#include "tests/hostile_pictures.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kQuiet = "0,0,0,0,1,1\r\n"; // music and sound off (stored negated)

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The resident memory of a running process, in kB.
long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Losing the X server must end the game at once with a word on stderr, not leave it spinning in the
// clean-up of a connection that is gone.
TEST(HostileE2E, LosingTheDisplayEndsTheGameWithAMessage) {
    XSession x;
    FreshProgramFolder folder("display-lost");
    folder.WriteSettings(kQuiet);
    GameProcess game(folder.path());
    ASSERT_NE(x.WaitForWindow(800, 600, 20000), 0u) << game.StandardError();
    x.KillServer();
    EXPECT_EQ(game.WaitExit(10000), 1) << game.StandardError();
    EXPECT_TRUE(Contains(game.StandardError(), "connection to the display was lost")) << game.StandardError();
}

// Without a display there is nothing to play on: the game says so and ends instead of running unseen.
TEST(HostileE2E, WithoutADisplayTheGameSaysSoAndEnds) {
    FreshProgramFolder folder("no-display");
    folder.WriteSettings("0,0,0,0,-1,-1\r\n");
    const char* before = std::getenv("DISPLAY");
    std::string saved = before ? before : "";
    for (const char* display : {"", ":987"}) {
        if (*display)
            setenv("DISPLAY", display, 1);
        else
            unsetenv("DISPLAY");
        GameProcess game(folder.path());
        EXPECT_EQ(game.WaitExit(30000), 1) << "DISPLAY=" << display << ": " << game.StandardError();
        EXPECT_TRUE(Contains(game.StandardError(), "No display")) << game.StandardError();
    }
    if (before)
        setenv("DISPLAY", saved.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

// An icon larger than an X server takes as a window property (2100 × 2100 is 17 MB of it, over the
// 16 MB limit) leaves the windows without an icon; the game starts and plays on.
TEST(HostileE2E, AnIconTooLargeForTheDisplayIsLeftOutAndTheGamePlaysOn) {
    XSession x;
    FreshProgramFolder folder("huge-icon");
    folder.WriteSettings(kQuiet);
    platform::Canvas icon(2100, 2100);
    icon.FillAll(platform::Rgb(0x30, 0x60, 0x90));
    WritePng(folder.path() / "icons" / "brixelle-64.png", icon);
    GameProcess game(folder.path());
    Window w = x.WaitForWindow(800, 600, 20000);
    ASSERT_NE(w, 0u) << "status " << game.WaitExit(0) << ": " << game.StandardError();
    // The server's refusal would come back within a round trip of the window's making.
    Wait(1000);
    ASSERT_EQ(game.WaitExit(0), -1) << game.StandardError();
    int left = 0, top = 0;
    x.Position(w, left, top);
    x.Click(left + 787, top + 10);
    EXPECT_EQ(game.WaitExit(10000), 0) << game.StandardError();
}

// A folder, a FIFO or an endless device under the first piece's name or its rendering's: the music
// is silent or synthesised, the game plays on without filling the memory, and the close glyph still
// ends it.
TEST(HostileE2E, AMusicFileThatIsNoFileLeavesTheMusicSilentAndTheGameGoingOn) {
    for (const std::string name : {"brx0.mid", "brx0.ogg"}) {
        for (const std::string kind : {"folder", "fifo", "device"}) {
            SCOPED_TRACE(name + " a " + kind);
            XSession x;
            FreshProgramFolder folder("music-" + kind);
            folder.WriteSettings("0,0,0,0,-1,-1\r\n"); // music on
            folder.Remove(name);
            fs::path music = folder.path() / name;
            if (kind == "folder") fs::create_directory(music);
            if (kind == "fifo") {
                ASSERT_EQ(mkfifo(music.c_str(), 0600), 0);
            }
            if (kind == "device") fs::create_symlink("/dev/zero", music);
            GameProcess game(folder.path());
            Window w = x.WaitForWindow(800, 600, 20000);
            ASSERT_NE(w, 0u) << game.StandardError();
            Wait(1500);
            ASSERT_EQ(game.WaitExit(0), -1) << game.StandardError();
            EXPECT_LT(ResidentKb(game.Pid()), 400 * 1024);
            int left = 0, top = 0;
            x.Position(w, left, top);
            x.Click(left + 787, top + 10);
            EXPECT_EQ(game.WaitExit(10000), 0) << game.StandardError();
        }
    }
}

// The box stands wholly on the screen; the signal ends the game while the box waits for its OK, and
// the box goes with the game.
void EndWhileTheBoxIsUp(XSession& x, GameProcess& game, Window box, int signal) {
    int left = 0, top = 0;
    x.Position(box, left, top);
    platform::Canvas shot = x.Screenshot(box);
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    EXPECT_LE(left + shot.Width(), x.ScreenWidth());
    EXPECT_LE(top + shot.Height(), x.ScreenHeight());
    ASSERT_EQ(game.WaitExit(500), -1) << "the game waits for the box";
    game.Signal(signal);
    EXPECT_EQ(game.WaitExit(5000), 128 + signal) << game.StandardError();
    for (int waited = 0; waited < 5000 && x.Mapped(box); waited += 100) Wait(100);
    EXPECT_FALSE(x.Mapped(box)) << "the box outlived its program";
}

// The box of a start-up error, and a program killed outright while it is up.
TEST(HostileE2E, TheStartUpErrorBoxIsOnScreenAndEndsWithItsProgram) {
    XSession x;
    FreshProgramFolder folder("startup-box");
    folder.Remove("brx.dat");
    GameProcess game(folder.path());
    Window box = x.WaitForTitled("Error", 20000);
    ASSERT_NE(box, 0u) << game.StandardError();
    EndWhileTheBoxIsUp(x, game, box, SIGKILL);
}

// A dialog's picture missing ends the game through the error box, which SIGTERM ends with it.
TEST(HostileE2E, AMissingDialogPictureIsReportedAndSigtermEndsTheGameAndTheBox) {
    XSession x;
    FreshProgramFolder folder("no-settings-picture");
    folder.WriteSettings(kQuiet);
    folder.Remove("pictures/settings.jpg");
    GameProcess game(folder.path());
    Window w = x.WaitForWindow(800, 600, 20000);
    ASSERT_NE(w, 0u) << game.StandardError();
    x.Key(w, "s");
    Window box = x.WaitForTitled("Error", 10000);
    ASSERT_NE(box, 0u) << game.StandardError();
    EndWhileTheBoxIsUp(x, game, box, SIGTERM);
}

// With no font at all no number or name could be shown or measured: the error box says so, and
// SIGINT ends the game with it.
TEST(HostileE2E, WithoutAnyFontTheErrorBoxSaysSo) {
    XSession x;
    FreshProgramFolder folder("no-fonts");
    folder.WriteSettings(kQuiet);
    fs::path config = folder.path() / "no-fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
    GameProcess game(folder.path());
    unsetenv("FONTCONFIG_FILE");
    Window box = x.WaitForTitled("Error", 20000);
    ASSERT_NE(box, 0u) << game.StandardError();
    EXPECT_TRUE(Contains(game.StandardError(), "\nNo font found for ")) << game.StandardError();
    EndWhileTheBoxIsUp(x, game, box, SIGINT);
}

// A window picture whose header claims 65500 x 65500 (17 GB of pixels) under a 4 GB address limit,
// as a player's machine may set: the error box names it; the game neither aborts nor goes on. The
// sanitizers' own allocator cannot run under an address limit, so their build caps a single
// allocation at the same 4 GB instead.
TEST(HostileE2E, APictureClaimingAGiantSizeGivesTheErrorBoxUnderAnAddressLimit) {
    XSession x;
    FreshProgramFolder folder("giant-picture");
    folder.WriteSettings(kQuiet);
    std::ofstream(folder.path() / "pictures" / "background.jpg", std::ios::binary)
        << hostile::JpegClaiming(65500, 65500);
    fs::path limited = folder.path() / "limited.sh";
#ifdef __SANITIZE_ADDRESS__
    std::string limit = "ASAN_OPTIONS=\"$ASAN_OPTIONS:max_allocation_size_mb=4096\" ";
#else
    std::string limit = "ulimit -v 4194304 && ";
#endif
    std::ofstream(limited) << "#!/bin/sh\n"
                           << limit << "exec \"" << (folder.path() / "brixelle").string() << "\"\n";
    fs::permissions(limited, fs::perms::owner_all);
    GameProcess game(limited, folder.path() / "stderr.txt");
    Window box = x.WaitForTitled("Error", 20000);
    ASSERT_NE(box, 0u) << game.StandardError();
    EndWhileTheBoxIsUp(x, game, box, SIGTERM);
}

// Links planted at the old fixed temporary name and at every name but one this game will try: Save
// writes the settings file itself, and the file the links point to stays as it was.
TEST(HostileE2E, ASaveNeverWritesThroughALinkAtItsTemporaryName) {
    XSession x;
    FreshProgramFolder folder("planted-link");
    folder.WriteSettings(kQuiet);
    fs::path outside = folder.path() / "outside.txt";
    std::ofstream(outside, std::ios::binary) << "not the game's";
    GameProcess game(folder.path());
    fs::path ini = folder.path() / "brx.ini";
    fs::create_symlink(outside, folder.path() / "brx.ini.tmp");
    for (int attempt = 0; attempt + 1 < platform::kTemporaryAttempts; ++attempt)
        fs::create_symlink(outside, platform::TemporaryName(ini, attempt, game.Pid()));
    Window w = x.WaitForWindow(800, 600, 20000);
    ASSERT_NE(w, 0u) << game.StandardError();
    x.Key(w, "s");
    ASSERT_TRUE(WaitForDialog(x, w, "settings.jpg", 10000)) << game.StandardError();
    int left = 0, top = 0;
    x.Position(w, left, top);
    x.Click(left + kDialogLeft + 96 + 20, top + kDialogTop + 74 + 8);   // clicks play only
    x.Click(left + kDialogLeft + 296 + 40, top + kDialogTop + 37 + 10); // Save
    EXPECT_TRUE(WaitUntil(5000, [&] { return FileText(ini) == "2,0,0,0,1,1\r\n"; })) << FileText(ini);
    EXPECT_FALSE(fs::is_symlink(ini));
    EXPECT_EQ(FileText(outside), "not the game's");
}

// Two copies of the game in one folder, both ending in a record of the same kind: both names stay.
TEST(HostileE2E, TwoCopiesEnteringRecordsIntoOneTableKeepBoth) {
    XSession x(1700, 1300);
    FreshProgramFolder folder("two-copies");
    // Falling play only, from level 9: the board fills within seconds.
    folder.WriteSettings("1,0,0,9,1,1\r\n");
    GameProcess first(folder.path());
    Window w1 = x.WaitForWindow(800, 600, 20000);
    ASSERT_NE(w1, 0u) << first.StandardError();
    x.Move(w1, 0, 0);
    GameProcess second(folder.path());
    Window w2 = x.WaitForWindow(800, 600, 20000, w1);
    ASSERT_NE(w2, 0u) << second.StandardError();
    x.Move(w2, 900, 700);
    Wait(300);
    // The second takes the keyboard for good; the first, which another program's keyboard would
    // pause, starts with a click on its New game word, which leaves the keyboard where it is.
    x.Key(w2, "n");
    x.Click(7 + 38, 2 + 8);
    ASSERT_TRUE(WaitForDialog(x, w1, "topten.jpg", 90000)) << "the first copy's record";
    ASSERT_TRUE(WaitForDialog(x, w2, "topten.jpg", 90000)) << "the second copy's record";
    // Each window read the table when it opened; the second stores first, then the first.
    fs::path table = folder.path() / "topten" / "brx1-0.sco";
    x.Key(w2, "B o b Return");
    ASSERT_TRUE(WaitUntil(5000, [&] { return Contains(FileText(table), "\"Bob\","); })) << FileText(table);
    x.Key(w1, "A d a Return");
    ASSERT_TRUE(WaitUntil(5000, [&] { return Contains(FileText(table), "\"Ada\","); })) << FileText(table);
    EXPECT_TRUE(Contains(FileText(table), "\"Bob\",")) << FileText(table);
}

} // namespace
