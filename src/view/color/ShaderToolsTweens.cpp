#include <algorithm>

#include "engine/core/Numbers.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/LogsManager.h"
#include "framework/services/PoolTools.h"
#include "framework/services/TimerManager.h"
#include "view/HandleMap.h"
#include "view/color/ShaderParamsValueTweenData.h"
#include "view/color/ShaderTools.h"

namespace cb {

/// One waiting or running colour tween. Times are render frames.
struct ColorTweenData : Object {
    Handle<SceneObject> target;
    int totalFrame = 0;
    int currentFrame = 0;
    int shaderType = 0;
    std::vector<float> fromValue, toValue, currentValue;
    int tweenType = 0;
    int period = 0;  ///< of a loop, each way
    bool endWithClear = false;
    int delayId = 0;  ///< the timer that it waits for; 0 once it runs

    /// The timer calls back on the record itself, so that starting one after a delay allocates nothing.
    void onDelayOver() { ShaderTools::onDelayOver(*this); }

    float progress() const {
        if (tweenType == ShaderTools::TWEEN_TYPE_LOOP) {
            const float along = static_cast<float>(currentFrame % period) / static_cast<float>(period);
            return currentFrame / period % 2 == 0 ? along : 1 - along;
        }
        if (tweenType != ShaderTools::TWEEN_TYPE_NORMAL || totalFrame <= 0) return 1;
        return static_cast<float>(currentFrame) / static_cast<float>(totalFrame);
    }

