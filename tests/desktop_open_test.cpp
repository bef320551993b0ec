// The game's real desktop opener, run against a stand-in xdg-open on PATH: the target arrives as one
// argument that no shell has read, nothing is left to reap, the opener's output stays out of the
// game's stderr, the opener gets the player's environment, an opener that cannot start is reported,
// and so is one that fails once started.
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "backend/sdl/posted_work.h"
#include "platform/desktop.h"
#include "platform/environment.h"

namespace {

// The game's loop is not here: what the opener's watcher hands to it waits for the test to run it.
std::mutex postedMutex;
std::condition_variable postedSignal;
std::vector<std::function<void()>> posted;

// Runs what was handed to the loop, waiting for it at most timeoutMs; false when nothing came.
bool RunPostedWithin(int timeoutMs) {
    std::vector<std::function<void()>> work;
    {
        std::unique_lock lock(postedMutex);
        postedSignal.wait_for(lock, std::chrono::milliseconds(timeoutMs), [] { return !posted.empty(); });
        work.swap(posted);
    }
    for (auto& w : work) w();
    return !work.empty();
}

} // namespace

namespace platform::sdl {
bool PostFromThread(std::function<void()> work) {
    std::lock_guard lock(postedMutex);
    posted.push_back(std::move(work));
    postedSignal.notify_all();
    return true;
}
} // namespace platform::sdl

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

    // Asked without reaping anything, which is the opener's watcher's to do.
    static bool NoChildLeft() {
        siginfo_t info{};
        return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno == ECHILD;
    }

    static bool NoChildLeftWithin(int timeoutMs) {
        for (int waited = 0; !NoChildLeft(); waited += 10) {
            if (waited >= timeoutMs) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // What the game would report of an opener that failed once started.
    platform::OpenerFailed Record() {
        return [this](const platform::GameError& error) { reported_.push_back(error.Description()); };
    }
    std::vector<std::string> reported_;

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
    EXPECT_NO_THROW(platform::OpenWithDesktop(target, Record()));
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);

    EXPECT_EQ(RecordedArguments(), "1\n" + target + "\n");
    EXPECT_FALSE(fs::exists(folder_ / "bin" / "xdg-open.done")) << "the game went on while the opener ran";
    std::ofstream(folder_ / "bin" / "xdg-open.go");
    EXPECT_TRUE(NoChildLeftWithin(10000)) << "the ended opener is reaped";
    EXPECT_FALSE(RunPostedWithin(0)) << "an opener that succeeds is not reported";
    EXPECT_TRUE(reported_.empty());
    EXPECT_EQ(fs::file_size(errors), 0u);
}

// A browser that refuses to run (as root, say) makes the opener end with status 4 once it has
// started: the game hears of it on its own thread, after OpenWithDesktop has long returned.
TEST_F(DesktopOpener, AnOpenerThatFailsOnceStartedIsReportedWhenItEnds) {
    struct Case {
        std::string ending;
        std::string reason;
    };
    for (const Case& c :
         {Case{"exit 4", "it ended with status 4"}, Case{"kill -9 $$", "it was ended by signal 9"}}) {
        fs::remove(folder_ / "bin" / "xdg-open.go");
        reported_.clear();
        WriteOpener(std::string(kRecordingOpener) + c.ending + "\n");
        platform::OpenWithDesktop("https://brixelle.example.org", Record());
        EXPECT_FALSE(RunPostedWithin(100)) << "nothing to report while the opener runs";
        std::ofstream(folder_ / "bin" / "xdg-open.go");
        ASSERT_TRUE(RunPostedWithin(10000)) << c.ending;
        EXPECT_EQ(reported_, std::vector<std::string>{
                                 "xdg-open could not open https://brixelle.example.org: " + c.reason});
        EXPECT_TRUE(NoChildLeftWithin(10000)) << c.ending;
    }
}

// What the game sets for its own libraries stays with it; the opener, and the browser after it, get
// the player's environment, the player's own setting of a variable the game would set included.
TEST_F(DesktopOpener, TheOpenerGetsThePlayersEnvironment) {
    setenv("BRX_PLAYERS_OWN", "kept", 1);
    platform::SetForTheGameOnly("BRX_PLAYERS_OWN", "the game's");
    platform::SetForTheGameOnly("BRX_GAMES_OWN", "1");
    ASSERT_STREQ(std::getenv("BRX_GAMES_OWN"), "1") << "the game's libraries read it";
    EXPECT_STREQ(std::getenv("BRX_PLAYERS_OWN"), "kept");
    WriteOpener("#!/bin/sh\n/usr/bin/env > \"$0.tmp\"\n/bin/mv \"$0.tmp\" \"$0.args\"\n");
    platform::OpenWithDesktop("https://brixelle.example.org", Record());
    std::string environment = "\n" + RecordedArguments();
    EXPECT_NE(environment.find("\nBRX_PLAYERS_OWN=kept\n"), std::string::npos);
    EXPECT_NE(environment.find("\nPATH=" + (folder_ / "bin").string() + "\n"), std::string::npos);
    EXPECT_EQ(environment.find("BRX_GAMES_OWN"), std::string::npos) << environment;
    EXPECT_TRUE(NoChildLeftWithin(10000));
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
            platform::OpenWithDesktop("https://brixelle.example.org", Record());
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
