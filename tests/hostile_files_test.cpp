// Files that are not what the game expects, and folders others can write to: what a replacement does
// with links and leftovers at its temporary names, pictures claiming sizes their bytes do not hold, readers
// handed FIFOs, devices and folders, two copies of the game storing records at once, and a dialog whose
// picture is missing.
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/startup.h"
#include "backend/headless/headless.h"
#include "falling/figure_tables.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "platform/replace_file.h"
#include "scoring/top_ten_files.h"
#include "settings/settings_file.h"
#include "tests/headless_fixture.h"
#include "tests/hostile_pictures.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class HostileFiles : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        outside_ = folder_ / "outside";
        fs::create_directory(outside_);
        fs::create_directory(folder_ / "topten");
    }
    fs::path outside_;
};

// A link, a folder or a file left by a crash at a temporary name is passed over, never written
// through or reused; with every name taken the save fails and changes nothing anywhere.
TEST_F(HostileFiles, WhatStandsAtTheTemporaryNamesIsNeverWrittenThrough) {
    const fs::path table = folder_ / "topten" / "brx1-0.sco";
    WriteTopTenTable("topten/brx1-0.sco", DefaultTopTenTable(1));
    const std::string old = Bytes(table);
    std::ofstream(outside_ / "precious", std::ios::binary) << "precious";
    for (int attempt = 0; attempt < platform::kTemporaryAttempts; ++attempt) {
        fs::path name = platform::TemporaryName(table, attempt);
        if (attempt % 3 == 0) fs::create_symlink(outside_ / "precious", name);
        if (attempt % 3 == 1) fs::create_directory(name);
        if (attempt % 3 == 2) std::ofstream(name, std::ios::binary) << "stale";
    }
    TopTenTable updated = DefaultTopTenTable(1);
    updated[0] = {"New", 500};
    EXPECT_THROW(WriteTopTenTable("topten/brx1-0.sco", updated), platform::GameError);
    EXPECT_EQ(Bytes(table), old);
    EXPECT_EQ(Bytes(outside_ / "precious"), "precious");

    fs::remove(platform::TemporaryName(table, platform::kTemporaryAttempts - 1));
    WriteTopTenTable("topten/brx1-0.sco", updated);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(table)));
    EXPECT_EQ(ReadTopTenFile("topten/brx1-0.sco", 1), updated);
    EXPECT_EQ(Bytes(outside_ / "precious"), "precious");
    EXPECT_EQ(Bytes(platform::TemporaryName(table, 2)), "stale");
    EXPECT_EQ(fs::read_symlink(platform::TemporaryName(table, 0)), outside_ / "precious");
}

// The peak resident memory of this process so far, in kB.
long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A picture's header may claim any size in a few bytes, and the pixels were allocated from that claim
// (gigabytes, or a size wrapped past 32 bits). Anything larger than the window is refused first.
TEST_F(HostileFiles, APictureClaimingMoreThanTheWindowIsRefusedBeforeItsPixelsAreAllocated) {
    struct Case {
        std::string name;
        std::string bytes;
    };
    const Case cases[] = {
        {"huge.png", hostile::PngClaiming(37000, 37000)},
        {"wrapping.png", hostile::PngClaiming(1000000, 1000000)}, // 3 * 10^12 bytes wraps to 2 GB
        {"wide.png", hostile::PngClaiming(801, 1)},
        {"tall.png", hostile::PngClaiming(1, 601)},
        {"huge.jpg", hostile::JpegClaiming(20000, 20000)},
        {"largest.jpg", hostile::JpegClaiming(65500, 65500)},
        {"wide.jpg", hostile::JpegClaiming(801, 600)},
        {"tall.jpg", hostile::JpegClaiming(800, 601)},
    };
    const long before = PeakResidentKb();
    for (const Case& c : cases) {
        ASSERT_FALSE(c.bytes.empty()) << c.name;
        std::ofstream(folder_ / c.name, std::ios::binary) << c.bytes;
        try {
            platform::LoadPictureFile(folder_ / c.name);
            ADD_FAILURE() << c.name << " was taken";
        } catch (const platform::GameError& error) {
            EXPECT_EQ(error.Number, platform::kBadFileFormat) << c.name;
            EXPECT_EQ(error.Description(), "Invalid picture: " + (folder_ / c.name).string());
        }
    }
    EXPECT_LT(PeakResidentKb() - before, 64 * 1024);
    // The window's own size is drawn.
    auto background = platform::LoadPictureFile(fs::path(BRX_SOURCE_DIR) / "assets/pictures/background.jpg");
    EXPECT_EQ(background->Width(), 800);
    EXPECT_EQ(background->Height(), 600);
}