    /// Only a normal tween ends when it has no frames; a loop, or a hold at the end value, then runs until cleared.
    bool isOver() const {
        const bool isEndless = tweenType != ShaderTools::TWEEN_TYPE_NORMAL && totalFrame <= 0;
        return !isEndless && currentFrame >= totalFrame;
    }
};

namespace {

using ColorTweenPtr = std::shared_ptr<ColorTweenData>;

constexpr int renderFrameRate = 60;

std::vector<ColorTweenPtr> colorTweenArr;  ///< the running ones, newest first
std::vector<ColorTweenPtr> tempDelayTweenArr;
HandleMap<Material, std::shared_ptr<ShaderParamsValueTweenData>> matToTweenMap;

/// `scratch` holds any alpha but the two that have arrays of their own.
ColorData alphaTransform(float alpha, std::array<float, ShaderTools::transformLength>& scratch) {
    if (alpha == 0) return ShaderTools::transfrom_alpha_0;
    if (alpha == 1) return ShaderTools::transfrom_default;
    scratch = {1, 1, 1, alpha, 0, 0, 0, 0};
    return scratch;
}

}  // namespace

PoolKey ShaderTools::getShaderCacacheKey(int shaderType) {
    static const PoolKey transformPool = "ColorTweenData1";
    static const PoolKey matrixPool = "ColorTweenData2";
    return shaderType == TWEEN_SHADER_TRANSFROM ? transformPool : matrixPool;
}

void ShaderTools::setOneObjColorTween(SceneObject* obj, int frame, int shaderType, int tweenType, ColorData fromValue,
                                      ColorData toValue, std::span<const int> tweenParams, bool endWithClear,
                                      int delayFrame) {
    if (!obj) return;
    const bool isTransform = shaderType == TWEEN_SHADER_TRANSFROM;
    if (fromValue.empty()) fromValue = isTransform ? transfrom_default : matrix_default;
    if (toValue.empty()) toValue = isTransform ? transfrom_default : matrix_default;

    const size_t length = isTransform ? transformLength : matrixLength;
    if (!hasLength(fromValue, length) || !hasLength(toValue, length)) return;
    const int period = tweenParams.empty() ? 0 : tweenParams[0];
    if (tweenType == TWEEN_TYPE_LOOP && period <= 0) {
        LogsManager::errorTag("shaderError", "a colour loop needs a period:", obj->name());
        return;
    }

    const auto tween = PoolTools::getOrMakeShared<ColorTweenData>(getShaderCacacheKey(shaderType));
    tween->target = obj;
    tween->totalFrame = frame;
    tween->currentFrame = 0;
    tween->shaderType = shaderType;
    tween->fromValue.assign(fromValue.begin(), fromValue.end());
    tween->toValue.assign(toValue.begin(), toValue.end());
    tween->currentValue.resize(length);
    tween->tweenType = tweenType;
    tween->period = period;
    tween->endWithClear = endWithClear;
    tween->delayId = 0;
    if (delayFrame == 0) return delayRunTween(tween);

    // A delay below nothing makes a timer of no time, which never fires: the tween waits until it is cleared.
    tempDelayTweenArr.push_back(tween);
    const int milliseconds = saturate(int64_t{delayFrame} * 1000 / renderFrameRate);
    tween->delayId = TimerManager::instance().setTimeout({tween.get(), &ColorTweenData::onDelayOver}, {}, milliseconds);
}

void ShaderTools::setObjAlphaTween(SceneObject* obj, int frame, float fromAlpha, float toAlpha, bool endWithClear,
                                   int delayFrame) {
    std::array<float, transformLength> from{}, to{};
    setOneObjColorTween(obj, frame, TWEEN_SHADER_TRANSFROM, TWEEN_TYPE_NORMAL, alphaTransform(fromAlpha, from),
                        alphaTransform(toAlpha, to), {}, endWithClear, delayFrame);
}

void ShaderTools::onDelayOver(ColorTweenData& tweenData) {
    tweenData.delayId = 0;
    const auto waiting =
        std::ranges::find_if(tempDelayTweenArr, [&](const ColorTweenPtr& tween) { return tween.get() == &tweenData; });
    if (waiting == tempDelayTweenArr.end()) return;
    const ColorTweenPtr tween = std::move(*waiting);
    tempDelayTweenArr.erase(waiting);
    delayRunTween(tween);
}

void ShaderTools::delayRunTween(const ColorTweenPtr& tweenData) {
    if (colorTweenArr.empty()) TimerManager::instance().registObjUpdate(&updateFrame);
    colorTweenArr.insert(colorTweenArr.begin(), tweenData);
    runOneTween(tweenData);
}

/// Oldest first, so that of two tweens on one object the newer shows.
void ShaderTools::updateFrame() {
    walkBackward(colorTweenArr, [](const ColorTweenPtr& tween) {
        ++tween->currentFrame;
        runOneTween(tween);
    });
}

void ShaderTools::runOneTween(const ColorTweenPtr& tweenData) {
    ColorTweenData& tween = *tweenData;
    const float progress = tween.progress();
    for (size_t i = 0; i < tween.currentValue.size(); ++i) {
        tween.currentValue[i] = tween.fromValue[i] + progress * (tween.toValue[i] - tween.fromValue[i]);
    }
    setImageColor(tween.target.get(), tween.currentValue);
    if (tween.isOver() || !tween.target) clearObjTweenByTweenData(tweenData);
}

void ShaderTools::clearObjTweenByTweenData(const ColorTweenPtr& tweenData) {
    SceneObject* target = tweenData->target.get();
    if (retire(tweenData) && tweenData->endWithClear) _tempOnlyResetColor(target);
}

/// Unlists and pools a running or waiting tween; false when it is neither.
bool ShaderTools::retire(const ColorTweenPtr& tweenData) {
    if (eraseFirst(colorTweenArr, tweenData)) {
        if (colorTweenArr.empty()) TimerManager::instance().deleteObjUpdate(0, &updateFrame);
    } else if (eraseFirst(tempDelayTweenArr, tweenData)) {
        TimerManager::instance().remove(tweenData->delayId);
    } else {
        return false;
    }
    tweenData->target = nullptr;
    PoolTools::cacheItem(getShaderCacacheKey(tweenData->shaderType), tweenData);
    return true;
}

void ShaderTools::clearObjColorTween(SceneObject* obj, bool resetColor) {
    resetColor ? resetImageColor(obj) : onlyClearTween(obj);
}

void ShaderTools::onlyClearTween(SceneObject* obj) {
    if (!obj) return;
    const Handle<SceneObject> target = obj;
    for (const auto* tweens : {&colorTweenArr, &tempDelayTweenArr}) {
        for (size_t i = tweens->size(); i-- > 0;) {
            if ((*tweens)[i]->target == target) retire(ColorTweenPtr((*tweens)[i]));
        }
    }
}

std::shared_ptr<ShaderParamsValueTweenData> ShaderTools::startMatParamsTween(const std::shared_ptr<Material>& mat,
                                                                             Delegate<void()> endBack) {
    clearMatShaderTween(mat.get());
    auto tween = std::make_shared<ShaderParamsValueTweenData>();
    tween->mat = mat.get();
    tween->endCallBack = std::move(endBack);
    if (mat) matToTweenMap[mat.get()] = tween;
    return tween;
}

void ShaderTools::clearMatShaderTween(Material* mat) {
    const auto* listed = matToTweenMap.find(mat);
    if (!listed) return;
    const std::shared_ptr<ShaderParamsValueTweenData> tween = *listed;
    // Unlisted before it stops: a tween that its end starts for the same material then keeps its place, where
    // unlisting afterwards would leave that one running out of reach, fighting the next over the material.
    matToTweenMap.erase(mat);
    tween->stop();
}

/// The pools start empty after a restart, so the records are let go of rather than pooled.
void ShaderTools::dropAllTweens() {
    for (const ColorTweenPtr& tween : tempDelayTweenArr) TimerManager::instance().remove(tween->delayId);
    if (!colorTweenArr.empty()) TimerManager::instance().deleteObjUpdate(0, &updateFrame);
    colorTweenArr.clear();
    tempDelayTweenArr.clear();
    for (auto& [material, tween] : matToTweenMap) tween->abandon();
    matToTweenMap.clear();
}

}  // namespace cb
