#pragma once

#include "engine/core/Object.h"
#include "framework/maths/PointExpand.h"

namespace cb {

class BattleLogicalControler;

/// Steers the main car from the player's finger: as a joystick, or, where the car drives on by itself, sideways.
class BattleTouchControler : public Object {
public:
    static constexpr int noTouch = -2;

    explicit BattleTouchControler(BattleLogicalControler* controler) : controler(controler) {}

    void SetData() { _currentTouchId = noTouch; }
    void UpdateFrame();
    void ExitBattle() {}

    void OnTouchDown();
    /// The finger is read anew in every logic frame.
    void OnTouchMove() {}
    void OnTouchUp();

    /// Drives and turns the main car that way; radians.
    void mainHeroLookAtAngle(float ang);
    /// A finger id, -1 for the mouse, or `noTouch`.
    int currentTouchId() const { return _currentTouchId; }

    BattleLogicalControler* controler;
    PointExpand touchDownPos;  ///< pixels; in lateral drive, where the finger was a frame ago
    PointExpand currentTouchPos;

private:
    bool isLateralDrive() const;
    void steerByJoystick(float dx, float dy);
    void driveLaterally(float dx);
    void endTutorial();

    int _currentTouchId = noTouch;
};

}  // namespace cb
