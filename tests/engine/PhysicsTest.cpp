/*
 * Checks the engine's 2D and 3D physics through the scene: a test builds objects, advances frames,
 * then compares positions, contact events and point or ray queries with values worked out
 * beforehand. The helpers make and makeBall build the objects, step runs a simulation of a
 * sixtieth of a second followed by the end of the scene's frame, and the recorders keep callbacks
 * in order of arrival. Scene and physics world are reached through static calls and outlive a
 * test, so the fixture clears the scene first. One test drives Box2D directly, to measure the
 * solver's allocations alone.
 */
#include <cmath>
#include <optional>

#include <box2d/box2d.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "support/AllocationCounter.h"

namespace cb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Writes each contact down as "+name" or "-name" of the other object, so that one ElementsAre
// checks kind, partner and order, and that nothing else was heard.
struct Recorder : ContactListener2D {
    void onContactBegan(Collider2D&, Collider2D& other) override {
        events.push_back("+" + other.object().name());
        // Runs after the event is written down, because a handler may destroy the other object.
        // Most tests leave onBegan unset and rely on an empty Delegate being callable.
        onBegan(other);
    }
    void onContactEnded(Collider2D&, Collider2D& other) override { events.push_back("-" + other.object().name()); }

    std::vector<std::string> events;
    Delegate<void(Collider2D&)> onBegan;
};

/// On an empty scene: what a test that ran before in this process left would collide with this one's objects.
class Physics2DTest : public testing::Test {
protected:
    void SetUp() override { Scene::clear(); }
};
using Physics3DTest = Physics2DTest;

// Returns the component, from which callers reach the new object through object(). The position is
// local, so under a parent it is relative to that parent.
template <class T>
T& make(std::string_view name, Vec3 position, SceneObject* parent = nullptr) {
    SceneObject& object = Scene::create(name, parent);
    object.setLocalPosition(position);
    return object.addComponent<T>();
}

// The tests' distances count on a radius of 0.5 at scale 1: a point 0.45 from the centre is inside
// and one at 0.55 is not. Rotation is frozen, so that contacts off the centre line cannot turn the
// ball.
Rigidbody2D& makeBall(std::string_view name, Vec3 position, SceneObject* parent = nullptr) {
    auto& body = make<CircleCollider2D>(name, position, parent).object().addComponent<Rigidbody2D>();
    body.setFreezeRotation(true);
    return body;
}

// Ends the scene's frame after every simulation, as tests that call destroy() need before they
// look again. Physics2D::simulate alone would leave that out.
void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
        Physics2D::simulate(1.0f / 60);
        Scene::endFrame();
    }
}

/// Whether a body sent from the origin along x at `speed` is past x = 3 after `frames` steps.
bool getsPast(Rigidbody2D& body, float speed, int frames) {
    // Place and velocity are both overwritten, so one body can be thrown again and again whatever
    // the last throw did to it. Unhindered, 60 for 10 frames covers 10 units, far past 3.
    body.object().setPosition({});
    body.setVelocity({speed, 0});
    step(frames);
    return body.object().position().x > 3;
}

TEST_F(Physics2DTest, ImpulsesMoveObjectsByTheirExplicitMassAndObjectsMoveBodies) {
    SceneObject& layer = Scene::create("layer");
    layer.setLocalScale({2, 2, 1});
    Rigidbody2D& ball = makeBall("ball", {0, 0, 7}, &layer);
    ball.setMass(4);
    ball.addImpulse({8, 0});
    Physics2D::simulate(1);
    // The impulse of 8 on a mass of 4 gives a speed of 2, so the ball travels 2 world units in the
    // second, which is 1 in the layer's doubled scale. The depth of 7 must survive, though the
    // solver knows only the plane.
    EXPECT_NEAR(ball.object().localPosition().x, 1, 1e-4);
    EXPECT_EQ(ball.object().localPosition().z, 7);

    // Moving the object must carry the body along without stopping it: 30 steps at speed 2 add 1
    // to x. That y is still 5 shows that nothing pulls the ball down here.
    ball.object().setPosition({0, 5, 0});
    step(30);
    EXPECT_NEAR(glm::distance(ball.object().position(), Vec3(1, 5, 0)), 0, 1e-4);
}

