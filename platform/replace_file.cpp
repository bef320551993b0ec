// Replacing a file through a temporary neighbour and rename(2), which swaps the two in one step.
#include "platform/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "platform/error.h"

namespace platform {

namespace {

GameError SaveError(int errnoValue, const std::filesystem::path& path) {
    return GameError(kPathAccessError, kAppName,
                     "Could not save " + path.string() + ": " + std::strerror(errnoValue));
}

// Returns 0, or the errno of the step that failed.
int WriteToDisk(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    // Without the fsync a crash soon after the rename could leave an empty file where the old one was.
    return fsync(fd) == 0 ? 0 : errno;
}

} // namespace

void ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes) {
    auto temporary = path;
    temporary += ".tmp";
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw SaveError(errno, path);
    int failure = WriteToDisk(fd, bytes);
    if (close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
    if (failure == 0) return;
    unlink(temporary.c_str());
    throw SaveError(failure, path);
}

} // namespace platform
