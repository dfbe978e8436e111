#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/BattleFwd.h"
#include "battle/core/IRunWithSkillPause.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Value.h"
#include "framework/services/PoolKey.h"

namespace cb {

/// The presentation that no single unit owns: the cap on effects, death views, floating numbers, vibration and the
/// black screen of a skill pause.
class PerformanceControler final : public Object, public IRunWithSkillPause {
public:
    explicit PerformanceControler(BattleLogicalControler* controler);

    void setData();
    void onExitBattle();
    bool isRunWithSkillPause() const override { return true; }

    // Effects

    /// Null until the kind has its fill of live effects; from then on the newest, taken back for reuse.
    InstanceEffect* getCacheEffect(std::string_view cacheId);
    void setCacheEffect(InstanceEffect* effect, std::string_view name);
    void removeCacheEffect(InstanceEffect* effect);
    void clearAllCacheEffect();
    int getEffectLength(std::string_view effect, int index) const;

    /// `type` is a `BattleConst::effect_label_` style.
    void createNumEff(std::string_view type, float value, InstanceLife* targetInstance, bool isAtonce = false);
    /// At most once in 20 logic frames.
    void vibrator(int time, int style);
    void flyResourceAnimation(std::string_view resId, float fromx, float fromy, int value, int delayFrame,
                              BaseViewExpand* fromCtn);
    void createBossCarrier(int obstacleType, int param1, int param2, int param3, bool isCenter);

    // Deaths of sprite-frame monsters

    /// Plays the death on a view of its own. Returns its length in logic frames, or 0 when too many are playing.
    int onMonsterDied(InstanceLogical& mons);
    void onRoleDiedEnd(const Value& obj);
    bool checkCanPlayDiedEff(InstanceBasic& mons) const;

    // The skill pause

    /// Pauses all that does not run with a skill, for `lastFrame` logic frames or, with 0, until it is hidden.
    void showBlackScreen(InstanceLogical* targetRole, int lastFrame, const RoleList* useArr = nullptr);
    void hideBlackScreen();
    void onlyShowBlackScreen();
    void onlyHideBlackScreen();
    void onBattleWin() { hideBlackScreen(); }
    void onBattleLose() { hideBlackScreen(); }

    // The frame of nine parts around the battle area

    void initBattleQuad();
    void refreshBattleQuadView();
    /// Eases the frame to `targetQuadWidth`.
    void onBattlePosChange();
    void onEasyTweenBack(float targetvalue);

    // The marker of a skill that is being placed; without `skillCueEff` these do nothing

    void showOrHideSkillQue(bool /*bo*/, float /*screenx*/ = 0, float /*screeny*/ = 0) {}
    void setSkillQueState(int state);
    void setSkillQueScale(float scalex, float scalez);
    void showSkillQueByWorldPos(float x, float z);

    /// Lengths in frames, by effect name.
    static inline const Json _effectLength = Json::object();

    BattleLogicalControler* controler;
    std::shared_ptr<Base3DViewExpand> blackScreen;
    std::shared_ptr<Base3DViewExpand> battleQuadView;
    std::shared_ptr<Base3DViewExpand> skillCueEff;
    float currentQuadWidth = 0;
    float targetQuadWidth = 0;
    int currentDiedNums = 0;
    OrderedMap<std::string, int> effectMaxNumsMap{{"testEffect", 1}};

private:
    std::shared_ptr<BattleRoleView> takeDiedView(InstanceLogical& mons);
    void createBattleQuad();

    /// Oldest first. By pool key, whose text is kept once for the run, so that a battle's first effect of a kind
    /// builds no text for its entry.
    OrderedMap<PoolKey, std::vector<InstanceEffect*>> _effectCacheMap;
    /// The storage of each kind's list between battles, so that a battle's first effects of a kind allocate nothing.
    OrderedMap<PoolKey, std::vector<InstanceEffect*>> _effectListsKept;
    /// The death views playing, by view name.
    OrderedMap<std::string, std::vector<std::shared_ptr<BattleRoleView>>> _diedViewMap;
    OrderedMap<int, Handle<SceneObject>> battleQuadChildMap;
    Json vibratorData = Json::object({{"time", 0}, {"style", 0}});  // written in place by each vibration
    int currentVibratorFrame = 0;
};

}  // namespace cb
