// The parts of a window that must be shown again: a few rectangles, merged as they touch, so that
// a change to a counter and a change to a board cell are sent as two small areas, not as one window.
#pragma once

#include <vector>

#include "platform/geometry.h"

namespace platform {

class Damage {
  public:
    // Empty rectangles are ignored.
    void Add(const Rect& area);
    bool Empty() const { return areas_.empty(); }
    // The areas noted since the last call, none of them overlapping another.
    std::vector<Rect> Take();

  private:
    std::vector<Rect> areas_;
};

// The smallest rectangle holding both.
Rect Union(const Rect& a, const Rect& b);

} // namespace platform
