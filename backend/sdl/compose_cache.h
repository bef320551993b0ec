// Opening the display's input method, libX11 reads the locale's whole Compose table (some six
// thousand lines for a UTF-8 locale): about 14 ms, on every start, before any window can show. Given
// a cache folder of the player's own, it keeps the table it read there and maps it at later starts.
#pragma once

namespace platform::sdl {

// While it lives, libX11 is pointed at the game's cache folder (compose/ in it, made when missing),
// unless the player named a cache of their own or there is no X display. Afterwards the environment
// is as it was, so a program the game starts sees none of it. libX11 keeps no cache for root:
// nothing changes there.
class ComposeCache {
  public:
    ComposeCache();
    ~ComposeCache();
    ComposeCache(const ComposeCache&) = delete;
    ComposeCache& operator=(const ComposeCache&) = delete;

  private:
    bool pointed_ = false;
};

} // namespace platform::sdl
