/*
 * Fires bullets from the car and checks their paths, hits, lifetimes, looks and reuse, counted in
 * logic frames at 60 a second. A test describes its bullet as a partial row; fire() lays it over
 * defaults under a new id and creates the bullet. The test then steps the battle and watches
 * position, monster hp or checkIsUsing(), which turns false once the bullet is back in its pool.
 * The pointer stays usable after that, but the same object may be handed out again.
 */
#include <cmath>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/skills/SkillTools.h"
#include "battle/units/effects/InstanceBullet.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

namespace {

using namespace skilltest;

/// Bullets fired by the car with a skill effect that deals a tenth of its attack of 100.
class BulletTest : public BattleFixture {
protected:
    // The battle must be entered before the skill is made, because giveSkill reaches the factory
    // through the car's controller.
    void SetUp() override {
        BattleFixture::SetUp();
        enterBattle();
        step();
        skill = giveSkill(car(), "99003");
        effect = effectOf(*skill, "99001");
    }

    /// A bullet of a row of its own; `rowJson` is merged over one that hits every enemy it meets.
    InstanceBullet* fire(std::string_view rowJson, InstanceLogical* target = nullptr, int rotation = 0) {
        // A new id for each call keeps rows apart: under an old id, fields of the earlier bullet
        // would survive the merge. The first one is 501.
        const std::string bulletId = std::to_string(++lastBulletId);
        setRows("Bullet", fmt::format(R"({{"{}": {{"model": "bullet_test", "collisionTimes": -1,
            "skillEffect": ["99001"], "collisionRange": 1, "rangeParams": [3000]}}}})",
                                      bulletId));
        // The second write replaces only the fields it names. A row with "collisionTimes": 1 loses
        // the default -1 but keeps the model, the effect and the ranges.
        setRows("Bullet", fmt::format(R"({{"{}": {}}})", bulletId, rowJson));
        return battle().objControler->createBullet(bulletId, car(), *effect, 0, 0, rotation, target);
    }

    /// Logic frames until the bullet is back in its pool.
    static int framesToEnd(const InstanceBullet& bullet, int limit = 400) {
        int frames = 0;
        // The limit turns a bullet that never ends into a wrong count, where the test would
        // otherwise hang.
        while (bullet.checkIsUsing() && frames < limit) {
            step();
            ++frames;
        }
        return frames;
    }

    // Range is measured on the ground from the car, and turn is in radians away from its facing; 0
    // puts the monster straight ahead.
    InstanceLogical& monsterAhead(float range, float turn = 0) {
        const float angle = car().rotationRad + turn;
        return spawnMonster(car().pos.x + range * std::cos(angle), car().pos.z + range * std::sin(angle));
    }

    static float groundDistance(const PointExpand& a, const PointExpand& b) { return std::hypot(a.x - b.x, a.z - b.z); }

    int lastBulletId = 500;
    std::shared_ptr<BattleSkillData> skill;
    // Held for the whole test, since createBullet is given only a reference to it.
    std::shared_ptr<SkillActionData> effect;
};

