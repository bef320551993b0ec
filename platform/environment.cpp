/*
 * Keeps the names of variables the game itself added, so that the environment passed to programs
 * it starts leaves them out, while any the player had set stay in.
 */
#include "platform/environment.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace platform {

namespace {

// The names the game set, which the player had not.
std::vector<std::string>& GamesOwn() {
    static std::vector<std::string> names;
    return names;
}

bool SetByTheGame(std::string_view entry) {
    std::string_view name = entry.substr(0, entry.find('='));
    return std::ranges::find(GamesOwn(), name) != GamesOwn().end();
}

} // namespace

void SetForTheGameOnly(const char* name, const std::string& value) {
    // A name already set, or a failed setenv, is not recorded.
    if (std::getenv(name) || setenv(name, value.c_str(), 0) != 0) return;
    GamesOwn().emplace_back(name);
}

std::vector<std::string> PlayersEnvironment() {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry)
        if (!SetByTheGame(*entry)) entries.emplace_back(*entry);
    return entries;
}

} // namespace platform
