/*
 * Publishes the view helpers to scripts: view wrappers, static tool groups, camera tools, device
 * performance and Spine animation. bindView is the entry point and calls one function per area
 * before it registers SpineExpand itself. A Convert specialization lets bound functions take a
 * Plane given as a script record. The rest is a table of names, in which the options after a
 * function say which arguments may be omitted or null.
 */
#include "bindings/Bindings.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/script/Binder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "view/animation/SpineExpand.h"
#include "view/camera/CameraTools.h"
#include "view/screen/DevicePerformanceUtil.h"
#include "view/ui/ComponentExtension.h"
#include "view/wrappers/Base3DViewExpand.h"
#include "view/wrappers/ViewExtensionMethods.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

/// {x, y, z, d}: the normal and, unless the plane holds the origin, its distance.
template <>
struct Convert<Plane> : ConvertKind<ScriptIn::Kind::Record> {
    // This specialization stands ahead of the bind functions because C++ wants it declared before
    // the first use that would instantiate the general template.
    static Plane from(ScriptIn in) {
        Plane plane;
        // The 3 says that the first three keys are required, which leaves d optional. Letters and
        // pointers pair up by position and have to change together. {x: 0, y: 1, z: 0, d: -2}
        // gives the normal (0, 1, 0) and the distance -2.
        in.readRecord("xyzd", 3, {&plane.normal.x, &plane.normal.y, &plane.normal.z, &plane.distance});
        return plane;
    }
};

