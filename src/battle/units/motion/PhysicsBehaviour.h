#pragma once

#include "battle/core/BattleFwd.h"
#include "engine/physics/Physics2D.h"

namespace cb {

/// Tells the battle of the contacts between a role's body and other battle objects.
class PhysicsBehaviour final : public ContactListener2D {
public:
    void onContactBegan(Collider2D& own, Collider2D& other) override;
    void onContactEnded(Collider2D& own, Collider2D& other) override;

    InstanceBasic* bindInstance = nullptr;  ///< null while the body is in a pool

private:
    InstanceBasic* ownerOf(const Collider2D& collider) const;
};

}  // namespace cb
