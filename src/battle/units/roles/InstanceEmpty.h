#pragma once

#include "battle/units/layers/InstanceLogical.h"

namespace cb {

/// The placeholder, without view or body, that owns the skills which no real unit casts.
class InstanceEmpty : public InstanceLogical {
public:
    explicit InstanceEmpty(BattleLogicalControler* controler);

    /// Also undoes whatever the last battle did to it.
    void setData(Json data) override;
    bool isEmptyInstance() const override { return true; }
    int getCfgSkillLevel(std::string_view /*targetSkillId*/) const override { return 1; }
    bool checkCanRotate() const override { return false; }
};

}  // namespace cb
