/*
 * Checks how fixed buildings and related units take damage, pass on buffs, gather energy and end a
 * battle. The fixture writes its table rows, enters a battle and steps it once; after that most
 * tests create a unit through the place helper, hit it or step the battle, and read its fields.
 * Game-over events are read from the reports the base fixture collects, which build up until a
 * test clears them. Steps matter: what follows from a death may need several of them, so tests
 * step before looking at late effects.
 */
#include <gmock/gmock.h>

#include "battle/BattleFixture.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/skills/BattleBuffData.h"
#include "battle/skills/BuffTrigger.h"
#include "battle/skills/SkillActionData.h"
#include "battle/units/castle/InstanceBuild.h"
#include "battle/units/castle/InstanceBuildMain.h"
#include "battle/units/castle/InstanceHome.h"
#include "battle/units/castle/InstanceHomeHited.h"
#include "battle/units/castle/InstancePlayer.h"
#include "battle/units/castle/InstanceSoldier.h"
#include "battle/world/map/BattleLayerControler.h"
#include "battle/world/waves/RefreshControler.h"

namespace cb {
namespace {

/// Castles, buildings and soldiers, placed the way a tower-defence battle would place them: no wave makes them.
class CastleTest : public BattleFixture {
protected:
    // The model that partOf asks for by the id "castle_part". The first test needs the part to
    // have a view, since it checks which layer that view hangs under.
    void addOwnContent() override { addModel("HomeHited", "castle_part", R"({"children": [{"name": "model"}]})"); }

    // The rows go in before enterBattle, so they are there for whatever the battle reads on entry.
    // The buff is the one put on a castle part; the energy numbers come back as a main building's
    // maximum of 100 and start of 20.
    void SetUp() override {
        BattleFixture::SetUp();
        setRows("Buff", R"({"72105": {"type": 2, "logicType": 5, "existTime": "1000"}})");
        setRows("GlobalParams", R"({"towerWarEnergy": {"arr": [100, 20, 2, 1]}})");
        enterBattle();
        step();
    }

    /// In play at (x, 0, z), with the boss's row (5000 hp) and the look of a monster, as a wave of its own.
    template <class T>
    T& place(int camp, float x, float z, Json data = {}) {
        BattleObjControler& factory = *battle().objControler;
        // A call without data gets the boss's row. The soldier test passes its own, to add
        // talents.
        if (data.isNull()) data = Json::object({{"id", bossId}, {"level", 1}});
        // The pool is named after the type, so a castle and a building are not asked for under one
        // cache id.
        const std::string pool = fmt::format("test_{}", typeid(T).name());
        T* unit = factory.createInstance<T>({.data = data,
                                             .cacheId = pool,
                                             .model = BattleConst::model_role,
                                             .resName = "monster_test",
                                             .pos = {x, 0, z}});
        if (!unit) throw std::runtime_error("not placed");
        unit->wave = battle().refreshControler->currentWave;
        // The steps from here to ApplyRoleCampAndProp finish the unit by hand. The camp is set
        // before ApplyRoleCampAndProp, which works on the unit's camp and properties.
        unit->physicsView = unit->_myView;
        unit->setLifeKind();
        unit->setCamp(camp);
        unit->initSomeAttr();
        unit->bindCollider();
        factory.ApplyRoleCampAndProp(*unit);
        return *unit;
    }

    // Hangs one hit box on a castle. The numbers are an offset in x, y and z from the castle, then
    // a width and a height. Owner and camp are set before initPosInfo, because the position is
    // worked out from the owner.
    InstanceHomeHited& partOf(InstanceHome& castle, const std::array<int, 5>& hitedPos) {
        InstanceHomeHited* part = battle().objControler->createInstance<InstanceHomeHited>(
            {.data = Json::object({{"id", "castle_part"}}), .cacheId = "test_castle_part"});
        part->owner = &castle;
        part->setCamp(castle.camp);
        part->initPosInfo(hitedPos, "castle");
        return *part;
    }

