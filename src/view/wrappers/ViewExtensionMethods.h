#pragma once

#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"

namespace cb {

class Camera;
class Graphic;
class SceneObject;
class ScrollView;
class Selectable;
class Text;
struct Hit3D;

/// Small operations on engine objects that take plain numbers, for the scripts.
class ViewExtensionMethods {
public:
    /// The first touch has just begun.
    static bool MouseButtonDown();
    /// Calls back, and is true, when the first touch has just begun on a 3D collider of `go`.
    static bool CameraToRaycastHitObjectClick(const Camera& c, const SceneObject& go,
                                              const Delegate<void()>& onClickHandle);
    /// Always an empty record.
    static Hit3D GetRaycastHit();

    /// These five set local values. Angles are in degrees.
    static void SetObj2dPos(SceneObject& trans, float x, float y);
    static void SetObj3dPos(SceneObject& trans, float x, float y, float z);
    static void SetObjRotation(SceneObject& trans, float x, float y, float z);
    static void SetObjScale(SceneObject& trans, float x, float y, float z);
    static void SetLocalScaleSize(SceneObject& trans, float scale);
    /// The point and the axis are in the world.
    static void SetObjRotateAround(SceneObject& transform, float pointX, float pointY, float pointZ, float axisX,
                                   float axisY, float axisZ, float angle);

    /// Also on every active descendant.
    static void SetChildrenLayer(SceneObject& obj, std::string_view Layer);
    /// The children become roots of the scene and keep their world placement.
    static void RemoveAllChild(SceneObject& tran);
    /// The last direct child of that name, where every other lookup takes the first.
    static SceneObject* GetChildByName(const SceneObject& tran, std::string_view name);

    static void SetImageColor(Graphic& img, float r, float g, float b, float a);
    static void SetLabelColor(Text& txt, float r, float g, float b, float a);
    static void SetLabelFontSize(Text& txt, int value);
    static void SetInteractable(Selectable& selectable, bool interactable);
    /// Adds to the earlier listeners.
    static void SetScrollValueChanged(ScrollView& scrollRect, Delegate<void()> callBack);

    static Vec3 initVec3(float x, float y, float z) { return {x, y, z}; }
    static Vec2 initVec2(float x, float y) { return {x, y}; }
    static Color initColor(float r, float g, float b, float a) { return {r, g, b, a}; }
};

}  // namespace cb
