/*
 * Draws hit ranges as pooled circle or rectangle models laid over the battle. `createFollowView`
 * works out an object's range, shapes a view to it and records the pair; `updateFrame` then moves
 * and turns the recorded views, and `onExitBattle` hands them back to the pool. Size and offset
 * are set once at creation, so a range that changes later keeps its first outline.
 */
#include "battle/core/BattleDebugHitControler.h"

#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleLogsManager.h"
#include "battle/core/BattleTuning.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/skills/BattleAoeData.h"
#include "battle/skills/BtChooseTartgetCfg.h"
#include "battle/skills/ChooseTrigger.h"
#include "battle/units/effects/InstanceBullet.h"
#include "battle/units/layers/InstanceLogical.h"
#include "battle/world/map/BattleLayerControler.h"
#include "engine/scene/SceneObject.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

namespace {

constexpr float overlayDepth = -100;

/// In world units.
struct HitRange {
    int shape = ChooseTrigger::RANGE_NOTHING;
    // A circle uses `x` alone, as its radius; a rectangle uses both as its full sides.
    Vec2 size{};
    Vec2 offset{};
};

template <class Numbers>
HitRange scaledRange(int shape, const Numbers& numbers, float scale) {
    const auto length = [&](int i) { return scale * static_cast<float>(elementOr(numbers, i)) / unitsPerWorldUnit; };
    return {shape, {length(0), length(1)}, {length(2), length(3)}};
}

// The object's real type and `kind` must agree. Otherwise the result is the empty range, for which
// `createFollowView` returns null. An area effect is measured by the first row of its range
// parameters.
HitRange rangeOf(const Object& object, int kind) {
    const auto* bullet = dynamic_cast<const InstanceBullet*>(&object);
    if (bullet && kind == BattleDebugHitControler::debug_kind_bullet) {
        return scaledRange(bullet->collisionType, bullet->rangeParams, bullet->rangeAddValue);
    }
    const auto* area = dynamic_cast<const BattleAoeData*>(&object);
    if (!area || kind != BattleDebugHitControler::debug_kind_aoe || !area->chooseTartgetCfg) return {};
    const BtChooseTartgetCfg& target = *area->chooseTartgetCfg;
    return scaledRange(target.targetRange, elementOr(target.rangeParams, 0), area->rangeAddValue);
}

void place(Base3DViewExpand& view, Vec3 position, float radians) {
    view.set3dPos(position);
    view.set3dRotation(0, 0, radians * BattleTuning::radtoAngle);
}

}  // namespace

void BattleDebugHitControler::setData() {
    if (_followTargetArr.empty()) return;
    BattleLogsManager::battleEcho("__不应该有跟随view");
    onExitBattle();
}

void BattleDebugHitControler::onExitBattle() {
    for (const Followed& followed : _followTargetArr) {
        followed.view->setToCacheCtn();
        // The name is the pool key: `getCacheView` sets it to the name it later searches by, so
        // renaming a view would keep it from being found again.
        PoolTools::cacheItem(followed.view->name(), followed.view);
    }
    _followTargetArr.clear();
}

void BattleDebugHitControler::updateFrame() {
    if (BattleDebugTool::debugBulletHitArea == 0) return;
    for (const auto& [object, view] : _followTargetArr) {
        if (const auto* bullet = object.as<InstanceBullet>(); bullet && bullet->myView()) {
            place(*view, bullet->myView()->localPosition(), bullet->rotationRad);
        } else if (const auto* area = object.as<BattleAoeData>(); area && area->owner) {
            // Height is folded into the vertical axis: y 100 with z 50 is drawn at 150, before the
            // division into world units.
            const PointExpand& centre = area->initTargtPos;
            place(*view, Vec3(centre.x, centre.y + centre.z, 0) / unitsPerWorldUnit,
                  area->owner->rotationRad + area->angOffset);
        }
    }
}

std::shared_ptr<Base3DViewExpand> BattleDebugHitControler::createFollowView(Object& object, int kind) {
    const HitRange range = rangeOf(object, kind);
    const bool isCircle = range.shape == ChooseTrigger::RANGE_CIRCLE;
    if (!isCircle && range.shape != ChooseTrigger::RANGE_RECT) return nullptr;

    std::shared_ptr<Base3DViewExpand> view = getCacheView(isCircle ? "debugBulletCircle" : "debugBulletQuad");
    if (!view) return nullptr;
    // The child takes the scale and offset, while `place` moves and turns the parent, so the
    // offset swings round with the object's rotation. Both are set on each use because a pooled
    // view still has its last shape.
    if (SceneObject* shape = view->__cobject ? view->__cobject->childAt(0) : nullptr) {
        // A radius of 1.5 gives a scale of 3 on both axes.
        shape->setLocalScale({isCircle ? Vec2(range.size.x * 2) : range.size, 1});
        shape->setLocalPosition({range.offset, overlayDepth});
    }
    _followTargetArr.push_back({&object, view});
    return view;
}

// Takes a pooled view or else builds a model, and returns null if neither works. A view fetched
// here directly is not recorded, so `onExitBattle` will not return it to the pool.
std::shared_ptr<Base3DViewExpand> BattleDebugHitControler::getCacheView(std::string_view name) {
    std::shared_ptr<Base3DViewExpand> view = PoolTools::getSharedItem<Base3DViewExpand>(name);
    if (!view) view = ViewTools::create3DModel(name, BattleConst::model_other);
    if (!view) return nullptr;
    view->setName(name);
    view->setVisible(true);
    controler->layerControler->a23->addChild(view);
    return view;
}

}  // namespace cb
