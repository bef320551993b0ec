// Whether a Wayland compositor lets anyone play: a seat is its keyboard and pointer.
#pragma once

namespace platform::sdl {

// Asks the compositor named in WAYLAND_DISPLAY over a connection of its own, before SDL opens its
// display. True when it offers a seat, or when none is named or answers.
bool WaylandOffersASeat();

} // namespace platform::sdl
