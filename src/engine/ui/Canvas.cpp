/*
 * Fits root canvases to the screen, draws the object tree of each canvas and finds the graphics
 * under a point. Drawing and hit testing visit children through the same filter, parents first, so
 * the last hit is the one drawn on top. An inner canvas is walked as part of the tree around it
 * unless it overrides the sorting, in which case it is a tree of its own. Mode, camera and scale
 * are taken from the outermost canvas.
 */
#include "engine/ui/Canvas.h"

#include <tuple>

#include "engine/core/Lists.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"

namespace cb {
namespace {

LiveList<UiRaycaster>& liveRaycasters() {
    static auto& list = *new LiveList<UiRaycaster>;  // never freed, like the scene
    return list;
}

template <class T>
const T* liveComponent(const SceneObject& object) {
    const T* component = object.getComponent<T>();
    return component && component->isLive() ? component : nullptr;
}

/// The active children that their parent's canvas draws.
template <class Visitor>
void forEachDrawnChild(const SceneObject& parent, Visitor visit) {
    for (int i = 0; i < parent.childCount(); ++i) {
        SceneObject& child = *parent.childAt(i);
        if (!child.activeSelf()) continue;
        const auto* inner = child.getComponent<Canvas>();
        // A canvas that is not live hides its whole subtree. A live one that overrides the sorting
        // is left out because it draws itself, and visiting it here would draw it twice.
        if (!inner || (inner->isLive() && !inner->overrideSorting)) visit(child);
    }
}

Color clampedAndFaded(const Color& color, float alpha) {
    // Clamps before fading: an alpha of 2 under a group at 0.5 gives 0.5, not 1.
    return Color::fromVec4(glm::clamp(color.toVec4(), 0.0f, 1.0f) * Vec4(1, 1, 1, alpha));
}

void drawGraphic(Painter& painter, const Graphic& graphic, Rect area, float alpha) {
    const Brush brush{.material = graphic.material().get(),
                      .tint = clampedAndFaded(graphic.color, alpha) * graphic.stateTint};
    if (const auto* outline = liveComponent<Outline>(graphic.object())) {
        // The tint's alpha already holds the graphic's own, the groups' and the state's, so the
        // outline fades along with its graphic.
        const Brush behind{.material = brush.material, .tint = clampedAndFaded(outline->color, brush.tint.a)};
        constexpr int directions = 8;
        for (int i = 0; i < directions; ++i) {
            // Eight silhouettes, 45 degrees apart, go down before the graphic, which then covers
            // their middle. For i = 2 the angle is 90 degrees and the shift runs along y.
            const float angle = 2 * pi * static_cast<float>(i) / directions;
            const Vec2 corner = area.min() + Vec2(std::cos(angle), std::sin(angle)) * outline->distance;
            graphic.drawSilhouette(painter, behind, {corner.x, corner.y, area.width, area.height});
        }
    }
    graphic.draw(painter, brush, area);
}

// Takes the group sum by value, so what a node adds reaches its descendants but not its siblings.
// A sum faded to zero ends the walk for the whole subtree.
void drawTree(Painter& painter, const SceneObject& node, GroupAlpha::Sum groups) {
    groups = groups.with(node);
    if (groups.alpha <= 0) return;
    // A node without a rectangle draws and masks nothing, but its children are still visited.
    const auto* frame = node.getComponent<RectTransform>();
    const Graphic* graphic = frame ? liveComponent<Graphic>(node) : nullptr;
    const Mask* mask = frame ? liveComponent<Mask>(node) : nullptr;

    // A mask with a graphic takes that graphic's shape; without one it clips to the rectangle. The
    // same condition picks the closing call below, so begin and end stay paired when masks are
    // nested.
    if (mask) graphic ? painter.beginMask(mask->showGraphic) : painter.pushClip(node.localToWorld(), frame->rect());
    if (graphic) drawGraphic(painter, *graphic, frame->rect(), groups.alpha);
    // Ends the drawing of the mask's shape and starts that of its content, so it belongs between
    // the graphic and the children.
    if (mask && graphic) painter.beginMasked();
    forEachDrawnChild(node, [&](const SceneObject& child) { drawTree(painter, child, groups); });
    if (mask) graphic ? painter.endMask() : painter.popClip();
}

void collectHitsUnder(SceneObject& node, Vec2 point, const Camera* camera, std::vector<Handle<SceneObject>>& hits) {
    // A fresh sum for each node is enough: an ancestor that lets rays through has already ended
    // the walk.
    if (!GroupAlpha::Sum().with(node).blocksRaycasts) return;
    const Graphic* graphic = liveComponent<Graphic>(node);
    const bool isTarget = graphic && graphic->raycastTarget;
    const bool isMask = liveComponent<Mask>(node);
    if (const auto* frame = isTarget || isMask ? node.getComponent<RectTransform>() : nullptr) {
        const bool isInside = frame->containsScreenPoint(point, camera);
        if (isTarget && isInside) hits.emplace_back(node);
        // Children of a mask cannot be hit outside its rectangle. The node itself went into the
        // list before them, which keeps the drawing order.
        if (isMask && !isInside) return;
    }
    forEachDrawnChild(node, [&](SceneObject& child) { collectHitsUnder(child, point, camera, hits); });
}

// Sorts by camera first: false comes before true, so overlays follow all canvases seen by a
// camera, whatever their sorting order. Then camera depth, layer and order decide.
auto pictureOrder(const Canvas* canvas) {
    const Camera* camera = canvas->viewCamera();
    return std::tuple(!camera, camera ? camera->depth : 0, canvas->sortingLayerID, canvas->sortingOrder);
}

}  // namespace

// Climbs from canvas to canvas. One with none above it is its own root, which other methods test
// by comparing addresses.
const Canvas& Canvas::root() const {
    const Canvas* above = object().parent() ? object().parent()->getComponentInParent<Canvas>() : nullptr;
    return above ? above->root() : *this;
}

const Camera* Canvas::viewCamera() const {
    const Canvas& outermost = root();
    if (outermost.mode == Mode::Overlay) return nullptr;
    // Without a camera, Camera mode yields null and so acts as an overlay, whereas World mode
    // falls back on the main camera.
    return outermost.camera || outermost.mode == Mode::Camera ? outermost.camera.get() : Camera::main();
}

Vec2 Canvas::pixelSize() const {
    const Camera* viewer = viewCamera();
    // At least one pixel each way, because scaleFactor() and placeBefore() divide by values made
    // from this size.
    return glm::max(viewer ? Vec2(viewer->pixelWidth(), viewer->pixelHeight()) : Screen::size(), 1.0f);
}

float Canvas::scaleFactor() const {
    const Canvas& outermost = root();
    if (outermost.referenceResolution.x <= 0 || outermost.referenceResolution.y <= 0) return 1;
    const Vec2 ratio = pixelSize() / outermost.referenceResolution;
    // Blends the two ratios as powers. A reference of 800 x 600 on a 1600 x 600 screen has ratios
    // 2 and 1: a match of 0 gives 2, a match of 1 gives 1, and 0.5 gives about 1.41.
    return ratio.x * std::pow(ratio.y / ratio.x, outermost.matchWidthOrHeight);
}

void Canvas::fitToScreen() {
    if (mode == Mode::World || &root() != this) return;
    const Vec2 size = pixelSize() / scaleFactor();
    object().getOrAddComponent<RectTransform>().setSize(size);
    if (const Camera* viewer = viewCamera()) return placeBefore(*viewer, size.y);
    // An overlay's world units are pixels, so it sits at the middle of the screen and its scale
    // turns UI units into pixels.
    object().setPosition({pixelSize() / 2.0f, 0});
    object().setLocalScale(Vec3(scaleFactor()));
}

void Canvas::placeBefore(const Camera& viewer, float height) {
    // Half the height of the view at the canvas's distance. With a 90 degree field of view and a
    // distance of 10 it is 10, so a canvas 600 units high gets the scale 20 / 600.
    const float halfHeight = viewer.orthographic ? viewer.orthographicSize
                                                 : planeDistance * std::tan(viewer.fieldOfView / 2 * degreesToRadians);
    const SceneObject& eye = viewer.object();
    // A camera below the canvas would be pushed ahead of it for ever.
    if (eye.isUnder(object())) return;
    object().setPosition(eye.position() + eye.forward() * planeDistance);
    if (object().rotation() != eye.rotation()) object().setRotation(eye.rotation());
    object().setLocalScale(Vec3(2 * halfHeight / height));
}

void Canvas::collectHits(Vec2 screenPoint, std::vector<Handle<SceneObject>>& hits) {
    ScratchList<const Canvas*> canvases;
    liveRaycasters().forEach([&](const UiRaycaster& raycaster) {
        const Canvas* canvas = liveComponent<Canvas>(raycaster.object());
        // Inner canvases that do not draw by themselves are reached through the tree around them.
        // The last test keeps a canvas with two raycasters from being walked twice.
        if (!canvas || !canvas->drawsByItself() || contains(canvases, canvas)) return;
        // Inserting at the upper bound keeps canvases of equal order in the order in which they
        // were met.
        canvases.insert(std::ranges::upper_bound(canvases, pictureOrder(canvas), {}, &pictureOrder), canvas);
    });
    for (const Canvas* canvas : canvases) {
        // A canvas that overrides the sorting can still sit below a group, and the walk starts too
        // low to see it.
        if (!GroupAlpha::sumFor(canvas->object().parent()).blocksRaycasts) continue;
        collectHitsUnder(canvas->object(), screenPoint, canvas->viewCamera(), hits);
    }
}

bool Canvas::isDrawnBy(const Camera* viewer) const {
    if (!drawsByItself()) return false;
    // Outside World mode a null viewer matches an overlay's null camera.
    return root().mode == Mode::World ? Drawable::isDrawnBy(viewer) : viewer == viewCamera();
}

DrawOrder Canvas::drawOrder() const {
    return {sortingLayerID, sortingOrder};
}

void Canvas::draw(Painter& painter) const {
    drawTree(painter, object(), GroupAlpha::sumFor(object().parent()));
}

void Canvas::describe(Fields& fields) {
    // The names follow the order of Mode's members, so a new mode needs its name in the same
    // place.
    fields("mode", mode, {"overlay", "camera", "world"});
    fields("camera", camera);
    fields("planeDistance", planeDistance);
    fields("referenceResolution", referenceResolution);
    fields("matchWidthOrHeight", matchWidthOrHeight);
    fields("overrideSorting", overrideSorting);
    fields("sortingLayerID", sortingLayerID);
    fields("sortingOrder", sortingOrder);
}

void Canvas::onEnable() {
    Drawable::onEnable();
    // Fits at once, so that size and place are right before the first late update.
    fitToScreen();
}

void UiRaycaster::onEnable() {
    liveRaycasters().add(*this, _slot);
}

void UiRaycaster::onDisable() {
    liveRaycasters().remove(_slot);
}

}  // namespace cb
