#include <cmath>

#include "battle/BattleFixture.h"
#include "battle/units/motion/InstancePhysics.h"
#include "battle/world/BattleGuideControler.h"
#include "engine/physics/Rigidbody2D.h"

namespace cb {
namespace {

class StandingMonsterTest : public BattleFixture {};

/// While the tutorial holds the enemies, nothing steers or brakes them but their bodies' drag of 1: a monster that
/// was sent flying keeps its heading and loses speed by a factor of 60 / 61 per sixtieth of a second. Where its body
/// goes, the monster goes, so that the car can ram one that it has pushed along.
TEST_F(StandingMonsterTest, AMonsterSentFlyingWhileTheEnemiesStandSlowsOnlyByItsDrag) {
    enterBattle();
    step();
    struct Case {
        int state;
        bool followsItsBody;
    };
    for (const Case c : {Case{GuideState::fightingBack, true}, Case{GuideState::fighting, true}}) {
        SCOPED_TRACE(c.state);
        battle().guideState = c.state;
        InstanceLogical& monster = spawnMonster(car().pos.x, car().pos.z + 30000);
        step();
        const float startZ = monster.pos.z;
        Rigidbody2D& body = *monster.bindPhysics->body;
        body.setVelocity({0, 20});  // away from the car
        step(30);
        const Vec2 velocity = body.velocity();
        EXPECT_NEAR(velocity.x, 0, 1e-3);
        EXPECT_NEAR(velocity.y, 20 * std::pow(60.0 / 61.0, 30), 0.01);  // 12.18: no friction, no re-aim
        EXPECT_EQ(monster.pos.z > startZ + 40000, c.followsItsBody);
        monster.changeHp(-monster.hp());
        step(60);
    }
}

}  // namespace
}  // namespace cb
