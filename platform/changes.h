// One counter of visible changes. Drawing and control changes bump it; the window system shows the
// windows again only when it has moved, so an idle game does no drawing work at all.
#pragma once

#include <cstdint>

namespace platform {

void NoteChange();
std::uint64_t ChangeCount();

} // namespace platform
