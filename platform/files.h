// Where the game's files live, and the few file-system operations the game uses.
//
// Run from its build folder (brx.dat lies beside the executable) the game keeps every file in that
// one program folder. Installed, it reads its own files from the data folder
// ../share/games/brixelle beside the executable's folder, and keeps each player's files (brx.ini
// and topten/) in $XDG_DATA_HOME/brixelle, by default ~/.local/share/brixelle.
#pragma once

#include <filesystem>
#include <string>

#include "platform/file_descriptor.h"

namespace platform {

struct GameFolders {
    std::filesystem::path data;   // brx.dat, pictures, music, cues, readme.html: only ever read
    std::filesystem::path player; // brx.ini and topten/: written
    bool installed = false;       // the player folder is created on first use
};

// The rule above, for an executable in exeFolder; xdgDataHome and home are the environment's values
// (null when unset).
GameFolders ChooseFolders(const std::filesystem::path& exeFolder, const char* xdgDataHome, const char* home);

// What the game keeps only to start faster, and may lose at any time: $XDG_CACHE_HOME/brixelle, by
// default ~/.cache/brixelle, whichever folder the game runs from. The arguments are the environment's
// values (null when unset).
std::filesystem::path CacheFolder(const char* xdgCacheHome, const char* home);

// The folder of the game's read-only files.
std::filesystem::path DataFolder();
// The folder of the player's settings file and top-ten tables.
std::filesystem::path PlayerFolder();
// Makes a folder that only its owner may enter (the folders above it as usual) unless it is there;
// false, with errno set, when the system refuses.
bool MakePrivateFolder(const std::filesystem::path& folder);
// Creates an installed game's player folder (and the folders above it) when it is missing; a game
// run from its program folder has nothing to create.
void PreparePlayerFolder();
// Tests run the game against one folder of their own, as if run from a build folder.
void SetProgramFolder(const std::filesystem::path& folder);

// The pictures of the windows, in pictures/ of the data folder.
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
// The same file opened for reading, for one who reads it bit by bit (a piece of music as it plays),
// checked as above but for its size. Raises GameError as above.
FileDescriptor OpenRegularFile(const std::filesystem::path& path);

} // namespace platform
