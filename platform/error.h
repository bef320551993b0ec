// The one error type of the program: a number, a source and a description, as the error box shows
// them. 53 is a missing file and 62 input past the end of a file; other numbers come from the system.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

struct GameError : std::runtime_error {
    GameError(int number, std::string source, const std::string& description)
        : std::runtime_error(description), Number(number), Source(std::move(source)) {}

    int Number;
    std::string Source;
    std::string Description() const { return what(); }
};

constexpr int kFileNotFound = 53;
constexpr int kInputPastEnd = 62;
constexpr int kBadFileFormat = 321;
constexpr int kPathAccessError = 75;

// The application's name, the source of every error raised by the program's own operations.
inline const char* const kAppName = "Brixelle";

// The error for a failed system call on a file, numbered as the error box expects.
GameError FileError(int errnoValue, const std::string& path);

// Thrown to end the program at once (the close glyph, or an error that ends start-up). Only the
// entry point catches it; the exit status travels with it.
struct ProgramEnded {
    int Status;
};

} // namespace platform
