// Program folder lookup and folder creation, with system errors turned into GameError.
#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error.h"

namespace platform {

namespace {
std::filesystem::path programFolder;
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

std::filesystem::path ProgramFolder() {
    if (programFolder.empty()) programFolder = ExecutableFolder();
    return programFolder;
}

void SetProgramFolder(const std::filesystem::path& folder) {
    programFolder = folder;
}

std::filesystem::path PictureFolder() {
    if (pictureFolder.empty()) return ProgramFolder() / "pictures";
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

} // namespace platform
