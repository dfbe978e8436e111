#pragma once

#include <vector>

#include "battle/units/layers/InstanceBasic.h"

namespace cb {

/// A gate of the carnival mode. Driving through it changes the car's attack or its number of saws.
class InstanceCarnival : public InstanceBasic {
public:
    explicit InstanceCarnival(BattleLogicalControler* controler);

    int GetCarnivalType() const { return type; }
    float GetMinWidth() const { return pos.x - reach; }
    float GetMaxWidth() const { return pos.x + reach; }
    float GetMinHeight() const { return pos.z; }
    float GetMaxHeight() const { return pos.z + reach; }
    bool IsTouch(float x, float z) const;
    /// Applies the gate's rule to the main car.
    void AddAttribute();

    int type = 0;
    std::vector<int> array;  ///< the rule: [1 for attack or else saws, amount to add, signed factor in 1/10000]
    int index = 0;           ///< shared by gates that stand side by side, of which only one applies

private:
    static constexpr float reach = 20000;

    int factor() const;
    void changeAttack(InstanceHero& car) const;
    int sawsAfter(int saws) const;
    void changeSaws(InstanceHero& car) const;
};

}  // namespace cb
