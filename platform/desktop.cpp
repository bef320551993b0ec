// The error of a failed opening, shared by both backends so that the error box reads the same in the
// game and in the tests.
#include "platform/desktop.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/wait.h>

namespace platform {

GameError DesktopOpenError(int errnoValue, const std::string& target) {
    int number = errnoValue == ENOENT ? kFileNotFound : kPathAccessError;
    // The opener is named: its failure must not read as if the page or file itself were missing.
    return GameError(number, kAppName,
                     "Could not start xdg-open for " + target + ": " + std::strerror(errnoValue));
}

GameError DesktopOpenerFailed(int waitStatus, const std::string& target) {
    std::string how = WIFSIGNALED(waitStatus)
                          ? "was ended by signal " + std::to_string(WTERMSIG(waitStatus))
                          : "ended with status " + std::to_string(WEXITSTATUS(waitStatus));
    return GameError(kPathAccessError, kAppName, "xdg-open could not open " + target + ": it " + how);
}

} // namespace platform
