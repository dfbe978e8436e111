/*
 * Chooses which drop rows fall and where they land. The rows come from an opening ring, from the
 * tables of a dead monster's wave, and from a timer that is looked at once a second; these all end
 * in dropRow, which asks objControler for the item or equipment. A wave has to be registered with
 * enterOneWave before its monsters die, as their table is looked up by wave number. Picking things
 * up can end the battle, so updateFrame takes a ticket first and tests it between steps.
 */
#include "battle/world/drops/BattlePropControler.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleObjControler.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/units/roles/InstanceHero.h"
#include "battle/world/BattleFunctionControler.h"
#include "battle/world/BattleGuideControler.h"
#include "battle/world/BattleRogueData.h"
#include "battle/world/Draws.h"
#include "battle/world/drops/ConfigDropInstance.h"
#include "battle/world/map/BattleMapControler.h"
#include "battle/world/waves/RefreshControler.h"
#include "engine/core/Lists.h"
#include "framework/config/ConfigManager.h"
#include "framework/services/LogsManager.h"

namespace cb {
namespace {

// runMagnetTime takes 2 off per pull, so this lasts for about five million pulls.
constexpr int endlessMagnetSeconds = 9999999;
constexpr float openingRingRadius = 20000;
constexpr float beyondDeadUnit = 7500;
constexpr float extraDropScatter = 7500;

// Bounds for tables that would be rolled without end.
constexpr int maxNestedRolls = 256;
constexpr int maxTimedPasses = 100000;

Vec2 wayOf(float angle) {
    return {BattleFunc::GetMathCos(angle), BattleFunc::GetMathSin(angle)};
}

/// One draw in [range[0], range[1]].
float drawWithin(const std::vector<int>& range) {
    // The limit of drawBetween is exclusive, so 1 is added to let [3, 5] reach 5.
    return static_cast<float>(drawBetween(elementOr(range, 0), elementOr(range, 1) + 1));
}

std::vector<int> shuffledScatterOffsets() {
    const auto& offsets = BattleFunc::propRandomPosArr;
    return RandomUtis::randomOneGroup(std::vector(offsets.begin(), offsets.end()), BattleFunc::battleRandomIndex);
}

}  // namespace

BattlePropControler::BattlePropControler(BattleLogicalControler* controler)
    : controler(controler), maxExpStep(ConfigManager::GetCfgLength("BattleExp") - 1) {}

void BattlePropControler::setData() {
    expStep = controler->rogueData->expStep;
    currentExp = controler->rogueData->currentExp;
    initMaxExp();
    diedState = 0;
    isInCitieEffect = false;
    leftCiXiTime = controler->gameMode == BattleConst::battle_game_mode_threnk ? endlessMagnetSeconds : 0;
    waveDropCfgMap.clear();
    dropEquipDics.clear();
    carnivalList.clear();
    initDropData();
    // A guide battle gets its rings later, from checkItemDrop, when the guide state asks for them.
    if (!controler->checkGuideBattle()) normalCreateInitDrop();
}

void BattlePropControler::initDropData() {
    const Json& description = controler->battleData;
    excludeDropList = TableUtils::turnJsonArrToStrArr1(description.find("excludeDrop"));
    const Json level = BattleFunc::instance().getCfgDatasByKey("Level", description.find("stageId").asString(),
                                                               description.find("levelId").asString(), true);
    itemRange = TableUtils::turnJsonArrToIntArr2(level.find("range"));

    onceDropArr.clear();
    for (const Json row : level.find("randomItem"))
        onceDropArr.push_back({row[0].asInt(), row[1].asInt(), row[2].asInt()});
    // The last row is not a one-off: it gives the periodic drop. From [[10, 5, 2], [30, 7, 1],
    // [15, 8, 3]], drops 5 and 7 wait for seconds 10 and 30, and drop 8 comes with a count of 3
    // every 15 seconds.
    const auto [interval, id, count] = TableUtils::arrayPop(onceDropArr);
    dropInterval = interval;
    dropId = id != 0 ? std::to_string(id) : "";
    dropCount = count;
}

void BattlePropControler::normalCreateInitDrop() {
    const std::vector<int>& itemAndCount = BattleFunc::bornExpItemArr;
    dropRing({9, elementOr(itemAndCount, 0)}, elementOr(itemAndCount, 1), {}, openingRingRadius);
}

void BattlePropControler::dropRing(const DropRow& row, int count, Vec2 center, float radius) {
    // Capped before the angles are worked out, so a capped ring still closes: 4 items lie a
    // quarter turn apart. A count of 0 or less drops nothing.
    count = std::min(count, maxMadeAtOnce);
    for (int i = 0; i < count; ++i) {
        dropRow(row, center + radius * wayOf(BattleFunc::twopi * static_cast<float>(i) / static_cast<float>(count)));
    }
}

void BattlePropControler::updateFrame() {
    const BattleTicket battle = controler->ticket();
    checkItemHit(controler->mainHero->pos);
    if (!battle.ended()) checkExpandHeroItemHit();
    if (!battle.ended()) checkItemDrop();
}

BattlePropControler::DropTable BattlePropControler::dropTable(std::string_view dropId) {
    DropTable table =
        dropId.empty() ? nullptr : BattleFunc::instance().getCfgInsDataById<ConfigDropInstance>("Drop", dropId);
    // Callers need no null test: an unknown id acts as a table without rows.
    return table ? table : std::make_shared<ConfigDropInstance>();
}

void BattlePropControler::enterOneWave(int waveId, const Json& propIds) {
    LogsManager::echo(fmt::format("进入波次:{},propCount:{}", waveId, propIds.size()));
    std::vector<DropTable> tables;
    // An id without a table still takes its place, as the first and last positions have a meaning.
    for (const Json id : propIds) tables.push_back(dropTable(id.asString()));
    waveDropCfgMap[waveId] = std::move(tables);
}

void BattlePropControler::oneMonsterDied(InstanceLogical* monster) {
    const DropTable table = monster->isRefreshDrop ? deathTableOf(*monster) : nullptr;
    if (!table || isExcluded(*table)) return;
    randomDrop(*table, *monster, 0);
    if (monster->lifeType != BattleConst::LIFE_MONSTER) return;

    BattleFunctionControler& modifiers = *controler->functionControler;
    for (const int id : modifiers.ExecuteFunctionSkill(BattleFunctionControler::evolve_killMonsterDropEquip)) {
        const float offset =
            RandomUtis::getOneRandomFromArea(-extraDropScatter, extraDropScatter, BattleFunc::battleViewRandomIndex, 0);
        randomDrop(*dropTable(std::to_string(id)), *monster, offset);
    }
}

BattlePropControler::DropTable BattlePropControler::deathTableOf(const InstanceLogical& monster) const {
    const std::vector<DropTable>* tables = waveDropCfgMap.find(monster.wave);
    // An unregistered wave is reported; a wave registered with no tables drops nothing, in
    // silence.
    if (!tables) LogsManager::errorTag("oneMonsterDiedError", fmt::format("没有这个波次数据{}", monster.wave));
    if (!tables || tables->empty()) return nullptr;

    const bool isElite = monster.lifeType == BattleConst::LIFE_BOSS && !controler->refreshControler->isBossWave();
    // An excluded elite table falls back to the normal one, whose own exclusion oneMonsterDied
    // tests. With a single table, both are the same.
    return isElite && !isExcluded(*tables->back()) ? tables->back() : tables->front();
}

bool BattlePropControler::isExcluded(const ConfigDropInstance& table) const {
    return contains(excludeDropList, table._id);
}

void BattlePropControler::randomDrop(const ConfigDropInstance& table, const InstanceLogical& unit, float offset) {
    const InstanceHero* car = controler->mainHero;
    if (!car) return;
    // The angle from unit to car, turned by half a circle, points away from the car. With the car
    // at (0, 0) and the unit at (10000, 0) that is pi + pi, a way of (1, 0), and the drop lands at
    // (17500, 0) before the offset.
    const float awayFromCar = std::atan2(car->pos.z - unit.pos.z, car->pos.x - unit.pos.x) + pi;
    // One budget for the whole tree of nested tables, not one per depth. Exactly 256 nested rolls
    // leave 0 and report nothing; the next one makes it negative and is skipped.
    int nestedRollsLeft = maxNestedRolls;
    rollAt(table, Vec2(unit.pos.x, unit.pos.z) + beyondDeadUnit * wayOf(awayFromCar) + offset, nestedRollsLeft);
    if (nestedRollsLeft < 0) LogsManager::errorTag("cfgError", "Drop tables name each other without end:", table._id);
}

void BattlePropControler::rollAt(const ConfigDropInstance& table, Vec2 spot, int& nestedRollsLeft) {
    if (table.dropRandomType == ConfigDropInstance::EveryRow) return dropEveryRow(table, spot);
    table.roll([&](const DropRow& row) {
        if (row[0] != ConfigDropInstance::NestedTable) {
            dropRow(row, spot);
        } else if (--nestedRollsLeft >= 0) {
            rollAt(*dropTable(std::to_string(row[1])), spot, nestedRollsLeft);
        }
    });
}

void BattlePropControler::dropEveryRow(const ConfigDropInstance& table, Vec2 spot) {
    const std::vector<DropRow>& rows = table.dropData;
    if (rows.size() == 1) dropRow(rows.front(), spot);
    if (rows.size() < 2) return;

    // Two separate shuffles, so the x and z offsets pair up anew for each drop.
    const std::vector<int> across = shuffledScatterOffsets();
    const std::vector<int> deep = shuffledScatterOffsets();
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows beyond the offsets share the last place: with 9 offsets, the tenth row lands on the
        // ninth. The offset table needs at least one entry, since size() - 1 wraps at 0.
        const size_t place = std::min(i, across.size() - 1);
        dropRow(rows[i], spot + Vec2(across[place], deep[place]));
    }
}

