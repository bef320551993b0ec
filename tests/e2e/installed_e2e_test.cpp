// The game as installed: its own files read from a data folder it never writes, each player's files
// in a folder of their own made at the first start, the window icon, the menu entry and the
// software-centre data; and uninstalling. The game is this build's, installed into a scratch root,
// or the one BRX_INSTALLED_ROOT names (the Debian package, unpacked there).
#include <X11/Xatom.h>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <unistd.h>

#include "platform/picture.h"
#include "tests/e2e/x_session.h"

namespace {

namespace fs = std::filesystem;

int Shell(const std::string& command) {
    return std::system(command.c_str());
}

// Every file under a folder with its size and time of change: what "nothing written" compares.
std::map<fs::path, std::pair<std::uintmax_t, fs::file_time_type>> Snapshot(const fs::path& folder) {
    std::map<fs::path, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[entry.path()] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
    return files;
}

class InstalledGame : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ = fs::temp_directory_path() / ("brx-installed-" + std::to_string(getpid()));
        fs::remove_all(scratch_);
        fs::create_directories(scratch_);
        if (const char* unpacked = std::getenv("BRX_INSTALLED_ROOT")) {
            root_ = unpacked;
        } else {
            root_ = scratch_ / "root";
            ASSERT_EQ(Shell("DESTDIR=" + root_.string() + " cmake --install " BRX_BUILD_DIR " >/dev/null"),
                      0);
        }
        for (const auto& entry : fs::recursive_directory_iterator(root_))
            if (entry.path().extension() == ".desktop") desktopEntry_ = entry.path();
        ASSERT_FALSE(desktopEntry_.empty()) << "no menu entry under " << root_;
        // The entry's Exec line names the installed executable.
        std::istringstream lines(FileText(desktopEntry_));
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("Exec=", 0) == 0) executable_ = root_ / fs::path(line.substr(5)).relative_path();
        ASSERT_TRUE(fs::is_regular_file(executable_)) << executable_;
        setenv("XDG_DATA_HOME", (scratch_ / "data").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        fs::remove_all(scratch_);
    }

    fs::path scratch_, root_, desktopEntry_, executable_;
};

TEST_F(InstalledGame, TheMenuEntryAndTheSoftwareCentreDataAreValid) {
    EXPECT_EQ(Shell("desktop-file-validate " + desktopEntry_.string()), 0);
    fs::path metainfo = desktopEntry_.parent_path().parent_path() / "metainfo";
    EXPECT_EQ(Shell("appstreamcli validate --no-net --pedantic " + metainfo.string() +
                    "/*.metainfo.xml >/dev/null"),
              0);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        std::string dims = std::to_string(size) + "x" + std::to_string(size);
        fs::path icon = desktopEntry_.parent_path().parent_path() / "icons/hicolor" / dims / "apps" /
                        (desktopEntry_.stem().string() + ".png");
        ASSERT_TRUE(fs::exists(icon)) << icon;
        auto picture = platform::LoadPictureFile(icon);
        EXPECT_EQ(picture->Width(), size);
        EXPECT_EQ(picture->Height(), size);
    }
}

TEST_F(InstalledGame, AFirstStartSavesAndPlaysInThePlayersFolderAndWritesNothingInstalled) {
    auto installed = Snapshot(root_);
    fs::path player = scratch_ / "data" / "brixelle";
    {
        XSession x;
        GameProcess game(executable_, scratch_ / "stderr.txt");
        Window w = x.WaitForWindow(800, 600, 20000);
        ASSERT_NE(w, 0u) << game.StandardError();
        EXPECT_TRUE(fs::is_directory(player / "topten"));
        EXPECT_FALSE(fs::exists(player / "brx.ini"));

        // The window icon is the application icon.
        Atom type = None;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(x.display(), w, XInternAtom(x.display(), "_NET_WM_ICON", False), 0, LONG_MAX,
                           False, XA_CARDINAL, &type, &format, &count, &left, &data);
        ASSERT_NE(data, nullptr) << "no window icon";
        const auto* icon = reinterpret_cast<const unsigned long*>(data);
        ASSERT_GE(count, 2 + 64ul * 64);
        EXPECT_EQ(icon[0], 64ul);
        EXPECT_EQ(icon[1], 64ul);
        auto shipped = platform::LoadPictureFile(fs::path(BRX_SOURCE_DIR) / "assets/icons/brixelle-64.png");
        EXPECT_EQ(icon[2 + 32 * 64 + 32] & 0xFFFFFF, shipped->Pixel(32, 32));
        XFree(data);

        // The Settings window of a first start: clicks play only, then Save starts it paused.
        ASSERT_TRUE(WaitForDialog(x, w, "settings.jpg", 10000)) << game.StandardError();
        int left_ = 0, top = 0;
        x.Position(w, left_, top);
        x.Click(left_ + kDialogLeft + 96 + 20, top + kDialogTop + 74 + 8);
        x.Click(left_ + kDialogLeft + 296 + 40, top + kDialogTop + 37 + 10);
        EXPECT_TRUE(WaitUntil(5000, [&] { return FileText(player / "brx.ini") == "2,0,0,0,-1,-1\r\n"; }))
            << FileText(player / "brx.ini");
        EXPECT_TRUE(fs::exists(player / "topten" / "brx2-0.sco"));
        x.Key(w, "n");
        Wait(500);
        EXPECT_EQ(game.WaitExit(0), -1) << "the game runs";
    }
    EXPECT_EQ(Snapshot(root_), installed) << "nothing is written into the installed folders";
}

// Uninstalling takes away exactly what installing put there: another program's files stay.
TEST_F(InstalledGame, UninstallRemovesWhatInstallWroteAndNothingElse) {
    if (std::getenv("BRX_INSTALLED_ROOT")) GTEST_SKIP() << "the package manager uninstalls a package";
    fs::path prefix = scratch_ / "prefix";
    ASSERT_EQ(Shell("cmake --install " BRX_BUILD_DIR " --prefix " + prefix.string() + " >/dev/null"), 0);
    std::ofstream(prefix / "share/applications/other.desktop") << "kept";
    std::ofstream(prefix / "share/games/other") << "kept";
    ASSERT_EQ(
        Shell(BRX_SOURCE_DIR "/tools/uninstall.sh " BRX_BUILD_DIR " " + prefix.string() + " >/dev/null"), 0);
    std::vector<fs::path> left;
    for (const auto& entry : fs::recursive_directory_iterator(prefix))
        if (!entry.is_directory()) left.push_back(fs::relative(entry.path(), prefix));
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<fs::path>{"share/applications/other.desktop", "share/games/other"}));
    EXPECT_FALSE(fs::exists(prefix / "share/games/brixelle"));
}

} // namespace
