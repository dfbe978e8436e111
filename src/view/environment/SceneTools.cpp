/*
 * Writes fog, ambient light, sun colour and skybox into the global `RenderSettings`, and takes
 * baked objects out of the lights' culling masks. The length of a light array decides its ambient
 * mode and what its colours are for. A volume opened for a limited time leaves a timer behind,
 * which calls `clearVolume` with the volume's type.
 */
#include "view/environment/SceneTools.h"

#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneObject.h"
#include "framework/resources/ResourceManager.h"
#include "framework/services/LogsManager.h"
#include "framework/services/TimerManager.h"
#include "framework/utils/TableUtils.h"
#include "view/screen/DevicePerformanceUtil.h"

namespace cb {

namespace {

constexpr size_t flatLength = 8;
constexpr size_t triLightLength = 12;
/// Below it, the array is the flat kind.
constexpr size_t triLightFrom = 9;
constexpr std::string_view searchStop = "scene";

// Reads four values as red, green, blue and alpha. The caller must have checked the length: with
// `first` at 8 it reads up to index 11, so 12 values are needed.
Color colorAt(const std::vector<float>& values, size_t first) {
    return {values[first], values[first + 1], values[first + 2], values[first + 3]};
}

void keepOffBakedObjects(Light& light) {
    // Only the baked layer is taken out; the rest of the light's mask stays as it was.
    light.cullingMask &= ~Layers::maskOf(SceneTools::bakedLayerMaskIndex);
    // Shadows are only ever switched off here; on other devices the light keeps its own setting.
    if (DevicePerformanceUtil::isLowPerformanceDevice()) light.shadows = LightShadows::None;
}

void clearVolumeLater(const Values& args) {
    VolumeTools::clearVolume(args.empty() ? 0 : args[0].asInt());
}

}  // namespace

void SceneTools::setFogCfg(float r, float g, float b, float a, int mode, int near, int far) {
    RenderSettings::fogColor = {r, g, b, a};
    // The number is taken as the enum's own value, so callers must pass one that `FogMode` has.
    RenderSettings::fogMode = static_cast<FogMode>(mode);
    RenderSettings::fogStartDistance = static_cast<float>(near);
    RenderSettings::fogEndDistance = static_cast<float>(far);
}

void SceneTools::setLightCfg(std::string_view lightStr) {
    std::vector<float> values;
    for (const Json value : TableUtils::jsonStrToObj(lightStr)) values.push_back(value.asFloat());
    // Up to 7 values fail in this branch, 8 make the flat kind, and 9 to 11 fail at the next
    // length check.
    if (values.size() < triLightFrom) {
        if (values.size() != flatLength) {
            return LogsManager::errorTag("paramsError", "a light array needs 8 or 12 values:", lightStr);
        }
        RenderSettings::ambientMode = AmbientMode::Flat;
        RenderSettings::ambientSkyColor = colorAt(values, 0);
        // The ambient part is already applied here, so a scene without a sun still gets its sky
        // colour and loses only the sun's.
        if (!RenderSettings::sun) return LogsManager::errorTag("paramsError", "the scene has no sun:", lightStr);
        RenderSettings::sun->color = colorAt(values, 4);
        return;
    }
    if (values.size() < triLightLength) {
        return LogsManager::errorTag("paramsError", "a light array needs 8 or 12 values:", lightStr);
    }
    RenderSettings::ambientMode = AmbientMode::Trilight;
    RenderSettings::ambientSkyColor = colorAt(values, 0);
    RenderSettings::ambientEquatorColor = colorAt(values, 4);
    RenderSettings::ambientGroundColor = colorAt(values, 8);
}

// `depth` counts levels already passed. Started at 0, it reaches children at 0, grandchildren at 1
// and their children at 2, where `depth <= 1` stops the descent. Started at 2, it handles direct
// children only.
void SceneTools::adjustLightCullmask(SceneObject* sceneRoot, int depth) {
    if (!sceneRoot) return;
    for (int i = 0; i < sceneRoot->childCount(); ++i) {
        SceneObject& child = *sceneRoot->childAt(i);
        // A light ends the descent at its object, so lights nested below it are not adjusted.
        if (Light* light = child.getComponent<Light>()) {
            keepOffBakedObjects(*light);
        } else if (depth <= 1 && child.name() != searchStop) {
            adjustLightCullmask(&child, depth + 1);
        }
    }
}

void SceneTools::setSkyBox(std::string_view metrailUrl, std::string_view bundleName) {
    if (metrailUrl.empty()) {
        RenderSettings::skybox = nullptr;
        return;
    }
    RenderSettings::skybox = ResourceManager::Instance().LoadAsset<Material>(metrailUrl, metrailUrl, bundleName);
}

void VolumeTools::openVolume(int type, int lastTime, const std::vector<int>&) {
    // The type travels as the timer's argument, since the callback is a plain function with no
    // state. At 0 or below no timer is started.
    if (lastTime > 0) TimerManager::instance().setTimeout(&clearVolumeLater, {}, lastTime, {type});
}

void VolumeTools::clearVolume(int) {}

}  // namespace cb
