/*
 * Shows the attack range that follows a unit: a still area, a second one that grows over it, and a
 * copy of both on either side. `SetData` creates the model and finds its nodes, and must run
 * before the other methods have anything to act on. `RefreshAttackRange` gives the nodes their
 * meshes and places, `SetRangeScale` sets how far the growing areas reach, and
 * `SetExtraRangeActive` shows or hides the copies.
 */
#include "battle/presentation/BattleFollowRenderView.h"

#include <algorithm>
#include <array>

#include "battle/core/BattleFunc.h"
#include "battle/core/RowReader.h"
#include "battle/presentation/BattleDrawTool.h"
#include "battle/skills/BtChooseTartgetCfg.h"
#include "battle/skills/ChooseTrigger.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "framework/services/LogsManager.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

namespace {

// In world units.
constexpr float heightOverGround = 0.15f;
constexpr float sideCopyOffset = 2;

float toWorld(int length) {
    return static_cast<float>(length) / BattleConst::unitsPerWorldUnit;
}

}  // namespace

void BattleFollowRenderView::SetData(std::string_view _assetName, float _scale, std::string_view _assetModel,
                                     int _followType, bool isShow) {
    if (!__cobject) bindCObject(&Scene::create(_assetName));
    assetName = _assetName;
    viewScale = _scale;
    assetModel = _assetModel;
    followType = _followType;
    isAlawayShow = isShow;
    setName(assetName);
    // Made once and then reused. If creation failed, the next call tries again. The nodes are
    // looked up afterwards because they are part of this model.
    if (!viewRoot) CreateView();
    initViewNodeData();
}

void BattleFollowRenderView::CreateView() {
    viewRoot = ViewTools::create3DModel(assetName, assetModel);
    if (viewRoot) {
        addChild(viewRoot);
    } else {
        LogsManager::echo("battle", "创建" + assetName + "出错!!!");
    }
}

void BattleFollowRenderView::initViewNodeData() {
    // The nodes are found by position, not by name: the first child three levels down holds them,
    // in the order of the list below. The model's hierarchy must keep that order.
    const SceneObject* holder = ViewTools::getChildTransByDepth(__cobject.get(), std::array{0, 0, 0});
    if (!holder) return;
    int index = 0;
    for (Handle<SceneObject>* node : {&source, &range, &leftSource, &leftRange, &rightSource, &rightRange}) {
        *node = holder->childAt(index++);
    }
    if (source) {
        source->setActive(true);
        if (Renderer* renderer = source->getComponent<Renderer>()) mate = renderer->material();
    }
    SetRangeScale(0);
    SetExtraRangeActive(false);
}

void BattleFollowRenderView::SetExtraRangeActive(bool isActive) {
    // The left source stands for all four nodes, so they must be switched together, through this
    // method.
    if (!leftSource || leftSource->activeSelf() == isActive) return;
    for (const Handle<SceneObject>& node : {leftSource, leftRange, rightSource, rightRange}) {
        if (node) node->setActive(isActive);
    }
}

void BattleFollowRenderView::SetRangeScale(float value) {
    for (const Handle<SceneObject>& node : {range, leftRange, rightRange}) {
        // Only z is scaled, along which the shapes point: 0.25 shows a quarter of the reach, and
        // 1.4 is cut to 1 so that the growing area does not pass the still one.
        if (node) node->setLocalScale({1, 1, std::min(value, 1.0f)});
    }
}

void BattleFollowRenderView::RefreshAttackRange(const std::shared_ptr<BtChooseTartgetCfg>& cfg, bool isEnemy,
                                                float extra) {
    attackCfg = cfg;
    if (!cfg) return;
    const int shape = cfg->targetRange;
    const bool isRect = shape == ChooseTrigger::RANGE_RECT;
    // For other shapes the nodes keep their earlier meshes, though `attackCfg` is already the new
    // one.
    if (!isRect && shape != ChooseTrigger::RANGE_CIRCLE && shape != ChooseTrigger::RANGE_SECTOR) return;
    const IntArr1 params = elementOr(cfg->rangeParams, 0);
    // Checked up front, as the code below reads cells 0 to 3 directly.
    if (!RowReader(params, "Target", cfg->id).has(4)) return;

    // A rectangle is [length, width, x, z] and a sector [radius, x, z, degrees].
    const float reach = toWorld(params[0] + floorToInt(extra));
    const Vec2 offset = isRect ? Vec2(params[2], params[3]) : Vec2(params[1], params[2]);
    const PointExpand turned = BattleFunc::ratoteFormulationXZ(offset.x, offset.y, BattleFunc::halfpi, true);
    const Vec2 origin = Vec2(turned.x, turned.z) / BattleConst::unitsPerWorldUnit;

    const auto draw = [&](const Handle<SceneObject>& node, bool isRange, float sideways) {
        if (!node) return;
        if (isRect) {
            // The mesh starts at the node's own origin and the node is moved instead. With the
            // offset inside the mesh, `SetRangeScale` would shift the area as well as stretch it.
            BattleDrawTool::ToDrawRectangleSolid({}, reach, toWorld(params[1]) * 0.5f, node.get(), isEnemy, isRange);
        } else {
            BattleDrawTool::DrawSectorSolid({}, static_cast<float>(params[3]), reach, node.get(), isEnemy, isRange);
        }
        node->setLocalPosition({origin.x + sideways, heightOverGround, origin.y});
    };
    draw(source, false, 0);
    draw(range, true, 0);
    // An enemy's side nodes are left as they are; hiding them is up to `SetExtraRangeActive`.
    if (isEnemy) return;
    draw(leftSource, false, -sideCopyOffset);
    draw(leftRange, true, -sideCopyOffset);
    draw(rightSource, false, sideCopyOffset);
    draw(rightRange, true, sideCopyOffset);
}

}  // namespace cb
