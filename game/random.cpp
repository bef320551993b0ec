// splitmix64: small, fast, and the same sequence on every machine for the same seed.
#include "game/random.h"

#include <cstdint>
#include <deque>

namespace {
std::uint64_t state = 0x9E3779B97F4A7C15ull;
std::deque<double> script;

std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

double Rnd() {
    if (!script.empty()) {
        double v = script.front();
        script.pop_front();
        return v;
    }
    // The top 53 bits fill a double's mantissa exactly, so the result is never 1.
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

void Randomize(unsigned long long seed) {
    state = seed;
    script.clear();
}

void ScriptRandom(std::vector<double> values) {
    script.assign(values.begin(), values.end());
}
