#pragma once

#include <memory>
#include <string>

#include "battle/core/BattleFwd.h"
#include "engine/core/Delegate.h"
#include "engine/core/Json.h"

namespace cb {

/// (hero, a `BattleConst::callTs_` code, two values)
using battleHeroIntThreeDelegate = Delegate<void(InstanceHero*, int, int, int)>;
/// (a `BattleConst::callTs_` code, three values)
using intFourDelegate = Delegate<void(int, int, int, int)>;

/// The scripts' door into the battle, and the battle's way back to them. It keeps one controller for each game mode.
class BattleSceneManager {
public:
    static void init();
    /// Frees every controller and instance. Never call it from inside a battle's frame or callback.
    static void onGameDestory();

    /// Null, with nothing started, when the description is no JSON object or yields no hero. A mode's battles all run
    /// in the container of its first.
    static BattleLogicalControler* enterBattle(const std::string& battleDat, SceneObject* ctn, SceneObject* uiRoot);
    static BattleLogicalControler* enterBattleByJson(const Json& battleDat, SceneObject* ctn, SceneObject* uiRoot);

    static void setDebugRoleId(const std::string& /*value*/) {}
    /// A `state` of 1 is on.
    static void setBattleDebugInfo(int id, int state);

    // Set by the scripts. Either may end the battle that calls it: see `BattleTicket`.
    static inline battleHeroIntThreeDelegate heroUICallBack;
    static inline intFourDelegate otherUICallBack;
    /// Only kept for the scripts.
    static inline Delegate<void(InstanceHero*)> herolGiveSkillGuildCallBack;

    static inline int screenWidth = 0;
    static inline int screenHeight = 0;
    static inline Json battleData;
    static inline std::shared_ptr<BaseViewExpand> uiRootCtn;
    /// The running battle; never the showcase.
    static inline BattleLogicalControler* controler = nullptr;
    static inline BattleHeroDisplayControler* displayControler = nullptr;
};

}  // namespace cb