// The bouncing arc adds up to 75 frames: 30 for the first arc, 15 for the second at half the time,
// and 30 for the 500 ms straight on.
TEST_F(BulletTest, EachPathFliesForItsLifeAndEnds) {
    struct Case {
        const char* what;
        const char* row;
        int frames;
    };
    const Case cases[] = {
        // 500 ms of life: floor(0.06 x 500) frames
        {"line", R"({"type": 1, "pathParams": [60000, 500]})", 30},
        // 1000 ms around the car
        {"circle", R"({"type": 3, "pathParams": [20000, 360, 1000, 0]})", 60},
        // one arc of 500 ms across the screen, no bounce
        {"across", R"({"type": 4, "pathParams": [30000, 20000, 500, 1, 0, 0]})", 30},
        // then a second arc of half that time and 500 ms straight on
        {"across, bouncing", R"({"type": 4, "pathParams": [30000, 20000, 500, 1, 10000, 500]})", 75},
    };
    for (const Case& c : cases) {
        InstanceBullet* bullet = fire(c.row);
        ASSERT_NE(bullet, nullptr) << c.what;
        ASSERT_TRUE(bullet->checkIsUsing()) << c.what;
        const PointExpand start = bullet->pos;
        // Movement is measured half-way because a full circle ends where it began. Integer
        // division is fine here: 75 / 2 gives 37, and the remaining 38 are counted by framesToEnd.
        step(c.frames / 2);
        EXPECT_GT(groundDistance(bullet->pos, start), 1000) << c.what << " does not fly";
        EXPECT_EQ(c.frames / 2 + framesToEnd(*bullet), c.frames) << c.what;
        // An ended bullet must also leave the battle's list, or it would still be there for the
        // next case.
        EXPECT_TRUE(battle().bulletArr_1.empty()) << c.what;
    }
}

TEST_F(BulletTest, ALineFliesAtItsSpeedAlongTheCarsFacing) {
    InstanceBullet* bullet = fire(R"({"type": 1, "pathParams": [60000, 1000]})");
    const PointExpand start = bullet->pos;
    step(10);
    // 60000 a second is 1000 a frame.
    const float angle = std::atan2(bullet->pos.z - start.z, bullet->pos.x - start.x);
    // Ten frames make 10000; the tolerance allows for one frame of flight more or less.
    EXPECT_NEAR(groundDistance(bullet->pos, start), 10000, 1001);
    // remainder brings the difference into the range from -pi to pi, so two nearly equal
    // directions on either side of a full turn still compare as close.
    EXPECT_NEAR(std::remainder(angle - car().rotationRad, 6.2831853f), 0, 0.02f);
}

TEST_F(BulletTest, ACircleKeepsItsRadiusAroundTheCar) {
    InstanceBullet* bullet = fire(R"({"type": 3, "pathParams": [20000, 360, 1000, 0]})");
    // Samples at frames 7, 14, 21, 28 and 35, all within the life of 60 frames, so the bullet is
    // still circling at each of them.
    for (int frame = 0; frame < 5; ++frame) {
        step(7);
        EXPECT_NEAR(groundDistance(bullet->pos, car().pos), 20000, 20);
    }
}

TEST_F(BulletTest, AnArcLandsNearItsTargetAndEnds) {
    InstanceLogical& monster = monsterAhead(30000);
    // 60000 a second over 30000: 30 frames, apex half the distance at most 20000; the row hits nothing.
    InstanceBullet* bullet =
        fire(R"({"type": 2, "collisionRange": 0, "pathParams": [60000, 5000, 20000, 0]})", &monster, -1);
    ASSERT_NE(bullet, nullptr);
    float highest = bullet->pos.y;
    PointExpand last = bullet->pos;
    int frames = 0;
    while (bullet->checkIsUsing() && frames < 200) {
        // Taken before the step, so after the loop it holds the last place in flight and not that
        // of a bullet already given back.
        last = bullet->pos;
        highest = std::max(highest, bullet->pos.y);
        step();
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 2);
    // Half of 30000 is 15000, under the cap of 20000, so the apex should clear this loose bound
    // easily.
    EXPECT_GT(highest, 5000);
    // The last position in flight is one step short of the landing, so about three frames of
    // travel are allowed.
    EXPECT_LT(groundDistance(last, monster.pos), 3000);
    EXPECT_FLOAT_EQ(monster.hp(), 100);
}

TEST_F(BulletTest, ABulletHitsWhatItMeetsAndEndsWhenItsHitsAreSpent) {
    InstanceLogical& monster = monsterAhead(15000);
    InstanceBullet* bullet = fire(R"({"type": 1, "collisionTimes": 1, "pathParams": [60000, 2000]})");
    // At 1000 a frame the monster is met after about 15 frames, while the life is 2000 ms or 120
    // frames. Ending before frame 30 can therefore only come from the spent hit.
    EXPECT_LT(framesToEnd(*bullet), 30);
    EXPECT_FLOAT_EQ(monster.hp(), 90);
}

