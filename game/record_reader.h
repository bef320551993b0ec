// Reading the game's own text files (settings, top-ten tables) value by value: values end at a comma
// or a line end, text may stand in double quotes, and blank lines are passed over.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class RecordReader {
  public:
    // Reads the whole file at once. Raises GameError 53 when the file does not exist, 76 when its
    // folder does not, and 75 for anything but a regular file of a sane size, or the system's failure.
    explicit RecordReader(const std::filesystem::path& path);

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

    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::filesystem::path path_;
    std::string bytes_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    bool afterComma_ = false; // the last value ended at a comma, so another follows on its line
};
