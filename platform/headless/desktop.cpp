// The test backend's desktop: nothing is opened. The targets are recorded, and a test can make the
// next opening fail as a missing opener or a full process table would.
#include <utility>

#include "platform/desktop.h"
#include "platform/headless/headless.h"

namespace platform {

namespace {
std::vector<std::string> opened;
int nextFailure = 0;
} // namespace

void OpenWithDesktop(const std::string& target) {
    if (int failure = std::exchange(nextFailure, 0)) throw DesktopOpenError(failure, target);
    opened.push_back(target);
}

namespace headless {

const std::vector<std::string>& OpenedWithDesktop() {
    return opened;
}

void FailNextOpen(int errnoValue) {
    nextFailure = errnoValue;
}

void ForgetDesktopOpenings() {
    opened.clear();
    nextFailure = 0;
}

} // namespace headless
} // namespace platform
