#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/core/BattleFunc.h"
#include "battle/core/BattleObjControler.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/skills/BattleBuffData.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/BuffTrigger.h"
#include "battle/skills/SkillActionData.h"
#include "battle/units/layers/InstanceLogical.h"
#include "battle/units/motion/InstancePhysics.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace cb {

namespace {

class RoleFightTest : public BattleFixture {
protected:
    /// Ground distance in battle units.
    static float distance(const InstanceBasic& a, const InstanceBasic& b) {
        return std::hypot(a.pos.x - b.pos.x, a.pos.z - b.pos.z);
    }

    /// A monster at `range` from the car, `turn` radians off the car's facing.
    InstanceLogical& monsterAt(float range, float turn) {
        const float angle = car().rotationRad + turn;
        return spawnMonster(car().pos.x + range * std::cos(angle), car().pos.z + range * std::sin(angle));
    }
};

TEST_F(RoleFightTest, AMonsterAheadChasesTheCarAndIsRammedOnEachCooldown) {
    enterBattle();
    step();
    InstanceLogical& monster = monsterAt(30000, 0);
    const float start = distance(monster, car());
    step(20);
    EXPECT_LT(distance(monster, car()), start);

    // The car's hit skill deals a tenth of its attack of 100 at the first touch, and again every 30 frames.
    ASSERT_TRUE(stepUntil([&] { return monster.hp() < 100; }, 600));
    EXPECT_FLOAT_EQ(monster.hp(), 90);
    step(29);
    EXPECT_FLOAT_EQ(monster.hp(), 90);
    step(1);
    EXPECT_FLOAT_EQ(monster.hp(), 80);
    EXPECT_FLOAT_EQ(car().hp(), 1000);  // it touched the head, which does not get hurt
}

TEST_F(RoleFightTest, AMonsterBehindHurtsTheCarOnlyAfterItsFirstHitFrames) {
    enterBattle();
    step();
    InstanceLogical& monster = monsterAt(30000, 3.14159f);
    ASSERT_TRUE(stepUntil([&] { return car().hp() < 1000; }, 600));
    // A default hit of the monster's attack of 10, at the first multiple of 30 frames that is at least 15: frame 30.
    EXPECT_FLOAT_EQ(car().hp(), 990);
    step(29);
    EXPECT_FLOAT_EQ(car().hp(), 990);
    step(1);
    EXPECT_FLOAT_EQ(car().hp(), 980);
    EXPECT_FLOAT_EQ(monster.hp(), 100);
    EXPECT_FALSE(reportsOf(BattleConst::callTs_herohp).empty());
}

TEST_F(RoleFightTest, ACooldownOfNoFramesMeansNoRepeatedHitsOfThatKind) {
    setRows("GlobalParams", R"({"carHitMonsterCd": {"num": 0}, "carBeHitCd": {"num": 0}})");
    BattleFunc::initGlobalParams();
    enterBattle();
    step();
    InstanceLogical& ahead = monsterAt(30000, 0);
    InstanceLogical& behind = monsterAt(30000, 3.14159f);
    ASSERT_TRUE(stepUntil([&] { return ahead.hp() < 100; }, 600));
    ASSERT_TRUE(stepUntil([&] { return car().carHitMonsFrameMap.contains(&behind); }, 600));
    step(120);
    EXPECT_TRUE(car().carHitMonsFrameMap.contains(&ahead));
    EXPECT_FLOAT_EQ(ahead.hp(), 90);  // the first touch alone
    EXPECT_FLOAT_EQ(behind.hp(), 100);
    EXPECT_FLOAT_EQ(car().hp(), 1000);
}

TEST_F(RoleFightTest, AContactLastsUntilTheLastOfTheCarsCollidersLetsGo) {
    enterBattle();
    step();
    InstanceLogical& monster = monsterAt(200000, 0);  // ahead, and too far to touch the car by itself
    // Two of the car's colliders touch it, each with a first hit of a tenth of the attack of 100.
    car().onCarFirstHitMonster(&monster);
    car().onCarFirstHitMonster(&monster);
    step();
    EXPECT_FLOAT_EQ(monster.hp(), 80);

    // One lets go; the other still touches, so the ram comes round on the cooldown of 30 frames from the touch.
    car().onMonsterLeave(&monster);
    ASSERT_TRUE(car().carHitMonsFrameMap.contains(&monster));
    step(29);
    EXPECT_FLOAT_EQ(monster.hp(), 70);

    car().onMonsterLeave(&monster);
    EXPECT_FALSE(car().carHitMonsFrameMap.contains(&monster));
    step(30);
    EXPECT_FLOAT_EQ(monster.hp(), 70);

    // A touch after that is a new contact, which the next letting go ends.
    car().onCarFirstHitMonster(&monster);
    step();
    EXPECT_FLOAT_EQ(monster.hp(), 60);
    car().onMonsterLeave(&monster);
    EXPECT_FALSE(car().carHitMonsFrameMap.contains(&monster));
}

TEST_F(RoleFightTest, ARoleOfTheCarsOwnSideTouchingItNeverHurtsItNorIsRammed) {
    enterBattle();
    step();
    // Far enough not to touch the car by themselves; the touches are reported by hand.
    InstanceLogical& friendAhead = monsterAt(200000, 0);
    InstanceLogical& friendBehind = monsterAt(200000, 3.14159f);
    InstanceLogical& enemyBehind = monsterAt(200000, 3.14159f);
    friendAhead.camp = car().camp;
    friendBehind.camp = car().camp;
    for (InstanceLogical* role : {&friendAhead, &friendBehind, &enemyBehind}) car().onCarFirstHitMonster(role);
    step(120);
    EXPECT_FLOAT_EQ(friendAhead.hp(), 100);
    EXPECT_FLOAT_EQ(friendBehind.hp(), 100);
    // Only the enemy hurts it, by its attack of 10: at frames 30, 60 and 90 of its contact.
    EXPECT_FLOAT_EQ(car().hp(), 970);
}

TEST_F(RoleFightTest, AMonsterWithoutMassOnTopOfTheCarStaysFinite) {
    setRows("Monster", R"({"2003": {"spine": "monster_test", "type": 3, "attribute": "2001", "attackType": 1,
                                    "mass": 0, "size": [6000, 6000]}})");
    enterBattle();
    step();
    InstanceLogical& monster = spawnMonster(car().pos.x, car().pos.z, "2003");
    step(90);
    for (const InstanceBasic* unit :
         {static_cast<const InstanceBasic*>(&monster), static_cast<const InstanceBasic*>(&car())}) {
        EXPECT_TRUE(std::isfinite(unit->pos.x) && std::isfinite(unit->pos.y) && std::isfinite(unit->pos.z));
    }
    EXPECT_TRUE(std::isfinite(monster.hp()));
    EXPECT_TRUE(std::isfinite(car().hp()));
}

