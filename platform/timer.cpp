// Timer deadlines on the one clock (NowMs). Equal deadlines fire in the order they were set, so a
// run on the virtual clock is fully repeatable.
#include "platform/timer.h"

#include <algorithm>
#include <vector>

#include "platform/app.h"

namespace platform {

namespace {
std::vector<Timer*>& AllTimers() {
    static std::vector<Timer*> timers;
    return timers;
}
unsigned long long armings = 0;
} // namespace

Timer::Timer() {
    AllTimers().push_back(this);
}

Timer::~Timer() {
    auto& all = AllTimers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Timer::Restart() {
    deadline_ = NowMs() + interval_;
    order_ = ++armings;
    held_ = 0;
}

void Timer::SetInterval(int milliseconds) {
    interval_ = std::max(milliseconds, 0);
    Restart();
}

void Timer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Restart();
}

void Timer::Hold() {
    held_ = enabled_ ? std::clamp<long long>(NowMs() - (deadline_ - interval_), 0, interval_) : 0;
    enabled_ = false;
}

void Timer::Release() {
    long long kept = held_;
    SetEnabled(true);
    deadline_ -= kept;
}

long long Timer::NextDeadline() {
    long long next = -1;
    for (const Timer* t : AllTimers())
        if (t->enabled_ && t->interval_ > 0 && (next < 0 || t->deadline_ < next)) next = t->deadline_;
    return next;
}

bool Timer::FireDue(long long now) {
    std::vector<std::pair<std::pair<long long, unsigned long long>, Timer*>> due;
    for (Timer* t : AllTimers())
        if (t->enabled_ && t->interval_ > 0 && t->deadline_ <= now)
            due.push_back({{t->deadline_, t->order_}, t});
    std::sort(due.begin(), due.end());
    for (auto& [key, timer] : due) {
        auto& all = AllTimers();
        // An earlier tick may have stopped, re-armed or destroyed this timer.
        if (std::find(all.begin(), all.end(), timer) == all.end()) continue;
        if (!timer->enabled_ || timer->interval_ == 0 || timer->deadline_ != key.first ||
            timer->order_ != key.second)
            continue;
        timer->Restart();
        if (timer->OnTimer) timer->OnTimer();
    }
    return !due.empty();
}

} // namespace platform