TEST_F(Physics2DTest, WallsStopBodiesUnlessInactiveOrOnAnIgnoredLayer) {
    auto& wall = make<BoxCollider2D>("wall", {3, 0, 0});
    wall.setSize({10, 0.1f});
    // Turned upright, the box is 0.1 thick and 10 tall, so the test also depends on the object's
    // rotation reaching the shape.
    wall.object().setLocalEulerAngles({0, 0, 90});
    Rigidbody2D& ball = makeBall("ball", {});
    const auto thrown = [&] { return getsPast(ball, 60, 10); };
    EXPECT_FALSE(thrown());
    wall.object().setActive(false);
    EXPECT_TRUE(thrown());
    wall.object().setActive(true);
    // The ball is still on the default layer, so the new rule must not let it through yet. Only
    // the change to layer 9 below does, and it has to act on a body already in the world.
    Physics2D::configure(Json::parse(R"({"layers": {"Ghost": 9}, "ignore": [["Ghost", "Default"]]})"));
    EXPECT_FALSE(thrown());
    ball.object().setLayer(9);
    EXPECT_TRUE(thrown());
}

TEST_F(Physics2DTest, AFastSmallBodyStopsAtAThinWallOfAnyKindThatComesIntoTheWorld) {
    // Ten units a step: without the search for the moment of impact, the ball would be past the wall in one step.
    auto& ball = make<CircleCollider2D>("ball", {});
    ball.setRadius(0.05f);
    Rigidbody2D& body = ball.object().addComponent<Rigidbody2D>();
    body.setGravityScale(0);
    const auto shot = [&] { return getsPast(body, 600, 3); };
    // The control: with no wall the shot gets past, so a later failure to pass is the wall's
    // doing.
    EXPECT_TRUE(shot());
    // The empty optional stands for a wall with a collider and no body of its own; it appears as
    // -1 in a failure message.
    for (const auto type : {std::optional<Rigidbody2D::Type>(), std::optional(Rigidbody2D::Type::Static),
                            std::optional(Rigidbody2D::Type::Kinematic)}) {
        auto& wall = make<BoxCollider2D>("wall", {3, 0, 0});
        wall.setSize({0.1f, 10});
        if (type) wall.object().addComponent<Rigidbody2D>().setType(*type);
        EXPECT_FALSE(shot()) << (type ? static_cast<int>(*type) : -1);
        // The change is made on a collider already in the world and must open the way at once.
        wall.setTrigger(true);
        EXPECT_TRUE(shot()) << (type ? static_cast<int>(*type) : -1);
        wall.object().destroy();
        step();
    }
}

TEST_F(Physics2DTest, AReshapedColliderReportsNoNewContact) {
    Rigidbody2D& car = makeBall("car", {-5, 0, 0});
    auto& blade = make<BoxCollider2D>("blade", {5, 0, 0}, &car.object());
    blade.setTrigger(true);
    // The recorder sits on the car, whose body also owns the child's collider, so it hears the
    // blade's contacts.
    auto& heard = car.object().addComponent<Recorder>();
    makeBall("monster", {0.8f, 0, 0});
    step();
    // The monster spans 0.3 to 1.3 on x and the blade's centre is at 0. The blade now reaches 1.5,
    // and 2.25 after the mirrored scale below, so the overlap never ends and no second "+monster"
    // may come.
    blade.setSize({3, 2});
    step();
    blade.object().setLocalScale({-1.5f, 0.5f, 1});
    step();
    EXPECT_THAT(heard.events, ElementsAre("+monster"));

    // The quarter turn swings the blade from (0, 0) to (-5, 5), away from the monster. Its length
    // of 3 × 1.5 = 4.5 now stands upright from 2.75 to 7.25, so (-5, 7) is inside only if size and
    // scale both count.
    car.object().setLocalEulerAngles({0, 0, 90});
    step(2);
    EXPECT_THAT(heard.events, ElementsAre("+monster", "-monster"));
    EXPECT_THAT(Physics2D::overlapPoint({-5, 7}), ElementsAre(&blade));
}

