/*
 * Handles what a battle shows beside its units: reused effects, damage numbers, vibration, death
 * animations, the dark screen of a skill pause, the frame around the area and the skill marker.
 * These parts are largely independent, but share the battle's logic frame count, its timers and
 * its tween controller. `setData` resets the counters for a battle; `onExitBattle` ends a pause,
 * returns dying views to the pool and keeps emptied effect lists for later. The screen and the
 * frame are built once and hidden between uses.
 */
#include "battle/presentation/PerformanceControler.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleLogsManager.h"
#include "battle/core/BattleObjControler.h"
#include "battle/core/PoolCode.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/presentation/BattleTweenControler.h"
#include "battle/presentation/quads/BattleDamageRenderControler.h"
#include "battle/units/effects/InstanceEffect.h"
#include "battle/units/layers/InstanceLogical.h"
#include "battle/world/map/BattleLayerControler.h"
#include "battle/world/map/BattleMapControler.h"
#include "engine/core/Lists.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "framework/resources/ResourceConst.h"
#include "framework/services/MessageManager.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

namespace {

// Applies per `cacheId`, unless `effectMaxNumsMap` names another cap for it.
constexpr int defaultEffectCap = 50;
constexpr int defaultEffectLength = 120;
constexpr int framesBetweenNumbers = 4;
constexpr float numberHeight = 0.3f;
constexpr int framesBetweenVibrations = 20;
constexpr int suspiciousPauseLength = 8000;

// The view must carry the `viewCacheKey` set by `takeDiedView`, as that is the key under which the
// next death looks for it.
void poolDiedView(const std::shared_ptr<BattleRoleView>& view) {
    view->setToCacheCtn();
    PoolTools::cacheItem(view->viewCacheKey, view);
}

}  // namespace

PerformanceControler::PerformanceControler(BattleLogicalControler* controler)
    : controler(controler), blackScreen(ViewTools::create3DModel(ResourceConst::BATTLE_ALPHAMODAL, "Common")) {
    if (blackScreen) blackScreen->set3dPos(0, 0, 0);
    onlyHideBlackScreen();
}

void PerformanceControler::setData() {
    currentVibratorFrame = 0;
    currentDiedNums = 0;
    // Also resumes units if a skill pause is still on.
    hideBlackScreen();
}

void PerformanceControler::onExitBattle() {
    hideBlackScreen();
    for (auto& [name, views] : _diedViewMap) {
        // The list is emptied before its views are pooled. An end callback that comes later finds
        // nothing in it and cannot pool a view a second time.
        for (const std::shared_ptr<BattleRoleView>& view : std::exchange(views, {})) poolDiedView(view);
    }
    for (size_t kind = 0; kind < _effectCacheMap.size(); ++kind) {
        auto& [name, live] = _effectCacheMap.entryAt(kind);
        live.clear();
        // Swaps the emptied list into the kept map, so its allocated storage serves the same kind
        // of effect again.
        _effectListsKept[name].swap(live);
    }
    _effectCacheMap.clear();
    effectMaxNumsMap.clear();
    if (battleQuadView) battleQuadView->setVisible(false);
}

// Effects

InstanceEffect* PerformanceControler::getCacheEffect(std::string_view cacheId) {
    std::vector<InstanceEffect*>* live = _effectCacheMap.find(PoolKey(cacheId));
    // Below the cap the answer is null, and the caller has to make a new effect. With a cap of 50,
    // 49 live effects give null and 50 give up one of theirs. The empty test covers a cap of 0.
    if (!live || live->empty() || std::ssize(*live) < effectMaxNumsMap.valueOr(cacheId, defaultEffectCap)) {
        return nullptr;
    }
    // The effect leaves the list here and no longer counts toward the cap until `setCacheEffect`
    // lists it again.
    InstanceEffect* effect = TableUtils::arrayPop(*live);
    if (effect->myView()) effect->myView()->setVisible(true);
    // Callbacks pending from its earlier use would otherwise strike the effect in its new one.
    controler->clearCallBack(effect);
    // The old carrier still lists the effect among its followers and must drop it before the
    // target is cleared.
    if (auto* carrier = dynamic_cast<InstanceMove*>(effect->followTarget()))
        eraseFirst(carrier->_followEffGroup, effect);
    effect->setFollowTarget(nullptr);
    return effect;
}

