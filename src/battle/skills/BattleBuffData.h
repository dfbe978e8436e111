#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "battle/core/BattleFwd.h"
#include "battle/skills/SkillRows.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"

namespace cb {

/// One buff on one unit. What it changes is kept by its holder.
class BattleBuffData final : public Object {
public:
    /// The `leftFrame` of a buff that even death does not end.
    static constexpr int permanent = -1;

    explicit BattleBuffData(std::string_view id);
    ~BattleBuffData() override;

    /// A new buff, in memory and rows that buffs dropped earlier gave back: a battle gives and drops buffs all along.
    static std::shared_ptr<BattleBuffData> create(std::string_view id);

    /// Binds the buff to its caster and to the effect that applies it, and resolves its times and parameters.
    void setData(InstanceLogical& owner, SkillActionData& effect, int layers);

    const std::string& id() const { return _id; }
    /// The cap on layers, or when negative a stacking rule of `BuffTrigger::setOneBuff`.
    int getMaxLayer() const;
    /// Frames until the buff expires on its holder; 0 when no expiry is pending.
    int getBuffReallyLeftFrame(InstanceLogical& holder) const;
    void addLayer(int layers);

    Json cfgData;
    int leftFrame = permanent;  ///< the whole life in frames; 0 never expires
    int delayCallId = 0;        ///< the pending expiry call
    int leftTimes = 0;          ///< ticks; -1 until removed
    int interval = 0;           ///< frames between ticks
    int type = 1;               ///< `BattleConst::buff_zengyi` or `buff_jianyi`
    int group = 1;
    int logicType = 0;
    int layerNums = 1;
    IntArr2 skillLogicalParams;
    InstanceLogical* onwer = nullptr;  ///< the caster
    std::shared_ptr<SkillActionData> skillAction;
    std::shared_ptr<BtChooseTartgetCfg> chooseTartgetCfg;
    int buffBit = 0;
    TextRowsView buffEffectParams;
    int viewPauses = 0;      ///< how often a freeze has paused its holder's view
    bool isRemoved = false;  ///< taken off its holder, perhaps by its own first tick

private:
    std::string _id;
};

}  // namespace cb
