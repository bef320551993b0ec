// Opening the display's input method, libX11 reads the locale's whole Compose table (some six
// thousand lines for a UTF-8 locale): about 14 ms, on every start, before any window can show. Given
// a cache folder of the player's own, it keeps the table it read there and maps it at later starts.
#pragma once

namespace platform::sdl {

// Points libX11 at the game's cache folder (compose/ in it, made when missing), for the game alone,
// unless the player named a cache of their own or there is no X display. libX11 keeps no cache for
// root: nothing changes there. Only while the environment is settled.
void PointLibX11AtTheComposeCache();

} // namespace platform::sdl