void BattlePropControler::dropRow(const DropRow& row, Vec2 spot) {
    if (elementOr(row, 0) == ConfigDropInstance::Equipment) {
        controler->objControler->createOneDropEquip(row, spot.x, spot.y);
    } else {
        controler->objControler->createOneDropItem(row, spot.x, spot.y);
    }
}

void BattlePropControler::checkItemDrop() {
    if (controler->guideState == GuideState::droppingRings) {
        controler->guideControler->guideCreateInitDrop();
        controler->guideState = GuideState::awaitingTouch;
    }
    if (controler->checkGuideBattle() || controler->updateCount % BattleFunc::battleLogicalFrame != 0) return;

    const int second = controler->updateCount / BattleFunc::battleLogicalFrame;
    ScratchList<const DropRow*> rows;
    // Just the front row is compared, and for an equal second, so the rows must rise by second
    // without repeats. A one-off also takes the place of a periodic drop due then: with an
    // interval of 15 and a one-off at 30, the periodic drop waits for 45.
    if (!onceDropArr.empty() && onceDropArr.front()[0] == second) {
        const auto [when, id, count] = TableUtils::arrayShift(onceDropArr);
        randomDropItems(std::to_string(id), count, rows);
    } else if (dropInterval > 0 && second % dropInterval == 0) {
        randomDropItems(dropId, dropCount, rows);
    }
    doDropItems(rows);
}

