/*
 * Converts points between world, screen and UI space, keeps and restores camera placements, and
 * runs one touch orbit around the world origin. The conversions fall back to a default camera and
 * return zero when there is none. For the orbit, setTouchCtn attaches the touch handlers and
 * registers updateFrame and onGUI. Drags arrive through onTouchMove and pinches are polled in
 * updateFrame. Both change the main camera at once but leave their report in the shared orbit
 * state, from which onGUI delivers it later.
 */
#include "view/camera/CameraTools.h"

#include "engine/core/Lists.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/MainInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/services/LogsManager.h"
#include "framework/services/TimerManager.h"
#include "framework/utils/CommonUtil.h"
#include "view/HandleMap.h"
#include "view/screen/DevicePerformanceUtil.h"
#include "view/ui/ComponentExtension.h"
#include "view/wrappers/ViewTools.h"

namespace cb {
namespace {

struct CameraPlacement {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

HandleMap<Camera, CameraPlacement> _cacheCameraParams;
Handle<Camera> _uiCamera;
// Set by the first search even if that search found nothing, so a null _uiCamera with this set
// means "not there", not "not looked for yet".
bool hasGetUICamera = false;

constexpr Vec3 _lookAtPos{0, 0, 0};
/// Degrees. A slower drag adds up until it passes this.
constexpr float smallestTurn = 0.1f;

// One instance serves the whole program, so attaching a new object takes the orbit away from the
// previous one. Default member values are the idle state, which lets onApplicationEnd reset
// everything by assigning an empty value.
struct Orbit {
    Handle<SceneObject> _touchObj;
    Delegate<void(int, float)> _onChangeCallBack;
    float _initFiled = 0;  ///< the camera's distance from the origin when the orbit was attached

    bool _isTouchDown = false;
    Vec2 _touchDownPos;  ///< where the pointer was at the last turn
    bool _isMultTouchDown = false;
    float _multTouchDis = 0;  ///< between the fingers, a frame ago

