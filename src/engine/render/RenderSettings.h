/*
 * Holds the scene's environment and the quality settings as static inline members, so the whole
 * program shares one copy of each and needs no object to reach them. Readers and writers touch the
 * members directly: nothing here checks a range, tells anyone of a change or restores a default,
 * so a value lasts until the next assignment.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace cb {

// Counting starts at 1, so `Exponential` is 2 and `ExponentialSquared` 3. A zero, as from a cast
// number, names no mode, unlike in the enums below.
enum class FogMode { Linear = 1, Exponential, ExponentialSquared };
enum class AmbientMode { Skybox, Trilight, Flat };
enum class ReflectionMode { Skybox, Custom };
enum class ShadowQuality { Disable, HardOnly, All };

/// The scene's environment. Stored values: the shaders are unlit.
struct RenderSettings {
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
    static inline FogMode fogMode = FogMode::Linear;
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0;
    static inline float fogEndDistance = 300;

    static inline AmbientMode ambientMode = AmbientMode::Flat;
    static inline Color ambientLight;
    static inline Color ambientSkyColor;
    static inline Color ambientEquatorColor;
    static inline Color ambientGroundColor;
    static inline float ambientIntensity = 1;
    static inline Color subtractiveShadowColor;

    static inline float flareStrength = 1;
    static inline float flareFadeSpeed = 3;
    static inline ReflectionMode defaultReflectionMode = ReflectionMode::Skybox;
    static inline int reflectionBounces = 1;
    static inline float reflectionIntensity = 1;

    // The skybox and the lightmaps are shared pointers, so these assets stay in memory until they
    // are replaced here, even when nothing else uses them.
    static inline std::shared_ptr<Material> skybox;
    static inline Handle<Light> sun;
    static inline std::vector<std::shared_ptr<Texture>> lightmaps;
};

/// Stored values. The frame rate is `Engine::targetFrameRate`'s alone.
struct QualitySettings {
    static inline int level = 2;
    static inline int pixelLightCount = 4;
    static inline int textureMipLimit = 0;
    static inline int antiAliasing = 0;
    static inline bool softParticles = false;
    static inline bool realtimeReflectionProbes = false;
    static inline bool billboardsFaceCameraPosition = false;
    static inline ShadowQuality shadows = ShadowQuality::Disable;
    static inline int vSyncCount = 0;
};

}  // namespace cb