TEST_F(Physics2DTest, AShapeFollowsItsObjectWhenItIsScaledRightAfterTheStepMovedIt) {
    Rigidbody2D& ball = makeBall("ball", {});
    ball.setGravityScale(0);
    ball.setLinearDrag(0);
    const auto& collider = *ball.object().getComponent<CircleCollider2D>();
    const auto reaches = [&](float distance) {
        const std::vector<Collider2D*> found =
            Physics2D::overlapPoint(Vec2(ball.object().position()) + Vec2(distance, 0));
        return std::ranges::count(found, &collider) == 1;
    };
    // The queries come before the step, so from the second round on they check the shape where the
    // previous step took it. A step at speed 6 moves the ball 0.1.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(reaches(0.45f));
        EXPECT_FALSE(reaches(0.55f));
        ball.setVelocity({6, 0});
        step();
        EXPECT_GT(ball.object().position().x, 0.09f * static_cast<float>(frame + 1));
    }
    // Between the step and the scaling, nothing looks at the world.
    ball.object().setLocalScale({4, 4, 1});
    ball.setVelocity({});
    step();
    // Scaled by 4, the radius is 2, so 1.95 is inside. A shape left one step behind would end 0.1
    // earlier, at 1.9, and miss the point.
    EXPECT_TRUE(reaches(1.95f));
}

TEST_F(Physics2DTest, ANewDepthMovesABodyOrAWallOnlyWhereAParentTurnsItIntoAPlaceInThePlane) {
    Rigidbody2D& sorted = makeBall("sorted", {0, 0, 0});
    Rigidbody2D& still = makeBall("still", {0, 3, 0});
    for (Rigidbody2D* ball : {&sorted, &still}) ball->setVelocity({6, 0});
    for (int frame = 1; frame <= 5; ++frame) {
        // Only the depth changes, while x and y are written back as read. Taking this for a move
        // in the plane could disturb the body's motion.
        sorted.object().setLocalPosition({Vec2(sorted.object().localPosition()), -0.1f * static_cast<float>(frame)});
        step();
    }
    EXPECT_GT(sorted.object().position().x, 0.4f);
    // Compared exactly: a ball whose depth is rewritten each frame must go precisely as far as one
    // left alone.
    EXPECT_EQ(sorted.object().position().x, still.object().position().x);

    SceneObject& tilted = Scene::create("tilted");
    // Under this tilt, a local depth of 4 becomes a height of 4 × sin 60°, about 3.46, so here a
    // change of depth is a move in the plane.
    tilted.setLocalEulerAngles({-60, 0, 0});
    Rigidbody2D& raised = makeBall("raised", {10, 0, 0}, &tilted);
    raised.setGravityScale(0);
    auto& wall = make<BoxCollider2D>("wall", {20, 0, 0}, &tilted);
    step();
    raised.object().setLocalPosition({10, 0, 4});
    wall.object().setLocalPosition({20, 0, 4});
    const float height = wall.object().position().y;
    // Makes sure that the tilt does raise the wall. With a height of 0 the checks below would hold
    // even if nothing had followed.
    ASSERT_GT(height, 3);
    step();
    EXPECT_NEAR(raised.object().position().y, height, 1e-4);
    EXPECT_THAT(Physics2D::overlapPoint({10, height}), ElementsAre(raised.object().getComponent<CircleCollider2D>()));
    EXPECT_THAT(Physics2D::overlapPoint({20, height}), ElementsAre(&wall));
}

