#pragma once

#include "engine/scene/Component.h"

namespace cb {

/// Fades the graphics of its object and of all below it, and can take them out of the pointer's reach.
class GroupAlpha final : public Component {
public:
    float alpha = 1;  ///< held within 0 to 1 when drawn
    bool interactable = true;
    bool blocksRaycasts = true;

    /// What the groups on an object and above it come to.
    struct Sum {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;

        /// With the object's own group, if it has one.
        Sum with(const SceneObject& object) const;
    };
    static Sum sumFor(const SceneObject* object);

    void describe(Fields& fields) override;
};

}  // namespace cb
