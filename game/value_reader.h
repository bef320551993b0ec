// Reading the game's own text files (the figure set, the settings, the top-ten tables) value by value:
// values end at a comma or a line end, and blank lines are passed over.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// Where the files differ in what they take, on purpose.
struct ValueFormat {
    // Text may stand in double quotes (the names of the top-ten tables). Where it may not, a quote is
    // a character like any other, so a number written in quotes reads as the text it is.
    bool quotedText = true;
    // A file whose folder has gone raises 76 (path not found) rather than 53: the player's folders
    // hold files the game writes, and a folder gone there is damage to report, not a first start.
    bool missingFolderIsPathNotFound = true;
};

// The figure set: a stream of numbers, written by us and only ever read.
inline constexpr ValueFormat kNumberFormat{.quotedText = false, .missingFolderIsPathNotFound = false};

class ValueReader {
  public:
    // Reads the whole file at once. Raises GameError 53 when the file does not exist (76 when its
    // folder does not either, if the format says so), and 75 for anything but a regular file of a
    // sane size, or the system's failure.
    explicit ValueReader(const std::filesystem::path& path, ValueFormat format = {});

    // The next value's text, without its quotes and the blanks around it. Nothing between two commas,
    // or between a comma and the line end, is an empty value; a blank line holds none. Raises
    // GameError 62 when the file ends before a value begins.
    std::string Next();

    // The values of the next line that holds any, for a reader that takes a damaged line as lost
    // rather than let it shift every value after it. Raises GameError 62 at the end of the file.
    std::vector<std::string> NextLine();

  private:
    int Get();
    void EndLine(int c);

    ValueFormat format_;
    std::string bytes_;
    std::size_t at_ = 0;
    bool afterComma_ = false; // the last value ended at a comma, so another follows on its line
};