TEST_F(Physics2DTest, ABodyThatComesBackIntoTheWorldIsWhereItsObjectWasMovedMeanwhile) {
    Rigidbody2D& ball = makeBall("ball", {});
    ball.setGravityScale(0);
    const auto& collider = *ball.object().getComponent<CircleCollider2D>();
    // Each entry takes false to leave the world and true to come back. The same ball goes through
    // all three, with x and scale growing from round to round.
    const std::vector<std::pair<const char*, std::function<void(bool)>>> absences = {
        {"unsimulated", [&](bool back) { ball.setSimulated(back); }},
        {"inactive", [&](bool back) { ball.object().setActive(back); }},
        {"disabled", [&](bool back) { ball.setEnabled(back); }},
    };
    float x = 0;
    float scale = 1;
    for (const auto& [name, leave] : absences) {
        step();
        leave(false);
        step();
        x += 5;
        scale += 1;
        // Place and size both change while the ball is away, so coming back must take up both. In
        // the first round it returns at x = 5 with radius 1: 5.9 is inside, 6.1 is not.
        ball.object().setLocalPosition({x, 1, 0});
        ball.object().setLocalScale({scale, scale, 1});
        step();
        EXPECT_THAT(Physics2D::overlapPoint({x, 1}), IsEmpty()) << name;
        leave(true);
        step();
        EXPECT_THAT(Physics2D::overlapPoint({x + scale * 0.45f, 1}), ElementsAre(&collider)) << name;
        EXPECT_THAT(Physics2D::overlapPoint({x + scale * 0.55f, 1}), IsEmpty()) << name;
        EXPECT_THAT(Physics2D::overlapPoint({x - 5, 1}), IsEmpty()) << name;
        // The object's place wins: a returning body must not write back the one it had when it
        // left.
        EXPECT_EQ(ball.object().position(), Vec3(x, 1, 0)) << name;
    }
}

