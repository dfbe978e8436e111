#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/BattleFwd.h"
#include "battle/skills/SkillRows.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"

namespace cb {

/// An "EffectParams" row as the numbers needed to spawn its visual effect. Pooled.
class BattleEffectData final : public Object {
public:
    static constexpr std::string_view BattleEffectCacheId = "__Battle_Effect_CacheId";
    /// The `bonePosType` of an effect that stands in the world.
    static constexpr int noBone = 5;
    static constexpr int defaultPlayFrame = 180;

    static std::shared_ptr<BattleEffectData> getOneBattleEffctData(int effectType, const Json& effectData,
                                                                   InstanceLogical* owner, InstanceLogical* target);
    /// The same: the caller stretches the play time itself.
    static std::shared_ptr<BattleEffectData> getOneBattleEffctDataByJsonData(int effectType, const Json& effectData,
                                                                             InstanceLogical* owner,
                                                                             InstanceLogical* target,
                                                                             float lastTimeAdd = 1);
    static void cacheOneBattleEffecData(const std::shared_ptr<BattleEffectData>& descriptor);

    BattleEffectData(int effectType, Json effectData, InstanceLogical* owner, InstanceLogical* target);

    void initData();
    void initBonePosData();
    /// Battle units a frame that cover the distance in `moveTime` milliseconds.
    static float GetBulletSpeed(const InstanceLogical* from, const InstanceLogical* to, int moveTime);

    /// The first "heroExpand" row of that kind, or null.
    const std::vector<int>* getSpecialParamsByType(int kind) const;
    int getRotationParams() const;
    const std::vector<int>* getOffsetParams() const;
    bool checkIsHideEffect() const;

    void dispose();

    IntRowsView heroExpand;
    float fixX = 0, fixY = 0, fixZ = 0;  ///< where a placeholder owner stood
    InstanceLogical* owner;
    InstanceLogical* target;
    std::string effectName;
    int rotateParam = -1;
    float effectScale = 1;
    int posType = 2;  ///< a `BattleConst::Effect_PosType_`
    int effectType;   ///< a `BattleConst::EffectType_`
    Json effectJsonData;
    int delayFrame = 0;
    int selfDelayFrame = 0;  ///< between the copies of one row
    float bulletSpeed = 0;
    float zorder_offset = 0;
    int aniIndex = 0;
    int playFrame = defaultPlayFrame;  ///< -1 is endless
    int bonePosType = noBone;
    int bonePosIndex = 0;
    float exOffsetX = 0, exOffsetY = 0;
    bool isLoop = false;
    float aniSpeed = -1;           ///< -1 keeps the animation's own
    float selfRotate = 0;          ///< degrees about the up axis
    std::vector<float> colorArry;  ///< a colour transform of eight values, or empty

private:
    void readRow();
    int readPlayFrame() const;
};

}  // namespace cb
