/*
 * Puts colour, shader-effect and scene-setup tools, and the tween data classes behind them, within
 * reach of scripts. One entry function fills the module through chained binder calls, and a
 * template helper adds the two matrix functions, whose parameter lists are generated from the
 * matrix length. Both add to the same "ShaderTools" entry, so a script sees one set of functions.
 */
#include "bindings/Bindings.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/Binder.h"
#include "view/color/AllInOneTools.h"
#include "view/color/BaseTweenData.h"
#include "view/color/ShaderParamsValueTweenData.h"
#include "view/color/ShaderTools.h"
#include "view/environment/SceneTools.h"

namespace cb {

namespace {

// The index is ignored: each one merely yields another float, so a pack of indices expands to that
// many float parameters.
template <size_t>
using Number = float;

/// Scripts pass a matrix as twenty numbers.
template <size_t... index>
void bindMatrixCalls(ClassBinder<void> tools, std::index_sequence<index...>) {
    // The braces collect the arguments in order, so the first number a script passes becomes
    // element 0 of the matrix.
    tools.function("createColorMatrixArr",
                   [](Number<index>... values) { return ShaderTools::createColorMatrixArr({values...}); });
    // Same expansion with the target in front: for twenty values the script passes twenty-one
    // arguments.
    tools.function("setMatrisColor", [](SceneObject* target, Number<index>... values) {
        ShaderTools::setMatrisColor(target, {values...});
    });
}

}  // namespace

// The alias Transform spells out one signature of setTransColor, an object and eight floats, so
// that the cast below picks exactly that function.
void bindColor(ScriptModule& module) {
    using Transform = void(SceneObject*, float, float, float, float, float, float, float, float);
    // A constant is handed over by value, a static field by the address of its variable.
    module.statics("ShaderTools")
        .constant("TWEEN_SHADER_TRANSFROM", ShaderTools::TWEEN_SHADER_TRANSFROM)
        .constant("TWEEN_SHADER_MATIRX", ShaderTools::TWEEN_SHADER_MATIRX)
        .constant("TWEEN_TYPE_NORMAL", ShaderTools::TWEEN_TYPE_NORMAL)
        .constant("TWEEN_TYPE_LOOP", ShaderTools::TWEEN_TYPE_LOOP)
        .staticField("transfrom_default", &ShaderTools::transfrom_default)
        .staticField("transfrom_alpha_0", &ShaderTools::transfrom_alpha_0)
        .staticField("matrix_default", &ShaderTools::matrix_default)
        .function("createColorTransformArr", &ShaderTools::createColorTransformArr)
        .function("setTransColor", static_cast<Transform*>(&ShaderTools::setTransColor))
        .function("resetImageColor", &ShaderTools::resetImageColor)
        .function("setOneObjColorTween", &ShaderTools::setOneObjColorTween, defaults(false, 0))
        .function("setObjAlphaTween", &ShaderTools::setObjAlphaTween, defaults(false, 0))
        .function("clearMatShaderTween", &ShaderTools::clearMatShaderTween)
        .function("copyMatParams", &ShaderTools::copyMatParams);
    // The sequence 0 to matrixLength - 1 is built at compile time, so the number of script
    // arguments follows matrixLength without an edit here.
    bindMatrixCalls(module.statics("ShaderTools"), std::make_index_sequence<ShaderTools::matrixLength>());

    module.statics("AllInOneTools")
        .function("CreateAllInOneMaterial", &AllInOneTools::CreateAllInOneMaterial)
        .function("setMaterialOutline", &AllInOneTools::setMaterialOutline)
        .function("tweenToShine", &AllInOneTools::tweenToShine)
        .function("resetTweenToShine", &AllInOneTools::resetTweenToShine)
        .function("tweenToTwist", &AllInOneTools::tweenToTwist)
        .function("tweenToGrass", &AllInOneTools::tweenToGrass);

    module.statics("SceneTools")
        .staticField("bakedLayerMaskIndex", &SceneTools::bakedLayerMaskIndex)
        .function("setFogCfg", &SceneTools::setFogCfg)
        .function("setLightCfg", &SceneTools::setLightCfg)
        .function("adjustLightCullmask", &SceneTools::adjustLightCullmask)
        .function("setSkyBox", &SceneTools::setSkyBox);

    // Each start method takes 0 for its last argument when a script leaves it out.
    module.type<BaseTweenData>("BaseTweenData")
        .constructor<>()
        .field("currentValue", &BaseTweenData::currentValue)
        .field("targetValue", &BaseTweenData::targetValue)
        .field("endCallBack", &BaseTweenData::endCallBack)
        .field("updateCallBack", &BaseTweenData::updateCallBack)
        .method("getValue", &BaseTweenData::getValue)
        .method("updateValue", &BaseTweenData::updateValue)
        .method("startTween", &BaseTweenData::startTween, defaults(0))
        .method("startProcessTween", &BaseTweenData::startProcessTween, defaults(0))
        .method("startCycleTween", &BaseTweenData::startCycleTween, defaults(0))
        .method("stop", &BaseTweenData::stop)
        .method("onOneTweenComplete", &BaseTweenData::onOneTweenComplete)
        .method("oneCycComplete", &BaseTweenData::oneCycComplete)
        .method("doCache", &BaseTweenData::doCache);
    // Names BaseTweenData as its base, so the inherited fields and start methods are not listed
    // again.
    module.type<ShaderParamsValueTweenData, BaseTweenData>("ShaderParamsValueTweenData")
        .method("addOneKeyV1", &ShaderParamsValueTweenData::addOneKeyV1)
        .method("initData", &ShaderParamsValueTweenData::initData);
}

}  // namespace cb
