#pragma once

namespace cb {

/// The engine's frame time, in seconds.
struct Time {
    /// Scales `deltaTime` and `time`; 0 stops them.
    static inline float timeScale = 1;

    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline double time = 0;
    static inline double unscaledTime = 0;
    static inline int frameCount = 0;

    static void beginFrame(float elapsedSeconds) {
        unscaledDeltaTime = elapsedSeconds;
        deltaTime = timeScale > 0 ? elapsedSeconds * timeScale : 0;
        unscaledTime += unscaledDeltaTime;
        time += deltaTime;
        ++frameCount;
    }
};

}  // namespace cb
