#pragma once

#include <memory>
#include <vector>

#include "engine/animation/LifeTint.h"
#include "engine/core/Jitter.h"
#include "engine/render/Renderer.h"

namespace cb {

class Sprite;

/// Emits sprites in its object's xy plane, and is their renderer. A particle's course is a function of its age, so a
/// frame that is not drawn only deals with births and deaths.
class ParticleSystem final : public Renderer {
public:
    /// From which a value is drawn for each particle.
    struct Range {
        float min = 0, max = 0;

        /// [min, max], or one number.
        static Range fromJson(const Json& json);
    };

    struct Burst {
        float time = 0;  ///< seconds into each cycle
        int count = 0;

        void describe(Fields& fields);
    };

    std::shared_ptr<Sprite> sprite;  ///< plain squares without one
    bool playOnAwake = true;         ///< starts whenever it is enabled
    float simulationSpeed = 1;

    float duration = 1;  ///< of a cycle, in seconds
    bool loop = true;
    float rate = 0;  ///< particles a second
    std::vector<Burst> bursts;
    int maxParticles = 256;
    bool worldSpace = false;  ///< particles stay behind when the object moves

    float radius = 0;  ///< of the disc, widened by `box`, in which they are born
    Vec2 box;
    Range lifetime{1, 1};
    Range direction{0, 360};  ///< degrees, anticlockwise from +x
    Range speed{1, 1};
    Range size{0.2f, 0.2f};  ///< the width, in the object's units
    Range rotation;
    Range spin;  ///< degrees a second
    bool alignToDirection = false;
    Vec2 gravity;
    float drag = 0;  ///< the rate at which the starting speed dies away
    LifeTint tint;
    Curve sizeOverLife;  ///< a factor, over a life that runs from 0 to 1

    /// These three also reach the systems below this one. `play` starts a new cycle, unless it is emitting already.
    void play();
    /// Emits no more; the particles live on.
    void stop();
    void clear();

    bool isEmitting() const { return _isEmitting; }
    bool isPlaying() const { return _isEmitting || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }

    void draw(Painter& painter) const override;

    void describe(Fields& fields) override;
    void onEnable() override;
    void onAnimate() override;
    void onDisable() override;

private:
    struct Particle {
        Vec3 origin;
        Vec3 velocity;
        float age, lifetime, size, rotation, spin;
    };

    void startCycle();
    void emitOver(float seconds);
    void emit(int count);
    float pick(Range range) { return _jitter.between(range.min, range.max); }
    Vec3 positionOf(const Particle& particle) const;

    std::vector<Particle> _particles;
    Jitter _jitter;
    float _cycleTime = 0;
    float _owed = 0;  ///< the part of a particle that `rate` has earned
    bool _isEmitting = false;
};

}  // namespace cb
