/*
 * Creates sprite effect materials, switches their effects by keyword and starts the tweens that
 * animate them. Each tween function obtains a tween bound to the material, enables the effect's
 * keyword, adds the properties to move and then starts a progress from 0 to 1. Shine and grass run
 * that progress back and forth, while twist runs it once. A null material gives a null tween, so
 * callers must check the result.
 */
#include "view/color/AllInOneTools.h"

#include "view/color/ShaderParamsValueTweenData.h"
#include "view/color/ShaderTools.h"

namespace cb {

namespace {

/// Stands for "the material's own value" at the start, and "leave it alone" at the end.
constexpr float unchanged = -1;
// Goes straight to addOneKeyV1, so the -1 convention of setOneFloat does not apply to it.
constexpr float grassFrom = -1.01f;

using TweenPtr = std::shared_ptr<ShaderParamsValueTweenData>;

// The tween moves a progress, not the property, so the same 0 to 1 serves any key range. A count
// of 3 gives one sweep forward and one back.
TweenPtr startPingPong(TweenPtr tween, int cycleCount, float cycleTime, float delay, Ease es) {
    tween->startCycleTween(0, 1, cycleCount, cycleTime, BaseTweenData::cyclePingPong, 0, es, delay);
    return tween;
}

}  // namespace

std::shared_ptr<Material> AllInOneTools::CreateAllInOneMaterial() {
    // A lookup that finds nothing leaves the cache empty, so the next call tries again.
    if (!cacheAllInOneShaderName) cacheAllInOneShaderName = Shader::find(ShaderNames::spriteEffects);
    return std::make_shared<Material>(cacheAllInOneShaderName);
}

void AllInOneTools::setMaterialOutline(Material& mat, bool isOpen) {
    setMaterialKeyword(mat, kind_outLine, isOpen);
}

void AllInOneTools::setMaterialKeyword(Material& mat, std::string_view keyworldName, bool isOpen) {
    if (isOpen) {
        mat.enableKeyword(keyworldName);
    } else {
        mat.disableKeyword(keyworldName);
    }
}

TweenPtr AllInOneTools::tweenToShine(const std::shared_ptr<Material>& mat, int cycleCount, float cycleTime,
                                     Delegate<void()> endBack, float delay, Ease es) {
    if (!mat) return nullptr;
    TweenPtr tween = ShaderTools::startMatParamsTween(mat, endBack);
    mat->enableKeyword(kind_shine);
    // With a range of 0 to 1 the shine position equals the progress.
    tween->addOneKeyV1(shinePosition, 0, 1);
    return startPingPong(std::move(tween), cycleCount, cycleTime, delay, es);
}

// The keyword is what hides the shine. A tween that is still running goes on writing the position,
// so the 0 may not last.
void AllInOneTools::resetTweenToShine(Material& mat) {
    mat.setFloat(shinePosition, 0);
    mat.disableKeyword(kind_shine);
}

TweenPtr AllInOneTools::tweenToTwist(const std::shared_ptr<Material>& mat, float fromount, float fromxaxis,
                                     float fromyaxis, float fromradius, float toamount, float toxaxis, float toyaxis,
                                     float toradius, float time, Delegate<void()> endBack, float delay, Ease es) {
    if (!mat) return nullptr;
    TweenPtr tween = ShaderTools::startMatParamsTween(mat, endBack);
    mat->enableKeyword(kind_twistuv);
    // A property whose end value is -1 gets no key here. If that holds for all four, the tween
    // still runs for its full time but changes nothing on the material.
    setOneFloat(*mat, *tween, twistAmount, fromount, toamount);
    setOneFloat(*mat, *tween, twistCenterX, fromxaxis, toxaxis);
    setOneFloat(*mat, *tween, twistCenterY, fromyaxis, toyaxis);
    setOneFloat(*mat, *tween, twistRadius, fromradius, toradius);
    tween->startProcessTween(time, es, delay);
    return tween;
}

TweenPtr AllInOneTools::tweenToGrass(const std::shared_ptr<Material>& mat, int cycleCount, float cycleTime,
                                     Delegate<void()> endBack, float delay, Ease es) {
    if (!mat) return nullptr;
    TweenPtr tween = ShaderTools::startMatParamsTween(mat, endBack);
    mat->enableKeyword(kind_wind);
    mat->enableKeyword(kind_manualWind);
    // Halfway through a sweep the property is -1.01 + 2.01 * 0.5 = -0.005.
    tween->addOneKeyV1(manualGrassAnimation, grassFrom, 1);
    return startPingPong(std::move(tween), cycleCount, cycleTime, delay, es);
}

// Just the keyword changes: the twist properties keep their values and a running tween is not
// stopped.
void AllInOneTools::disableTwist(Material& mat) {
    mat.disableKeyword(kind_twistuv);
}

void AllInOneTools::setOneFloat(const Material& mat, ShaderParamsValueTweenData& tweenParams, std::string_view key,
                                float fromvalue, float toValue) {
    // An exact comparison works because -1 has an exact float form. It also means that -1 can't be
    // used as a real end value here, while -0.99 can.
    if (toValue == unchanged) return;
    // The material is read now, not when the delay has passed. With 0.4 in the material, a start
    // of -1 and an end of 1, the key runs from 0.4 to 1.
    const float start = fromvalue == unchanged ? mat.getFloat(key) : fromvalue;
    tweenParams.addOneKeyV1(key, start, toValue);
}

}  // namespace cb