// A save killed before its rename leaves its temporary file; the next save of that file removes the
// temporary files of processes that no longer run, and nothing else.
TEST_F(HostileFiles, ASaveRemovesTheTemporaryFilesOfProcessesThatNoLongerRun) {
    const fs::path table = folder_ / "topten" / "brx1-0.sco";
    pid_t dead = fork();
    if (dead == 0) _exit(0);
    waitpid(dead, nullptr, 0);
    pid_t running = fork();
    if (running == 0) {
        pause();
        _exit(0);
    }
    const std::string deadId = std::to_string(dead);
    const fs::path gone[] = {platform::TemporaryName(table, 0, dead),
                             platform::TemporaryName(table, platform::kTemporaryAttempts - 1, dead)};
    const fs::path kept[] = {
        platform::TemporaryName(table, 0, running),
        platform::TemporaryName(table, 0), // this process's own
        platform::TemporaryName(folder_ / "topten" / "brx1-1.sco", 0, dead),
        platform::TemporaryName(table, platform::kTemporaryAttempts, dead),
        folder_ / "topten" / ("brx1-0.sco." + deadId + "-0.tmp.old"),
        folder_ / "topten" / ("brx1-0.sco." + deadId + "-x.tmp"),
        folder_ / "topten" / ("brx1-0.sco." + deadId + ".tmp"),
        folder_ / "topten" / ("brx1-0.sco.+" + deadId + "-1.tmp"),
        folder_ / "topten" / ("xbrx1-0.sco." + deadId + "-1.tmp"),
    };
    for (const auto& name : gone) std::ofstream(name) << "half a table";
    for (const auto& name : kept) std::ofstream(name) << "not ours to remove";
    const fs::path link = platform::TemporaryName(table, 1, dead);
    const fs::path folder = platform::TemporaryName(table, 2, dead);
    fs::create_symlink(outside_ / "precious", link);
    fs::create_directory(folder);

    WriteTopTenTable("topten/brx1-0.sco", DefaultTopTenTable(1));
    kill(running, SIGKILL);
    waitpid(running, nullptr, 0);

    for (const auto& name : gone) EXPECT_FALSE(fs::exists(fs::symlink_status(name))) << name;
    for (const auto& name : kept) EXPECT_EQ(Bytes(name), "not ours to remove") << name;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(ReadTopTenFile("topten/brx1-0.sco", 1), DefaultTopTenTable(1));
}

TEST_F(HostileFiles, ATargetMarkedReadOnlyIsLeftAloneAndOtherPermissionsCarryOver) {
    const fs::path ini = SettingsFilePath();
    WriteSettingsFile(ini, {1, 1, 1, 1, 1, 1});
    fs::permissions(ini, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    try {
        WriteSettingsFile(ini, {2, 2, 2, 2, -1, -1});
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const platform::GameError& error) {
        EXPECT_NE(error.Description().find("brx.ini"), std::string::npos) << error.Description();
    }
    EXPECT_EQ(Bytes(ini), "1,1,1,1,1,1\r\n");

    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
    WriteSettingsFile(ini, {2, 2, 2, 2, -1, -1});
    EXPECT_EQ(Bytes(ini), "2,2,2,2,-1,-1\r\n");
    EXPECT_EQ(fs::status(ini).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // A link in the target's place is replaced by the file; what it pointed to stays as it was.
    std::ofstream(outside_ / "linked", std::ios::binary) << "linked";
    fs::remove(ini);
    fs::create_symlink(outside_ / "linked", ini);
    WriteSettingsFile(ini, {0, 0, 0, 0, -1, -1});
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(ini)));
    EXPECT_EQ(Bytes(outside_ / "linked"), "linked");
}

