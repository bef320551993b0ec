// Reading the game's own text files (settings, top-ten tables) value by value: values end at a comma
// or a line end, text may stand in double quotes, and blank lines are passed over.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

class RecordReader {
  public:
    // Reads the whole file at once. Raises GameError 53 when the file does not exist, 76 when its
    // folder does not, and 75 for anything but a regular file of a sane size, or the system's failure.
    explicit RecordReader(const std::filesystem::path& path);

    // The next value's text, without its quotes and the blanks around it. An empty value between two
    // commas is a value; nothing between a comma and a line end is not. Raises GameError 62 when the
    // file ends before a value begins.
    std::string Next();

  private:
    int Get();
    void EndLine(int c);

    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::filesystem::path path_;
    std::string bytes_;
    std::unique_ptr<std::FILE, FileCloser> file_;
};
