/*
 * Publishes the UI components, pointer events and clipboard to scripts. bindUi runs four steps in
 * turn: layout, graphics, controls and events. Types name their base as the second template
 * argument, which is how Button comes by what Selectable offers and Text by what Graphic offers.
 * Plain members are bound as fields, while values that are computed or need a setter to run are
 * bound as properties. Component events go through bindListeners, which gives them an add and a
 * remove method.
 */
#include "bindings/Bindings.h"
#include "engine/assets/Sprite.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace cb {

namespace {

/// Gives an event the methods `add<name>Listener` and `remove<name>Listener`.
template <class T, class... Args>
void bindListeners(ClassBinder<T>& binder, const std::string& name, Event<Args...> T::*event) {
    using Listener = Delegate<void(Args...)>;
    // With the name "Click" this makes addClickListener and removeClickListener. The lambdas
    // capture the member pointer by value, so they stay valid after this function returns, and
    // they find the event on whichever object the script calls. Removal is given a Delegate of its
    // own, so it relies on that one matching the one added.
    binder.method("add" + name + "Listener", [event](T& self, Listener listener) { (self.*event).add(listener); })
        .method("remove" + name + "Listener", [event](T& self, Listener listener) { (self.*event).remove(listener); });
}

/// Where the object's origin is on the screen.
Vec2 screenPositionOf(RectTransform& frame) {
    // Null when the object is not under a canvas, hence the check before the canvas is asked for
    // its camera.
    const Canvas* canvas = frame.object().getComponentInParent<Canvas>();
    const Camera* camera = canvas ? canvas->viewCamera() : nullptr;
    // Without a camera the world position is taken to be the screen position already: an object at
    // (120, 80) gives (120, 80).
    return camera ? camera->worldToScreenPoint(frame.object().position()) : frame.object().position();
}

void bindLayout(ScriptModule& module) {
    // rect and screenPosition have no setter, so scripts move the frame through the other
    // properties. screenPosition is a free function that takes the RectTransform as its argument,
    // in place of a member getter.
    module.type<RectTransform, Component>("RectTransform")
        .property("rect", &RectTransform::rect)
        .property("size", &RectTransform::size, &RectTransform::setSize)
        .property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
        .property("pivot", &RectTransform::pivot, &RectTransform::setPivot)
        .property("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
        .property("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
        .property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition)
        .property("screenPosition", &screenPositionOf);

    // The settings are bound as fields, so a script writes the member itself and no setter runs.
    // scaleFactor has only a getter.
    module.type<Canvas, Component>("Canvas")
        .field("mode", &Canvas::mode)
        .field("camera", &Canvas::camera)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("overrideSorting", &Canvas::overrideSorting)
        .field("sortingLayerID", &Canvas::sortingLayerID)
        .field("sortingOrder", &Canvas::sortingOrder)
        .property("scaleFactor", &Canvas::scaleFactor);

    module.type<GroupAlpha, Component>("GroupAlpha")
        .field("alpha", &GroupAlpha::alpha)
        .field("interactable", &GroupAlpha::interactable)
        .field("blocksRaycasts", &GroupAlpha::blocksRaycasts);

    module.type<Mask, Component>("Mask").field("showGraphic", &Mask::showGraphic);
}

void bindGraphics(ScriptModule& module) {
    // Base of Image, RawImage and Text below, which therefore don't list color, raycastTarget,
    // material or rectTransform again. A new material goes through setMaterial, while color is
    // written directly.
    module.type<Graphic, Component>("Graphic")
        .field("color", &Graphic::color)
        .field("raycastTarget", &Graphic::raycastTarget)
        .property("material", &Graphic::material, &Graphic::setMaterial)
        .property("rectTransform", &Graphic::rectTransform);

    module.type<Image, Graphic>("Image")
        .field("sprite", &Image::sprite)
        .field("mode", &Image::mode)
        .field("fill", &Image::fill)
        .field("fillAmount", &Image::fillAmount)
        .field("preserveAspect", &Image::preserveAspect)
        .method("setNativeSize", &Image::setNativeSize);

    module.type<RawImage, Graphic>("RawImage").field("texture", &RawImage::texture);

    // preferredSize is asked of the component on reading and can't be assigned.
    module.type<Text, Graphic>("Text")
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold)
        .field("lineSpacing", &Text::lineSpacing)
        .field("richText", &Text::richText)
        .field("horizontalOverflow", &Text::horizontalOverflow)
        .field("verticalOverflow", &Text::verticalOverflow)
        .property("preferredSize", &Text::preferredSize);

    // Outline extends Component, not Graphic, so its color is a member of its own and it has no
    // raycastTarget or material.
    module.type<Outline, Component>("Outline").field("color", &Outline::color).field("distance", &Outline::distance);
}

void bindControls(ScriptModule& module) {
    // Button and TextField take interactable from here. ScrollView extends Component and doesn't
    // have it.
    module.type<Selectable, Component>("Selectable").field("interactable", &Selectable::interactable);

    // bindListeners takes the binder by non-const reference, which can't bind to a temporary, so
    // the binder needs a name.
    auto button = module.type<Button, Selectable>("Button");
    bindListeners(button, "Click", &Button::onClick);

    auto field = module.type<TextField, Selectable>("TextField");
    // Text set by a script passes through setText, whereas characterLimit is stored as given.
    field.property("text", &TextField::text, &TextField::setText)
        .property("isFocused", &TextField::isFocused)
        .field("characterLimit", &TextField::characterLimit);
    // The two calls give a field addChangeListener and addEndEditListener, each with its remove
    // counterpart.
    bindListeners(field, "Change", &TextField::onValueChanged);
    bindListeners(field, "EndEdit", &TextField::onEndEdit);

    auto scroll = module.type<ScrollView, Component>("ScrollView");
    scroll.field("content", &ScrollView::content)
        .field("horizontal", &ScrollView::horizontal)
        .field("vertical", &ScrollView::vertical)
        .field("velocity", &ScrollView::velocity)
        .property("normalizedPosition", &ScrollView::normalizedPosition, &ScrollView::setNormalizedPosition);
    // Same method names as on TextField, but the listener's parameters are deduced from this
    // event, so the two need not take the same arguments.
    bindListeners(scroll, "Change", &ScrollView::onValueChanged);
}

void bindEvents(ScriptModule& module) {
    // Bound read-only: a script can look at an event but not alter it.
    module.type<UiEvent>("UiEvent")
        .readOnlyField("pointerId", &UiEvent::pointerId)
        .readOnlyField("button", &UiEvent::button)
        .readOnlyField("position", &UiEvent::position)
        .readOnlyField("delta", &UiEvent::delta)
        .readOnlyField("pressPosition", &UiEvent::pressPosition)
        .readOnlyField("scrollDelta", &UiEvent::scrollDelta)
        .readOnlyField("hit", &UiEvent::hit)
        .readOnlyField("dragging", &UiEvent::dragging);

    // Assigning selected calls EventSystem::select, so a change of selection from a script takes
    // the native route.
    module.statics("EventSystem")
        .staticField("dragThreshold", &EventSystem::dragThreshold)
        .staticProperty("selected", &EventSystem::selected, &EventSystem::select)
        .function("raycastAll", &EventSystem::raycastAll);

    module.statics("Clipboard").staticProperty("text", &Clipboard::text, &Clipboard::setText);
}

}  // namespace

// Component, the base of most types here, is registered by bindScene and not by these steps.
void bindUi(ScriptModule& module) {
    bindLayout(module);
    bindGraphics(module);
    bindControls(module);
    bindEvents(module);
}

}  // namespace cb
