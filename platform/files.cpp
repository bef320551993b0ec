// The choice between the program folder and an installed game's folders, and folder creation, with
// system errors turned into GameError.
#include "platform/files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/file_descriptor.h"

namespace platform {

namespace {
std::optional<GameFolders> folders;
std::filesystem::path pictureFolder;

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path();
    return exe.parent_path();
}
} // namespace

GameError FileError(int errnoValue, const std::string& path) {
    int number = errnoValue == ENOENT ? kFileNotFound : kPathAccessError;
    return GameError(number, kAppName, std::string(std::strerror(errnoValue)) + ": " + path);
}

// The user database's home when HOME is unset, as a login shell would have set it.
std::filesystem::path AccountHome() {
    const passwd* account = getpwuid(getuid());
    return account && account->pw_dir ? std::filesystem::path(account->pw_dir) : std::filesystem::path("/");
}

namespace {
// An XDG base folder: the variable's value, or its default below the home folder. A relative value
// is invalid and ignored, as the base-directory rules ask.
std::filesystem::path BaseFolder(const char* xdgValue, const char* home,
                                 const std::filesystem::path& inHome) {
    if (xdgValue && std::filesystem::path(xdgValue).is_absolute()) return xdgValue;
    return (home && *home ? std::filesystem::path(home) : AccountHome()) / inHome;
}
} // namespace

GameFolders ChooseFolders(const std::filesystem::path& exeFolder, const char* xdgDataHome, const char* home) {
    if (PathExists(exeFolder / "brx.dat")) return GameFolders{exeFolder, exeFolder, false};
    std::filesystem::path dataHome = BaseFolder(xdgDataHome, home, std::filesystem::path(".local") / "share");
    // bin/ for an install under a prefix, games/ for Debian's: both sit one level below share/.
    auto data = (exeFolder.parent_path() / "share" / "games" / "brixelle").lexically_normal();
    return GameFolders{data, dataHome / "brixelle", true};
}

std::filesystem::path CacheFolder(const char* xdgCacheHome, const char* home) {
    return BaseFolder(xdgCacheHome, home, ".cache") / "brixelle";
}

namespace {
const GameFolders& Folders() {
    if (!folders)
        folders = ChooseFolders(ExecutableFolder(), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    return *folders;
}
} // namespace

std::filesystem::path DataFolder() {
    return Folders().data;
}

std::filesystem::path PlayerFolder() {
    return Folders().player;
}

bool MakePrivateFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder.parent_path(), ec);
    return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

void PreparePlayerFolder() {
    if (!Folders().installed || PathExists(PlayerFolder())) return;
    // The player's own files are nobody else's business.
    if (!MakePrivateFolder(PlayerFolder())) throw FileError(errno, PlayerFolder().string());
}

void SetProgramFolder(const std::filesystem::path& folder) {
    folders = GameFolders{folder, folder, false};
}

std::filesystem::path PictureFolder() {
    if (pictureFolder.empty()) return DataFolder() / "pictures";
    return pictureFolder;
}

void SetPictureFolder(const std::filesystem::path& folder) {
    pictureFolder = folder;
}

bool PathExists(const std::filesystem::path& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

void CreateFolder(const std::filesystem::path& path) {
    if (mkdir(path.c_str(), 0777) != 0) throw FileError(errno, path.string());
}

namespace {

GameError NotRegular(const std::filesystem::path& path) {
    return GameError(kPathAccessError, kAppName, path.string() + " is not a regular file");
}

GameError TooLarge(const std::filesystem::path& path, std::size_t maxBytes) {
    return GameError(kPathAccessError, kAppName,
                     path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
}

// The opened file's size, after it proved to be a regular file.
std::size_t OpenRegular(const std::filesystem::path& path, FileDescriptor& file) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer that never comes.
    file = FileDescriptor(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen()) throw FileError(errno, path.string());
    struct stat info {};
    if (fstat(file.Get(), &info) != 0) throw FileError(errno, path.string());
    if (!S_ISREG(info.st_mode)) throw NotRegular(path);
    return static_cast<std::size_t>(info.st_size);
}

} // namespace

FileDescriptor OpenRegularFile(const std::filesystem::path& path) {
    FileDescriptor file(-1);
    OpenRegular(path, file);
    return file;
}

std::string ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileDescriptor file(-1);
    if (OpenRegular(path, file) > maxBytes) throw TooLarge(path, maxBytes);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t got = read(file.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FileError(errno, path.string());
        if (got == 0) return bytes;
        // The file may have grown since it was measured.
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) throw TooLarge(path, maxBytes);
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace platform
