/*
 * Picks 2D colliders under a screen point by the last character of their object's name, and names,
 * finds or creates polygon colliders in an object tree. Picking decodes that character from UTF-8,
 * so names ending in non-ASCII text compare by code point. The naming and the test share one walk
 * that visits active objects carrying a polygon collider.
 */
#include "view/colliders/ColliderTools.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace cb {
namespace {

/// Corners from scripts are in these parts of a unit.
constexpr float cornerUnits = 10000;

/// The code of the last character of a UTF-8 text that is not empty.
char32_t lastCharacter(const std::string& text) {
    // An empty text would wrap this index around, so callers filter out empty names first. The
    // loop then steps back over continuation bytes, which have the form 10xxxxxx, to the lead
    // byte.
    size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    const auto lead = static_cast<unsigned char>(text[start]);
    const int length = static_cast<int>(text.size() - start);
    if (length == 1) return lead;
    // The mask strips the length marker from the lead byte. For the bytes C3 A9 the length is 2,
    // the mask is 0x1F and the lead leaves 3; adding the six bits 0x29 gives 0xE9.
    char32_t code = lead & (0x7F >> length);
    for (size_t i = start + 1; i < text.size(); ++i) code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return code;
}

template <class Visit>
void forEachActivePolygon(SceneObject& root, Visit&& visit) {
    root.forEachInTree(
        [&](SceneObject& object) {
            if (object.activeInHierarchy() && object.getComponent<PolygonCollider2D>()) visit(object);
        },
        false);
}

}  // namespace

std::string ColliderTools::GetRayCastHitName(float x, float y, float /*z*/) {
    const Camera* camera = Camera::main();
    if (!camera) return "";
    const Ray ray = camera->screenPointToRay({x, y});
    // A nameless object cannot be told apart by its ending, so it is never picked.
    std::vector<const SceneObject*> named;
    for (const RayHit2D& hit : Physics2D::raycastAll(Vec2(ray.origin), Vec2(ray.direction))) {
        if (hit.collider && !hit.collider->object().name().empty()) named.push_back(&hit.collider->object());
    }
    if (named.empty()) return "";
    // Stays the answer when no name ends in "1" or higher, for example when all of them end in
    // "0".
    const SceneObject* chosen = named.front();
    char32_t best = U'1';
    // Walks from the last hit to the first and accepts equals, so the earliest of equal endings
    // wins. For "a2", "b3", "c3" it takes c3, then b3, and a2 is too low.
    for (size_t i = named.size(); i-- > 0;) {
        const char32_t ending = lastCharacter(named[i]->name());
        if (ending >= best) {
            chosen = named[i];
            best = ending;
        }
    }
    return chosen->name();
}

void ColliderTools::SetInstanceColliderName(SceneObject& trans, const std::string& name) {
    forEachActivePolygon(trans, [&](SceneObject& object) {
        if (object.name() != name) object.setName(name);
    });
}

// Inactive objects do not count, even if they carry a polygon collider. The walk does not stop at
// the first match.
bool ColliderTools::IsHaveCollider(SceneObject& trans) {
    bool found = false;
    forEachActivePolygon(trans, [&](SceneObject&) { found = true; });
    return found;
}

void ColliderTools::SetProcedureColliderData(SceneObject& parent, const std::string& name, float x1, float y1, float x2,
                                             float y2, float x3, float y3) {
    SceneObject& object = Scene::create(name);
    object.setParent(&parent, true);
    auto& collider = object.addComponent<PolygonCollider2D>();
    collider.setTrigger(true);
    // A corner given as 25000 lies at 2.5 units in the new object's local space. The order of the
    // points is the order of the outline.
    collider.setPoints({{0, 0},
                        {x1 / cornerUnits, y1 / cornerUnits},
                        {x2 / cornerUnits, y2 / cornerUnits},
                        {x3 / cornerUnits, y3 / cornerUnits}});
}

}  // namespace cb