// Each reader meets a FIFO (which would wait for a writer for ever), a link to an endless device, a
// folder and a file far too large; each refuses at once with an error that is not "missing" or
// "short", so the caller reports it instead of taking defaults.
TEST_F(HostileFiles, ReadersRefuseWhatIsNotARegularFileOfASaneSize) {
    struct Reader {
        const char* name;
        fs::path path;
        std::function<void()> read;
    };
    std::vector<Reader> readers = {
        {"settings", folder_ / "brx.ini", [] { ReadSettingsFile(SettingsFilePath()); }},
        {"table", folder_ / "topten" / "brx1-0.sco", [] { ReadTopTenFile("topten/brx1-0.sco", 1); }},
        {"figures", folder_ / "brx.dat", [this] { ReadFigureFile(folder_ / "brx.dat"); }},
    };
    std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> kinds = {
        {"fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"huge",
         [](const fs::path& p) {
             std::ofstream{p};
             fs::resize_file(p, 2 << 20);
         }},
    };
    for (const Reader& reader : readers) {
        for (const auto& [kind, plant] : kinds) {
            fs::remove_all(reader.path);
            plant(reader.path);
            try {
                reader.read();
                ADD_FAILURE() << reader.name << " read a " << kind;
            } catch (const platform::GameError& error) {
                EXPECT_EQ(error.Number, platform::kPathAccessError) << reader.name << " " << kind;
                EXPECT_NE(error.Description().find(reader.path.filename().string()), std::string::npos)
                    << error.Description();
            }
        }
    }
}

std::size_t OpenDescriptors() {
    auto fds = fs::directory_iterator("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(fds, fs::directory_iterator()));
}

// Reads refused, missing, short and whole, a record stored under the folder's lock, and saves made
// and refused: none of them leaves a descriptor behind, however it ends.
TEST_F(HostileFiles, NoWayThroughTheFilesLeavesADescriptorOpen) {
    const std::size_t before = OpenDescriptors();
    auto attempt = [](const std::function<void()>& work) {
        try {
            work();
        } catch (const platform::GameError&) {
        }
    };
    ASSERT_EQ(mkfifo((folder_ / "fifo.dat").c_str(), 0600), 0);
    attempt([this] { ReadFigureFile(folder_ / "fifo.dat"); });
    attempt([this] { ReadFigureFile(folder_ / "missing.dat"); });
    WriteProgramFile("short.dat", "18\r\n1,2");
    attempt([this] { ReadFigureFile(folder_ / "short.dat"); });
    WriteSettingsFile(SettingsFilePath(), {1, 1, 1, 1, 1, 1});
    ReadSettingsFile(SettingsFilePath());
    TopTenTable table;
    StoreNewRecord("topten/brx1-0.sco", 1, {"Ada", 10}, table);
    ReadTopTenFile("topten/brx1-0.sco", 1);
    fs::permissions(SettingsFilePath(), fs::perms::owner_read);
    attempt([] { WriteSettingsFile(SettingsFilePath(), {2, 2, 2, 2, -1, -1}); });
    EXPECT_EQ(OpenDescriptors(), before);
}

// Two processes, each confirming five records into one table: all ten stand in it at the end.
TEST_F(HostileFiles, TwoCopiesStoringRecordsAtOnceEachKeepTheirs) {
    const std::string path = "topten/brx1-0.sco";
    WriteTopTenTable(path, DefaultTopTenTable(1));
    auto storeFive = [&](char who, int base) {
        for (int i = 1; i <= 5; ++i) {
            TopTenTable table;
            StoreNewRecord(path, 1, {std::string(1, who) + std::to_string(i), base + i}, table);
        }
    };
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        if (children[c] == 0) {
            storeFive(c == 0 ? 'A' : 'B', 10 * (c + 1));
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto table = ReadTopTenFile(path, 1);
    ASSERT_TRUE(table.has_value());
    std::vector<std::string> names;
    for (const auto& entry : *table) names.push_back(entry.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"B5", "B4", "B3", "B2", "B1", "A5", "A4", "A3", "A2", "A1"}));
}

