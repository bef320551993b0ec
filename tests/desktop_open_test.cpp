// The game's real desktop opener, run against a stand-in xdg-open on PATH: the target arrives as one
// argument that no shell has read, nothing is left to reap, the opener's output stays out of the
// game's stderr, and an opener that cannot start is reported.
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/desktop.h"

namespace {

namespace fs = std::filesystem;

// Writes its argument count and first argument to <its path>.args, after some noise on both outputs,
// then stays until <its path>.go appears (ten seconds at most) and leaves <its path>.done.
constexpr const char* kRecordingOpener =
    "#!/bin/sh\n"
    "PATH=/usr/bin:/bin\n"
    "echo opener noise\n"
    "echo opener noise >&2\n"
    "printf '%s\\n' \"$#\" \"$1\" > \"$0.tmp\"\n"
    "mv \"$0.tmp\" \"$0.args\"\n"
    "for i in $(seq 200); do [ -e \"$0.go\" ] && break; sleep 0.05; done\n"
    "touch \"$0.done\"\n";

class DesktopOpener : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() / ("brx-desktop-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "bin");
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        setenv("PATH", (folder_ / "bin").c_str(), 1);
    }

    void TearDown() override {
        setenv("PATH", savedPath_.c_str(), 1);
        fs::remove_all(folder_);
    }

    void WriteFile(const fs::path& path, const std::string& content, fs::perms mode) {
        std::ofstream(path) << content;
        fs::permissions(path, mode);
    }

    void WriteOpener(const std::string& script) {
        WriteFile(folder_ / "bin" / "xdg-open", script, fs::perms::owner_all);
    }

    // What the stand-in opener recorded, once it has run; empty if it never did.
    std::string RecordedArguments() {
        auto record = folder_ / "bin" / "xdg-open.args";
        for (int i = 0; i < 500 && !fs::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ostringstream text;
        text << std::ifstream(record).rdbuf();
        return text.str();
    }

    static bool NoChildLeft() { return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }

    fs::path folder_;
    std::string savedPath_;
};

TEST_F(DesktopOpener, TheTargetArrivesWholeAndTheOpenerIsNeitherWaitedForNorHeard) {
    WriteOpener(kRecordingOpener);
    const std::string target = "https://brixelle.example.org/a b?x=1&y=$(id);`id` 'q' \"z\" | cat > out";

    auto errors = folder_ / "stderr";
    int savedStderr = dup(STDERR_FILENO);
    int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, STDERR_FILENO);
    close(file);
    EXPECT_NO_THROW(platform::OpenWithDesktop(target));
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);

    EXPECT_TRUE(NoChildLeft()) << "the opener belongs to init, the middle child is reaped";
    EXPECT_EQ(RecordedArguments(), "1\n" + target + "\n");
    EXPECT_FALSE(fs::exists(folder_ / "bin" / "xdg-open.done")) << "the game went on while the opener ran";
    std::ofstream(folder_ / "bin" / "xdg-open.go");
    EXPECT_EQ(fs::file_size(errors), 0u);
}

TEST_F(DesktopOpener, AnOpenerThatCannotStartIsReported) {
    struct Case {
        std::string opener; // empty: none on PATH
        int number;
        std::string reason;
    };
    const std::string plain = (folder_ / "bin" / "not-a-program").string();
    WriteFile(plain, "text\n", fs::perms::owner_read | fs::perms::owner_write);
    for (const Case& c : {Case{"", 53, "No such file or directory"},
                          Case{"#!/nonexistent/interpreter\n", 53, "No such file or directory"},
                          Case{"#!" + plain + "\n", 75, "Permission denied"}}) {
        fs::remove(folder_ / "bin" / "xdg-open");
        if (!c.opener.empty()) WriteOpener(c.opener);
        try {
            platform::OpenWithDesktop("https://brixelle.example.org");
            ADD_FAILURE() << "no error for opener '" << c.opener << "'";
        } catch (const platform::GameError& error) {
            EXPECT_EQ(error.Number, c.number) << c.opener;
            EXPECT_EQ(error.Source, "Brixelle");
            EXPECT_EQ(error.Description(),
                      "Could not start xdg-open for https://brixelle.example.org: " + c.reason)
                << c.opener;
        }
        EXPECT_TRUE(NoChildLeft()) << c.opener;
    }
}

} // namespace
