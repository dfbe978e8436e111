#pragma once

#include <cstdint>

namespace cb {

/// Randomness for looks alone: particles and shakes. Each user has its own, so none disturbs the game's streams.
class Jitter {
public:
    /// Successive ones differ, in the same way in every run.
    Jitter() : _state(++_made * 0x9E3779B9u | 1) {}

    /// In [0, 1).
    float next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state >> 8) / (1 << 24);
    }

    float between(float from, float to) { return from + (to - from) * next(); }

private:
    static inline uint32_t _made = 0;

    uint32_t _state;
};

}  // namespace cb
