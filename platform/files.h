// The program folder and the few file-system operations the game uses. Every file of the game is
// looked up in the program folder: the folder of the executable.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

std::filesystem::path ProgramFolder();
// Tests run the game against a folder of their own.
void SetProgramFolder(const std::filesystem::path& folder);

// The pictures of the windows, shipped beside the executable in pictures/.
std::filesystem::path PictureFolder();
void SetPictureFolder(const std::filesystem::path& folder);

// True when a file or folder of that name exists (a broken link counts as existing).
bool PathExists(const std::filesystem::path& path);
// Creates one folder; raises GameError when the system refuses.
void CreateFolder(const std::filesystem::path& path);

// The whole contents of a regular file. What the name leads to is checked on the opened descriptor
// before a byte is read: a FIFO, a device or a folder is refused, and so is a file larger than
// `maxBytes`, so that no reader can hang or fill the memory. Raises GameError: 53 when there is no
// such file, 75 for anything else.
std::string ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace platform
