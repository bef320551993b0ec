// Whether a Wayland compositor lets anyone play: a seat is its keyboard and pointer.
#pragma once

namespace platform::sdl {

// Asks the compositor SDL would use (WAYLAND_DISPLAY, else wayland-0) over a connection of its own,
// before SDL opens its display. True when it offers a seat, or when no compositor answers.
bool WaylandOffersASeat();

} // namespace platform::sdl
