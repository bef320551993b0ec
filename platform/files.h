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

} // namespace platform
