/*
 * Changes how objects are sorted, coloured, shaded and measured, mostly by walking the tree and
 * touching the components found there. The first raise of a sorting order stores the old value,
 * and later raises and resets both work from it. An object sorted as UI without a canvas is lent
 * one, which the reset destroys again. Renderers found for colouring and shaders found by name are
 * cached until `clearRenderingCaches`, which runs when the game is destroyed.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Lists.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "framework/resources/ResourceManager.h"
#include "framework/services/LogsManager.h"
#include "view/HandleMap.h"
#include "view/wrappers/BaseViewExpand.h"
#include "view/wrappers/ViewTools.h"

namespace cb {
namespace {

// Filled by the first `setObjColor` on an object and then reused as it is, so renderers added
// below it later are not in the list. Handles let the loop there skip renderers destroyed since.
HandleMap<SceneObject, std::vector<Handle<Renderer>>> objToRendererMap;
OrderedMap<std::string, std::shared_ptr<Shader>> shaderMap;

/// Sorting orders from before they were first raised.
HandleMap<Renderer, int> renderToOriLayerMap;
HandleMap<Canvas, int> canvasToOriLayerMap;
/// The objects that were lent a canvas to be sorted by.
std::vector<Handle<SceneObject>> noCanvasList;

// An order of 3 raised by 10 becomes 13 and stores 3; raised by 20 next, it becomes 23, not 33.
// The layer id is overwritten and its earlier value is not kept.
template <class Sorted>
void raiseOrder(Sorted& sorted, HandleMap<Sorted, int>& firstOrders, int by, int layerId) {
    sorted.sortingOrder = by + firstOrders.findOrAdd(sorted, [&] { return sorted.sortingOrder; });
    sorted.sortingLayerID = layerId;
}

// Something never raised has no stored order: it keeps its present one and only takes the layer
// id. The entry stays after a reset, so the next raise counts from the same first order.
template <class Sorted>
void restoreOrder(Sorted& sorted, HandleMap<Sorted, int>& firstOrders, int layerId) {
    if (const int* first = firstOrders.find(sorted)) sorted.sortingOrder = *first;
    sorted.sortingLayerID = layerId;
}

/// Meshes and trails keep their order.
std::array<Renderer*, 3> sortableRenderersOf(const SceneObject& obj) {
    // A slot is null where the object lacks that component, so callers test each one.
    return {obj.getComponent<ParticleSystem>(), obj.getComponent<SpriteRenderer>(),
            obj.getComponent<SkeletonAnimation>()};
}

// The object must not have a canvas yet, which the caller checks. The raycaster added here is
// destroyed together with the canvas in `removeTargetSortLayer`.
Canvas& lendCanvas(SceneObject& obj) {
    Canvas& canvas = obj.addComponent<Canvas>();
    obj.addComponent<UiRaycaster>();
    // Drops borrowers that were destroyed without a reset, so that the list does not fill up with
    // dead handles.
    std::erase_if(noCanvasList, [](Handle<SceneObject> borrower) { return !borrower; });
    noCanvasList.emplace_back(obj);
    return canvas;
}

}  // namespace

void ViewTools::clearRenderingCaches() {
    shaderMap.clear();
    objToRendererMap.clear();
}

void ViewTools::setObjLayerId(SceneObject* trans, int layerId) {
    if (trans) trans->forEachInTree([layerId](SceneObject& node) { node.setLayer(layerId); });
}

void ViewTools::setObjCoverUILayer(BaseViewExpand* view, int targetOrder, bool withChild) {
    if (!view) return;
    setObjLayerId(view->__cobject.get(), Layers::ui);
    // `isUI` is false, so no canvas is lent: only the renderers are raised.
    setTargetSortLayer(view->__cobject.get(), targetOrder, 0, false, withChild);
}

void ViewTools::setTargetSortLayer(SceneObject* obj, int targetOrder, int targetOrderId, bool isUI, bool withChild) {
    if (!obj) return;
    if (isUI) {
        Canvas* own = obj->getComponent<Canvas>();
        Canvas& canvas = own ? *own : lendCanvas(*obj);
        canvas.overrideSorting = true;
        setObjLayer(canvas, targetOrder, targetOrderId);
    }
    for (Renderer* renderer : sortableRenderersOf(*obj)) {
        if (renderer) setObjLayer(*renderer, targetOrder, targetOrderId);
    }
    for (int i = 0; withChild && i < obj->childCount(); ++i) {
        // Children are passed `isUI` as false, so a canvas is set or lent only on the object the
        // call began with, while the renderers further down are raised one by one.
        setTargetSortLayer(obj->childAt(i), targetOrder, targetOrderId, false, true);
    }
}

void ViewTools::resetSortLayer(SceneObject* obj, int targetOrderId, bool isUI) {
    if (!obj) return;
    if (Canvas* canvas = isUI ? obj->getComponent<Canvas>() : nullptr) resetObjLayer(*canvas, targetOrderId);
    for (Renderer* renderer : sortableRenderersOf(*obj)) {
        if (renderer) resetObjLayer(*renderer, targetOrderId);
    }
    // Goes down the whole tree, even if the raise was made without children. Renderers that were
    // not raised keep their order there but do take the layer id.
    for (int i = 0; i < obj->childCount(); ++i) resetSortLayer(obj->childAt(i), targetOrderId, false);
}

// Destroys whatever canvas and raycaster the object has, lent or its own. `resetObjLayer`
// therefore asks the list of borrowers before it calls this.
void ViewTools::removeTargetSortLayer(SceneObject* obj) {
    if (!obj) return;
    if (auto* raycaster = obj->getComponent<UiRaycaster>()) raycaster->destroy();
    if (auto* canvas = obj->getComponent<Canvas>()) canvas->destroy();
}

void ViewTools::setObjLayer(Renderer& obj, int targetOrder, int targetOrderId) {
    raiseOrder(obj, renderToOriLayerMap, targetOrder, targetOrderId);
}

void ViewTools::setObjLayer(Canvas& obj, int targetOrder, int targetOrderId) {
    raiseOrder(obj, canvasToOriLayerMap, targetOrder, targetOrderId);
}

void ViewTools::resetObjLayer(Renderer& obj, int targetOrderId) {
    restoreOrder(obj, renderToOriLayerMap, targetOrderId);
}

void ViewTools::resetObjLayer(Canvas& obj, int targetOrderId) {
    // `eraseFirst` both tests for a borrower and strikes it off. The canvas `obj` is destroyed on
    // this path, so nothing may use it afterwards; a canvas of the object's own gets its first
    // order back instead.
    if (eraseFirst(noCanvasList, Handle(obj.object()))) return removeTargetSortLayer(&obj.object());
    restoreOrder(obj, canvasToOriLayerMap, targetOrderId);
}

void ViewTools::setRenderQueue(SceneObject* trans, int renderQueue) {
    if (!trans) return;
    for (Renderer* renderer : trans->getComponentsInChildren<Renderer>()) {
        if (renderer->sharedMaterial()) renderer->material()->setRenderQueue(renderQueue);
    }
}

std::shared_ptr<Material> ViewTools::setMaterialShader(std::shared_ptr<Material> ma, std::string_view shaderName) {
    if (ma && ma->shader()->name == shaderName) return ma;
    // A name without a shader is stored too, as null, so it is not searched for again until the
    // cache is cleared, though each call still logs the error.
    if (!shaderMap.contains(shaderName)) shaderMap[shaderName] = Shader::find(shaderName);
    std::shared_ptr<Shader> shader = shaderMap.valueOr(shaderName);
    if (!shader) {
        LogsManager::errorTag("shaderError", "错误的shader:", shaderName, ma);
        return nullptr;
    }
    if (!ma) return Material::create(std::move(shader));
    // Changes the material in place: everyone who shares `ma` sees the new shader.
    ma->setShader(std::move(shader));
    return ma;
}

void ViewTools::setObjColor(SceneObject* obj, Color color, const OptionalText& colorName) {
    if (!obj) return;
    const auto& renderers = objToRendererMap.findOrAdd(obj, [obj] {
        const std::vector<Renderer*> found = obj->getComponentsInChildren<Renderer>();
        return std::vector<Handle<Renderer>>(found.begin(), found.end());
    });
    const std::string_view property = colorName ? std::string_view(*colorName) : "_BaseColor";
    for (const Handle<Renderer>& renderer : renderers) {
        if (renderer && renderer->material()) renderer->material()->setColor(property, color);
    }
}

void ViewTools::setSpriteAlpha(SceneObject* obj, float alpha) {
    // Writes the whole colour, not just its alpha, so a tint set before becomes white.
    if (auto* renderer = obj ? obj->getComponent<SpriteRenderer>() : nullptr) renderer->color = {1, 1, 1, alpha};
}

void ViewTools::setModelSprite(SceneObject* obj, const std::string& imgName, const std::string& bundle) {
    auto* renderer = obj ? obj->getComponent<SpriteRenderer>() : nullptr;
    // The name comparison spares a load when the same image is asked for again. It relies on the
    // requested name being written to the sprite below.
    if (!renderer || (renderer->sprite && renderer->sprite->name == imgName)) return;
    const std::shared_ptr<Sprite> loaded = ResourceManager::Instance().luaLoadSpriteAsset(imgName, imgName, bundle);
    if (!loaded) return;
    // A copy, so that the renaming touches this renderer's sprite and not the loaded one, which
    // others may hold.
    renderer->sprite = std::make_shared<Sprite>(*loaded);
    renderer->sprite->name = imgName;
}

float ViewTools::getEventBounds(SceneObject* obj, int _type) {
    if (!obj) return 0;
    // A sprite anywhere in the hierarchy wins over a mesh, even over one on `obj` itself.
    const Renderer* renderer = obj->getComponentInChildren<SpriteRenderer>();
    if (!renderer) renderer = obj->getComponentInChildren<MeshRenderer>();
    const Vec3 size = renderer ? renderer->bounds().size() : Vec3();
    return _type == 1 ? size.x : size.y;
}

void ViewTools::adapterRenderTex(SceneObject* obj, int wid, int hei, Camera* camera) {
    auto* renderer = obj ? obj->getComponent<MeshRenderer>() : nullptr;
    if (!renderer || !renderer->material()) return;
    const auto texture = std::dynamic_pointer_cast<RenderTexture>(renderer->material()->mainTexture());
    if (!texture) return;
    // The texture object stays the same and only its size changes, so the material goes on showing
    // what the camera draws into it.
    texture->release();
    texture->enableRandomWrite = true;
    texture->setWidth(wid);
    texture->setHeight(hei);
    if (camera) camera->targetTexture = texture;
}

void ViewTools::handleStaticBinding(SceneObject* obj, SceneObject* /*staticObj*/) {
    // The list is thrown away: the call is made for the static marks that it sets.
    std::vector<SceneObject*> meshes;
    getAllMeshChild(obj, meshes);
}

// Looks only below `obj`, which is itself neither tested nor listed. It appends to `list`, so
// earlier entries stay.
void ViewTools::getAllMeshChild(SceneObject* obj, std::vector<SceneObject*>& list) {
    for (int i = 0; obj && i < obj->childCount(); ++i) {
        SceneObject& child = *obj->childAt(i);
        if (!child.activeSelf()) continue;
        // An animated child is left out with its whole subtree, since meshes below it would move
        // along with it. Only its own mark is taken back; those further down stay as they were.
        if (child.getComponent<ParticleSystem>() || child.getComponent<ClipPlayer>() ||
            child.getComponent<Animator>()) {
            child.isStatic = false;
            continue;
        }
        if (const auto* filter = child.getComponent<MeshFilter>(); filter && filter->mesh) {
            child.isStatic = true;
            list.push_back(&child);
        }
        getAllMeshChild(&child, list);
    }
}

}  // namespace cb
