// Which folders the game uses: everything beside the executable when it runs from its build folder,
// the data folder and the player's own folder when it is installed.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

class GameFolders : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("brx-folders-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "build" / "game");
        std::ofstream(root_ / "build" / "game" / "brx.dat") << "0";
        fs::create_directories(root_ / "prefix" / "bin");
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(GameFolders, BesideTheFigureFileEverythingStaysInTheProgramFolder) {
    auto game = root_ / "build" / "game";
    auto folders = platform::ChooseFolders(game, "/elsewhere", "/home/player");
    EXPECT_EQ(folders.data, game);
    EXPECT_EQ(folders.player, game);
    EXPECT_FALSE(folders.installed);
}

TEST_F(GameFolders, InstalledTheDataIsBesideTheExecutablesFolderAndThePlayersFilesInTheirOwn) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        fs::path player;
    };
    const Case cases[] = {
        {"/data/home", "/home/player", "/data/home/brixelle"},
        {nullptr, "/home/player", "/home/player/.local/share/brixelle"},
        {"", "/home/player", "/home/player/.local/share/brixelle"},
        // A relative value is no base directory at all.
        {"relative/data", "/home/player", "/home/player/.local/share/brixelle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdgDataHome ? c.xdgDataHome : "(unset)");
        for (const char* bin : {"bin", "games"}) {
            auto folders = platform::ChooseFolders(root_ / "prefix" / bin, c.xdgDataHome, c.home);
            EXPECT_EQ(folders.data, root_ / "prefix" / "share" / "games" / "brixelle");
            EXPECT_EQ(folders.player, c.player);
            EXPECT_TRUE(folders.installed);
        }
    }
}

// The cache follows the same base-directory rules, and is the same folder whichever way the game runs.
TEST(CacheFolder, IsTheGamesFolderInTheCacheHome) {
    struct Case {
        const char* xdgCacheHome;
        const char* home;
        fs::path folder;
    };
    const Case cases[] = {
        {"/cache/home", "/home/player", "/cache/home/brixelle"},
        {nullptr, "/home/player", "/home/player/.cache/brixelle"},
        {"", "/home/player", "/home/player/.cache/brixelle"},
        {"relative/cache", "/home/player", "/home/player/.cache/brixelle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdgCacheHome ? c.xdgCacheHome : "(unset)");
        EXPECT_EQ(platform::CacheFolder(c.xdgCacheHome, c.home), c.folder);
    }
}

} // namespace
