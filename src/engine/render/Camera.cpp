/*
 * Converts between world space, view space and target pixels for a camera, and keeps the list of
 * live cameras from which the main one is chosen. `halfExtentAt` gives the size of the view for
 * both directions of the screen conversion and for the orthographic projection, so what is drawn
 * and what is picked agree. Layer names from a template are turned into the culling mask once, in
 * `onCreate`.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"

namespace cb {

namespace {

uint32_t maskOf(const std::vector<std::string>& layerNames) {
    uint32_t mask = 0;
    for (const std::string& name : layerNames) mask |= Layers::maskOf(Layers::find(name));
    return mask;
}

}  // namespace

Camera::~Camera() {
    allLive().remove(_slot);
}

LiveList<Camera>& Camera::allLive() {
    static auto& cameras = *new LiveList<Camera>;  // outlives the scene
    return cameras;
}

Camera* Camera::main() {
    Camera* marked = nullptr;
    Camera* onScreen = nullptr;
    allLive().forEach([&](Camera& camera) {
        if (!marked && camera.isMain) marked = &camera;
        if (!onScreen && !camera.targetTexture && !camera.isStacked()) onScreen = &camera;
    });
    return marked ? marked : onScreen;
}

int Camera::pixelWidth() const {
    // At least 1, so that a screen of size zero does not make `aspect` divide by zero.
    return targetTexture ? targetTexture->width() : std::max(Screen::width, 1);
}

int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : std::max(Screen::height, 1);
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

bool Camera::isStacked() const {
    bool found = false;
    allLive().forEach([&](const Camera& base) {
        // A camera that lists itself does not count as stacked. Only live bases are walked, so
        // disabling a base frees its overlays.
        for (const Handle<Camera> overlay : base.stack) found |= overlay.get() == this && &base != this;
    });
    return found;
}

Mat4 Camera::worldToView() const {
    // The inverse of the object's placement: the position is taken off first, then the rotation
    // undone, for which the conjugate of a unit quaternion suffices.
    return glm::translate(glm::mat4_cast(glm::conjugate(object().rotation())), -object().position());
}

Mat4 Camera::projection() const {
    if (orthographic) {
        const Vec2 half = halfExtentAt(0);
        return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * degreesToRadians, aspect(), nearClipPlane, farClipPlane);
}

Vec2 Camera::halfExtentAt(float distance) const {
    // At 60 degrees and distance 10, half the height is 10 * tan(30°), about 5.77. An orthographic
    // view ignores the distance.
    const float halfHeight = orthographic ? orthographicSize : distance * std::tan(fieldOfView * degreesToRadians / 2);
    return {halfHeight * aspect(), halfHeight};
}

Vec3 Camera::worldToScreenPoint(Vec3 worldPoint) const {
    const Vec3 inView = transformPoint(worldToView(), worldPoint);
    const Vec2 half = halfExtentAt(inView.z);
    // In perspective the extent is 0 at the camera's own plane, where the centre is returned.
    // Behind it the extent is negative, so x and y come out mirrored; callers can tell by the
    // negative z.
    const Vec2 fromCentre = half.y != 0 ? Vec2(inView) / half : Vec2();
    return {(fromCentre + 1.0f) * 0.5f * Vec2(pixelWidth(), pixelHeight()), inView.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screenPoint) const {
    // Undoes `worldToScreenPoint`: on a target 800 wide, x = 600 gives 600 / 800 * 2 - 1 = 0.5,
    // halfway from the centre to the right edge.
    const Vec2 fromCentre = Vec2(screenPoint) / Vec2(pixelWidth(), pixelHeight()) * 2.0f - 1.0f;
    const Vec3 inView(fromCentre * halfExtentAt(screenPoint.z), screenPoint.z);
    return object().position() + object().rotation() * inView;
}

Ray Camera::screenPointToRay(Vec2 screenPoint) const {
    const Vec3 origin = screenToWorldPoint({screenPoint, nearClipPlane});
    // Two depths under the same pixel give the direction, which suits both projections:
    // orthographic rays come out parallel.
    return {origin, normalizedOrZero(screenToWorldPoint({screenPoint, nearClipPlane + 1}) - origin)};
}

void Camera::describe(Fields& fields) {
    fields("main", isMain);
    fields("orthographic", orthographic);
    fields("orthographicSize", orthographicSize);
    fields("fieldOfView", fieldOfView);
    fields("nearClipPlane", nearClipPlane);
    fields("farClipPlane", farClipPlane);
    fields("depth", depth);
    fields("clearMode", clearMode, {"solidColor", "depthOnly"});
    fields("backgroundColor", backgroundColor);
    fields("cullingMask", cullingMask);
    fields("onlyLayers", _onlyLayers);
    fields("exceptLayers", _exceptLayers);
    fields("targetTexture", targetTexture);
    fields("stack", stack);
    fields("antiAliasing", antiAliasing);
    fields("postProcessing", postProcessing);
    fields("depthTexture", depthTexture);
}

void Camera::onCreate() {
    if (!_onlyLayers.empty()) cullingMask = maskOf(_onlyLayers);
    // Exclusions come second, so a layer named in both lists is not drawn. With no names at all
    // the mask stays as it was set.
    cullingMask &= ~maskOf(_exceptLayers);
    _onlyLayers.clear();
    _exceptLayers.clear();
}

void Camera::onEnable() {
    allLive().add(*this, _slot);
}

void Camera::onDisable() {
    allLive().remove(_slot);
}

}  // namespace cb