    // A single slot, not a queue: the three fields hold the latest event until onGUI takes it, and
    // a newer event overwrites an older one.
    bool needInvoke = false;
    int currentType = 0;
    float currentAngle = 0;
} orbit;

}  // namespace

Camera* CameraTools::getMainCamera() {
    return Camera::main();
}

// Clearing the flag along with the handle makes the next getUICamera search again. Resetting the
// orbit also drops its callback, but the registration flags of the class are left alone.
void CameraTools::onApplicationEnd() {
    _cacheCameraParams.clear();
    _uiCamera = nullptr;
    hasGetUICamera = false;
    orbit = {};
}

Camera* CameraTools::getUICamera() {
    if (!std::exchange(hasGetUICamera, true)) {
        if (const SceneObject* root = ViewTools::findSceneRootObj("UICamera")) _uiCamera = root->getComponent<Camera>();
    }
    return _uiCamera.get();
}

// The depth is dropped and z is set to 0. Without a main camera the result is zero, which a caller
// cannot tell from a real point at the screen's origin.
Vec3 CameraTools::WorldToScreenPos(float x, float y, float z) {
    const Camera* camera = getMainCamera();
    return {camera ? Vec2(camera->worldToScreenPoint({x, y, z})) : Vec2(), 0};
}

Vec3 CameraTools::WorldToUIPos(RectTransform* trans, float x, float y, float z) {
    return {ScreenPointToUIPos(trans, WorldToScreenPos(x, y, z)), 0};
}

// Zero stands for a null rectangle and for a failed conversion, as well as for a real hit on the
// local origin.
Vec2 CameraTools::ScreenPointToUIPos(RectTransform* rectTransform, Vec2 scpos) {
    return rectTransform ? rectTransform->screenToLocal(scpos, getUICamera()).value_or(Vec2()) : Vec2();
}

Vec2 CameraTools::UIToScenePoint(Canvas* /*canvas*/, float x, float y, float z, Camera* cam) {
    if (!cam) cam = getUICamera();
    return cam ? cam->worldToScreenPoint({x, y, z}) : WorldToScreenPos(x, y, z);
}

Vec3 CameraTools::ScreenPointToWorldPos(float x, float y, Camera* cam, const Plane& pla) {
    if (!cam) cam = getMainCamera();
    return cam ? pla.intersect(cam->screenPointToRay({x, y})).value_or(Vec3()) : Vec3();
}

void CameraTools::cacheCameraInitParams(Camera* camera) {
    // Later calls must not overwrite the entry, or resetCamera would return to a placement that
    // has already been moved.
    if (!camera || _cacheCameraParams.find(camera)) return;
    const SceneObject& object = camera->object();
    _cacheCameraParams[camera] = {object.localPosition(), object.localRotation(), object.localScale()};
}

void CameraTools::resetCamera(Camera* camera) {
    if (!camera) camera = getMainCamera();
    // The lookup comes before the camera is dereferenced, so one that was never cached is left as
    // it is. Local values were stored and local values are written back, so the result follows the
    // parent if that has moved since.
    const CameraPlacement* placement = _cacheCameraParams.find(camera);
    if (!placement) return;
    SceneObject& object = camera->object();
    object.setLocalPosition(placement->position);
    object.setLocalRotation(placement->rotation);
    object.setLocalScale(placement->scale);
    LogsManager::echo("重置摄像机-" + object.name());
}

void CameraTools::adjustCameraOverlay() {
    Camera* main = getMainCamera();
    Camera* ui = getUICamera();
    // The stack test makes repeated calls harmless: everything below happens once for a given
    // pair. A camera is also kept from being stacked on itself.
    if (!main || !ui || main == ui || contains(main->stack, Handle(ui))) return;
    main->stack.emplace_back(ui);
    // Clears just the UI layer's bits and keeps the other layers. With them set, the main camera
    // would draw the UI as well as the stacked camera.
    main->cullingMask &= ~Layers::maskOf(Layers::ui);
    main->antiAliasing = false;
    if (DevicePerformanceUtil::isLowPerformanceDevice()) {
        LogsManager::echo("__这是低端机---");
        main->postProcessing = false;
    }
}

void CameraTools::SetToLowQuality() {
    if (ResourceManager::mainCtn) ResourceManager::mainCtn->LowQuality();
}

void CameraTools::init() {
    if (!std::exchange(_hasInit, true)) CommonUtil::timeManagerOnGUI.add(&onGUI);
}

// Can be called again at any time. The registrations happen once, while the callback, the object
// and the start distance are replaced. A null object detaches the orbit, yet still stores the new
// callback.
void CameraTools::setTouchCtn(SceneObject* obj, Delegate<void(int, float)> onChangeCall) {
    init();
    if (!std::exchange(_hasRegistUpdate, true)) TimerManager::instance().registObjUpdate(&updateFrame);
    orbit._onChangeCallBack = std::move(onChangeCall);
    // Runs even when the same object is passed again, since its handlers would otherwise be added
    // twice. It removes all of that object's listeners, so others that were put on it go too.
    if (orbit._touchObj) ComponentExtension::RemoveAllCompListener(*orbit._touchObj);
    orbit._touchObj = obj;
    // The zoom limits are measured from this distance, so attaching again after a zoom makes the
    // present distance the new zero. Without a main camera the earlier value stays.
    if (const Camera* camera = getMainCamera()) orbit._initFiled = glm::length(camera->object().position());
    if (!obj) return;
    ComponentExtension::addTouchDown(*obj, &onTouchDown);
    ComponentExtension::addTouchMove(*obj, &onTouchMove);
    ComponentExtension::addTouchUp(*obj, &onTouchUp);
}

void CameraTools::onTouchDown() {
    orbit._isTouchDown = true;
    orbit._touchDownPos = Input::mousePosition();
}

void CameraTools::onTouchMove() {
    const Camera* camera = getMainCamera();
    if (!camera || !orbit._isTouchDown || orbit._isMultTouchDown) return;
    const Vec2 pointer = Input::mousePosition();
    // At 0.125 degrees a pixel, a drag of 8 pixels to the right gives 1 degree.
    const float angle = (pointer.x - orbit._touchDownPos.x) * rotateSlideValue;
    // Returns before _touchDownPos moves, so small steps accumulate: half a pixel gives 0.0625
    // degrees and is held back, and the next half brings it to 0.125, which passes.
    if (std::abs(angle) <= smallestTurn) return;
    camera->object().rotateAround(_lookAtPos, {0, 1, 0}, angle);
    invokeCallBack(eventTurned, angle);
    orbit._touchDownPos = pointer;
}

void CameraTools::onTouchUp() {
    // Clearing both flags stops updateFrame and makes the next pinch measure its width afresh. The
    // release report replaces a turn or zoom that is still waiting for onGUI.
    orbit._isTouchDown = orbit._isMultTouchDown = false;
    invokeCallBack(eventReleased, 0);
}

float CameraTools::getTouchLength() {
    const std::vector<Touch>& touches = Input::touches();
    if (touches.size() >= 2) return glm::distance(touches[0].position, touches[1].position);
    // More than a getter: with fewer than two touches it ends the pinch, which lets onTouchMove
    // turn the camera again.
    orbit._isMultTouchDown = false;
    return 0;
}

/// The first frame of a pinch only takes its width.
void CameraTools::updateFrame() {
    if (!orbit._isTouchDown) return;
    // Must be called before the touch count is tested, because it clears the pinch flag when a
    // finger has left. Otherwise the next pinch would be compared with an old width and the camera
    // would jump.
    const float width = getTouchLength();
    if (Input::touchCount() < 2) return;
    // Fingers moving apart give a negative step, towards the origin: 30 pixels wider at 1/30 is -1
    // unit.
    if (std::exchange(orbit._isMultTouchDown, true)) moveCameraField(-(width - orbit._multTouchDis) * multRatio);
    orbit._multTouchDis = width;
}

// Moves the camera along its line from the origin; positive values move it away. The limits apply
// to the offset from the start distance, not to the distance itself.
void CameraTools::moveCameraField(float filedValue) {
    const Camera* camera = getMainCamera();
    if (!camera) return;
    SceneObject& object = camera->object();
    const Vec3 outward = normalizedOrZero(object.position());
    const Vec3 wanted = object.position() + outward * filedValue;
    const float offset = glm::length(wanted) - orbit._initFiled;
    const float allowed = offset < minField ? minField : std::min(offset, maxField);
    // With a start distance of 50 and a minimum of -20, a camera at 31 moved by -3 would reach 28,
    // an offset of -22. That is limited to -20, so it is placed at 30 and -20 is reported.
    object.setPosition(allowed == offset ? wanted : outward * (allowed + orbit._initFiled));
    invokeCallBack(eventZoomed, allowed);
}

void CameraTools::invokeCallBack(int type, float ang) {
    orbit.currentType = type;
    orbit.currentAngle = ang;
    // A type of 0 cancels a report that is still waiting.
    orbit.needInvoke = type != 0;
}

void CameraTools::onGUI() {
    // The flag is cleared before the call, so an event raised inside the callback stays pending
    // for the next onGUI instead of being wiped.
    if (std::exchange(orbit.needInvoke, false)) orbit._onChangeCallBack(orbit.currentType, orbit.currentAngle);
}

}  // namespace cb