TEST_F(BulletTest, ALaserJumpsFromTargetToTargetAndEndsAfterItsLastBeam) {
    InstanceLogical& near = monsterAhead(10000);
    // Placed to the side and farther out, so it is the second to be struck.
    InstanceLogical& far = monsterAhead(20000, 0.3f);
    // Two jumps 5 frames apart; each beam hits 8 frames after it was drawn, and the last lasts 12 frames.
    InstanceBullet* bullet = fire(R"({"type": 1, "collisionAction": ["3", "5", "2", "12", "0"],
                                      "pathParams": [60000, 2000]})");
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->isLaser);
    // The beams are drawn at frames 0 and 5 and hit 8 frames later, at 8 and 13. The steps stop
    // just before and just after each hit to pin down the exact frame.
    step(7);
    EXPECT_FLOAT_EQ(near.hp(), 100);
    step(1);
    EXPECT_FLOAT_EQ(near.hp(), 90);
    step(4);
    EXPECT_FLOAT_EQ(far.hp(), 100);
    step(1);
    EXPECT_FLOAT_EQ(far.hp(), 90);
    // 13 frames have been stepped so far. The second beam, drawn at frame 5, lasts 12 frames, so
    // the bullet ends at 17.
    EXPECT_EQ(13 + framesToEnd(*bullet), 17);
}

TEST_F(BulletTest, ADeathSequenceLongerThanTheLifeStillEndsTheBullet) {
    struct Case {
        const char* what;
        const char* expand;
        int frames;
    };
    // The sequence is taken out of the life, not added to it. For the longer one 30 - 60 would be
    // negative, so the flight is held to one frame; the empty one leaves the full 30.
    const Case cases[] = {
        // 500 ms of life less a 1000 ms sequence: at least a frame, then the sequence
        {"longer", R"([["3", "1000", "0", "0"]])", 1 + 60},
        // a sequence of no frames ends the bullet at once
        {"empty", R"([["3", "0", "0", "0"]])", 30},
    };
    for (const Case& c : cases) {
        InstanceBullet* bullet =
            fire(fmt::format(R"({{"type": 1, "pathParams": [60000, 500], "expand": {}}})", c.expand));
        ASSERT_NE(bullet, nullptr) << c.what;
        EXPECT_EQ(framesToEnd(*bullet), c.frames) << c.what;
    }
}

TEST_F(BulletTest, ABulletWithADeathSequenceKeepsTheTintOfItsRow) {
    // No red, all blue added; the death sequence must not wash it out at launch.
    InstanceBullet* bullet = fire(R"({"type": 1, "pathParams": [60000, 500],
        "expand": [["2", "0", "255", "255", "255", "0", "0", "255", "0"], ["3", "100", "0", "0"]]})");
    ASSERT_NE(bullet, nullptr);
    SceneObject* model = bullet->myView()->currentAni->__cobject.get();
    Renderer* renderer = ViewTools::getChildByName(model, "rotateCtn", true)->getComponent<Renderer>();
    ASSERT_NE(renderer, nullptr);
    // The row gives colours from 0 to 255 and the material holds them from 0 to 1: red is
    // multiplied by 0, and the added blue of 255 reads as 1.
    EXPECT_FLOAT_EQ(renderer->material()->getVector("_colorMul").x, 0);
    EXPECT_FLOAT_EQ(renderer->material()->getVector("_colorOffset").z, 1);
}

