// The test backend's desktop: nothing is opened. The targets are recorded, and a test can make the
// next opening fail as a missing opener or a full process table would, or end the last opener as a
// browser refusing to run would.
#include <utility>

#include "backend/headless/headless.h"
#include "platform/desktop.h"

namespace platform {

namespace {
std::vector<std::string> opened;
int nextFailure = 0;
OpenerFailed lastFailed;
} // namespace

void OpenWithDesktop(const std::string& target, OpenerFailed failed) {
    if (int failure = std::exchange(nextFailure, 0)) throw DesktopOpenError(failure, target);
    opened.push_back(target);
    lastFailed = std::move(failed);
}

namespace headless {

const std::vector<std::string>& OpenedWithDesktop() {
    return opened;
}

void FailNextOpen(int errnoValue) {
    nextFailure = errnoValue;
}

void EndLastOpener(int waitStatus) {
    auto failed = std::exchange(lastFailed, nullptr);
    if (waitStatus != 0 && failed) failed(DesktopOpenerFailed(waitStatus, opened.back()));
}

void ForgetDesktopOpenings() {
    opened.clear();
    nextFailure = 0;
    lastFailed = nullptr;
}

} // namespace headless
} // namespace platform
