#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/AttrId.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Value.h"

namespace cb {

class BattleLogicalControler;
class ConfigDropInstance;
class InstanceBox;
class InstanceEquip;
class InstanceItem;
class InstanceLogical;
struct PointExpand;

/// Decides what drops and where, when the car picks it up, and what that does: experience, rewards, heals and bombs.
/// Points are (x, z) in battle units.
///
/// Its sources go by topic: BattlePropControler.cpp (drops), -Pickups (with the boxes) and -Rewards.
class BattlePropControler : public Object {
public:
    /// [kind, id, ...], as in a "Drop" table.
    using DropRow = std::vector<int>;
    using DropTable = std::shared_ptr<ConfigDropInstance>;

    explicit BattlePropControler(BattleLogicalControler* controler);

    void setData();
    void updateFrame();

    // Drops

    /// The parsed "Drop" row; an empty table for an id without one.
    static DropTable dropTable(std::string_view dropId);
    /// Registers the wave's drop tables: the first is the normal one, the last that of elites.
    void enterOneWave(int waveId, const Json& propIds);
    void oneMonsterDied(InstanceLogical* monster);
    /// Rolls `table` just beyond `unit`, as seen from the car. `offset` moves what lands along both axes.
    void randomDrop(const ConfigDropInstance& table, const InstanceLogical& unit, float offset);
    /// Rolls a timed drop until about `count` rows are together, in `rows`, which it empties first. The rows are the
    /// table's own, which the tables kept keep.
    void randomDropItems(std::string_view id, int count, std::vector<const DropRow*>& rows) const;
    /// Scatters the rows around the car, or over the map.
    void doDropItems(std::span<const DropRow* const> rows);
    /// Lays `count` items evenly on a circle.
    void dropRing(const DropRow& row, int count, Vec2 center, float radius);

    // Pickups

    /// Collects what lies within reach of a car at `pos`.
    void checkItemHit(const PointExpand& pos);
    /// Sends the item on its flight to the car, where it takes effect.
    void StartItemTweenEffect(InstanceItem& item);
    /// The magnet: all the experience on the field flies to the car.
    void doCitieEffect();
    void EquipAnimationDropEffect(InstanceEquip* equip);
    /// [[11, equipment id, quality, count], ...]
    Json GetDropEquipJsonArray() const;

    // Boxes

    /// Knocks the box away from the car; it opens where it lands.
    void PlayBoxDropEffect(InstanceBox* box);
    /// Opens the box; at the battle's exit, only pools it.
    void boxTweenBack(const Value& box);
    /// Sets off a skill-trigger box.
    void BoxGiveOutSkill(InstanceBox* box);
    /// Casts a skill from a spot, with the main car's attack.
    void itemGiveOutSkill(const std::string& skillId, float x, float y, float z);

    // Experience. A level-up takes two steps: a full bar is announced, and the level advances once the scripts answer.

    void changeDropExp(int value);
    /// Announces a level-up, and is true, when the bar is full.
    bool checkExpStep();
    void onChooseBuffBack();
    void entertargetExpStep(int step);
    void initMaxExp();

    // Rewards. A record is [resource type, item id or amount of coins, count].

    void doGetItemEffect(const Value& item);
    void getDropGift(std::string_view giftId);
    void getDropItem(std::string_view itemId, int num);
    void getGiftReward(const Json& record);
    /// `par` is [43, fixed heal, share of max hp in 1/10000].
    void doReviveBlood(const Json& par);
    /// A white flash, then `killMonsters`.
    void killAllEffect();
    /// Kills every enemy, but for those of a current boss wave, and removes their bullets.
    void killMonsters();

    BattleLogicalControler* controler;

    int expStep = 0;  ///< -1 while the opening level-up waits for its answer
    int currentExp = 0;
    int maxExp = 60;
    int maxExpStep = 0;

    OrderedMap<int, std::vector<DropTable>> waveDropCfgMap;
    std::vector<std::string> excludeDropList;
    std::vector<std::array<int, 3>> onceDropArr;  ///< pending [second, drop id, count]
    int dropInterval = 0;                         ///< seconds between periodic drops; 0 for none
    std::string dropId;
    int dropCount = 0;
    std::vector<std::vector<int>> itemRange;  ///< [[z min, z max], [x min, x max]] from the car; may be empty

    int diedState = 0;  ///< 1 while `killMonsters` runs
    bool isInCitieEffect = false;
    int leftCiXiTime = 0;  ///< seconds of magnet left
    /// The equipment picked up: counts by id and quality.
    OrderedMap<std::string, OrderedMap<int, int>> dropEquipDics;
    std::vector<int> carnivalList;  ///< the indices of the panels taken

private:
    void initDropData();
    void normalCreateInitDrop();
    void checkItemDrop();
    bool isExcluded(const ConfigDropInstance& table) const;
    DropTable deathTableOf(const InstanceLogical& monster) const;
    void rollAt(const ConfigDropInstance& table, Vec2 spot, int& nestedRollsLeft);
    void dropEveryRow(const ConfigDropInstance& table, Vec2 spot);
    void dropRow(const DropRow& row, Vec2 spot);
    Vec2 drawTimedDropSpot() const;

    void checkExpandHeroItemHit();
    void runMagnetTime();
    float carAttr(AttrId id) const;
    void takeCarnivalPanels(Vec2 car);
    void collectItems(Vec2 car, float reach);
    void collectEquipment(Vec2 car, float reach);
    void knockBoxes(Vec2 car, float reach);

    void sendExpProgress() const;
    void addCoins(int amount);
    /// A reward record's three cells: a drop row gives them without building one.
    void giveReward(int type, int amountOrId, int count);
    void applyItem(InstanceItem& item);
    static Json createOneRewardData();
    static void destroyOneRewardData(const Json& record);
};

}  // namespace cb
