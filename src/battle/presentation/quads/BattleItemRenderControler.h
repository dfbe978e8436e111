#pragma once

#include "battle/presentation/quads/BattleRenderBaseControler.h"
#include "engine/core/Delegate.h"
#include "engine/core/Value.h"

namespace cb {

class InstanceItem;
struct PointExpand;

/// The pickup animation of one item. Positions are in world units.
struct QuadTweenParams : Object {
    static constexpr int stateHop = 1;
    static constexpr int stateFlight = 2;

    int rootId = 0;
    int id = 0;
    Vec3 startPos;    ///< where the item is now
    Vec3 halfEndPos;  ///< where its hop ends
    int state = stateHop;
    bool isRevert = false;  ///< flies to the car after the hop; otherwise it lands there
    float heightSpeed = 0;
    float addHeightSpeed = 0;
    float height = 0;
    Delegate<void(const Value&)> endCallBack;
    Value callParams;
};

/// The small drops on the ground, and their flights to the car. A pickup acts when its flight ends.
class BattleItemRenderControler : public BattleRenderBaseControler {
public:
    static constexpr std::string_view itemPrefabName = "itemContainer";
    static constexpr std::string_view itemRootName = "itemRoot";
    static constexpr std::string_view itemPath = "Assets/Images/itemicon/itemicon.spriteatlas";

    using BattleRenderBaseControler::BattleRenderBaseControler;

    void SetData() override;
    Container CreateContainer() override;
    void UpdateTween() override;
    void OnDisable() override;

    /// `itemData[1]` is the item id; `x` and `z` are in battle units. An item without an icon is invisible.
    void CreateOneDropItem(const std::vector<int>& itemData, int radio, float x, float z, int protectFrame);
    /// Starts an item's pickup from `startPos`, in world units. The item is removed after `endCallBack(callParams)`.
    void AddQuadTween(int rootId, int id, Vec3 startPos, bool isRevert, Delegate<void(const Value&)> endCallBack,
                      Value callParams);
    /// Drops the newest animation of that slot.
    void ClearQuadOneTween(int id);
    /// Pools the item's record; `RemoveItemData` removes its quad.
    void RemoveDropItem(int rootId, int id);
    void RemoveItemData(int rootId, int id);
    void UpdateItemPos(int rootId, int id, float x, float y);
    QuadPtr AddItemData(std::string_view spriteName, float x, float y, float scale);
    std::shared_ptr<InstanceItem> CreateOneInstanceItem();
    std::shared_ptr<QuadTweenParams> CreateOneQuadTweenParam();
    /// `targetPoint` in world units.
    Vec3 GetMainHeroVector3Pos() const;

    /// Calls `visit(const std::shared_ptr<InstanceItem>&)` for every item, in batch and slot order. The visitor may
    /// add and remove items.
    template <class Visitor>
    void forEachItem(Visitor&& visit) const {
        for (size_t batch = 0; batch < insItemDics.size(); ++batch) {
            for (size_t slot = 0; batch < insItemDics.size() && slot < insItemDics[batch].size(); ++slot) {
                if (const std::shared_ptr<InstanceItem> item = insItemDics[batch][slot]) visit(item);
            }
        }
    }

    std::vector<std::shared_ptr<QuadTweenParams>> itemTweenInfoLists;  ///< oldest first
    const PointExpand* targetPoint = nullptr;                          ///< the main car's live position
    /// By batch, then by slot; null where a slot is free.
    std::vector<std::vector<std::shared_ptr<InstanceItem>>> insItemDics;
    /// Set when a pickup completes a level, so that older flights wait for the next update.
    bool isLevelUpgrade = false;

private:
    /// A magnet pulls every item on the ground at once: each brings its flight's record into the pool as it lands,
    /// and the pools have room for them all to come back, so that the pull allocates nothing.
    void keepRoomForPickups();
    std::shared_ptr<InstanceItem>* findItemSlot(int rootId, int id);
    bool advanceHop(QuadTweenParams& tween, float frames);
    bool advanceFlight(QuadTweenParams& tween, float frames) const;
    void finishTween(std::shared_ptr<QuadTweenParams> tween);

    size_t _itemsOnGround = 0;
};

}  // namespace cb
