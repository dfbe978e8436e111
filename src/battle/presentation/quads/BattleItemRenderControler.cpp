/*
 * Draws the small drops and runs their pickup animations. CreateOneDropItem gives an item a quad
 * and files it in insItemDics under the quad's batch and slot, so that the same two numbers find
 * both. AddQuadTween starts a hop away from the car; UpdateTween advances it, and the hop ends in
 * a landing or goes over into a flight to the car. When the animation is done, finishTween calls
 * the callback first and removes item and quad after it. Items and animation records come from
 * pools and go back there, with OnDisable returning what is left.
 */
#include "battle/presentation/quads/BattleItemRenderControler.h"

#include "battle/core/BattleLogicalControler.h"
#include "battle/core/PoolCode.h"
#include "battle/units/field/InstanceItem.h"
#include "battle/world/map/BattleLayerControler.h"
#include "framework/config/ConfigManager.h"
#include "framework/services/PoolTools.h"

namespace cb {
namespace {

const PoolKey itemPool = PoolCode::POOL_DROP_ITEM_INSTANCE;
const PoolKey tweenPool = PoolCode::POOL_QUADTWEENPARAMS;

// An item that flies to the car: the share of the way that its hop covers in a logic frame, and the hop's length.
constexpr float thresholdValue = 0.1f;
constexpr float reboundValue = 1.5f;
// The same for one that is knocked away, and its rise.
constexpr float strickThresholdValue = 0.12f;
constexpr float strickValue = 3;
constexpr float strickHeightSpeed = 0.12f;
constexpr float strickAddHeightSpeed = -0.017f;

// Squared distances. Each step covers a share of what is left, so an item may not reach its goal
// exactly; it counts as there within about 0.32 world units of the hop's end, or 0.63 of the car.
constexpr float hopEndDistanceSQ = 0.1f;
constexpr float flightEndDistanceSQ = 0.4f;

// CreateOneDropItem clears isRevert for these, so they end where their hop ends.
constexpr std::array typesThatActWhereTheyLand{
    BattleConst::battle_drop_type_killAll, BattleConst::battle_drop_type_burningOilBox,
    BattleConst::battle_drop_type_woodBox, BattleConst::battle_drop_type_burningOil};

float iconScaleOf(const std::string& itemId) {
    const Json params = ConfigManager::GetCfgDatasByKey("Item", itemId, "params");
    return params[params.size() - 1][0].asFloat() / BattleConst::ratioOne;
}

// The clamp prevents an overshoot when one update covers many logic frames: a share of 0.2 over 6
// frames makes 1.2, is cut to 1 and puts the point on the goal.
void approach(Vec3& point, Vec3 goal, float share) {
    point += (goal - point) * std::clamp(share, 0.0f, 1.0f);
}

// Clears callback and argument so that a waiting record keeps nothing alive. The caller takes the
// record out of itemTweenInfoLists.
void poolTween(const std::shared_ptr<QuadTweenParams>& tween) {
    tween->endCallBack = nullptr;
    tween->callParams = nullptr;
    PoolTools::cacheItem(tweenPool, tween);
}

// Empties the caller's slot while pooling the item, so a second call for that slot does nothing.
void poolItem(std::shared_ptr<InstanceItem>& slot) {
    if (!slot) return;
    slot->meshData = nullptr;
    PoolTools::cacheItem(itemPool, std::exchange(slot, nullptr));
}

}  // namespace

void BattleItemRenderControler::SetData() {
    startDrawing(logicalControler->layerControler->a21, itemRootName, {itemPath, "img_itemicon", "item_icon_11"},
                 BattleConst::zorder_item_final);
}

BattleItemRenderControler::Container BattleItemRenderControler::CreateContainer() {
    return takeContainer(PoolCode::POOL_ITEM, itemPrefabName);
}

void BattleItemRenderControler::OnDisable() {
    // Unfinished pickups end here without their callbacks.
    for (const auto& tween : itemTweenInfoLists) poolTween(tween);
    itemTweenInfoLists.clear();
    // Must precede the base's OnDisable, which clears the list of containers that this walks.
    poolContainers(PoolCode::POOL_ITEM);
    for (auto& batch : insItemDics) {
        for (auto& slot : batch) poolItem(slot);
    }
    insItemDics.clear();
    _itemsOnGround = 0;
    isLevelUpgrade = false;
    BattleRenderBaseControler::OnDisable();
}

std::shared_ptr<InstanceItem> BattleItemRenderControler::CreateOneInstanceItem() {
    auto item = PoolTools::getOrMakeShared<InstanceItem>(itemPool, logicalControler);
    item->controler = logicalControler;  // the pool serves the controllers of all game modes
    return item;
}

std::shared_ptr<QuadTweenParams> BattleItemRenderControler::CreateOneQuadTweenParam() {
    return PoolTools::getOrMakeShared<QuadTweenParams>(tweenPool);
}

void BattleItemRenderControler::CreateOneDropItem(const std::vector<int>& itemData, int radio, float x, float z,
                                                  int protectFrame) {
    std::shared_ptr<InstanceItem> item = CreateOneInstanceItem();
    item->initItemData(itemData);
    const std::string icon = ConfigManager::GetCfgDatasByKey("Item", item->itemId, "icon").asString();
    const float scale = iconScaleOf(item->itemId);
    const QuadPtr quad = addQuad(findQuadSprite(icon), Vec2(x, z) / BattleConst::unitsPerWorldUnit, {}, scale);
    // Without a quad, as outside a battle, the item goes straight back to the pool.
    if (!quad) return poolItem(item);

    item->meshData = quad;
    item->isCollider = false;
    item->pos = {x, 0, z};
    item->radio = radio;
    item->protectFrame = protectFrame;
    item->isRevert = !contains(typesThatActWhereTheyLand, item->dropItemType);

    // Has to follow addQuad, which may have opened another batch.
    insItemDics.resize(meshComponentCount);
    auto& batch = insItemDics[quad->rootIndex];
    // Slots can be skipped, as AddItemData takes them without an item: id 5 in a list of 3 grows
    // it to 6, with nulls in between.
    if (quad->id >= std::ssize(batch)) batch.resize(quad->id + 1);
    // An item that replaces another in its slot leaves the count as it is.
    if (!batch[quad->id]) ++_itemsOnGround;
    batch[quad->id] = item;
    keepRoomForPickups();
}

void BattleItemRenderControler::keepRoomForPickups() {
    const Values* waiting = PoolTools::getItems(tweenPool);
    const size_t records = (waiting ? waiting->size() : 0) + itemTweenInfoLists.size();
    // Records in flight count too, as they come back: with 10 items on the ground, 3 records
    // waiting and 2 in flight, 5 are added.
    if (records < _itemsOnGround) PoolTools::stock<QuadTweenParams>(tweenPool, _itemsOnGround - records);
    // At least doubling, as the list grows by one item at a time.
    const size_t room = itemTweenInfoLists.capacity();
    if (room < _itemsOnGround) itemTweenInfoLists.reserve(std::max(_itemsOnGround, 2 * room));
}

QuadPtr BattleItemRenderControler::AddItemData(std::string_view spriteName, float x, float y, float scale) {
    return AddOneSprite(spriteName, x, y, 255, 255, 255, 255, scale);
}

// Null when there is no such slot; a slot that exists may still hold null, so callers test both.
// The pointer holds until insItemDics or its batch next changes size.
std::shared_ptr<InstanceItem>* BattleItemRenderControler::findItemSlot(int rootId, int id) {
    auto* batch = elementAt(insItemDics, rootId);
    return batch ? elementAt(*batch, id) : nullptr;
}

// Harmless to repeat: the first call empties the slot, so the count drops once for an item.
void BattleItemRenderControler::RemoveDropItem(int rootId, int id) {
    auto* slot = findItemSlot(rootId, id);
    if (!slot || !*slot) return;
    poolItem(*slot);
    --_itemsOnGround;
}

void BattleItemRenderControler::RemoveItemData(int rootId, int id) {
    RemoveMeshData(GetSpriteMeshDataById(rootId, id));
}

void BattleItemRenderControler::UpdateItemPos(int rootId, int id, float x, float y) {
    UpdateOneMeshPos(GetSpriteMeshDataById(rootId, id), x, y);
}

// Height is added to depth to give the y on screen: (4, 1, 6) becomes (4, 7, 0) before the
// division. Without a target it is the origin.
Vec3 BattleItemRenderControler::GetMainHeroVector3Pos() const {
    if (!targetPoint) return {};
    return Vec3(targetPoint->x, targetPoint->y + targetPoint->z, 0) / BattleConst::unitsPerWorldUnit;
}

void BattleItemRenderControler::AddQuadTween(int rootId, int id, Vec3 startPos, bool isRevert,
                                             Delegate<void(const Value&)> endCallBack, Value callParams) {
    // For a car at (0, 0) and an item at (2, 0), the hop ends at (3.5, 0) with isRevert and at (5,
    // 0) without. An item exactly on the car gets no direction, so its hop ends on the first step.
    const Vec3 awayFromCar = normalizedOrZero(startPos - GetMainHeroVector3Pos());
    std::shared_ptr<QuadTweenParams> tween = CreateOneQuadTweenParam();
    tween->rootId = rootId;
    tween->id = id;
    tween->startPos = startPos;
    tween->halfEndPos = startPos + awayFromCar * (isRevert ? reboundValue : strickValue);
    tween->state = QuadTweenParams::stateHop;
    tween->isRevert = isRevert;
    tween->heightSpeed = strickHeightSpeed;
    tween->addHeightSpeed = strickAddHeightSpeed;
    tween->height = 0;
    tween->endCallBack = std::move(endCallBack);
    tween->callParams = std::move(callParams);
    itemTweenInfoLists.push_back(std::move(tween));
}

// Neither calls the callback nor removes the item or its quad.
void BattleItemRenderControler::ClearQuadOneTween(int id) {
    for (size_t i = itemTweenInfoLists.size(); i-- > 0;) {
        if (itemTweenInfoLists[i]->id != id) continue;
        poolTween(itemTweenInfoLists[i]);
        itemTweenInfoLists.erase(itemTweenInfoLists.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void BattleItemRenderControler::UpdateTween() {
    // By engine steps, whatever the battle's speed: at four times the speed a driving car outruns what it collects.
    const auto frames = static_cast<float>(logicalControler->frameDtCount);
    // Newest first, so that finishing one does not shift those still to come. Animations that a
    // callback adds wait for the next update.
    for (size_t i = itemTweenInfoLists.size(); i-- > 0;) {
        // A callback may have shortened the list, even to nothing.
        if (i >= itemTweenInfoLists.size()) continue;
        QuadTweenParams& tween = *itemTweenInfoLists[i];
        // Read before the step and kept, as finishTween returns the record to the pool.
        const bool isFlying = tween.state == QuadTweenParams::stateFlight;
        const bool hasArrived = isFlying ? advanceFlight(tween, frames) : advanceHop(tween, frames);
        if (!hasArrived) {
            UpdateItemPos(tween.rootId, tween.id, tween.startPos.x, tween.startPos.y + tween.height);
            continue;
        }
        finishTween(itemTweenInfoLists[i]);
        // Only an arrival at the car takes the flag down; a landing leaves it up.
        if (isFlying && std::exchange(isLevelUpgrade, false)) return;
    }
}

/// True when a knocked-away item has landed.
bool BattleItemRenderControler::advanceHop(QuadTweenParams& tween, float frames) {
    // At one logic frame per update, the 1.5 hop shrinks by a tenth each time and ends on the 15th
    // step; the 3 hop ends on the 18th.
    approach(tween.startPos, tween.halfEndPos, (tween.isRevert ? thresholdValue : strickThresholdValue) * frames);
    if (!tween.isRevert) {
        // Speed changes before height: at one frame per update the first rise is 0.103, and the
        // item climbs for 7 steps to about 0.36 before it falls.
        tween.heightSpeed += tween.addHeightSpeed * frames;
        tween.height += tween.heightSpeed;
    }
    if (GetPosDistanceSQ(tween.startPos, tween.halfEndPos) > hopEndDistanceSQ) return false;
    // The flight starts with the next update; returning false keeps the record in the list.
    if (tween.isRevert) {
        tween.state = QuadTweenParams::stateFlight;
        return false;
    }
    // Back to battle units, with the y on screen as z and the height left out. This happens before
    // the callback, which thus finds the item where it landed.
    if (const auto* slot = findItemSlot(tween.rootId, tween.id); slot && *slot) {
        (*slot)->pos = Vec3(tween.startPos.x, 0, tween.startPos.y) * BattleConst::unitsPerWorldUnit;
    }
    return true;
}

/// True when the item has reached the car.
bool BattleItemRenderControler::advanceFlight(QuadTweenParams& tween, float frames) const {
    // Read anew on each step, as the car moves. If it stood still 10 units away, the item would
    // arrive on the 13th step at one frame each.
    const Vec3 car = GetMainHeroVector3Pos();
    approach(tween.startPos, car, 2 * thresholdValue * frames);
    return GetPosDistanceSQ(tween.startPos, car) <= flightEndDistanceSQ;
}

/// The callback may end the battle, which puts everything away by itself.
void BattleItemRenderControler::finishTween(std::shared_ptr<QuadTweenParams> tween) {
    // Taken out of the record first, since OnDisable may clear the record during the callback.
    const Value argument = std::exchange(tween->callParams, nullptr);
    tween->endCallBack(argument);
    // When the record has left the list, whoever removed it has pooled it; going on would pool it
    // twice.
    if (!eraseFirst(itemTweenInfoLists, tween)) return;
    RemoveDropItem(tween->rootId, tween->id);
    RemoveItemData(tween->rootId, tween->id);
    poolTween(tween);
}

}  // namespace cb
