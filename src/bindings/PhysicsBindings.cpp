/*
 * Exposes 2D bodies and colliders, simple 3D colliders, ray-hit helpers and collision callbacks to
 * scripts. Each collider family is described from its base type down to its shapes, so shared
 * members are listed once. The 2D types are changed through setters, whereas the 3D types and the
 * callback listener expose their members directly.
 */
#include "bindings/Bindings.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/Binder.h"
#include "view/colliders/ColliderListenerExpand.h"
#include "view/colliders/ColliderTools.h"

namespace cb {

// Keep each base above the types that name it.
void bindPhysics(ScriptModule& module) {
    // Lets a script advance the 2D simulation itself.
    module.statics("Physics2D").function("simulate", &Physics2D::simulate);

    // Every property has a getter and a setter, so an assignment in a script runs Rigidbody2D code
    // and does not just overwrite a number.
    module.type<Rigidbody2D, Component>("Rigidbody2D")
        .property("simulated", &Rigidbody2D::simulated, &Rigidbody2D::setSimulated)
        .property("mass", &Rigidbody2D::mass, &Rigidbody2D::setMass)
        .property("linearDrag", &Rigidbody2D::linearDrag, &Rigidbody2D::setLinearDrag)
        .property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::setGravityScale)
        .property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::setVelocity)
        .method("addImpulse", &Rigidbody2D::addImpulse);

    // Offset and trigger state are inherited by the circle, box and polygon below, which add only
    // their own shape.
    module.type<Collider2D, Component>("Collider2D")
        .property("offset", &Collider2D::offset, &Collider2D::setOffset)
        .property("isTrigger", &Collider2D::isTrigger, &Collider2D::setTrigger);
    module.type<CircleCollider2D, Collider2D>("CircleCollider2D")
        .property("radius", &CircleCollider2D::radius, &CircleCollider2D::setRadius);
    module.type<BoxCollider2D, Collider2D>("BoxCollider2D")
        .property("size", &BoxCollider2D::size, &BoxCollider2D::setSize);
    // The points are handed over as a whole through setPoints, so that is the way to change the
    // outline.
    module.type<PolygonCollider2D, Collider2D>("PolygonCollider2D")
        .property("points", &PolygonCollider2D::points, &PolygonCollider2D::setPoints);

    // Unlike in 2D, writes here go straight into the member and no setter runs.
    module.type<Collider3D, Component>("Collider3D")
        .field("center", &Collider3D::center)
        .field("isTrigger", &Collider3D::isTrigger);
    // Size and radius are plain members too.
    module.type<BoxCollider3D, Collider3D>("BoxCollider3D").field("size", &BoxCollider3D::size);
    module.type<SphereCollider3D, Collider3D>("SphereCollider3D").field("radius", &SphereCollider3D::radius);

    // Stateless from the script's side: these are called on the class, without an instance.
    module.statics("ColliderTools")
        .function("GetRayCastHitName", &ColliderTools::GetRayCastHitName)
        .function("SetInstanceColliderName", &ColliderTools::SetInstanceColliderName)
        .function("IsHaveCollider", &ColliderTools::IsHaveCollider)
        .function("SetProcedureColliderData", &ColliderTools::SetProcedureColliderData);

    // Scripts can read a hit but not alter it, as all four members are read-only.
    module.type<ColliderHitRecord>("ColliderHitRecord")
        .readOnlyField("collider", &ColliderHitRecord::collider)
        .readOnlyField("point", &ColliderHitRecord::point)
        .readOnlyField("normal", &ColliderHitRecord::normal)
        .readOnlyField("distance", &ColliderHitRecord::distance);
    // Each callback is a separate field, so a script can set just the ones it needs. Triggers and
    // collisions each have enter, exit and stay; destoryDelegate is bound under exactly that
    // spelling.
    module.type<ColliderListenerExpand, Component>("ColliderListenerExpand")
        .field("onTriggerEnter", &ColliderListenerExpand::onTriggerEnter)
        .field("onTriggerExit", &ColliderListenerExpand::onTriggerExit)
        .field("onTriggerStay", &ColliderListenerExpand::onTriggerStay)
        .field("onCollisionEnter", &ColliderListenerExpand::onCollisionEnter)
        .field("onCollisionExit", &ColliderListenerExpand::onCollisionExit)
        .field("onCollisionStay", &ColliderListenerExpand::onCollisionStay)
        .field("onControllerColliderHit", &ColliderListenerExpand::onControllerColliderHit)
        .method("destoryDelegate", &ColliderListenerExpand::destoryDelegate);
}

}  // namespace cb
