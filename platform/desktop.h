// Handing a web address or a file to the desktop, which opens it with the user's own program for it
// (the browser for a page). The game never waits for that program; it hears only how the opener ended.
#pragma once

#include <functional>
#include <string>

#include "platform/error.h"

namespace platform {

// What to do when the opener, once started, ends with a failure: called on the program's one thread,
// between other events, at any later time.
using OpenerFailed = std::function<void(const GameError&)>;

// Opens target, an address or an absolute path. The target reaches the opener as one argument and is
// never read by a shell. Raises GameError when the opener cannot be started; an opener that starts
// and then fails (a browser refusing to run, for one) is handed to `failed` when it ends.
void OpenWithDesktop(const std::string& target, OpenerFailed failed);

// The error for an opening that could not be started; a missing opener counts as a missing file.
GameError DesktopOpenError(int errnoValue, const std::string& target);
// The error for an opener that ended with a wait status other than success.
GameError DesktopOpenerFailed(int waitStatus, const std::string& target);

} // namespace platform
