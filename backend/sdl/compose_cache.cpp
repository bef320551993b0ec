#include "backend/sdl/compose_cache.h"

#include <cstdlib>
#include <unistd.h>

#include "platform/environment.h"
#include "platform/files.h"

namespace platform::sdl {

void PointLibX11AtTheComposeCache() {
    // Without an X display SDL opens no X input method, and there is nothing to keep.
    if (geteuid() == 0 || !std::getenv("DISPLAY")) return;
    std::filesystem::path compose =
        CacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME")) / "compose";
    // libX11 trusts a cache only in a folder its user owns that nobody else may write to. A cache
    // that cannot be made costs only the time it would have saved.
    if (!std::getenv("XCOMPOSECACHE") && MakePrivateFolder(compose))
        SetForTheGameOnly("XCOMPOSECACHE", compose.string());
}

} // namespace platform::sdl