TEST_F(Physics2DTest, AReachPushesItsOwnBodyWhereverTheWorldKeepsItsRecordAndNothingOnceItIsGone) {
    // Far apart, so that nothing but the pushes changes their velocities.
    std::vector<Rigidbody2D*> crowd;
    for (int i = 0; i < 12; ++i) {
        Rigidbody2D& ball = makeBall("ball" + std::to_string(i), {3.0f * static_cast<float>(i), 0, 0});
        ball.setGravityScale(0);
        ball.setMass(2);
        crowd.push_back(&ball);
    }
    // The ball is not among the first eight, so it never leaves when they do, yet their going
    // moves its record.
    Rigidbody2D& ball = *crowd[9];
    const Rigidbody2D::Reach reach(ball);
    step();
    // What the reach's push changed of each body's velocity.
    const auto push = [&] {
        std::vector<Vec2> before;
        for (const Rigidbody2D* body : crowd) before.push_back(body ? body->velocity() : Vec2());
        reach.addImpulse({8, 4});
        std::vector<Vec2> changes;
        // The whole crowd is compared, so that a push landing on another body's record shows up as
        // well as one that misses the ball.
        for (size_t i = 0; i < crowd.size(); ++i)
            changes.push_back(crowd[i] ? crowd[i]->velocity() - before[i] : Vec2());
        return changes;
    };
    const auto leaveAndComeBack = [&](int count) {
        for (int i = 0; i < count; ++i) crowd[i]->setSimulated(false);
        // The first to come back closes the gaps in the world's list, which moves the records.
        for (int i = 0; i < count; ++i) crowd[i]->setSimulated(true);
    };

    // The changes add up and their order counts: the mass of 4 from the second entry still holds
    // in the later ones.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"where it joined", [] {}},
        {"with a new mass", [&] { ball.setMass(4); }},
        // The ball's record moves to the front, and another's comes where the ball's was.
        {"after the records moved", [&] { leaveAndComeBack(8); }},
        {"in a new world", [] { Physics2D::renewWorld(); }},
        {"out of the world", [&] { ball.setSimulated(false); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        step();
        EXPECT_TRUE(reach.reaches()) << name;
        EXPECT_EQ(reach.object(), &ball.object()) << name;
        std::vector<Vec2> expected(crowd.size());
        // The impulse divided by the mass: (4, 2) at first, (2, 1) once the mass is 4. It applies
        // even in the last round, when the ball is not simulated.
        expected[9] = Vec2(8, 4) / ball.mass();
        EXPECT_EQ(push(), expected) << name;
    }

    ball.setSimulated(true);
    ball.setType(Rigidbody2D::Type::Kinematic);
    EXPECT_EQ(push(), std::vector<Vec2>(crowd.size())) << "what pushes cannot move";

    ball.object().destroy();
    step();
    // The body is gone, so its pointer must not be followed again; push reads a null entry as no
    // change.
    crowd[9] = nullptr;
    // Lets the neighbours' records move about after the ball has gone, so a reach that remembered
    // a place in the list would now push a stranger.
    leaveAndComeBack(8);
    step();
    EXPECT_FALSE(reach.reaches());
    EXPECT_EQ(reach.object(), nullptr);
    EXPECT_EQ(push(), std::vector<Vec2>(crowd.size()));
}

TEST_F(Physics2DTest, AContactHandlerMayDestroyBodiesOrDropTheRest) {
    auto& heard = makeBall("car", {}).object().addComponent<Recorder>();
    const Handle<Rigidbody2D> monster = makeBall("monster", {0.5f, 0, 0});
    // Takes the other body out of the world and destroys its object while contacts are still being
    // reported. The recorder has already noted the name, and no "-monster" may follow.
    heard.onBegan = [](Collider2D& other) {
        other.object().getComponent<Rigidbody2D>()->setSimulated(false);
        other.object().destroy();
    };
    step(2);
    EXPECT_FALSE(monster);
    EXPECT_THAT(heard.events, ElementsAre("+monster"));

    heard.events.clear();
    heard.onBegan = &Physics2D::discardPendingContacts;
    // Both balls overlap the car, at distances of 0.7 and 0.6, but not each other. Two contacts
    // begin in one step, and the first handler call drops the second, whichever comes first.
    makeBall("left", {-0.7f, 0, 0});
    makeBall("right", {0.6f, 0, 0});
    step();
    EXPECT_EQ(heard.events.size(), 1u);
}

TEST_F(Physics2DTest, ANewWorldTakesEveryBodyAsItWasButWaitsWhileCollidersTouch) {
    make<BoxCollider2D>("wall", {3, 0, 0}).setSize({0.1f, 10});
    Rigidbody2D& ball = makeBall("ball", {});
    ball.setMass(4);
    ball.setLinearDrag(0);
    ball.setGravityScale(0);
    auto& heard = ball.object().addComponent<Recorder>();
    Rigidbody2D& pooled = makeBall("pooled", {0, 5, 0});
    // Out of the world while it is renewed, this ball checks below that it joins the new one when
    // activated.
    pooled.object().setActive(false);
    ball.addImpulse({8, 0});
    step();
    Physics2D::renewWorld();
    // An impulse of 8 on a mass of 4 gives 2, which has to carry over into the new world.
    EXPECT_EQ(ball.velocity(), Vec2(2, 0));
    step(90);
    EXPECT_THAT(heard.events, ElementsAre("+wall"));
    // In 90 steps the ball could cover 3 units, but the wall's face is at 2.95 and the ball's
    // radius 0.5, so it stops at 2.45.
    EXPECT_NEAR(ball.object().position().x, 2.45f, 0.02f);
    pooled.object().setActive(true);
    EXPECT_THAT(Physics2D::overlapPoint({0, 5}), ElementsAre(pooled.object().getComponent<CircleCollider2D>()));

    // The ball rests against the wall: a new world would begin their contact again.
    Physics2D::renewWorld();
    step(2);
    EXPECT_THAT(heard.events, ElementsAre("+wall"));
}

TEST(SolverMemory, ACrowdsStepsOnceWarmTakeTheirScratchSpaceFromWhatEarlierStepsGaveBack) {
    // A crowd in one island is more than the solver's fixed scratch space holds, so every step takes room for it.
    b2World world({0, 0});
    b2CircleShape circle;
    circle.m_radius = 0.25f;
    for (int i = 0; i < 800; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.linearDamping = 4;
        // Forty columns by twenty rows, 0.45 apart. With a diameter of 0.5 neighbours overlap,
        // which links all the circles into one island.
        def.position.Set(static_cast<float>(i % 40) * 0.45f, static_cast<float>(i / 40) * 0.45f);
        world.CreateBody(&def)->CreateFixture(&circle, 1);
    }
    const auto allocationsOver = [&](int steps) {
        const AllocationCounter allocations;
        for (int i = 0; i < steps; ++i) {
            for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
                // The last argument wakes the body. Box2D skips sleeping islands, and a crowd at
                // rest would need no scratch space.
                body->ApplyLinearImpulseToCenter(-0.01f * body->GetPosition(), true);  // all towards the origin
            }
            world.Step(1.0f / 60, 8, 3);
        }
        return allocations.count();
    };
    // Also proves that the counter sees the solver's allocations, without which the zero below
    // would mean nothing. This run must come first, as it does the warming.
    EXPECT_GT(allocationsOver(120), 0u);  // the solver's room comes from the program's allocator
    EXPECT_EQ(allocationsOver(60), 0u);
}