void PerformanceControler::setCacheEffect(InstanceEffect* effect, std::string_view name) {
    const PoolKey key(name);
    std::vector<InstanceEffect*>& live = _effectCacheMap[key];
    // No capacity means that the list has not held anything yet, so it can take over the storage
    // kept from an earlier battle. Later calls skip the lookup.
    if (std::vector<InstanceEffect*>* kept = live.capacity() == 0 ? _effectListsKept.find(key) : nullptr) {
        live.swap(*kept);
    }
    live.push_back(effect);
}

void PerformanceControler::removeCacheEffect(InstanceEffect* effect) {
    if (!effect) return BattleLogsManager::battleWarn("__传入的特效为null");
    if (std::vector<InstanceEffect*>* live = _effectCacheMap.find(PoolKey(effect->cacheId))) eraseFirst(*live, effect);
}

void PerformanceControler::clearAllCacheEffect() {
    // Counts by index and reads the size anew each round, since destroying effects may add kinds
    // to the map.
    for (size_t kind = 0; kind < _effectCacheMap.size(); ++kind) {
        std::vector<InstanceEffect*>& kept = _effectCacheMap.entryAt(kind).second;
        // Works on a copy and clears the list first, because destroying an effect may come back to
        // change that same list.
        ScratchList<InstanceEffect*> live(kept);
        kept.clear();
        controler->objControler->destoryInstanceArr(live);
    }
}

int PerformanceControler::getEffectLength(std::string_view effect, int /*index*/) const {
    const int length = _effectLength.find(effect).asInt();
    // A missing entry reads as 0 and gets the default length.
    return length != 0 ? length : defaultEffectLength;
}

void PerformanceControler::createNumEff(std::string_view type, float value, InstanceLife* targetInstance,
                                        bool isAtonce) {
    if (value <= 0 || !targetInstance) return;
    // With the last number at frame 100, one at 104 is dropped and one at 105 is shown. `isAtonce`
    // skips this wait.
    if (!isAtonce && controler->updateCount - targetInstance->lastNumEffectFrame <= framesBetweenNumbers) return;
    // Stamped before the checks for a quick battle and a missing view, so the spacing runs the
    // same whether or not a number is drawn.
    targetInstance->lastNumEffectFrame = controler->updateCount;
    if (controler->isQucikBattle() || !targetInstance->myView()) return;

    const Vec3 above = targetInstance->myView()->worldPosition() + Vec3(0, numberHeight, 0);
    controler->damageRenderControler->CreateDamageNumEffect(type, value, above);
}

void PerformanceControler::vibrator(int time, int style) {
    // Requests less than 20 frames after the last accepted one are dropped. As `setData` sets that
    // frame to 0, so are those before count 20.
    if (controler->isVibrate != 1 || controler->updateCount - currentVibratorFrame < framesBetweenVibrations) return;
    currentVibratorFrame = controler->updateCount;
    vibratorData.set("time", time);
    vibratorData.set("style", style);
    MessageManager::csCallNative("DEVICE_VIBRATOR", vibratorData);
}

void PerformanceControler::flyResourceAnimation(std::string_view resId, float /*fromx*/, float /*fromy*/, int value,
                                                int /*delayFrame*/, BaseViewExpand* /*fromCtn*/) {
    BattleLogsManager::battleEcho("获得资源:", resId, "value:", value);
}

void PerformanceControler::createBossCarrier(int obstacleType, int param1, int param2, int param3, bool isCenter) {
    controler->mapControler->createBossBlock(obstacleType, static_cast<float>(param1), static_cast<float>(param2),
                                             param3, isCenter);
}

// Deaths

int PerformanceControler::onMonsterDied(InstanceLogical& mons) {
    // 0 tells the caller that no death animation plays; otherwise the result is its length in
    // frames. The cap covers all kinds of monster together.
    if (currentDiedNums >= BattleFunc::maxDiedNums || !mons.myView()) return 0;
    const BattleTicket battle = controler->ticket();
    const std::shared_ptr<BattleRoleView> view = takeDiedView(mons);
    // Preparing the view may have ended the battle. The view then goes straight to the pool,
    // without being counted, listed or given a timer.
    if (battle.ended()) {
        poolDiedView(view);
        return 0;
    }
    ++currentDiedNums;
    // `onRoleDiedEnd` looks the list up by the view's `_viewName`, so that has to match the name
    // used here.
    _diedViewMap[mons.viewName].push_back(view);
    controler->layerControler->a22->addChild(view);
    view->set3dPos(mons.myView()->localPosition());
    // Half a turn is added to the angle toward the hero before it becomes degrees: an angle of 0
    // gives 180.
    view->set3dRotation(0, 0, (mons.getFaceHeroAng() + BattleFunc::pi) * BattleFunc::radtoAngle);

    const std::string_view label = mons.getViewLabel(BattleConst::LABEL_DEAD);
    view->play(label, false, true);
    const int frames = view->getLabelFrame(label);
    // The callback carries the view itself, so the right one is found even when several of the
    // same name are dying.
    controler->setCallBack(frames, {this, &PerformanceControler::onRoleDiedEnd}, this, view);
    return frames;
}

