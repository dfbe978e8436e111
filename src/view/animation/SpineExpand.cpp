/*
 * Plays, pauses and tints skeletons for callers that hold only a `SceneObject`. Playback finds the
 * skeleton through cached searches, as a `SkeletonAnimation` in the world or a `SkeletonGraphic`
 * in the UI. Tinting pairs the atlas materials with coloured ones, installs these as overrides and
 * remembers them per object, so that a reset only removes the overrides and the next tint puts the
 * same materials back. The caches live in the single instance until `onGameDestory` clears them.
 */
#include "view/animation/SpineExpand.h"

#include <fmt/format.h>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/ui/SkeletonGraphic.h"
#include "framework/services/LogsManager.h"
#include "view/color/ShaderTools.h"
#include "view/wrappers/Base3DViewExpand.h"
#include "view/wrappers/ViewTools.h"

namespace cb {
namespace {

constexpr int mainTrack = 0;

Skeleton* stateOf(SkeletonHolder* holder) {
    return holder ? holder->state() : nullptr;
}

// Only a full stop is lifted: a scale of 0 becomes 1, while 0.5 stays.
void unpause(SkeletonGraphic& graphic) {
    if (graphic.timeScale == 0) graphic.timeScale = 1;
}

/// False, with a warning that starts with `complaint`, for an index outside the list.
bool playByIndex(Skeleton& skeleton, int index, bool loop, const SceneObject& obj, std::string_view complaint) {
    const auto& animations = skeleton.data().animations;
    if (const Skeleton::Animation* animation = elementAt(animations, index)) {
        skeleton.play(mainTrack, *animation, loop);
        return true;
    }
    LogsManager::warn(fmt::format("{}{},maxIndex:{},index:{}", complaint, obj.name(), animations.size(), index));
    return false;
}

void installOverride(const SpineShaderColorData& tint, const std::shared_ptr<Material>& own,
                     const std::shared_ptr<Material>& colored) {
    // The key differs by kind: world overrides go by material, UI overrides by main texture, so in
    // the UI two materials with one texture share a single entry.
    if (tint.customDic1) tint.customDic1->materialOverrides[own] = colored;
    if (tint.customDic2) tint.customDic2->materialOverrides[own->mainTexture()] = colored;
}

void copyStencil(const Material& from, Material& to) {
    constexpr int stencilLessOrEqual = 4;
    LogsManager::echo("applyOneMaterail", from.name, from.getInt("_StencilRef"), from.getInt("_StencilComp"));
    to.setInt("_StencilRef", from.getInt("_StencilRef"));
    // The reference value is taken from the source, but the comparison is fixed, whatever the
    // source used.
    to.setInt("_StencilComp", stencilLessOrEqual);
}

void applyOneMaterail(SpineShaderColorData& cacheColorData, const std::shared_ptr<Material>& oldMat, Blend blend,
                      bool withMask) {
    // When an earlier slot group already mapped this material, its coloured material is handed in
    // again.
    const auto colored =
        ViewTools::setMaterialShader(cacheColorData.cacheMatMap.valueOr(oldMat), cacheColorData.shaderName);
    if (!colored) return;
    cacheColorData.cacheMatMap[oldMat] = colored;
    cacheColorData.cacheMaterails.push_back(colored);
    ShaderTools::applyBaseMatParams(*oldMat, *colored);
    colored->setInt("_SrcBlend", static_cast<int>(blend.source));
    colored->setInt("_DstBlend", static_cast<int>(blend.destination));
    installOverride(cacheColorData, oldMat, colored);
    // Relies on `style` being set already. A world skeleton gets no stencil values here, even with
    // `withMask`.
    const bool isMasked = withMask && cacheColorData.style == SpineShaderColorData::styleUI;
    if (isMasked && oldMat->hasProperty("_StencilRef")) copyStencil(*oldMat, *colored);
}

void applyOneGroupMaterail(SpineShaderColorData& tint, const Materials& group, Blend blend, bool withMask) {
    for (const auto& material : group) applyOneMaterail(tint, material, blend, withMask);
}

/// The materials of the skeleton's atlas, which its normal slots draw with.
void applyNormalMaterail(SpineShaderColorData& tint, const SkeletonData& data, bool withMask) {
    applyOneGroupMaterail(tint, data.materials(SlotBlend::Normal), {BlendFactor::One, BlendFactor::OneMinusSrcAlpha},
                          withMask);
}

// The shader name, style and skeleton are filled in before any material, since `applyOneMaterail`
// reads all three. An object with both kinds is treated as a world skeleton. Without skeleton data
// the record comes back with no materials.
SpineShaderColorData makeTint(const SceneObject& target, ColorData colorData, bool withMask) {
    SpineShaderColorData tint;
    tint.shaderName = ShaderTools::getSpineShaderNameByParams(colorData);
    std::shared_ptr<SkeletonData> data;
    if (auto* inWorld = target.getComponent<SkeletonAnimation>()) {
        tint.style = SpineShaderColorData::styleWorld;
        tint.customDic1 = inWorld;
        data = inWorld->skeletonData;
    } else if (auto* graphic = target.getComponent<SkeletonGraphic>()) {
        tint.style = SpineShaderColorData::styleUI;
        tint.customDic2 = graphic;
        data = graphic->skeletonData;
    }
    if (!data) return tint;

    // The UI knows a material by its texture, so the normal ones come last and win.
    using enum BlendFactor;
    applyOneGroupMaterail(tint, data->materials(SlotBlend::Additive), {One, One}, withMask);
    applyOneGroupMaterail(tint, data->materials(SlotBlend::Multiply), {DstColor, OneMinusSrcAlpha}, withMask);
    // With source and destination both 0.5, this gives 0.5 + 0.5 * (1 - 0.5) = 0.75, where the
    // additive group gives 1.
    applyOneGroupMaterail(tint, data->materials(SlotBlend::Screen), {One, OneMinusSrcColor}, withMask);
    applyNormalMaterail(tint, *data, withMask);
    return tint;
}

// Puts the remembered materials back after a reset instead of building new ones. The shader is
// changed only when the colour data now asks for another, and on the existing materials, so the
// map needs no update.
void reinstall(SpineShaderColorData& tint, std::string_view shaderName) {
    tint.state = 1;
    for (const auto& [own, colored] : tint.cacheMatMap) installOverride(tint, own, colored);
    if (shaderName == tint.shaderName) return;
    tint.shaderName = shaderName;
    for (const auto& material : tint.cacheMaterails) ViewTools::setMaterialShader(material, shaderName);
}

}  // namespace

SpineExpand& SpineExpand::Instance() {
    static SpineExpand instance;
    return instance;
}

void SpineExpand::onGameDestory() {
    SpineExpand& self = Instance();
    self.aniDic.clear();
    self.uiAniDic.clear();
    self.spineShaderMatArr.clear();
}

SkeletonAnimation* SpineExpand::getAni(SceneObject* obj) {
    const Handle<SkeletonAnimation>* known = aniDic.find(obj);
    if (known || !obj) {
        ani = known ? *known : nullptr;
        return ani.get();
    }
    ani = obj->getComponentInChildren<SkeletonAnimation>();
    // The cache stores null for a skeleton without an animation state, while `ani` still holds the
    // skeleton. That lets `PlayAnim` report it on this first call; later calls read the null and
    // go on to the UI skeleton.
    return (aniDic[obj] = stateOf(ani.get()) ? ani : nullptr).get();
}

SkeletonGraphic* SpineExpand::getUIAni(SceneObject* obj) {
    if (!obj) return nullptr;
    // Unlike `getAni`, this also remembers a graphic without an animation state, so callers that
    // need the state test for it.
    return uiAniDic.findOrAdd(obj, [obj] { return obj->getComponentInChildren<SkeletonGraphic>(); }).get();
}

Component* SpineExpand::getSpineAni(SceneObject* obj) {
    if (!obj) return nullptr;
    if (auto* inWorld = obj->getComponent<SkeletonAnimation>()) return inWorld;
    return obj->getComponent<SkeletonGraphic>();
}

void SpineExpand::PlayAnim(SceneObject* obj, std::string_view animName, bool loop) {
    // Called for its effect on `ani`, which can tell a skeleton without a state from no skeleton
    // at all; the returned pointer is null for both.
    getAni(obj);
    if (ani) {
        Skeleton* skeleton = ani->state();
        if (!skeleton)
            return LogsManager::errorTag("spineError", "这个spine没有数据:", ani->object().name(), obj->name());
        skeleton->play(mainTrack, animName, loop);
        return;
    }
    SkeletonGraphic* graphic = getUIAni(obj);
    // The UI skeleton is unpaused only if the animation really started. A world skeleton's time
    // scale is not set in this method, unlike in `PlayAnimByIndex`.
    if (stateOf(graphic) && graphic->state()->play(mainTrack, animName, loop)) unpause(*graphic);
}

void SpineExpand::PlayAnimByIndex(SceneObject* obj, int aniIndex, bool loop) {
    if (Skeleton* skeleton = stateOf(getAni(obj))) {
        // A world skeleton goes back to speed 1 even from 2, while the UI branch only lifts a
        // pause and would keep the 2.
        if (playByIndex(*skeleton, aniIndex, loop, *obj, "动画序号不对,")) skeleton->timeScale = 1;
    } else if (SkeletonGraphic* graphic = getUIAni(obj); stateOf(graphic)) {
        if (playByIndex(*graphic->state(), aniIndex, loop, *obj, "UI动画序号不对,")) unpause(*graphic);
    }
}

void SpineExpand::setAniPlayTime(SceneObject* obj, float time, int trackIndex) {
    Skeleton* skeleton = stateOf(getAni(obj));
    // The UI skeleton counts only when there is no usable world one. It is unpaused even if the
    // track plays nothing, in which case no time is set.
    if (SkeletonGraphic* graphic = skeleton ? nullptr : getUIAni(obj)) {
        unpause(*graphic);
        skeleton = graphic->state();
    }
    if (Skeleton::Playback* playback = skeleton ? skeleton->playing(trackIndex) : nullptr) playback->time = time;
}

void SpineExpand::setAniSpeed(SceneObject* obj, float speed) {
    // Both kinds are set, not just the first one found. The world speed lives on the animation
    // state, the UI speed on the graphic.
    if (Skeleton* skeleton = stateOf(getAni(obj))) skeleton->timeScale = speed;
    if (SkeletonGraphic* graphic = getUIAni(obj)) graphic->timeScale = speed;
}

void SpineExpand::StopAnim(SceneObject* obj, int /*trackIndex*/, float /*mixDuration*/) {
    setAniSpeed(obj, 0);
}

void SpineExpand::resumeAnim(SceneObject* obj) {
    if (Skeleton* skeleton = stateOf(getAni(obj))) skeleton->timeScale = 1;
}

SkeletonGraphic* SpineExpand::createUISkeletonGraphic(SceneObject* obj, std::string_view skeName,
                                                      std::string_view shortPath, bool autoScale) {
    if (!obj) return nullptr;
    // Added before the model is looked up, so the component stays on the object even when the call
    // returns null.
    SkeletonGraphic& graphic = obj->getOrAddComponent<SkeletonGraphic>();
    const std::shared_ptr<Base3DViewExpand> model = ViewTools::create3DModel(skeName, shortPath);
    if (!model) {
        LogsManager::warn(fmt::format("没有这个资源:{},shorPath:{}", skeName, shortPath));
        return nullptr;
    }

    if (const auto child = model->getChildByName("child"); child && autoScale) obj->setLocalScale(child->scale());
    if (const auto* source = model->__cobject->getComponentInChildren<SkeletonAnimation>()) {
        graphic.skeletonData = source->skeletonData;
        graphic.initialSkin = source->initialSkin;
        graphic.initialize();
    }
    // The model served only as a source. The graphic shares ownership of the skeleton data, which
    // therefore outlives it.
    model->destory();
    return &graphic;
}

void SpineExpand::setUISpineColor(SceneObject* obj, float r, float g, float b, float a) {
    if (SkeletonGraphic* graphic = getUIAni(obj)) graphic->color = {r, g, b, a};
}

void SpineExpand::setSpineColor(SceneObject& target, ColorData colorData, bool withMask) {
    if (!ShaderTools::checkColorData(colorData)) return;
    // Materials are built on the first call for an object, so `withMask` has no effect on later
    // calls.
    SpineShaderColorData& tint =
        spineShaderMatArr.findOrAdd(target, [&] { return makeTint(target, colorData, withMask); });
    if (tint.state == 0) reinstall(tint, ShaderTools::getSpineShaderNameByParams(colorData));
    for (const auto& material : tint.cacheMaterails) ShaderTools::setColor(*material, colorData);
}

void SpineExpand::resetSpineColor(SceneObject& target) {
    if (SpineShaderColorData* tint = spineShaderMatArr.find(target)) tint->state = 0;
    if (auto* inWorld = target.getComponent<SkeletonAnimation>()) {
        // Removes every override on the component, also those that did not come from a tint.
        inWorld->materialOverrides.clear();
    } else if (auto* graphic = target.getComponent<SkeletonGraphic>()) {
        graphic->materialOverrides.clear();
    }
}

}  // namespace cb
