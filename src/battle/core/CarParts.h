#pragma once

#include <span>
#include <string>

#include "battle/core/BattleFwd.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"

namespace cb {

/// Switches the optional parts of a car's model to show what it has equipped. Whatever is missing is logged and
/// skipped.
class CarParts {
public:
    explicit CarParts(const InstanceHero& car);

    /// The car without equipment.
    void showBaseSet() const;
    /// Each member of `equipment` has "equipId" and "quality". Later ones win where two touch the same part.
    void showEquipment(const Json& equipment) const;

private:
    void showSkill(const std::string& skillId) const;
    void switchSlot(const Json& expandRow, bool isShown) const;
    void setShown(std::span<const std::string> parts, bool isShown) const;
    void setShown(const std::string& part, bool isShown) const;

    Handle<SceneObject> _root;
};

}  // namespace cb
