// The process environment, settled once, first thing in main(), before SDL or any thread starts:
// glibc's setenv beside a getenv in another thread is undefined behaviour, so nothing changes it
// afterwards. What the game sets there is for its own libraries only; the programs it starts (the
// desktop opener, and the browser after it) get the player's environment as it was.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Defined by the real backend: sets what its libraries read from the environment alone.
void SettleEnvironment();

// Sets `name` for the game's own libraries, unless the player set it already: the player's setting
// stays, for the game and for what it starts. Only while the environment is settled.
void SetForTheGameOnly(const char* name, const std::string& value);

// The environment as NAME=value strings, without what the game set for itself alone.
std::vector<std::string> PlayersEnvironment();

} // namespace platform
