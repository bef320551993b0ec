// Replacing a file through a temporary neighbour and rename(2), which swaps the two in one step.
// The folder may be shared with others, so the temporary file is only ever one this call created.
#include "platform/replace_file.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/file_descriptor.h"

namespace platform {

namespace {

// The kernel never gives out a process id above this (PID_MAX_LIMIT on 64-bit systems).
constexpr long kMaxProcessId = 4L << 20;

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

// O_EXCL with O_NOFOLLOW refuses anything already at the name: a link planted there, a folder, or a
// file a crash left behind. Returns the descriptor and sets `temporary`, or -1 with errno set.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        temporary = TemporaryName(path, attempt);
        int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The old file's permission bits carry over, so a table kept private stays private. Returns errno, or
// 0; EACCES for a target that no one may write.
int CheckTarget(const std::filesystem::path& path, mode_t& mode) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISREG(info.st_mode)) return 0;
    if ((info.st_mode & 0222) == 0) return EACCES;
    mode = info.st_mode & 07777;
    return 0;
}

// The rename is only lasting once the folder that holds the new entry has reached the disk too. The
// new contents are in place by then, so a folder that cannot be synced does not fail the save.
void SyncFolder(const std::filesystem::path& path) {
    auto folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    FileDescriptor folderFile(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFile.IsOpen()) fsync(folderFile.Get());
}

// The digits of a whole non-negative number that fills `text` exactly, or nothing.
std::optional<long> WholeNumber(std::string_view text) {
    long value = 0;
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The process that made `name` as a temporary neighbour of the file called `target` (target.<pid>-<n>.tmp,
// n an attempt number), or nothing when `name` is not such a temporary name.
std::optional<pid_t> TemporaryOwner(std::string_view name, std::string_view target) {
    constexpr std::string_view kEnd = ".tmp";
    if (name.size() <= target.size() + 1 + kEnd.size() || !name.starts_with(target) ||
        name[target.size()] != '.' || !name.ends_with(kEnd))
        return std::nullopt;
    std::string_view middle = name.substr(target.size() + 1, name.size() - target.size() - 1 - kEnd.size());
    size_t dash = middle.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    auto process = WholeNumber(middle.substr(0, dash));
    auto attempt = WholeNumber(middle.substr(dash + 1));
    if (!process || !attempt || *process <= 0 || *process > kMaxProcessId || *attempt >= kTemporaryAttempts)
        return std::nullopt;
    return static_cast<pid_t>(*process);
}

// A save killed between creating its temporary file and the rename leaves that file behind, and no
// one else ever takes its name again. Those of processes that no longer exist go; a running one may
// be writing its own at this moment, and what is not a plain file (a link, a folder) is not ours.
void RemoveAbandonedTemporaries(const std::filesystem::path& path) {
    auto folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    const std::string target = path.filename().string();
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        auto owner = TemporaryOwner(it->path().filename().native(), target);
        if (!owner || kill(*owner, 0) == 0 || errno != ESRCH) continue;
        struct stat info {};
        if (lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) unlink(it->path().c_str());
    }
}

} // namespace

std::filesystem::path TemporaryName(const std::filesystem::path& path, int attempt, int processId) {
    auto name = path;
    name += "." + std::to_string(processId) + "-" + std::to_string(attempt) + ".tmp";
    return name;
}

std::filesystem::path TemporaryName(const std::filesystem::path& path, int attempt) {
    return TemporaryName(path, attempt, getpid());
}

void ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes) {
    mode_t mode = 0;
    if (int refused = CheckTarget(path, mode)) throw SaveError(refused, path);
    // Before the new temporary file: the space the old ones hold may be what this save needs.
    RemoveAbandonedTemporaries(path);
    std::filesystem::path temporary;
    FileDescriptor file(CreateTemporary(path, temporary));
    if (!file.IsOpen()) throw SaveError(errno, path);
    int failure = mode != 0 && fchmod(file.Get(), mode) != 0 ? errno : 0;
    if (failure == 0) failure = WriteToDisk(file.Get(), bytes);
    if (int closeFailure = file.Close(); failure == 0) failure = closeFailure;
    if (failure == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
    if (failure == 0) {
        SyncFolder(path);
        return;
    }
    unlink(temporary.c_str());
    throw SaveError(failure, path);
}

} // namespace platform
