#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/UICompConst.h"

namespace cb {

class RectTransform;
class SceneObject;

/// Stands for one scene object, by default of the 2D UI. Make it with `std::make_shared`, then bind it once.
///
/// A view that is unbound, or whose object was destroyed, ignores every change and reads as an object at rest.
class BaseViewExpand : public Object {
public:
    /// Also registers the view with `ViewTools`, in place of any earlier view of the object.
    virtual BaseViewExpand& bindCObject(SceneObject* cobj);
    /// Parks a pooled view under the application's cache container.
    virtual void setToCacheCtn();
    /// Destroys the scene object. Only for views that are not pooled.
    void destory();

    std::string name() const;
    void setName(std::string_view name);

    Vec3 localPosition() const;
    Vec3 worldPosition() const;
    float x() const { return localPosition().x; }
    float y() const { return localPosition().y; }
    float z() const { return localPosition().z; }
    /// An error on a 3D view.
    void set2dPos(float x, float y);
    void set3dPos(float x, float y, float z) { set3dPos({x, y, z}); }
    void set3dPos(Vec3 position);
    void setPosByVec(Vec3 position) { set3dPos(position); }
    void set3dWorldPos(float x, float y, float z);
    void setGlobalPos(float x, float y, float z) { set3dWorldPos(x, y, z); }

    /// Local Euler angles, in degrees. The 2D rotation is the one about z.
    void set2dRotation(float value);
    float get2dRotation() const;
    void set3dRotation(float x, float y, float z);

    Vec3 scale() const;
    void setScale(float x, float y, float z);

    /// The UI group alpha. Setting it is an error on a 3D view.
    float alpha() const;
    void setAlpha(float alpha);

    /// Both are the object's own active flag.
    bool visible() const;
    void setVisible(bool visible);
    bool active() const { return visible(); }
    void setActive(bool active) { setVisible(active); }

    /// The child keeps its local placement. A negative index leaves it last among its siblings.
    void addChild(BaseViewExpand* child, int index = -1);
    void addChild(const std::shared_ptr<BaseViewExpand>& child, int index = -1) { addChild(child.get(), index); }
    /// What is removed becomes a root of the scene and keeps its world placement.
    void removeChild(BaseViewExpand* child);
    void removeSelf();
    void removeChildren();

    /// `uit` is the kind of view to make when the child has none yet; on a 3D view "base" means "base3d".
    std::shared_ptr<BaseViewExpand> getChildAt(int index, std::string_view uit = "base") const;
    std::shared_ptr<BaseViewExpand> getChildByName(std::string_view na, std::string_view uit = "base") const;
    std::shared_ptr<BaseViewExpand> parent() const;

    /// Sets the pivot of the UI rectangle.
    void setAnchor(float x, float y);
    /// An error on a 3D view.
    void setSize(float w, float h);
    /// Zero without a UI rectangle.
    Vec2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }

    std::string uitype = UICompConst::comp_base;
    Handle<RectTransform> __rectTransform;
    Handle<SceneObject> __ctransform;  ///< the same object as `__cobject`
    int posStyle = UICompConst::posStyle_2d;
    Handle<SceneObject> __cobject;

private:
    bool is3d() const { return posStyle == UICompConst::posStyle_3d; }
    RectTransform* rectTransform() const;
    std::shared_ptr<BaseViewExpand> wrapChild(SceneObject* child, std::string_view uit) const;
};

}  // namespace cb