// Prefers a pooled view of the same name. A new one is built from the monster's name and scale and
// gets its pool key here, to be returned under later.
std::shared_ptr<BattleRoleView> PerformanceControler::takeDiedView(InstanceLogical& mons) {
    const PoolKey key = PoolKey(PoolCode::POOL_MONSTER_ANI) + mons.viewName;
    if (auto pooled = PoolTools::getSharedItem<BattleRoleView>(key)) return pooled;

    auto view = std::make_shared<BattleRoleView>();
    view->setData(mons.viewName, mons.myView()->_viewScale, 0, BattleConst::model_role,
                  BattleRoleView::aniMode_animation, mons.viewName, BattleConst::LIFE_MONSTER);
    view->viewCacheKey = key.toString();
    // Takes the body out of the physics simulation, so a dying view does not collide with living
    // units.
    if (auto* body = view->__cobject->getComponent<Rigidbody2D>()) body->setSimulated(false);
    return view;
}

void PerformanceControler::onRoleDiedEnd(const Value& obj) {
    const std::shared_ptr<BattleRoleView> view = obj.asShared<BattleRoleView>();
    std::vector<std::shared_ptr<BattleRoleView>>* playing = view ? _diedViewMap.find(view->_viewName) : nullptr;
    // A view that is no longer listed was already returned by `onExitBattle`; counting it down or
    // pooling it again would upset both.
    if (!playing || !eraseFirst(*playing, view)) return;
    --currentDiedNums;
    poolDiedView(view);
}

// Only frame-animated views are held to the cap here; a monster without a view, or with another
// animation mode, passes.
bool PerformanceControler::checkCanPlayDiedEff(InstanceBasic& mons) const {
    const bool isCapped = mons.myView() && mons.myView()->_aniMode == BattleConst::ani_frame;
    return !isCapped || currentDiedNums < BattleFunc::maxDiedNums;
}

// The skill pause

void PerformanceControler::showBlackScreen(InstanceLogical* /*targetRole*/, int lastFrame, const RoleList* /*useArr*/) {
    // Ends a running pause first. Otherwise units held by both would be raised twice but lowered
    // once, and stay paused.
    hideBlackScreen();
    for (InstanceBasic* instance : controler->_allInstanceArr) {
        if (instance->isRunWithSkillPause()) {
            instance->setRenderQueue(BattleFunc::blackRenderQueue);
        } else {
            instance->changeViewPauseValue(1);
        }
    }
    // Sorting comes after the render queues have changed, so that it sees the new ones.
    controler->sortChildren(true);
    controler->isSkillPause = true;
    onlyShowBlackScreen();

    const CommonCallBack1 endPause = {this, &PerformanceControler::hideBlackScreen};
    // Removes the timer of an earlier pause, which would cut this one short.
    controler->clearCallBack(this, endPause);
    // Without a positive length no timer is set, and the pause lasts until something calls
    // `hideBlackScreen`.
    if (lastFrame > 0) controler->setCallBack(lastFrame, endPause, this);
    if (lastFrame > suspiciousPauseLength) BattleLogsManager::battleWarn("黑屏时间超过8秒了,检查下配置");
}

void PerformanceControler::hideBlackScreen() {
    onlyHideBlackScreen();
    // Clearing the flag while testing it makes repeated calls harmless: without a pause they hide
    // the screen and leave the units' pause values alone.
    if (!std::exchange(controler->isSkillPause, false)) return;
    for (InstanceBasic* instance : controler->_allInstanceArr) {
        instance->changeViewPauseValue(-1);
        instance->setRenderQueue(-1);
    }
    controler->sortChildren(true);
}

void PerformanceControler::onlyShowBlackScreen() {
    if (blackScreen) blackScreen->setVisible(true);
}

void PerformanceControler::onlyHideBlackScreen() {
    if (blackScreen) blackScreen->setVisible(false);
}

// The frame around the battle area

