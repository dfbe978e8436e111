/*
 * Applies a scene's stored render settings whenever its component is enabled. `onEnable` first
 * selects the pipeline, then copies the fields into the global `RenderSettings`, and finally sets
 * the quality defaults if that has not been done yet. Because the settings are global, the
 * component enabled last decides them, and values set earlier by scripts are overwritten.
 */
#include "view/environment/Scene_ConfigExpand.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Console.h"
#include "engine/scene/Fields.h"

namespace cb {

namespace {

constexpr int firstRunPixelLights = 2;
constexpr int firstRunFrameRate = 60;

// These values are global as well. They are not set again while `hasInitQuality` stays true, so a
// quality changed later survives the next enabling.
void applyFirstRunQuality() {
    QualitySettings::realtimeReflectionProbes = false;
    QualitySettings::pixelLightCount = firstRunPixelLights;
    QualitySettings::antiAliasing = 0;
    QualitySettings::softParticles = false;
    QualitySettings::billboardsFaceCameraPosition = false;
    QualitySettings::vSyncCount = 0;
    Engine::targetFrameRate = firstRunFrameRate;
}

}  // namespace

void Scene_ConfigExpand::onEnable() {
    // A scene without a pipeline of its own keeps the one already in use.
    if (pipelineAsset) RenderPipeline::use(pipelineAsset);
    useSettings();
    // `std::exchange` returns the old flag and sets it in one step: the first call sees false and
    // applies the defaults, the next sees true and skips them.
    if (!std::exchange(hasInitQuality, true)) applyFirstRunQuality();
}

// Copies each value as it stands, with no check of ranges or of settings that depend on one
// another. The fog distances and density are written even when `fog` is false, so they are in
// place if fog is switched on later.
void Scene_ConfigExpand::useSettings() const {
    RenderSettings::fog = fog;
    RenderSettings::subtractiveShadowColor = subtractiveShadowColor;
    RenderSettings::flareStrength = flareStrength;
    RenderSettings::ambientGroundColor = ambientGroundColor;
    RenderSettings::ambientEquatorColor = ambientEquatorColor;
    RenderSettings::ambientSkyColor = ambientSkyColor;
    RenderSettings::ambientMode = ambientMode;
    RenderSettings::ambientLight = ambientLight;
    RenderSettings::fogDensity = fogDensity;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogMode = fogMode;
    RenderSettings::fogEndDistance = fogEndDistance;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::ambientIntensity = ambientIntensity;
    RenderSettings::flareFadeSpeed = flareFadeSpeed;
    RenderSettings::defaultReflectionMode = defaultReflectionMode;
    RenderSettings::reflectionBounces = reflectionBounces;
    RenderSettings::reflectionIntensity = reflectionIntensity;
    // Three decimals for each part, so opaque white is logged as "RGBA(1.000, 1.000, 1.000,
    // 1.000)".
    const std::string color =
        fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", fogColor.r, fogColor.g, fogColor.b, fogColor.a);
    Console::log(fmt::format("应用对应场景渲染设置:{0},FOG:{1},fogColor:{2}fogMode:{3}", sceneName, fog, color,
                             static_cast<int>(fogMode)));
    // A named skybox stays as it was: its material comes with the scene.
    if (skybox.empty()) RenderSettings::skybox = nullptr;
}

// A new render setting needs a line here and one in `useSettings`. With only this one it would be
// described but never applied; with only the other, a value given in the scene's data would not
// reach it.
void Scene_ConfigExpand::describe(Fields& fields) {
    fields("pipelineAsset", pipelineAsset);
    fields("sceneName", sceneName);
    fields("fog", fog);
    fields("skybox", skybox);
    fields("subtractiveShadowColor", subtractiveShadowColor);
    fields("flareStrength", flareStrength);
    fields("ambientLight", ambientLight);
    fields("ambientGroundColor", ambientGroundColor);
    fields("ambientEquatorColor", ambientEquatorColor);
    fields("ambientSkyColor", ambientSkyColor);
    fields("ambientMode", ambientMode, {"Skybox", "Trilight", "Flat"});
    fields("fogDensity", fogDensity);
    fields("fogColor", fogColor);
    // The empty first entry puts "Linear" at position 1, "Exponential" at 2 and
    // "ExponentialSquared" at 3, so removing it would shift them all.
    fields("fogMode", fogMode, {"", "Linear", "Exponential", "ExponentialSquared"});
    fields("fogEndDistance", fogEndDistance);
    fields("fogStartDistance", fogStartDistance);
    fields("ambientIntensity", ambientIntensity);
    fields("flareFadeSpeed", flareFadeSpeed);
    fields("defaultReflectionMode", defaultReflectionMode, {"Skybox", "Custom"});
    fields("reflectionBounces", reflectionBounces);
    fields("reflectionIntensity", reflectionIntensity);
}

}  // namespace cb
