// Merging damaged areas: touching or overlapping areas become one; past a handful the window is
// sent as one bounding area, since by then the areas cover most of it anyway.
#include "platform/damage.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

constexpr size_t kMostAreas = 8;

bool Touch(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

} // namespace

Rect Union(const Rect& a, const Rect& b) {
    int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return Rect{left, top, right - left, bottom - top};
}

void Damage::Add(const Rect& area) {
    if (area.w <= 0 || area.h <= 0) return;
    Rect merged = area;
    // A merged area may now touch one that the original did not: look again until none does.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = areas_.begin(); it != areas_.end(); ++it) {
            if (!Touch(*it, merged)) continue;
            merged = Union(*it, merged);
            areas_.erase(it);
            grew = true;
            break;
        }
    }
    areas_.push_back(merged);
    if (areas_.size() <= kMostAreas) return;
    Rect all = areas_.front();
    for (const Rect& r : areas_) all = Union(all, r);
    areas_.assign(1, all);
}

std::vector<Rect> Damage::Take() {
    return std::exchange(areas_, {});
}

} // namespace platform
