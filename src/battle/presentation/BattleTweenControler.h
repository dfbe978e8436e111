#pragma once

#include <memory>
#include <vector>

#include "battle/core/BattleFwd.h"
#include "engine/core/Value.h"
#include "framework/CallBacks.h"

namespace cb {

/// The channels of a tween.
struct TweenValue {
    float x = 0, y = 0, z = 0;  ///< battle units for an object, its own units for a view
    float r = 0;                ///< degrees
    float a = 0;                ///< alpha
    float s = 0;                ///< scale
};

/// A tween of either a battle object or a view.
struct TweenParams {
    int frame = 0;  ///< done so far
    int totalFrame = 0;
    int type = 0;  ///< `BattleConst::TWEEN_` bits
    InstanceBasic* instance = nullptr;
    std::shared_ptr<BaseViewExpand> view{};
    TweenValue startParams{};
    TweenValue targetParams{};
    TweenValue disParams{};
    float riseSpeed = 0;  ///< of a hop
    CommonCallBack1 callBack{};
    Value callParams{};
    Value thisObj{};
    bool isOver = false;
};

/// A number that covers a share of the way to its target in each frame.
struct EasyValueParams {
    float target = 0;
    float current = 0;
    float eazyValue = 0;  ///< the share
    float minValue = 0;   ///< the smallest step
    Handle<Object> obj{};
    Delegate<void(float)> callBack{};
    bool isOver = false;
};

/// Tweens that count logic frames, and so speed up and pause with the battle. Callbacks may start and clear tweens;
/// a new one takes its first step in the next frame.
class BattleTweenControler : public Object {
public:
    explicit BattleTweenControler(BattleLogicalControler* controler) : controler(controler) {}

    void setData() { _tweenInfoMap.clear(); }
    void updateFrame();
    /// Every tween still running gets its callback.
    void onExitBattle();

    TweenValue createOneTweenValue() const { return {}; }
    /// Replaces the object's running tween. `TWEEN_CURVE` is a hop that lands short of its target.
    void setOneTween(int frame, InstanceBasic* instance, TweenValue targetParams, int type,
                     CommonCallBack1 callBack = {}, Object* thisObj = nullptr, Value callBackParams = {});
    void setTweenByView(int frame, const std::shared_ptr<BaseViewExpand>& view, TweenValue targetParams, int type,
                        CommonCallBack1 callBack = {}, Object* thisObj = nullptr, Value callBackParams = {});
    /// Ends the tween of a battle object or a view, without its callback.
    void clearOneTween(const Object* instance);

    void setEasyValueTween(float tovalue, float fromvalue, Delegate<void(float)> callBack, Object* obj, float f,
                           float min);
    void clearEasyValueTween(const Object* instance);

    static bool checkHasType(int bit, int type) { return (bit & type) != 0; }
    /// 0 for a distance too small to move by.
    static float adjustNumber(float value);

    BattleLogicalControler* controler;

private:
    void start(TweenParams tween);
    void updateOneTween(size_t index);
    void finish(TweenParams& tween);
    void updateEasyValue(size_t index);

    // Oldest first. What is over stays in place until the end of `updateFrame`, so that indices hold during it.
    std::vector<TweenParams> _tweenInfoMap;
    std::vector<EasyValueParams> _tweenValueArr;
};

}  // namespace cb
