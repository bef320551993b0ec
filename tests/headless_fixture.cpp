// The per-test program folder and reset of every piece of global state.
#include "tests/headless_fixture.h"

#include <algorithm>
#include <fstream>
#include <unistd.h>

#include "app/startup.h"
#include "backend/headless/headless.h"
#include "game/module1.h"
#include "game/random.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/replace_file.h"

// The process id and the test name make each folder separate. The remove_all clears one left by an
// earlier run.
void HeadlessTest::SetUp() {
    auto name = std::string("brx-test-") + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterised test's name holds a slash.
    std::replace(name.begin(), name.end(), '/', '-');
    folder_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    platform::SetProgramFolder(folder_);
    platform::SetPictureFolder(std::filesystem::path(BRX_SOURCE_DIR) / "assets" / "pictures");
    // brx.dat is copied into the program folder rather than read from the assets.
    std::filesystem::copy_file(std::filesystem::path(BRX_SOURCE_DIR) / "assets" / "brx.dat",
                               folder_ / "brx.dat");
    // Time, the shared module state and the random seed start the same for every test.
    platform::headless::Reset();
    ResetModule1();
    Randomize(1);
}

void HeadlessTest::TearDown() {
    // Forms are unloaded so that no window outlives the test.
    UnloadForms();
    std::filesystem::remove_all(folder_);
}

void HeadlessTest::WriteProgramFile(const std::string& name, const std::string& content) {
    // Binary mode writes content byte for byte, so "\r\n" stays as given.
    std::ofstream(folder_ / name, std::ios::binary) << content;
}

void StartedProgramTest::SetUp() {
    HeadlessTest::SetUp();
    WriteProgramFile("brx.ini", "0,0,0,0,-1,-1\r\n");
    // The start-up must not end the program.
    ASSERT_EQ(RunMain(), -1);
}

int RunMain() {
    try {
        // Main ends the program by throwing ProgramEnded. Its status is returned; a normal return
        // means the program goes on.
        Main();
    } catch (const platform::ProgramEnded& ended) {
        return ended.Status;
    }
    return -1;
}

void BlockWrites(const std::filesystem::path& target) {
    // Each attempt's temporary name then finds a folder already standing there.
    for (int attempt = 0; attempt < platform::kTemporaryAttempts; ++attempt)
        std::filesystem::create_directory(platform::TemporaryName(target, attempt));
}

void UnblockWrites(const std::filesystem::path& target) {
    for (int attempt = 0; attempt < platform::kTemporaryAttempts; ++attempt)
        std::filesystem::remove(platform::TemporaryName(target, attempt));
}
