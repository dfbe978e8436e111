#include "PhysicsFloor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Clock.h"

namespace cb {

namespace {

// As the game steps its world.
constexpr float stepSeconds = 1.0f / 60;
constexpr int velocityIterations = 8;
constexpr int positionIterations = 3;

}  // namespace

int64_t PhysicsFloor::stepNs(int warm, int measured) const {
    b2World world({0, 0});
    // Nothing here stands in a circle's way, and the search for moments of impact would find none.
    world.SetContinuousPhysics(false);
    std::vector<b2Body*> bodies;
    bodies.reserve(static_cast<size_t>(count));
    const int perFrame = arrivalShare(count, arrivalFrames);

    const auto arrive = [&] {
        for (int i = 0; i < perFrame && static_cast<int>(bodies.size()) < count; ++i) {
            const float angle = arrivalAngle(static_cast<int>(bodies.size()) + 1);
            b2BodyDef definition;
            definition.type = b2_dynamicBody;
            definition.position = {ringRadius * std::cos(angle), ringRadius * std::sin(angle)};
            definition.fixedRotation = true;
            definition.linearDamping = 1;
            definition.gravityScale = 0;
            b2Body* body = world.CreateBody(&definition);
            b2CircleShape circle;
            circle.m_radius = radius;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.friction = 0.4f;
            body->CreateFixture(&fixture);
            const b2MassData massData{mass, {0, 0}, 0};
            body->SetMassData(&massData);
            bodies.push_back(body);
        }
    };
    // Each circle heads for the origin at its own speed, as a monster re-aims at the car.
    const auto chase = [&] {
        for (b2Body* body : bodies) {
            const b2Vec2 to = -body->GetPosition();
            const float distance = to.Length();
            body->SetLinearVelocity(distance > 0 ? (speed / distance) * to : b2Vec2(0, 0));
        }
    };

    int64_t spent = 0;
    for (int frame = 0; frame < warm + measured; ++frame) {
        arrive();
        chase();
        const int64_t start = Clock::threadProcessorNs();
        world.Step(stepSeconds, velocityIterations, positionIterations);
        if (frame >= warm) spent += Clock::threadProcessorNs() - start;
    }
    return spent / std::max(measured, 1);
}

}  // namespace cb
