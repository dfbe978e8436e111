#pragma once

#include <string_view>

#include "battle/core/BattleFwd.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"

namespace cb {

/// Switches that bend a battle for testing, and views into it. At their defaults the battle runs unchanged.
class BattleDebugTool : public Object {
public:
    /// Shows the speed label. Every entry into a battle sets it.
    static inline bool isDebug = false;
    /// Hides the view of every role made.
    static inline bool isDisbaleModel = false;
    /// Hides the view of every bullet made.
    static inline bool isDisableEffect = false;

    /// The camp that takes no damage; 3 for both.
    static inline int isInfiniteHp = 0;
    /// Multiplies the experience of drops.
    static inline int getExpProp = 1;
    /// Percent of the player's attack, or when negative of the enemies'.
    static inline int superAttackRatio = 100;
    /// Divides the waits before waves and warnings.
    static inline int waveRefreshSpeed = 1;
    /// Multiplies the battle speed, in 1/10000.
    static inline int debugBattleSpeed = 10000;
    /// Whose `debugRoleEcho` lines are logged: a data id, -1 for everyone, -2 for the player's side, -3 for enemies.
    static inline int debugRoleId = 0;
    static inline int isNoHeroCd = 0;
    static inline int debugBulletHitArea = 0;
    static inline int debugIsHideView = 0;

    // Unless 0, these replace or add to what the battle description says. Level and stage count only together.
    static inline int debugRandomSeed = 0;
    static inline int debugSkillId = 0;
    static inline int debugPassiveSkillId = 0;
    static inline int debugLevelId = 0;
    static inline int debugStageId = 0;
    static inline int debugWaveId = 0;
    static inline int debugGameTime = 0;

    // The scripts may set these, to no effect.
    static inline int debugPassiveLevel = 1;
    static inline int debugCarRotateValue = 0;
    static inline int debugChooseSkill = 0;

    /// Sets a whole-number switch by its name. An unknown name is logged.
    static void damicSetValue(std::string_view key, int value);
    static bool checkIsDebugRole(const InstanceBasic* role);

    explicit BattleDebugTool(BattleControler* controler);

    void SetData() {}
    void initDebugValue() {}
    void setFuncRunCount(std::string_view /*name*/, int /*count*/) {}
    void setFuncRunEnd(std::string_view /*name*/) {}
    bool isShowBlockGrid() const { return false; }

    /// Draws the car's speed, in the GUI pass.
    void drawSpeedLabel() const;

    void startExportRoleInfo() const;
    void exportCampInfo(const RoleList& roles) const;
    /// Logs every attribute of the role.
    void exportOneRoleInfo(InstanceLogical& role) const;

    BattleControler* controler;

private:
    Json _attrCfgs;
};

}  // namespace cb
