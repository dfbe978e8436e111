#pragma once

#include <array>

#include "battle/units/layers/InstanceLogical.h"

namespace cb {

class InstanceHome;

/// One hit box of a castle. Hits, buffs and control effects on it go to the castle.
class InstanceHomeHited : public InstanceLogical {
public:
    explicit InstanceHomeHited(BattleLogicalControler* controler);

    void setData(Json data) override;
    /// Places the part on its `owner`. `hitedPos` is [dx, dy, dz, width, length] in battle units.
    void initPosInfo(const std::array<int, 5>& hitedPos, std::string_view viewTag);
    void initSomeAttr() override {}
    void onSetToCache() override;

    void changeHp(float value) override;
    int ctrlBuffBit() const override;
    void setCtrlBuffBit(int bits) override;
    BuffMap& buffInfo() override;
    void setBuffInfo(BuffMap /*buffs*/) override {}
    std::vector<BuffAttrDefine>& buffAttrInfo() override;
    void setBuffAttrInfo(std::vector<BuffAttrDefine> /*changes*/) override {}
    void insterOneBuff(std::shared_ptr<BattleBuffData> buff) override;
    using InstanceLogical::clearOneBuff;
    void clearOneBuff(std::shared_ptr<BattleBuffData> buff, int removeChance) override;

    void doAiLogical() override {}
    void playAction(std::string_view /*actionLabel*/, const ActionOptions& /*options*/ = {}) override {}
    bool checkCanMove() const override { return false; }

    InstanceHome* owner = nullptr;

protected:
    InstanceLife& whole() override;
};

}  // namespace cb
