#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/units/layers/InstanceLogical.h"
#include "engine/scene/SceneObject.h"

namespace cb {

namespace {

/// The model's scale against its scale at rest, and its tilt.
struct Pose {
    float across, along, tilt;
};

class HitSquashTest : public BattleFixture {
protected:
    /// The monster's pose in each of the next `count` frames.
    static std::vector<Pose> posesOver(const InstanceLogical& monster, Vec3 rest, int count) {
        std::vector<Pose> poses;
        for (int i = 0; i < count; ++i) {
            step();
            const SceneObject* model = monster.modelNode();
            poses.push_back(
                {model->localScale().x / rest.x, model->localScale().y / rest.y, model->localEulerAngles().z});
        }
        return poses;
    }
};

TEST_F(HitSquashTest, AMonsterThatJoinsInTheFirstFramesKeepsItsShape) {
    enterBattle();
    step();
    InstanceLogical& monster = spawnMonster(car().pos.x, car().pos.z + 60000);
    ASSERT_NE(monster.modelNode(), nullptr);
    const Vec3 rest = monster.modelNode()->localScale();
    // Frames 2 to 11 of the battle: all of them within the slide of a knock-back at frame 0, which never happened.
    for (const Pose& pose : posesOver(monster, rest, 10)) {
        EXPECT_FLOAT_EQ(pose.across, 1);
        EXPECT_FLOAT_EQ(pose.along, 1);
        EXPECT_FLOAT_EQ(pose.tilt, 0);
    }
}

TEST_F(HitSquashTest, ARammedMonsterIsSquashedStretchedAndStraightenedAgain) {
    enterBattle();
    step(20);
    const float ahead = car().rotationRad;
    InstanceLogical& monster =
        spawnMonster(car().pos.x + 30000 * std::cos(ahead), car().pos.z + 30000 * std::sin(ahead));
    const Vec3 rest = monster.modelNode()->localScale();
    ASSERT_TRUE(stepUntil([&] { return monster.beHitFrame > 0; }, 600));

    // Frame 1 after the hit squashes by 0.8 and 1.2 and tilts, frame 3 stretches by 1.3 and 0.7, frame 5 restores the
    // shape and frame 9 the tilt; which factor goes across depends on the way the monster flies.
    const std::vector<Pose> poses = posesOver(monster, rest, 9);
    const auto factors = [](const Pose& pose) { return std::minmax(pose.across, pose.along); };
    EXPECT_FLOAT_EQ(factors(poses[0]).first, 0.8f);
    EXPECT_FLOAT_EQ(factors(poses[0]).second, 1.2f);
    EXPECT_NE(poses[0].tilt, 0);
    EXPECT_FLOAT_EQ(factors(poses[2]).first, 0.7f);
    EXPECT_FLOAT_EQ(factors(poses[2]).second, 1.3f);
    EXPECT_FLOAT_EQ(poses[4].across, 1);
    EXPECT_FLOAT_EQ(poses[4].along, 1);
    EXPECT_NE(poses[7].tilt, 0);
    EXPECT_FLOAT_EQ(poses[8].tilt, 0);
}

}  // namespace

}  // namespace cb