namespace {

void bindViewTools(ScriptModule& module) {
    // Setting __cobject also sets __ctransform to the same object, so the two can't drift apart
    // through this property. Reading gives __cobject.
    module.type<BaseViewExpand>("BaseViewExpand")
        .constructor<>()
        .property(
            "__cobject", [](BaseViewExpand& self) { return self.__cobject; },
            [](BaseViewExpand& self, SceneObject* object) { self.__cobject = self.__ctransform = object; });
    // Adds no members of its own; __cobject comes from the base.
    module.type<Base3DViewExpand, BaseViewExpand>("Base3DViewExpand").constructor<>();

    // A function's address doesn't carry its C++ default arguments, so those a script may leave
    // out are supplied here, for the last parameters. playAni can be called without its last
    // three, which then become false, 1 and false. If a native default changes, the value here has
    // to be changed as well. setMaterialShader is the one entry in this group that takes null.
    module.statics("ViewTools")
        .constant("ANI_TYPE_ANIMATION", ViewTools::ANI_TYPE_ANIMATION)
        .constant("ANI_TYPE_PARTICEL", ViewTools::ANI_TYPE_PARTICEL)
        .constant("ANI_TYPE_SPINE", ViewTools::ANI_TYPE_SPINE)
        .staticField("translateUIText", &ViewTools::translateUIText)
        .function("translateUI", &ViewTools::translateUI)
        .function("getChildByName", &ViewTools::getChildByName, defaults(false))
        .function("isInStage", &ViewTools::isInStage)
        .function("lookAtPoint", &ViewTools::lookAtPoint)
        .function("setObjLayerId", &ViewTools::setObjLayerId)
        .function("setTargetSortLayer", &ViewTools::setTargetSortLayer, defaults(0, false, true))
        .function("resetSortLayer", &ViewTools::resetSortLayer, defaults(0, false))
        .function("removeTargetSortLayer", &ViewTools::removeTargetSortLayer)
        .function("setRenderQueue", &ViewTools::setRenderQueue)
        .function("setMaterialShader", &ViewTools::setMaterialShader, acceptsNull())
        .function("setObjColor", &ViewTools::setObjColor)
        .function("setSpriteAlpha", &ViewTools::setSpriteAlpha)
        .function("getEventBounds", &ViewTools::getEventBounds)
        .function("adapterRenderTex", &ViewTools::adapterRenderTex)
        .function("handleStaticBinding", &ViewTools::handleStaticBinding)
        .function("getObjAni", &ViewTools::getObjAni)
        .function("setAnimationSpeed", &ViewTools::setAnimationSpeed)
        .function("getAnimationLength", &ViewTools::getAnimationLength)
        .function("getAnimationTime", &ViewTools::getAnimationTime)
        .function("getAniDuration", &ViewTools::getAniDuration)
        .function("playAni", &ViewTools::playAni, defaults(false, 1, false));
}

void bindExtensions(ScriptModule& module) {
    using Methods = ViewExtensionMethods;
    // No entry here has defaults, so scripts pass every argument. That includes GetChildByName,
    // unlike getChildByName in ViewTools, whose last argument may be omitted.
    module.statics("ViewExtensionMethods")
        .function("SetObj2dPos", &Methods::SetObj2dPos)
        .function("SetObj3dPos", &Methods::SetObj3dPos)
        .function("SetObjRotation", &Methods::SetObjRotation)
        .function("SetObjScale", &Methods::SetObjScale)
        .function("SetLocalScaleSize", &Methods::SetLocalScaleSize)
        .function("SetObjRotateAround", &Methods::SetObjRotateAround)
        .function("SetChildrenLayer", &Methods::SetChildrenLayer)
        .function("RemoveAllChild", &Methods::RemoveAllChild)
        .function("GetChildByName", &Methods::GetChildByName)
        .function("SetImageColor", &Methods::SetImageColor)
        .function("SetLabelColor", &Methods::SetLabelColor)
        .function("SetLabelFontSize", &Methods::SetLabelFontSize)
        .function("SetInteractable", &Methods::SetInteractable)
        .function("SetScrollValueChanged", &Methods::SetScrollValueChanged)
        .function("initVec3", &Methods::initVec3)
        .function("initVec2", &Methods::initVec2)
        .function("initColor", &Methods::initColor);

    // A group apart from the one above, so scripts reach the listener functions under
    // ComponentExtension.
    module.statics("ComponentExtension")
        .function("AddCompListener", &ComponentExtension::AddCompListener)
        .function("RemoveCompListener", &ComponentExtension::RemoveCompListener)
        .function("RemoveAllCompListener", &ComponentExtension::RemoveAllCompListener);
}

void bindCameraTools(ScriptModule& module) {
    // Two options deal with null here. defaults(nullptr).orNull() lets a script omit the last
    // argument of UIToScenePoint or resetCamera, or pass null for it. acceptsNull() on
    // ScreenPointToWorldPos permits null but supplies no default, so the argument still has to be
    // written.
    module.statics("CameraTools")
        .function("getMainCamera", &CameraTools::getMainCamera)
        .function("WorldToScreenPos", &CameraTools::WorldToScreenPos)
        .function("WorldToUIPos", &CameraTools::WorldToUIPos)
        .function("ScreenPointToUIPos", &CameraTools::ScreenPointToUIPos)
        .function("UIToScenePoint", &CameraTools::UIToScenePoint, defaults(nullptr).orNull())
        .function("ScreenPointToWorldPos", &CameraTools::ScreenPointToWorldPos, acceptsNull())
        .function("cacheCameraInitParams", &CameraTools::cacheCameraInitParams)
        .function("resetCamera", &CameraTools::resetCamera, defaults(nullptr).orNull())
        .function("adjustCameraOverlay", &CameraTools::adjustCameraOverlay)
        .function("SetToLowQuality", &CameraTools::SetToLowQuality)
        .function("setTouchCtn", &CameraTools::setTouchCtn)
        .function("getTouchLength", &CameraTools::getTouchLength);
}

void bindDevicePerformance(ScriptModule& module) {
    using Util = DevicePerformanceUtil;
    // Functions only: the performance level is read and set through calls, and no field is exposed
    // that a script could write around them.
    module.statics("DevicePerformanceUtil")
        .function("initScreenAdapter", &Util::initScreenAdapter)
        .function("GetDevicePerformanceLevel", &Util::GetDevicePerformanceLevel)
        .function("isLowPerformanceDevice", &Util::isLowPerformanceDevice)
        .function("isMidPerformanceDevice", &Util::isMidPerformanceDevice)
        .function("isHighPerformanceDevice", &Util::isHighPerformanceDevice)
        .function("SetPerformanceLevel", &Util::SetPerformanceLevel)
        .function("ShowViewByPerformance", &Util::ShowViewByPerformance)
        .function("getDeviceOrientation", &Util::getDeviceOrientation)
        .function("getCurScreenOrientation", &Util::getCurScreenOrientation)
        .function("getDeviceModel", &Util::getDeviceModel);
}

}  // namespace

// The four helpers register under different names and don't build on one another. Within
// bindViewTools, though, BaseViewExpand comes before the type that extends it.
void bindView(ScriptModule& module) {
    bindViewTools(module);
    bindExtensions(module);
    bindCameraTools(module);
    bindDevicePerformance(module);

    // No constructor is bound, so scripts get the object from the static property Instance and
    // call the methods on that. StopAnim may be called without its last two arguments, which then
    // become 0 and 0.
    module.type<SpineExpand>("SpineExpand")
        .staticProperty("Instance", &SpineExpand::Instance)
        .method("PlayAnim", &SpineExpand::PlayAnim)
        .method("PlayAnimByIndex", &SpineExpand::PlayAnimByIndex)
        .method("StopAnim", &SpineExpand::StopAnim, defaults(0, 0))
        .method("createUISkeletonGraphic", &SpineExpand::createUISkeletonGraphic, defaults(false))
        .method("setUISpineColor", &SpineExpand::setUISpineColor);
}

}  // namespace cb
