#include "platform/sdl/compose_cache.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace platform::sdl {

namespace {
constexpr const char* kCacheVariable = "XCOMPOSECACHE";

// libX11 trusts a cache only in a folder its user owns that nobody else may write to.
bool MakePrivateFolder(const std::filesystem::path& folder) {
    return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}
} // namespace

ComposeCache::ComposeCache() {
    // Without an X display SDL opens no X input method, and there is nothing to keep.
    if (geteuid() == 0 || std::getenv(kCacheVariable) || !std::getenv("DISPLAY")) return;
    std::filesystem::path games = CacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
    std::error_code ec;
    std::filesystem::create_directories(games.parent_path(), ec);
    std::filesystem::path compose = games / "compose";
    // A cache that cannot be made costs only the time it would have saved.
    if (!MakePrivateFolder(games) || !MakePrivateFolder(compose)) return;
    pointed_ = setenv(kCacheVariable, compose.c_str(), 1) == 0;
}

ComposeCache::~ComposeCache() {
    if (pointed_) unsetenv(kCacheVariable);
}

} // namespace platform::sdl
