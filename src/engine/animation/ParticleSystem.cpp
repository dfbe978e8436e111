/*
 * Simulates and draws short-lived sprites. Each `onAnimate` ages the particles, drops the expired
 * ones and lets `emitOver` work out how many are due, which `emit` then creates with random
 * starting values. A stored particle is not moved afterwards: `draw` derives its place, size,
 * angle and colour from its age. `play`, `stop` and `clear` act on every system in the object's
 * tree.
 */
#include "engine/animation/ParticleSystem.h"

#include "engine/assets/Sprite.h"
#include "engine/core/Lists.h"
#include "engine/core/Time.h"
#include "engine/render/Painter.h"

namespace cb {
namespace {

/// Whatever a template asks for.
constexpr int particleLimit = 10'000;

Vec2 heading(float radians) {
    return {std::cos(radians), std::sin(radians)};
}

template <class Visitor>
void forEachSystem(SceneObject& root, Visitor visit) {
    root.forEachInTree([&](SceneObject& object) { object.forEachComponent<ParticleSystem>(visit); });
}

}  // namespace

ParticleSystem::Range ParticleSystem::Range::fromJson(const Json& json) {
    Vec2 ends;
    // A plain number becomes a pair of equal ends, so 3 is read as [3, 3].
    Fields::read(ends, json.isNumber() ? Json::array({json, json}) : json, nullptr, {});
    return {ends.x, ends.y};
}

void ParticleSystem::Burst::describe(Fields& fields) {
    fields("time", time);
    fields("count", count);
}

void ParticleSystem::play() {
    forEachSystem(object(), [](ParticleSystem& system) { system.startCycle(); });
}

void ParticleSystem::stop() {
    forEachSystem(object(), [](ParticleSystem& system) { system._isEmitting = false; });
}

void ParticleSystem::clear() {
    forEachSystem(object(), [](ParticleSystem& system) { system._particles.clear(); });
}

void ParticleSystem::startCycle() {
    // The clock and the fraction owed start over only if emission was off. A second `play` in
    // mid-cycle therefore neither restarts the cycle nor repeats its bursts.
    if (!std::exchange(_isEmitting, true)) _cycleTime = _owed = 0;
}

void ParticleSystem::onEnable() {
    Renderer::onEnable();
    if (playOnAwake) startCycle();
}

void ParticleSystem::onDisable() {
    Renderer::onDisable();
    // With emission off, the `startCycle` of a later enabling begins at time 0.
    _isEmitting = false;
    _particles.clear();
}

void ParticleSystem::onAnimate() {
    const float seconds = Time::deltaTime * simulationSpeed;
    if (!std::isfinite(seconds) || seconds <= 0) return;
    for (Particle& particle : _particles) particle.age += seconds;
    // This comes before emission, so the dead make room under the particle limit and the newborn
    // are first drawn at age 0. It also keeps age below lifetime, hence `life` in `draw` below 1.
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (_isEmitting) emitOver(seconds);
}

void ParticleSystem::emitOver(float seconds) {
    const float from = _cycleTime;
    const float to = from + seconds;
    for (const Burst& burst : bursts) {
        // The span includes `from` but not `to`, so a burst on the border of two frames fires
        // once. The second test covers the part of a looping step beyond the cycle's end: with a
        // duration of 1, a step from 0.9 to 1.1 also fires a burst at 0.05.
        if ((burst.time >= from && burst.time < to) || (loop && burst.time < to - duration)) emit(burst.count);
    }
    // Without looping, nothing is earned past the end: a step from 0.9 to 1.1 with a duration of 1
    // counts as 0.1 s.
    _owed += rate * (loop ? seconds : std::min(to, duration) - from);
    emit(floorToInt(_owed));
    // The fraction is carried over, so low rates work at any frame rate. At 10 a second, steps of
    // 0.25 s earn 2.5 each and emit 2, then 3.
    _owed -= std::floor(_owed);

    _cycleTime = loop ? timeInCycle(to, duration) : to;
    _isEmitting = loop || to < duration;
}

void ParticleSystem::emit(int count) {
    // Particles beyond the limit are dropped rather than postponed, since the caller takes them
    // off `_owed` regardless.
    for (int i = 0; i < count && particleCount() < std::min(maxParticles, particleLimit); ++i) {
        const Vec2 outward = heading(pick({0, 2 * pi}));
        // The square root spreads births evenly over the disc's area; a plain random factor would
        // crowd them around the centre.
        Vec2 origin = outward * radius * std::sqrt(_jitter.next());
        origin.x += box.x * pick({-0.5f, 0.5f});
        origin.y += box.y * pick({-0.5f, 0.5f});
        const Vec2 way = heading(pick(direction) * degreesToRadians);
        // Braces evaluate in order, so the same particles come out with every compiler.
        Particle particle{{origin, 0}, {way * pick(speed), 0}, 0,         pick(lifetime),
                          pick(size),  pick(rotation),         pick(spin)};
        if (worldSpace) {
            const Mat4& toWorld = object().localToWorld();
            particle.origin = transformPoint(toWorld, particle.origin);
            // The 0 in the fourth place keeps the object's position out of the velocity, which is
            // only turned and scaled.
            particle.velocity = toWorld * Vec4(particle.velocity, 0);
            particle.size *= glm::length(Vec3(toWorld[0]));
        }
        // This follows the conversion to world space, so the angle belongs to the space the
        // particle is drawn in. The picked rotation stays as an offset: a velocity of (0, 2) adds
        // 90 degrees to it.
        if (alignToDirection)
            particle.rotation += std::atan2(particle.velocity.y, particle.velocity.x) * radiansToDegrees;
        // `draw` divides by the lifetime, so it must be above zero.
        if (particle.lifetime > 0) _particles.push_back(particle);
    }
}

Vec3 ParticleSystem::positionOf(const Particle& particle) const {
    const float age = particle.age;
    // The integral of a speed that decays exponentially, as seconds of travel at full speed. A
    // drag of 2 gives about 0.43 at age 1 and approaches 0.5. Gravity, added below, is not subject
    // to drag.
    const float coasted = drag > 0 ? (1 - std::exp(-drag * age)) / drag : age;
    return particle.origin + particle.velocity * coasted + Vec3(gravity, 0) * (age * age / 2);
}

void ParticleSystem::draw(Painter& painter) const {
    if (_particles.empty()) return;
    const Vec2 half = Vec2(1, sprite ? sprite->rect.height / sprite->rect.width : 1) / 2.0f;
    const std::array<Vec2, 4> corners{-half, Vec2(half.x, -half.y), half, Vec2(-half.x, half.y)};
    const std::array<Vec2, 4> uv = sprite ? sprite->uv() : std::array<Vec2, 4>();

    ScratchList<Vertex> vertices;
    for (const Particle& particle : _particles) {
        const float life = particle.age / particle.lifetime;
        const float width = particle.size * sizeOverLife.at(life, Vec4(1)).x;
        // `along` is the quad's turned x axis, as long as its width. Its perpendicular serves as
        // the y axis, so one sine and cosine do for all four corners.
        const Vec2 along = heading((particle.rotation + particle.spin * particle.age) * degreesToRadians) * width;
        const Vec3 center = positionOf(particle);
        const Color32 color = tint.at(life);
        for (size_t i = 0; i < corners.size(); ++i) {
            const Vec2 offset = along * corners[i].x + Vec2(-along.y, along.x) * corners[i].y;
            vertices.push_back({center + Vec3(offset, 0), uv[i], color});
        }
    }
    const Brush brush{sharedMaterial().get(), sprite ? sprite->texture.get() : nullptr};
    // Particles in world space were transformed at birth, and applying the object's matrix again
    // would move them twice.
    painter.drawQuads(brush, worldSpace ? Mat4() : object().localToWorld(), vertices);
}

void ParticleSystem::describe(Fields& fields) {
    Renderer::describe(fields);
    fields("sprite", sprite);
    fields("playOnAwake", playOnAwake);
    fields("simulationSpeed", simulationSpeed);
    fields("duration", duration);
    fields("loop", loop);
    fields("rate", rate);
    fields("bursts", bursts);
    fields("maxParticles", maxParticles);
    fields("worldSpace", worldSpace);
    fields("radius", radius);
    fields("box", box);
    fields("lifetime", lifetime);
    fields("direction", direction);
    fields("speed", speed);
    fields("size", size);
    fields("rotation", rotation);
    fields("spin", spin);
    fields("alignToDirection", alignToDirection);
    fields("gravity", gravity);
    fields("drag", drag);
    fields("sizeOverLife", sizeOverLife);
    tint.describe(fields);
}

}  // namespace cb
