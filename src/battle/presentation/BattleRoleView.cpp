/*
 * Binds a pooled view to its model and drives that model's playback, speed and scale. `setData`
 * picks the way of playing from the animation mode, and from then on `spFrameData` decides where
 * calls go: when it is set they end at the sprite-frame manager, otherwise they reach the skeleton
 * and the collected animators and clip players. `currentLabel` and `playState` link `play`, `stop`
 * and `resume`, so that a resumed view goes on with the label stored last. `bindModel` has to run
 * before anything that reads `model()`, because it drops what was collected from the model before.
 */
#include "battle/presentation/BattleRoleView.h"

#include "battle/core/BattleTuning.h"
#include "battle/presentation/quads/BattleRoleRenderControler.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "framework/resources/ResourceManager.h"
#include "framework/services/LogsManager.h"
#include "view/animation/SpineExpand.h"
#include "view/animation/SpriteFrameManager.h"
#include "view/color/ShaderTools.h"
#include "view/wrappers/ViewTools.h"

namespace cb {
namespace {

constexpr float millisecondsPerSecond = 1000;
constexpr int defaultFadeMilliseconds = 200;
constexpr float keepClipTime = -2;

// An unset optional means "not searched yet" and an empty list means "searched, none found", so a
// model without such components is walked once and not at each call. Components added to the model
// later stay out of the list until `bindModel` resets the cache.
template <class T>
const std::vector<Handle<T>>& collectOnce(std::optional<std::vector<Handle<T>>>& cache, SceneObject* model) {
    if (!cache) {
        const std::vector<T*> found = model ? model->getComponentsInChildren<T>() : std::vector<T*>();
        cache.emplace(found.begin(), found.end());
    }
    return *cache;
}

// The body and the circle are copied only if the source has them. A component that the target
// already has is reused, so copying again does not stack up colliders.
void copyPhysics(const SceneObject& from, SceneObject& to) {
    ViewTools::setObjLayerId(&to, from.layer());
    if (const auto* source = from.getComponent<Rigidbody2D>()) {
        auto& body = to.getOrAddComponent<Rigidbody2D>();
        body.setSimulated(source->simulated());
        body.setLinearDrag(source->linearDrag());
        body.setAngularDrag(source->angularDrag());
    }
    if (const auto* source = from.getComponent<CircleCollider2D>()) {
        auto& circle = to.getOrAddComponent<CircleCollider2D>();
        circle.setTrigger(source->isTrigger());
        circle.setOffset(source->offset());
        circle.setRadius(source->radius());
    }
}

// The model is switched off and parked at once, so it is never seen in the battle. Null when it
// could not be made.
SceneObject* createParkedModel(std::string_view viewName, std::string_view shortPath) {
    const std::shared_ptr<Base3DViewExpand> parked = ViewTools::create3DModel(viewName, shortPath);
    if (!parked) return nullptr;
    parked->setActive(false);
    parked->setToCacheCtn();
    return parked->__cobject.get();
}

/// On the part itself, on its first child or on that one's first child.
ClipPlayer* findClipPlayer(const SceneObject* part) {
    constexpr int levels = 3;
    // Only first children are followed, so a player on a part's second child is not found.
    for (int level = 0; part && level < levels; ++level, part = part->childAt(0)) {
        if (auto* player = part->getComponent<ClipPlayer>()) return player;
    }
    return nullptr;
}

}  // namespace

// The fields come first because later steps read them: `bindModel` names the root after
// `_viewName`, `setAniScale` looks at `_shortPath`, and `_initBoneMap` chooses by `lifeType`.
void BattleRoleView::setData(std::string_view viewName, float scale, int viewIndex, std::string_view shortPath,
                             int aniMode, std::string_view tag, int lifeType) {
    aniScale = _viewScale = scale;
    _viewIndex = viewIndex;
    _viewName = viewName;
    _shortPath = shortPath;
    this->lifeType = lifeType;
    _aniMode = aniMode;
    tagStr = tag;

    const bool showsSpriteFrames = aniMode == aniMode_spriteframe;
    bindModel(showsSpriteFrames ? createSpriteFrameBase() : ViewTools::create3DObject(_viewName, _shortPath));
    if (showsSpriteFrames) {
        constexpr std::string_view path = BattleRoleRenderControler::rolePath;
        auto atlas =
            ResourceManager::Instance().LoadAsset<SpriteAtlas>(path, path, BattleRoleRenderControler::roleBundle);
        spriteRender = model()->getComponent<SpriteRenderer>();
        spFrameData = SpriteFrameManager::createOneSpriteFrame(spriteRender.get(), _viewName, std::move(atlas));
    } else if (aniMode == aniMode_animation) {
        // Only this mode fills the lists of animators and clip players. In the other modes without
        // sprite frames they stay empty, and `play` acts through the skeleton alone.
        collectAnimations();
        initAllSlotState();
    }
    // The model's own scale must be read before `setAniScale` overwrites it. With an own scale of
    // 0.5 and a view scale of 2 the model ends at 1.
    _initScale = currentAni->scale();
    setAniScale(1, 1, 1);
    _initBoneMap();
    // Without mounts, effects hang on the view itself: room for one, so that the first allocates nothing.
    if (bone_map.empty()) __cobject->reserveChildren(__cobject->childCount() + 1);
    // A unit's model is first tinted by a hit's flash or its death's fade, often in a frame that makes nothing else.
    ShaderTools::makeRoomForFirstTint(*model());
    disableSkeletonMixing();
}

/// All sprite-frame views look alike; their own models only lend them their physics.
SceneObject* BattleRoleView::createSpriteFrameBase() {
    SceneObject* base = ViewTools::create3DObject("spriteFrameBase", BattleConst::model_other);
    // The dictionary is shared by all views, so one parked model serves each view name. A failed
    // load stores null, and the next view of that name tries again.
    SceneObject* own = cacheAnimDic.valueOr(_viewName).get();
    if (!own) own = createParkedModel(_viewName, _shortPath);
    cacheAnimDic[_viewName] = own;
    if (base && own) copyPhysics(*own, *base);
    return base;
}

/// Also forgets all that was found in an earlier model.
void BattleRoleView::bindModel(SceneObject* root) {
    // A missing root becomes an empty object and a childless root gets an empty child, so
    // `childAt(0)` below has something to bind.
    if (!root) root = &Scene::create("");
    if (root->childCount() == 0) Scene::create("model", root);
    root->setName(_viewName);
    bindCObject(root);
    currentAni = ViewTools::bind3DObj(root->childAt(0));

    // The pointer must be null from here on, since the playback methods branch on it and `setData`
    // fills it again only for sprite frames.
    SpriteFrameManager::removeOneSpriteFrame(std::exchange(spFrameData, nullptr));
    _aniComp = nullptr;
    _aniCompArr.clear();
    _aniMatorCompArr.clear();
    // These are reset and not cleared: `collectOnce` would take a cleared list for a finished
    // search and never look into the new model.
    _trailRenderCacheArr.reset();
    _particelCacheArr.reset();
    _renderCacheArr.reset();
    _cacheChildMap.clear();
    bone_map.clear();
    bone_scaleMap.clear();
}

SceneObject* BattleRoleView::model() const {
    return currentAni ? currentAni->__cobject.get() : nullptr;
}

// Looks at the model's direct children, leaving out the mount points. If two neighbouring parts
// both have a player, `_aniComp` keeps the first; if a part with a player is followed by one
// without, it ends null.
void BattleRoleView::collectAnimations() {
    for (int i = 0; i < model()->childCount(); ++i) {
        SceneObject& part = *model()->childAt(i);
        if (part.name().starts_with("bone_")) continue;
        for (Animator* animator : ViewTools::getObjAnimator(&part)) _aniMatorCompArr.emplace_back(animator);
        ClipPlayer* player = findClipPlayer(&part);
        if (player) _aniCompArr.emplace_back(player);
        // A later part without clips takes the only player's place with nothing.
        if (_aniCompArr.size() == 1) _aniComp = player;
    }
    // `playKeyframes` uses its `loop` flag only to choose a fade, so the repeating of these labels
    // is set here, on the clip state itself.
    for (const Handle<ClipPlayer>& player : _aniCompArr) {
        for (const std::string_view label : BattleConst::sysLabelArr) {
            if (ClipState* state = player->state(label)) state->wrapMode = WrapMode::Loop;
        }
    }
}

// With a default mix of 0 the skeleton switches from one animation to the next without blending.
void BattleRoleView::disableSkeletonMixing() {
    const auto* skeleton = model()->getComponent<SkeletonAnimation>();
    if (!skeleton) return;
    if (!skeleton->skeletonData) {
        return LogsManager::errorTag("特效预设配置错误 ", _viewName + " has no skeletal animation data configured");
    }
    skeleton->skeletonData->defaultMix = 0;
}

// Goes through the whole of `setData` again, so the clone has a model of its own and takes over
// neither the label nor the play state.
std::shared_ptr<BattleRoleView> BattleRoleView::cloneSelf() const {
    auto clone = std::make_shared<BattleRoleView>();
    clone->setData(_viewName, aniScale, _viewIndex, _shortPath, _aniMode, tagStr, lifeType);
    return clone;
}

// The saw nodes go before the base class parks the object, so that they are not parked with it.
void BattleRoleView::setToCacheCtn() {
    SpriteFrameManager::removeOneSpriteFrame(spFrameData);
    removeJuchiNode();
    Base3DViewExpand::setToCacheCtn();
}

// Any stretch from an earlier `setAniScale` is lost here, because the factors go back to 1.
void BattleRoleView::setViewScale(float scale) {
    aniScale = _viewScale = scale;
    setAniScale(1, 1, 1);
}

// The trail width follows `aniScale` alone. With `aniScale` 2, an own scale of 0.5 and factors (1,
// 1.5, 1), the model gets (1, 1.5, 1) while the trails of a bullet or effect get 2.
void BattleRoleView::setAniScale(float sx, float sy, float sz) {
    if (!model()) return;
    model()->setLocalScale(aniScale * _initScale * Vec3(sx, sy, sz));
    if (_shortPath != BattleConst::model_bullet && _shortPath != BattleConst::model_effect) return;
    for (const Handle<TrailRenderer>& trail : getTrailRenderArr()) {
        if (trail) trail->widthMultiplier = aniScale;
    }
}

void BattleRoleView::setChildViewPos(float x, float y) {
    if (currentAni) currentAni->set3dPos(x, y, 0);
}

// The label is stored first, because `playKeyframes` reads it from the field, as do `stop` and
// `resume` later.
void BattleRoleView::play(std::string_view label, bool loop, bool /*force*/, float start, int fadeTime,
                          bool /*isTrigger*/) {
    currentLabel = label;
    playState = 1;
    if (spFrameData) return SpriteFrameManager::playByLabel(*spFrameData, currentLabel, loop, toInt(start));

    SpineExpand::Instance().resumeAnim(model());
    SpineExpand::Instance().PlayAnim(model(), currentLabel, loop);
    for (const Handle<Animator>& animator : _aniMatorCompArr) {
        if (!animator) continue;
        // `stop` switches animators off, so they have to be switched on again before they can
        // play.
        animator->setEnabled(true);
        animator->play(currentLabel);
    }
    walkForward(_aniCompArr, [&](Handle<ClipPlayer> player) {
        if (player) playKeyframes(*player, loop, start, fadeTime);
    });
}

// A player without this clip only reports it and goes on with what it was doing.
void BattleRoleView::playKeyframes(ClipPlayer& animation, bool loop, float start, int fadeTime) const {
    ClipState* state = animation.state(currentLabel);
    if (!state) {
        LogsManager::tempCullTag = "actionerror" + _viewName + currentLabel;
        return LogsManager::errorTag("actionerror", "没有这个动作:", _viewName, currentLabel);
    }

    // Read before the clip is started, since starting it may rewind it.
    const float timeBefore = state->time;
    // A loop without a fade time blends over 200 ms, a fade time of 500 blends over 0.5 s whether
    // looping or not, and with neither the clip cuts in at once.
    if (fadeTime > 0 || loop) {
        const int milliseconds = fadeTime == 0 ? defaultFadeMilliseconds : fadeTime;
        animation.crossFade(currentLabel, static_cast<float>(milliseconds) / millisecondsPerSecond);
    } else {
        animation.play(currentLabel);
    }
    // A `start` of 1500 sets the clip to 1.5 s, 0 leaves the time as starting the clip left it,
    // and -2 puts back the time read above.
    if (start > 0) state->time = start / millisecondsPerSecond;
    if (start == keepClipTime) state->time = timeBefore;
}

// Plays by position in the skeleton; animators and clip players are not started. For sprite frames
// just the label and the state are recorded.
void BattleRoleView::playByIndex(int index, bool loop, bool /*force*/, float start, int /*fadeTime*/) {
    currentLabel = std::to_string(index);
    playState = 1;
    if (spFrameData) return;
    SpineExpand& skeletons = SpineExpand::Instance();
    skeletons.resumeAnim(model());
    skeletons.PlayAnimByIndex(model(), index, loop);
    if (start != 0) skeletons.setAniPlayTime(model(), start);
}

// The exchange makes a second `stop` do nothing. The label is kept, because `resume` needs it.
void BattleRoleView::stop() {
    if (std::exchange(playState, 0) == 0) return;
    if (spFrameData) return SpriteFrameManager::stop(*spFrameData);
    SpineExpand::Instance().StopAnim(model());
    for (const Handle<Animator>& animator : _aniMatorCompArr) {
        if (animator) animator->setEnabled(false);
    }
    for (const Handle<ClipPlayer>& player : _aniCompArr) {
        if (player) player->stop(currentLabel);
    }
}

/// Animators stay off until the next `play`.
void BattleRoleView::resume() {
    if (std::exchange(playState, 1) == 1) return;
    if (spFrameData) return SpriteFrameManager::play(*spFrameData);
    SpineExpand::Instance().resumeAnim(model());
    // The clips start by label alone, without the fade or start time that `play` was given.
    for (const Handle<ClipPlayer>& player : _aniCompArr) {
        if (player) player->play(currentLabel);
    }
}

// What changes depends on the kind of model: a role's skeleton and all its clip states, or an
// effect's particle systems. A bullet without sprite frames is left as it is. `play` does not set
// a speed, so the value given here outlasts a change of label.
void BattleRoleView::setPlaySpeed(float value) {
    if (spFrameData) {
        spFrameData->speed = value;
    } else if (_shortPath == BattleConst::model_role) {
        SpineExpand::Instance().setAniSpeed(model(), value);
        for (const Handle<ClipPlayer>& player : _aniCompArr) {
            if (!player) break;
            for (ClipState& state : player->states()) state.speed = value;
        }
    } else if (_shortPath == BattleConst::model_effect) {
        for (const Handle<ParticleSystem>& particles : getParticleArr()) {
            if (!particles) continue;
            particles->simulationSpeed = value;
            particles->playOnAwake = true;
        }
    }
}

// Skeleton time is rounded up, so that a short clip still counts as a frame. Half a second gives
// 500 / 30 * 2 = 33.3, hence 34 frames.
int BattleRoleView::getLabelFrame(std::string_view label) {
    if (spFrameData) return SpriteFrameManager::getAniFrameLength(*spFrameData, label);
    const float seconds = ViewTools::getAniDuration(__cobject.get(), label, ViewTools::ANI_TYPE_SPINE);
    // This takes a skeleton frame for 30 ms rather than a thirtieth of a second; deaths and casts are timed to it.
    return ceilToInt(seconds * millisecondsPerSecond / BattleTuning::spineAniFrame * 2);
}

// A pooled view that reappears elsewhere could otherwise draw a streak from its last place.
void BattleRoleView::restartEffect() {
    if (!model()) return;
    for (const Handle<TrailRenderer>& trail : getTrailRenderArr()) {
        if (trail) trail->clear();
    }
}

ClipPlayer* BattleRoleView::aniComp() const {
    return _aniComp.get();
}

// The list outlives single components, which is why its users test each handle before use.
const std::vector<Handle<TrailRenderer>>& BattleRoleView::getTrailRenderArr() {
    return collectOnce(_trailRenderCacheArr, model());
}

const std::vector<Handle<ParticleSystem>>& BattleRoleView::getParticleArr() {
    return collectOnce(_particelCacheArr, model());
}

const std::vector<Handle<Renderer>>& BattleRoleView::getRenderArr() {
    return collectOnce(_renderCacheArr, model());
}

void BattleRoleView::setBodyListByTs(std::string_view text) {
    setBodyList(Json::parse(text).asArray());
}

}  // namespace cb
