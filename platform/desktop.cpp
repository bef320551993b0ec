// The error of a failed opening, shared by both backends so that the error box reads the same in the
// game and in the tests.
#include "platform/desktop.h"

#include <cerrno>
#include <cstring>

namespace platform {

GameError DesktopOpenError(int errnoValue, const std::string& target) {
    int number = errnoValue == ENOENT ? kFileNotFound : kPathAccessError;
    // The opener is named: its failure must not read as if the page or file itself were missing.
    return GameError(number, kAppName,
                     "Could not start xdg-open for " + target + ": " + std::strerror(errnoValue));
}

} // namespace platform