void BattlePropControler::randomDropItems(std::string_view id, int count, std::vector<const DropRow*>& rows) const {
    const DropTable table = dropTable(id);
    const bool isByChance = table->dropRandomType == ConfigDropInstance::ByChance && !table->dropData.empty();
    rows.clear();
    // Each pass counts as one more besides its rows, unless it missed the last chance. Levels are balanced on that.
    for (int counted = 0, passes = 0; counted < std::min(count, maxMadeAtOnce); ++passes) {
        if (passes == maxTimedPasses) {
            LogsManager::errorTag("cfgError", "A timed Drop never comes up:", table->_id);
            break;
        }
        // For a count of 4, a table that gives one row a pass reaches 2, then 4, and stops with
        // two rows. A ByChance pass that gives nothing adds 0 and is repeated, which is why the
        // passes have a bound.
        bool missedLast = isByChance;
        table->roll([&](const DropRow& row) {
            rows.push_back(&row);
            ++counted;
            // Compares addresses, so roll has to hand out the table's own rows, not copies; the
            // pointers in `rows` depend on that too.
            if (&row == &table->dropData.back()) missedLast = false;
        });
        if (!missedLast) ++counted;
    }
}

void BattlePropControler::doDropItems(std::span<const DropRow* const> rows) {
    const BattleTicket battle = controler->ticket();
    for (const DropRow* row : rows) {
        if (!battle.ended()) dropRow(*row, drawTimedDropSpot());
    }
}

Vec2 BattlePropControler::drawTimedDropSpot() const {
    const InstanceHero& car = *controler->mainHero;
    if (!itemRange.empty()) {
        static const std::vector<int> noRange;
        const std::vector<int>* across = elementAt(itemRange, 1);
        // The table lists z first. Draws of z = 150, x = 20 and side = -1 put the drop at the
        // car's position less (20, 150). The three draws share the logic stream, so their order is
        // part of the result.
        const float z = drawWithin(itemRange[0]);
        const float x = drawWithin(across ? *across : noRange);
        // Only a 1 turns the scatter ahead; the 2 of a draw of exactly 1 leaves it behind, as a 0 does.
        const float side = drawBetween(0, 2) == 1 ? 1 : -1;
        return Vec2(car.pos.x, car.pos.z) + side * Vec2(x, z);
    }
    const BattleMapControler& map = *controler->mapControler;
    Vec2 spot = elementOr(map.adjustPosArr, drawIndex(static_cast<int>(map.adjustPosArr.size())));
    // On such a map the positions are relative to the car's view, so its place is added before the
    // change from world to battle units.
    if (map.checkIsFullMapBlock() && car.myView()) spot += Vec2(car.myView()->localPosition());
    return spot * unitsPerWorldUnit;
}

}  // namespace cb