void PerformanceControler::initBattleQuad() {
    // The frame opens at its target width; only later changes are eased.
    currentQuadWidth = targetQuadWidth;
    // Built at the first use and then kept, since leaving the battle merely hides it.
    if (!battleQuadView) createBattleQuad();
    if (!battleQuadView) return;
    controler->layerControler->a21->addChild(battleQuadView);
    battleQuadView->setVisible(true);
    refreshBattleQuadView();
}

void PerformanceControler::createBattleQuad() {
    constexpr int partCount = 9;
    battleQuadView = ViewTools::create3DModel(ResourceConst::effect_battlepos, BattleConst::model_effect);
    if (!battleQuadView || !battleQuadView->__cobject) return;
    battleQuadView->setScale(1, 1, 1);
    battleQuadView->set3dPos(BattleFunc::battleQuadStartPos / unitsPerWorldUnit);
    for (int part = 1; part <= partCount; ++part) {
        // Parts are stored under their numbers from 1 to 9, which `refreshBattleQuadView` uses.
        battleQuadChildMap[part] = battleQuadView->__cobject->findChild("part_" + std::to_string(part));
    }
}

// The parts are numbered down each column from the top left. Corners keep their size; the rest stretch between them.
void PerformanceControler::refreshBattleQuadView() {
    constexpr float partSize = 10;                        // world units
    constexpr float twoParts = 200000, onePart = 100000;  // battle units
    const float width = currentQuadWidth, height = BattleFunc::battleQuadHeight;
    // Takes off the two corners and counts how many parts fit between them. A width of 400000 is
    // four parts, so the middle column stretches to 2 and the right column starts three parts
    // along.
    const float stretchX = (width - twoParts) / unitsPerWorldUnit / partSize;
    const float stretchZ = (height - twoParts) / unitsPerWorldUnit / partSize;
    // Negative, because the frame extends from its top left corner toward smaller z.
    const float bottom = (height - onePart) / -unitsPerWorldUnit;
    const float right = (width - onePart) / unitsPerWorldUnit;

    const auto scale = [this](int part, float x, float z) {
        // A part that the model lacks is skipped, and the others are still laid out.
        if (const Handle<SceneObject> node = battleQuadChildMap.valueOr(part)) node->setLocalScale({x, 1, z});
    };
    const auto place = [this](int part, float x, float z) {
        if (const Handle<SceneObject> node = battleQuadChildMap.valueOr(part)) node->setLocalPosition({x, 0, z});
    };
    scale(2, 1, stretchZ);
    place(3, 0, bottom);
    scale(4, stretchX, 1);
    scale(5, stretchX, stretchZ);
    scale(6, stretchX, 1);
    // The middle column starts one part in, right after the left corner.
    place(6, partSize, bottom);
    place(7, right, 0);
    scale(8, 1, stretchZ);
    place(8, right, -partSize);
    place(9, right, bottom);
}

void PerformanceControler::onBattlePosChange() {
    constexpr float share = 0.1f, smallestStep = 1;
    BattleTweenControler& tweens = *controler->tweenControler;
    // Drops the ease still running for this object; two at once would pull the width toward
    // different targets.
    tweens.clearEasyValueTween(this);
    // Starts from the width now shown, so a change midway does not jump. From 300000 to 400000 the
    // first frame covers a tenth of the gap, 10000.
    tweens.setEasyValueTween(targetQuadWidth, currentQuadWidth, {this, &PerformanceControler::onEasyTweenBack}, this,
                             share, smallestStep);
}

void PerformanceControler::onEasyTweenBack(float targetvalue) {
    // Kept for the next `onBattlePosChange`, which starts from it.
    currentQuadWidth = targetvalue;
    refreshBattleQuadView();
}

// The skill marker

void PerformanceControler::setSkillQueState(int state) {
    if (!skillCueEff) return;
    // State 1 shows the first child, any other state the second, so the two are not shown
    // together.
    if (const auto allowed = skillCueEff->getChildAt(0)) allowed->setVisible(state == 1);
    if (const auto refused = skillCueEff->getChildAt(1)) refused->setVisible(state != 1);
}

void PerformanceControler::setSkillQueScale(float scalex, float scalez) {
    if (skillCueEff) skillCueEff->setScale(scalex, 1, scalez);
}

void PerformanceControler::showSkillQueByWorldPos(float x, float z) {
    constexpr float heightOverGround = 0.05f;
    if (!skillCueEff) return;
    skillCueEff->setVisible(true);
    skillCueEff->set3dWorldPos(x, heightOverGround, z);
}

}  // namespace cb
