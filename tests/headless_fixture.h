// A clean world for each headless test: a program folder of its own, the shipped pictures, time 0,
// the shared values at their start-up defaults, and no windows left from an earlier test.
#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "game/game_state.h"

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file into the program folder.
    void WriteProgramFile(const std::string& name, const std::string& content);

    std::filesystem::path folder_;
};

// The program started as one that has saved its settings before (music and sound on), so no
// Settings window falls due; z() is its main window.
class StartedProgramTest : public HeadlessTest {
  protected:
    void SetUp() override;
    Zirud& z() { return *MainForm; }
};

// Stands a folder at every name a replacement of `target` may take for its temporary file, so that
// writing it fails as a full disk would (tests run as root, whom permissions do not stop).
void BlockWrites(const std::filesystem::path& target);
void UnblockWrites(const std::filesystem::path& target);

// Runs the start-up; returns the exit status if the program ended during it, -1 if it goes on.
int RunMain();