// Another copy holds the table's lock longer than the game waits: it has read the table and stores
// its own record only later. The record confirmed meanwhile is refused, not written past the lock
// (which the holder's write would undo), and stored when Enter tries again; both stay. A new game
// does not write a default table past the lock either.
TEST_F(HostileFiles, ARecordConfirmedWhileAnotherProgramHoldsTheLockIsNeverLost) {
    const std::string path = "topten/brx1-0.sco";
    WriteTopTenTable(path, DefaultTopTenTable(1));
    int locked[2], release[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t holder = fork();
    if (holder == 0) {
        int folder = open((folder_ / "topten").c_str(), O_RDONLY | O_DIRECTORY);
        flock(folder, LOCK_EX);
        TopTenTable table = ReadTopTenTable(path, 1);
        char go = 0;
        (void)!write(locked[1], &go, 1);
        (void)!read(release[0], &go, 1);
        table[PlaceNewScore(table, 1, 20, "Holder") - 1].Name = "Holder";
        WriteTopTenTable(path, table);
        _exit(0);
    }
    char go = 0;
    ASSERT_EQ(read(locked[0], &go, 1), 1);

    TopTenTable shown = ReadTopTenTable(path, 1);
    const TopTenTable before = shown;
    try {
        StoreNewRecord(path, 1, {"Ada", 10}, shown);
        ADD_FAILURE() << "stored while another program held the lock";
    } catch (const platform::GameError& error) {
        EXPECT_NE(error.Description().find("in use by another program"), std::string::npos)
            << error.Description();
    }
    EXPECT_EQ(shown, before);
    ScoreFilePath = "topten/brx1-1.sco";
    GameTypeSetting = 1;
    EXPECT_TRUE(LoadTenthPlaceScore().has_value());
    EXPECT_FALSE(fs::exists(folder_ / ScoreFilePath));

    (void)!write(release[1], &go, 1);
    int status = 0;
    waitpid(holder, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(StoreNewRecord(path, 1, {"Ada", 10}, shown), 2);
    EXPECT_EQ(shown[0], (TopTenEntry{"Holder", 20}));
    EXPECT_EQ(shown[1], (TopTenEntry{"Ada", 10}));
    EXPECT_EQ(ReadTopTenFile(path, 1), shown);
    for (int end : {locked[0], locked[1], release[0], release[1]}) close(end);
}

// A dialog's picture missing is an incomplete installation: the error box names it, then the game
// ends, as a missing picture of the main window does at start-up.
TEST_F(HostileFiles, ADialogWhosePictureIsMissingIsReportedBeforeTheGameEnds) {
    for (const auto& [picture, key] :
         {std::pair{"settings.jpg", 'S'}, std::pair{"check.png", 's'}, std::pair{"help.jpg", 'H'},
          std::pair{"about.jpg", 'A'}, std::pair{"topten.jpg", 'T'}}) {
        UnloadForms();
        platform::headless::Reset();
        auto pictures = folder_ / "pictures";
        fs::remove_all(pictures);
        fs::copy(fs::path(BRX_SOURCE_DIR) / "assets" / "pictures", pictures);
        fs::remove(pictures / picture);
        platform::SetPictureFolder(pictures);
        WriteProgramFile("brx.ini", "0,0,0,0,1,1\r\n");
        ASSERT_EQ(RunMain(), -1) << picture;
        try {
            platform::headless::KeyPress(*MainForm, key);
            ADD_FAILURE() << "the game went on without " << picture;
        } catch (const platform::ProgramEnded& ended) {
            EXPECT_EQ(ended.Status, 1);
        }
        ASSERT_EQ(platform::headless::MessageBoxes().size(), 1u) << picture;
        EXPECT_EQ(platform::headless::MessageBoxes()[0].title, "Error");
        EXPECT_NE(platform::headless::MessageBoxes()[0].text.find(picture), std::string::npos)
            << platform::headless::MessageBoxes()[0].text;
    }
}

} // namespace
