// A timer as a desktop timer control behaves: it fires every Interval milliseconds while enabled,
// an Interval of 0 never fires, and setting Interval or Enabled starts the count afresh. Ticks run on
// the one thread, between other events, and a late tick is not made up for.
#pragma once

#include <functional>
#include <string>

namespace platform {

class Timer {
  public:
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Stops the timer but keeps the part of the interval already run, so that Release starts it again
    // with only the rest of that interval to go: a pause costs no time and gives none. Setting Interval
    // or Enabled in between forgets the part kept.
    void Hold();
    void Release();
    std::string Tag;
    std::function<void()> OnTimer;

    // For the event loops: when the earliest enabled timer is due (-1 when none is), and firing
    // every timer due at `now`, each at most once, in the order of their deadlines.
    static long long NextDeadline();
    static bool FireDue(long long now);

  private:
    void Restart();

    int interval_ = 0;
    bool enabled_ = false;
    long long deadline_ = 0;
    long long held_ = 0; // ms of the interval run before Hold
    unsigned long long order_ = 0;
};

} // namespace platform
