// Handing a web address or a file to the desktop, which opens it with the user's own program for it
// (the browser for a page). The game never waits for that program and never hears from it again.
#pragma once

#include <string>

#include "platform/error.h"

namespace platform {

// Opens target, an address or an absolute path. The target reaches the opener as one argument and is
// never read by a shell. Raises GameError when the opener cannot be started.
void OpenWithDesktop(const std::string& target);

// The error for an opening that could not be started; a missing opener counts as a missing file.
GameError DesktopOpenError(int errnoValue, const std::string& target);

} // namespace platform