TEST_F(Physics2DTest, AConcavePolygonIsOneColliderWithItsNotchLeftOpen) {
    auto& cup = make<PolygonCollider2D>("cup", {});
    cup.setTrigger(true);
    // A cup with a floor up to y = 2 and a notch between x = 2 and 4. Box2D's polygons are convex,
    // so this outline cannot be a single one, and its hull would fill the notch.
    cup.setPoints({{0, 0}, {0, 6}, {2, 6}, {2, 2}, {4, 2}, {4, 6}, {6, 6}, {6, 0}, {3, 0}});
    EXPECT_THAT(Physics2D::overlapPoint({3, 4}), IsEmpty());
    EXPECT_THAT(Physics2D::overlapPoint({5, 4}), ElementsAre(&cup));
    // At y = 4 the ray crosses both arms, but the cup is one collider and gives one hit, at its
    // nearest face 2 units away.
    const std::vector<RayHit2D> hits = Physics2D::raycastAll({-2, 4}, {1, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 2, 0.01);

    Rigidbody2D& ball = makeBall("ball", {-2, 1, 0});
    auto& heard = ball.object().addComponent<Recorder>();
    // At y = 1 the ball crosses the floor from x = -2 to 8 within the second. Any pieces the cup
    // is made of must show as one entry and one exit.
    ball.setVelocity({10, 0});
    step(60);
    EXPECT_THAT(heard.events, ElementsAre("+cup", "-cup"));
}

TEST_F(Physics2DTest, NothingNonFiniteOrDegenerateReachesTheSolver) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    Rigidbody2D& ball = makeBall("ball", {});
    // This and the next lines offer a box without width, a radius that is not a number, three
    // points on one line, a body without a place and one scaled to nothing.
    make<BoxCollider2D>("flat", {}).setSize({0, 1});
    make<CircleCollider2D>("endless", {}).setRadius(nan);
    make<PolygonCollider2D>("line", {}).setPoints({{0, 0}, {1, 1}, {2, 2}});
    makeBall("lost", {nan, 0, 0});
    makeBall("squashed", {}).object().setLocalScale({});
    ball.setMass(nan);
    ball.addImpulse({nan, 1});
    Physics2D::simulate(nan);
    step(2);
    // A degenerate shape let through could push the ball off the origin. NaN equals nothing, so
    // this also proves the position finite.
    EXPECT_EQ(ball.object().position(), Vec3());
}

/// Where a ring of balls that crowd into its middle ends up: the order in which the solver finds their contacts
/// decides it.
std::vector<Vec3> crowdIn() {
    std::vector<Rigidbody2D*> balls;
    for (int i = 0; i < 40; ++i) {
        // A circle of radius 3 is about 18.8 round, so forty balls of diameter 1 overlap from the
        // start. At 2.4 radians a step, successive balls lie far apart on it.
        const float angle = static_cast<float>(i) * 2.4f;
        balls.push_back(&makeBall("ball", {3 * std::cos(angle), 3 * std::sin(angle), 0}));
    }
    for (int frame = 0; frame < 90; ++frame) {
        // Steers afresh each frame, at twice the distance to the middle per second, so the crowd
        // keeps pressing inwards.
        for (Rigidbody2D* ball : balls) ball->setVelocity(-2.0f * Vec2(ball->object().position()));
        step();
    }
    std::vector<Vec3> places;
    for (const Rigidbody2D* ball : balls) places.push_back(ball->object().position());
    return places;
}

