#pragma once

#include "battle/units/castle/InstanceBuild.h"

namespace cb {

/// A side's main building. It gathers energy, and the battle ends when it falls.
class InstanceBuildMain : public InstanceBuild {
public:
    using InstanceBuild::InstanceBuild;

    void setData(Json data) override;
    void initRotateTransform() override;
    void doAiLogical() override { updateCds(); }
    void doDiedLogical() override { dieAndEndBattle(); }
    void startDoDiedPerformance() override;
    float maxEnergy() const override { return _maxEnergy; }
    bool checkCanMove() const override { return false; }
    bool checkCanRotate() const override { return false; }

private:
    float _maxEnergy = 0;
};

}  // namespace cb