// Bullets and views are reused separately, so a bullet may come back with another view than it
// had. If it still turned the inner node of its old view, it would rotate a bullet that now owns
// that view.
TEST_F(BulletTest, ABulletTurnsOnlyTheInnerNodeOfItsOwnView) {
    const auto turnOf = [](const InstanceBullet& bullet) {
        SceneObject* model = bullet.myView()->currentAni->__cobject.get();
        return ViewTools::getChildByName(model, "rotateCtn", true)->localEulerAngles().y;
    };
    const char* row = R"({"type": 1, "rotateType": 2, "collisionRange": 0, "pathParams": [60000, 100]})";
    InstanceBullet* first = fire(row, nullptr, 30);
    // Noted now, because the next fire() moves lastBulletId on.
    const int firstId = lastBulletId;
    framesToEnd(*first);
    InstanceBullet* other = fire(row, nullptr, 60);  // takes over the view the first gave back
    // The turn is read after a step, so later changes to it can only come from the reused bullet.
    step();
    const float otherTurn = turnOf(*other);

    setRows("Bullet", fmt::format(R"({{"{}": {{"rotateType": 2}}}})", firstId));
    InstanceBullet* again =
        battle().objControler->createBullet(std::to_string(firstId), car(), *effect, 0, 0, 90, nullptr);
    // Both conditions are the point of the set-up: the same bullet object again, but with a
    // different view. Without them the checks of the turns would prove nothing.
    ASSERT_EQ(again, first);
    ASSERT_NE(again->myView(), other->myView());
    EXPECT_FLOAT_EQ(turnOf(*other), otherTurn);
    EXPECT_NE(turnOf(*again), otherTurn);
}

TEST_F(BulletTest, DegenerateRowsNeitherBreakNorLeaveTheBattleForever) {
    InstanceLogical& monster = monsterAhead(15000);
    struct Case {
        const char* what;
        const char* row;
        InstanceLogical* target;
        int rotation;
    };
    // Each row takes away something a path may divide by or read, such as the speed, the distance,
    // the time, the radius, the target or list entries. A division by zero would show up as a
    // position that isn't finite.
    const Case cases[] = {
        {"aimed without a target", R"({"type": 1, "pathParams": [60000, 500]})", nullptr, -1},
        {"a still line", R"({"type": 1, "pathParams": [0, 500]})", nullptr, 0},
        {"an arc without speed", R"({"type": 2, "pathParams": [0, 5000, 20000, 0]})", &monster, -1},
        {"an arc onto its own spot", R"({"type": 2, "pathParams": [60000, 5000, 20000, 0]})", &car(), -1},
        {"an arc across in no time", R"({"type": 4, "pathParams": [30000, 20000, 0, 1, 0, 0]})", nullptr, 0},
        {"a circle of no radius", R"({"type": 3, "pathParams": [0, 360, 500, 1]})", nullptr, 0},
        {"a push by nothing", R"({"type": 1, "pathParams": [60000, 500], "expand": [["4", "0", "100"]]})", nullptr, 0},
        {"no view", R"({"model": null, "type": 1, "pathParams": [60000, 500]})", nullptr, 0},
        {"a short row", R"({"type": 1, "pathParams": [60000], "rangeParams": [], "collisionAction": ["0"]})", nullptr,
         0},
    };
    for (const Case& c : cases) {
        InstanceBullet* bullet = fire(c.row, c.target, c.rotation);
        // Refusing such a row by returning null is accepted as well.
        if (!bullet) continue;
        for (int frame = 0; frame < 300 && bullet->checkIsUsing(); ++frame) {
            step();
            ASSERT_TRUE(std::isfinite(bullet->pos.x) && std::isfinite(bullet->pos.y) && std::isfinite(bullet->pos.z))
                << c.what;
        }
        // 300 frames are far beyond the lives given here. A bullet still flying by then is removed
        // by hand, so that it can't disturb the next case.
        if (bullet->checkIsUsing()) battle().objControler->destroyBullet(bullet);
        EXPECT_TRUE(std::isfinite(monster.hp())) << c.what;
    }
    // Errors about these rows are allowed, so they are taken out unchecked.
    takeErrors();
}

}  // namespace
}  // namespace cb