    // The first value of each game-over report, oldest first: 0 for won, 1 for lost. An empty list
    // means that the battle has not ended since the reports were last cleared.
    std::vector<int> outcomes() const {
        std::vector<int> results;
        for (const Report& report : reportsOf(BattleConst::battleEvent_battleGameOver)) results.push_back(report.a);
        return results;
    }
};

// The part has a place and a box of its own but shares the castle's attributes, so damage and
// control buffs given to the part must show on the castle.
TEST_F(CastleTest, APartStandsOnItsCastleAndPassesHitsAndBuffsOn) {
    InstanceHome& castle = place<InstanceHome>(BattleConst::camp_enemy, 0, 50000);
    EXPECT_FALSE(castle.isCanMove);
    InstanceHomeHited& part = partOf(castle, {1000, 500, -2000, 6000, 3000});

    EXPECT_EQ(part.pos.x, 1000);
    EXPECT_EQ(part.pos.y, castle.pos.y + 500);
    // The castle's 50000 plus the offset of -2000.
    EXPECT_EQ(part.pos.z, 48000);
    // Half the width of 6000, while the height of 3000 on the next line is taken whole.
    EXPECT_EQ(part.checkBoxSize.x, 3000);
    EXPECT_EQ(part.checkBoxSize.y, 3000);
    EXPECT_EQ(part.attrData, castle.attrData) << "one sheet for the whole castle";
    ASSERT_TRUE(part.myView());
    EXPECT_EQ(part.myView()->__cobject->parent(), battle().layerControler->a22->__cobject.get());

    const float before = castle.hp();
    part.onBeHit(&car(), nullptr, nullptr, {BattleConst::damage_normal, 300, &car()});
    // The whole 300 comes off the castle's hp, although only the part was hit.
    EXPECT_EQ(castle.hp(), before - 300);

    // A buff needs a skill and an effect to come from, so both are built here with the car as
    // their caster.
    auto skill = battle().objControler->createSkillData("99000", 1, car(), BattleConst::skill_kind_noraml);
    auto effect = std::make_shared<SkillActionData>("99000", car(), *skill);
    auto freeze = std::make_shared<BattleBuffData>("72105");
    freeze->setData(car(), *effect, 1);
    EXPECT_TRUE(BuffTrigger::setOneBuff(car(), part, *effect, freeze));
    // The buff was set on the part, yet the castle holds it and both show the same control bit.
    // Clearing it through the part must lift it from the castle too.
    EXPECT_EQ(castle.ctrlBuffBit(), 2);
    EXPECT_EQ(part.ctrlBuffBit(), 2);
    EXPECT_TRUE(castle.getBuffById("72105"));
    part.clearOneBuff(freeze, BattleConst::buff_remove_qusan);
    EXPECT_EQ(castle.ctrlBuffBit(), 0);

    // Hit, it neither turns to chase nor shows anything, and the battle goes on.
    step(30);
    EXPECT_EQ(castle.currentAiAction, BattleConst::aiaction_none);
    EXPECT_THAT(outcomes(), testing::IsEmpty());
}

// Each side is tried with both kinds of unit. The report's value and the controller's result are
// separate fields, so both are checked.
TEST_F(CastleTest, TheFallOfACastleOrAMainBuildingEndsTheBattleForItsSide) {
    struct Case {
        const char* what;
        bool isMainBuilding;
        int camp;
        int outcome;  ///< 0 won, 1 lost
        int result;
    };
    for (const Case& c : {Case{"the enemy's castle", false, BattleConst::camp_enemy, 0, BattleConst::battleResult_win},
                          Case{"our castle", false, BattleConst::camp_player, 1, BattleConst::battleResult_lose},
                          Case{"the enemy's building", true, BattleConst::camp_enemy, 0, BattleConst::battleResult_win},
                          Case{"our building", true, BattleConst::camp_player, 1, BattleConst::battleResult_lose}}) {
        SCOPED_TRACE(c.what);
        // SetUp has already entered a battle for the first case. Later cases clear the old reports
        // and enter a new one. The string_view makes this a comparison of text, not of pointers.
        if (c.what != std::string_view("the enemy's castle")) {
            reports.clear();
            enterBattle();
            step();
        }
        // Both branches of the conditional must yield the same reference type, so the first is
        // cast to the base class and the second converts to it.
        InstanceLogical& fallen = c.isMainBuilding
                                      ? static_cast<InstanceLogical&>(place<InstanceBuildMain>(c.camp, 0, 50000))
                                      : place<InstanceHome>(c.camp, 0, 50000);
        step(10);
        EXPECT_THAT(outcomes(), testing::IsEmpty());
        // 6000 damage against 5000 hp kills in one hit. The attacker is null, so the outcome has
        // to come from the fallen unit's camp alone.
        fallen.onBeHit(nullptr, nullptr, nullptr, {BattleConst::damage_normal, 6000, nullptr});
        EXPECT_TRUE(fallen.hasDied());
        EXPECT_THAT(outcomes(), testing::ElementsAre(c.outcome));
        EXPECT_EQ(battle().refreshControler->battleResult, c.result);
        EXPECT_EQ(fallen.useState, BattleConst::instance_use_normal) << "it stays where it fell";
        // Steps on after the end before leaving, so that the next case enters a battle after this
        // one has been exited.
        step(60);
        battle().exitBattle();
        step();
    }
}

// The main building takes its energy settings from the towerWarEnergy row. The plain building
// shows the contrast: it stays in place too, but its death leaves the battle running.
TEST_F(CastleTest, AMainBuildingGathersEnergyAndABuildingDiesLikeAnEnemy) {
    InstanceBuildMain& main = place<InstanceBuildMain>(BattleConst::camp_player, 0, -50000);
    EXPECT_EQ(main.maxEnergy(), 100);
    EXPECT_EQ(main.energy, 20);
    EXPECT_EQ(main.energyResumeValue, 500);  // 1 every 2 milliseconds
    EXPECT_EQ(main.beHitGetEnergy, 0);
    EXPECT_FALSE(main.isCanMove);

    InstanceBuild& tower = place<InstanceBuild>(BattleConst::camp_enemy, 20000, 60000);
    EXPECT_EQ(tower.lifeType, BattleConst::LIFE_Build);
    EXPECT_FALSE(tower.isCanMove);
    step(30);
    EXPECT_EQ(tower.pos.x, 20000);
    EXPECT_EQ(tower.pos.z, 60000);
    tower.onBeHit(&car(), nullptr, nullptr, {BattleConst::damage_normal, 6000, &car()});
    // The plain building goes back to its pool some steps after dying, unlike the main building,
    // which keeps its normal use state.
    EXPECT_TRUE(stepUntil([&] { return tower.useState == BattleConst::instance_use_cache; }));
    EXPECT_THAT(outcomes(), testing::IsEmpty()) << "only a castle or a main building ends the battle";
}

// The expected text is the greatest value in the talents, not its key: 2 and 5 give "5", and -3
// and 1 give "1". A greatest value of 0, or no talents at all, gives an empty string.
TEST_F(CastleTest, ASoldierReportsItsHighestTalent) {
    struct Case {
        const char* talents;
        const char* id;
    };
    for (const Case& c : {Case{R"({"11": 2, "12": 5})", "5"}, Case{R"({"11": 0})", ""}, Case{"null", ""},
                          Case{R"({"11": -3, "12": 1})", "1"}}) {
        SCOPED_TRACE(c.talents);
        Json data = Json::object({{"id", monsterId}, {"level", 1}});
        // The "null" case leaves the key out of the row altogether.
        if (const Json talents = Json::parse(c.talents); !talents.isNull()) data.set("talents", talents);
        InstanceSoldier& soldier = place<InstanceSoldier>(BattleConst::camp_player, 0, -30000, data);
        EXPECT_EQ(soldier.lifeType, BattleConst::LIFE_SOLDIER);
        EXPECT_EQ(soldier.getTalnetId(), c.id);
    }
}

TEST_F(CastleTest, APlayerIsACarOfItsOwnKind) {
    // Made directly and not through place, so the checks see what the object holds without a row,
    // a camp or a position from the test.
    InstancePlayer& player = battle().objControler->make<InstancePlayer>();
    EXPECT_EQ(player.lifeType, BattleConst::LIFE_PLAYER);
    EXPECT_EQ(player.classModel, BattleConst::model_player);
    EXPECT_TRUE(player.passiveSkills.empty());
}

}  // namespace
}  // namespace cb