TEST_F(RoleFightTest, ThornsHurtAnAttackerDownToOneHpAndNeverHealIt) {
    enterBattle();
    step();
    AttributeExtendData& sheet = *car().attrData;
    sheet.updateOneAttr(BattleConst::attr_fanshang, {20000, 0}, sheet.extraAttr);  // twice the damage back
    struct Case {
        float hp;
        float after;
    };
    const Case cases[] = {{100, 80}, {15, 1}, {0.5f, 0.5f}};
    for (const Case& c : cases) {
        InstanceLogical& monster = monsterAt(30000, 3.14159f);
        monster.setHp(c.hp);
        const float carHp = car().hp();
        ASSERT_TRUE(stepUntil([&] { return car().hp() < carHp; }, 600)) << c.hp;
        EXPECT_FLOAT_EQ(monster.hp(), c.after) << c.hp;
        EXPECT_FALSE(monster.hasDied()) << c.hp;
        battle().objControler->destoryRole(&monster);
        step();
    }
}

TEST_F(RoleFightTest, AHitBreaksShieldsFromTheNewestAndGoesOnWithTheOlderOnes) {
    setRows("Buff", R"({
        "73001": {"type": 1, "logicType": 10, "existTime": "-1", "interval": "500", "effectiveTimes": 1,
                  "logicParams": [["100", "0", "0", "0"]]},
        "73002": {"type": 1, "logicType": 10, "existTime": "-1", "interval": "500", "effectiveTimes": 2,
                  "logicParams": [["50", "0", "0", "0"]]}})");
    enterBattle();
    step();
    const auto skill = battle().objControler->createSkillData("99000", 1, car(), BattleConst::skill_kind_noraml);
    const auto effect = std::make_shared<SkillActionData>("99000", car(), *skill);
    for (const char* id : {"73001", "73002"}) {
        auto buff = std::make_shared<BattleBuffData>(id);
        buff->setData(car(), *effect, 1);
        BuffTrigger::setOneBuff(car(), car(), *effect, buff);
    }
    step(40);
    ASSERT_EQ(car().shieldInfoArr.size(), 3u);  // 100 of the first buff, then two of 50 of the second

    // The newest 50 breaks and takes its buff's other shield along; the rest of the hit goes to the oldest.
    InstanceLogical& monster = monsterAt(60000, 3.14159f);
    car().onBeHit(&monster, nullptr, nullptr, {BattleConst::damage_normal, 120});
    EXPECT_FLOAT_EQ(car().hp(), 1000);
    ASSERT_EQ(car().shieldInfoArr.size(), 1u);
    EXPECT_FLOAT_EQ(car().shieldInfoArr[0].value, 30);

    car().onBeHit(&monster, nullptr, nullptr, {BattleConst::damage_normal, 50});
    EXPECT_FLOAT_EQ(car().hp(), 980);
    EXPECT_TRUE(car().shieldInfoArr.empty());
}

TEST_F(RoleFightTest, ContactsWithWhatIsNoBattleObjectAreIgnored) {
    enterBattle();
    step();
    InstanceLogical& monster = monsterAt(30000, 0);
    // A post without a battle object, between the monster and the car.
    SceneObject& post = Scene::create("post", monster.bindPhysics->body->object().parent());
    post.setLocalPosition((monster.bindPhysics->body->object().localPosition() + car().viewNode()->localPosition()) *
                          0.5f);
    post.addComponent<CircleCollider2D>().setRadius(0.5f);
    const float start = std::hypot(monster.pos.x - car().pos.x, monster.pos.z - car().pos.z);
    step(120);
    EXPECT_GT(std::hypot(monster.pos.x - car().pos.x, monster.pos.z - car().pos.z), start / 2);  // held up
    EXPECT_TRUE(monster.checkIsUsing());
    EXPECT_FLOAT_EQ(monster.hp(), 100);
    EXPECT_FLOAT_EQ(car().hp(), 1000);
    EXPECT_EQ(battle().updateCount, 121);
}

}  // namespace
}  // namespace cb
