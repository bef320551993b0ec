// Opening with the desktop through xdg-open, never through a shell. A thread of its own waits for the
// opener, so the game goes on meanwhile, hears how it ended and leaves no zombie behind.
#include "platform/desktop.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

#include "backend/sdl/posted_work.h"
#include "platform/environment.h"
#include "platform/file_descriptor.h"

namespace platform {

namespace {

constexpr const char* kOpener = "xdg-open";

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Looked up along PATH before forking, because the child of a program with other threads (the audio
// ones) may only make plain system calls. Empty when there is none.
std::string FindOnPath(const std::string& program) {
    const char* variable = std::getenv("PATH");
    std::string folders = variable && *variable ? variable : "/usr/local/bin:/usr/bin:/bin";
    for (size_t start = 0;;) {
        size_t end = folders.find(':', start);
        std::string folder = folders.substr(start, end == std::string::npos ? end : end - start);
        std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        if (IsExecutableFile(candidate)) return candidate;
        if (end == std::string::npos) return {};
        start = end + 1;
    }
}

void SendError(int pipeEnd, int error) {
    while (write(pipeEnd, &error, sizeof error) < 0 && errno == EINTR) continue;
}

// The child: async-signal-safe calls only. Its own session keeps a Ctrl-C meant for the game away from
// the browser; its output goes nowhere; descriptors of the game (the error pipe among them) close on
// exec, so an empty pipe tells the parent that the opener started.
[[noreturn]] void RunOpener(const char* path, char* const argv[], char* const envp[], int errorPipe) {
    setsid();
    int quiet = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (quiet < 0) {
        SendError(errorPipe, errno);
        _exit(127);
    }
    dup2(quiet, STDIN_FILENO);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    execve(path, argv, envp);
    SendError(errorPipe, errno);
    _exit(127);
}

// 0 when the pipe closed empty (the opener is running), else the error number the child sent.
int ReadChildError(int pipeEnd) {
    int error = 0;
    ssize_t got;
    while ((got = read(pipeEnd, &error, sizeof error)) < 0 && errno == EINTR) continue;
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

int Reap(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) continue;
    return status;
}

// The opener usually ends as soon as it has handed the target on, but may stay as long as the
// browser it started: the thread sleeps in the wait meanwhile, and a failure goes to the loop. Without
// a thread to spare the opener still runs, unwatched.
void WatchOpener(pid_t opener, std::string target, OpenerFailed failed) {
    try {
        std::thread([opener, target = std::move(target), failed = std::move(failed)]() mutable {
            pthread_setname_np(pthread_self(), "brx-opener");
            int status = Reap(opener);
            if (status == 0) return;
            sdl::PostFromThread(
                [error = DesktopOpenerFailed(status, target), failed = std::move(failed)] { failed(error); });
        }).detach();
    } catch (const std::system_error&) {
    }
}

} // namespace

void OpenWithDesktop(const std::string& target, OpenerFailed failed) {
    std::string path = FindOnPath(kOpener);
    if (path.empty()) throw DesktopOpenError(ENOENT, target);
    std::string name = kOpener, argument = target;
    char* argv[] = {name.data(), argument.data(), nullptr};
    // The player's environment, without what the game set for its own libraries.
    std::vector<std::string> environment = PlayersEnvironment();
    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw DesktopOpenError(errno, target);
    FileDescriptor readEnd(pipeEnds[0]);
    FileDescriptor writeEnd(pipeEnds[1]);
    pid_t opener = fork();
    if (opener == 0) {
        readEnd.Close();
        RunOpener(path.c_str(), argv, envp.data(), writeEnd.Get());
    }
    if (opener < 0) throw DesktopOpenError(errno, target);
    // Only the child holds the write end now, so the read below ends when the opener starts.
    writeEnd.Close();
    if (int error = ReadChildError(readEnd.Get())) {
        Reap(opener);
        throw DesktopOpenError(error, target);
    }
    WatchOpener(opener, target, std::move(failed));
}

} // namespace platform
