// The change counter behind NoteChange.
#include "platform/changes.h"

namespace platform {

namespace {
std::uint64_t changes = 0;
}

void NoteChange() {
    ++changes;
}
std::uint64_t ChangeCount() {
    return changes;
}

} // namespace platform