TEST_F(Physics2DTest, AWorldWhoseSceneHasGoneStepsAsANewOneDoes) {
    // The first run needs a new world as well, not one that earlier tests have used.
    Engine::shutdown();
    const std::vector<Vec3> fresh = crowdIn();
    Engine::shutdown();

    // Bodies made and destroyed out of order leave the solver's world otherwise arranged than a new one.
    std::vector<Handle<SceneObject>> churn;
    for (int i = 0; i < 60; ++i) churn.push_back(makeBall("churn", {0.1f * static_cast<float>(i % 7), 0, 0}).object());
    step(10);
    for (size_t i = 0; i < churn.size(); i += 2) churn[i]->destroy();
    step(10);
    Engine::shutdown();

    // Exact equality is meant: a different order of contacts would change the results in their
    // last digits at least.
    EXPECT_EQ(crowdIn(), fresh);
}

struct Recorder3D : ContactListener3D {
    void onTrigger(Phase phase, Collider3D&) override { phases.push_back(phase); }
    void onControllerHit(const Hit3D& hit) override { normals.push_back(hit.normal); }

    std::vector<Phase> phases;
    std::vector<Vec3> normals;
};

TEST_F(Physics3DTest, RaysFindTheNearestShape) {
    auto& box = make<BoxCollider3D>("box", {0, 0, 10});
    box.object().setLocalEulerAngles({0, 45, 0});
    auto& sphere = make<SphereCollider3D>("sphere", {0, 0, 5});
    EXPECT_EQ(Physics3D::raycast({})->collider.get(), &sphere);
    EXPECT_FALSE(Physics3D::raycast({}, 4));
    sphere.setEnabled(false);
    // The box stands edge on to the ray. Half the diagonal of a unit square is √0.5, so the hit
    // comes at about 9.29.
    EXPECT_NEAR(Physics3D::raycast({})->distance, 10 - std::sqrt(0.5f), 1e-4);
    // The ray passes at a height of 0.6, above the box's top at 0.5.
    EXPECT_FALSE(Physics3D::raycast({{0, 0.6f, 0}}));
}

TEST_F(Physics3DTest, AControllerPassesTriggersAndSlidesAlongWalls) {
    using Phase = ContactListener3D::Phase;
    make<BoxCollider3D>("zone", {2, 0, 0}).isTrigger = true;
    make<BoxCollider3D>("wall", {6, 0, 0}).size = {0.2f, 20, 20};
    auto& walker = make<CharacterController>("walker", {});
    auto& heard = walker.object().addComponent<Recorder3D>();
    // The walker, 0.5 in radius, stops at x = 0.9, 1.5 and 2.5 while the zone spans 1.5 to 2.5: no
    // touch, then Enter, then Stay. The last move leaves the zone, hence three phases for four
    // moves.
    for (const Vec3& motion : {Vec3(0.9f, 0, 0), Vec3(0.6f, 0, 0), Vec3(1, 0, 0), Vec3(10, 0, 3)}) {
        walker.move(motion);
        Physics3D::step();
    }
    EXPECT_THAT(heard.phases, ElementsAre(Phase::Enter, Phase::Stay, Phase::Exit));
    EXPECT_THAT(heard.normals, ElementsAre(Vec3(-1, 0, 0)));
    // The wall's face is at 5.9, so the walker halts at 5.4, but the 3 units along the wall are
    // kept.
    EXPECT_NEAR(glm::distance(walker.object().position(), Vec3(5.4f, 0, 3)), 0, 1e-3);
}

}  // namespace
}  // namespace cb
