#pragma once

#include "battle/units/layers/InstanceLogical.h"

namespace cb {

/// A castle. It stands still for the whole battle, which ends when it falls.
class InstanceHome : public InstanceLogical {
public:
    explicit InstanceHome(BattleLogicalControler* controler);

    void setData(Json data) override;
    void doDiedLogical() override { dieAndEndBattle(); }
    void doAiLogical() override {}
    void startDoDiedPerformance() override {}
    void playAction(std::string_view /*actionLabel*/, const ActionOptions& /*options*/ = {}) override {}
    void onSetToCache() override {}
    bool checkCanMove() const override { return false; }
    bool checkCanRotate() const override { return false; }
};

}  // namespace cb
