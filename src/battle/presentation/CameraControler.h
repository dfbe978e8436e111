#pragma once

#include "battle/core/BattleFwd.h"
#include "battle/presentation/ShakeParams.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace cb {

class Camera;

/// Moves the main camera: it follows the car within the map, and zooms for waves, furvex mode and the tutorial.
class CameraControler : public Object {
public:
    enum class State { Follow = 1, Zoom = 2 };

    explicit CameraControler(BattleLogicalControler* controler);

    void setData();
    void updateFrame();
    void onExitBattle();

    /// Takes the main camera again.
    void initCameraOffset();
    void resetCameraPos();
    /// Follows the car, easing for a few frames first.
    void setNormalState();
    void setCameraSinglesPos() {}

    void enterOneWave(int wave);
    /// Zooms as the row's "cameraParams" say, and holds that until its "targetCameraSizeEndTime".
    void oneWwaveCameraSet(const Json& waveCfg);
    void SetFurvexModelCameraState(bool isFurvex);

    /// `strength` is in battle units.
    void shakeCamera(int shakeFrame, int style, float strength, int intervel);
    void shakeCameraByParams(const Json& obj);
    void updateShake() { updateShakeParams(_shakeParams); }
    /// One step of any shake; units have their own.
    static void updateShakeParams(ShakeParams& shakeParams);

    BattleLogicalControler* controler;
    Handle<Camera> camera;
    State cameraState = State::Follow;
    Vec3 cameraOffset{0, 0, -200};
    float originorthographicSize = 0;
    float targetCameraSize = 0;
    float targetCameraSizeEndTime = 0;  ///< battle seconds
    bool isPull = false;                ///< the wave is zoomed out so far that furvex mode leaves the size alone
    Json lastWaveCfg;

private:
    Vec2 clampToMap(Vec2 target) const;
    void follow(Vec2 target);
    void zoom(Vec2 target);
    void returnFromTutorialZoom();
    void moveTo(Vec2 position);

    ShakeParams _shakeParams;
    int easeTargetFrame = 0;  ///< until this logic frame following eases; then it snaps
};

}  // namespace cb
