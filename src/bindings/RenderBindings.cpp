/*
 * Makes drawing and input available to scripts: shaders, materials, renderers, meshes, cameras,
 * lights, touches, keys, the screen and engine settings. Helpers describe the larger groups, and
 * the entry function adds the small static classes after them. Plain data is bound as fields;
 * where a change has to run engine code, a getter and setter pair is used. Lambdas fill in where a
 * value must be read at access time or converted first.
 */
#include "bindings/Bindings.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/script/Binder.h"

namespace cb {

namespace {

// Shader comes before Material, which is constructed from one.
void bindMaterial(ScriptModule& module) {
    // Shaders have no constructor here; a script obtains one by name through find.
    module.type<Shader, Asset>("Shader").function("find", &Shader::find);

    // A material can be made from a shader object or from a shader name, which Shader::require
    // looks up. setColor has two C++ forms: the one taking just a colour serves the property, the
    // one with a name in front serves the method. Only setTexture is marked as accepting null.
    module.type<Material, Asset>("Material")
        .constructor<std::shared_ptr<Shader>>()
        .constructor(
            [](std::string_view shaderName) { return std::make_shared<Material>(Shader::require(shaderName)); })
        .method("clone", &Material::clone)
        .property("shader", &Material::shader, &Material::setShader)
        .property("renderQueue", &Material::renderQueue, &Material::setRenderQueue)
        .property("color", &Material::color, overload<const Color&>(&Material::setColor))
        .property("mainTexture", &Material::mainTexture, &Material::setMainTexture)
        .property("mainTextureScale", &Material::mainTextureScale, &Material::setMainTextureScale)
        .property("mainTextureOffset", &Material::mainTextureOffset, &Material::setMainTextureOffset)
        .method("hasProperty", &Material::hasProperty)
        .method("getFloat", &Material::getFloat)
        .method("setFloat", &Material::setFloat)
        .method("getVector", &Material::getVector)
        .method("setVector", &Material::setVector)
        .method("getColor", &Material::getColor)
        .method("setColor", overload<std::string_view, const Color&>(&Material::setColor))
        .method("getTexture", &Material::getTexture)
        .method("setTexture", &Material::setTexture, acceptsNull())
        .method("isKeywordEnabled", &Material::isKeywordEnabled)
        .method("enableKeyword", &Material::enableKeyword)
        .method("disableKeyword", &Material::disableKeyword);
}

// Renderer holds what sprites and meshes share, so it has to come first.
void bindRenderers(ScriptModule& module) {
    // Both the material and the shared material are offered, singly and as lists. They are
    // separate getter and setter pairs, so choose deliberately which one a script uses.
    module.type<Renderer, Component>("Renderer")
        .field("sortingLayerID", &Renderer::sortingLayerID)
        .field("sortingOrder", &Renderer::sortingOrder)
        .property("material", &Renderer::material, &Renderer::setMaterial)
        .property("materials", &Renderer::materials, &Renderer::setMaterials)
        .property("sharedMaterial", &Renderer::sharedMaterial, &Renderer::setSharedMaterial)
        .property("sharedMaterials", &Renderer::sharedMaterials, &Renderer::setSharedMaterials);

    // All sprite settings are plain members and can be set in any order.
    module.type<SpriteRenderer, Renderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("drawMode", &SpriteRenderer::drawMode)
        .field("size", &SpriteRenderer::size);

    // Vertices, uvs and triangles are assigned directly, but colours need a method because scripts
    // give Color while the mesh stores Color32.
    module.type<Mesh, Asset>("Mesh")
        .constructor<>()
        .field("vertices", &Mesh::vertices)
        .field("uvs", &Mesh::uvs)
        .field("triangles", &Mesh::triangles)
        .method("setColors",
                [](Mesh& self, const std::vector<Color>& colors) {
                    // The transform below writes into existing elements and adds none, so the size
                    // must be set first. Four colours leave exactly four entries, whatever was
                    // there before, and an empty list clears them. The count is not compared with
                    // the number of vertices.
                    self.colors.resize(colors.size());
                    // Each Color is converted at the same index, so colour i stays with vertex i.
                    std::ranges::transform(colors, self.colors.begin(), &Color32::from);
                })
        .method("recalculateBounds", &Mesh::recalculateBounds)
        .method("clear", &Mesh::clear);
    module.type<MeshFilter, Component>("MeshFilter").field("mesh", &MeshFilter::mesh);
    // Adds no members of its own; the entry gives scripts the type name, with everything inherited
    // from Renderer.
    module.type<MeshRenderer, Renderer>("MeshRenderer");
}

// Describes the camera with its projection settings and the light.
void bindCameraAndLight(ScriptModule& module) {
    // The main camera is found through a getter on each access, so scripts should not expect a
    // kept reference to follow a change. Aspect can be read but not set, while the other camera
    // settings are plain members.
    module.type<Camera, Component>("Camera")
        .staticProperty("main", &Camera::main)
        .field("isMain", &Camera::isMain)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("clearMode", &Camera::clearMode)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask)
        .field("targetTexture", &Camera::targetTexture)
        .field("stack", &Camera::stack)
        .property("aspect", &Camera::aspect)
        .method("worldToScreenPoint", &Camera::worldToScreenPoint)
        .method("screenToWorldPoint", &Camera::screenToWorldPoint);

    module.type<Light, Component>("Light").field("color", &Light::color).field("intensity", &Light::intensity);
}

// Shared by the three touch functions below. Returns a copy, so the result does not depend on the
// list of touches staying unchanged.
Touch touchAt(int index) {
    // The lookup is bounds-checked: with two touches, 0 and 1 are valid, and 2 or a negative index
    // fails instead of reading past the end.
    return Input::touches().at(index);
}

// Covers touch, mouse and key queries.
void bindInput(ScriptModule& module) {
    // A touch is never handed over whole; scripts ask for its id, phase and position separately by
    // index. The index must be below touchCount at that moment and is a place in the list, not the
    // finger id.
    module.statics("Input")
        .staticProperty("touchCount", &Input::touchCount)
        .function("touchId", [](int index) { return touchAt(index).fingerId; })
        .function("touchPhase", [](int index) { return touchAt(index).phase; })
        .function("touchPosition", [](int index) { return touchAt(index).position; })
        .staticProperty("mousePosition", &Input::mousePosition)
        .staticProperty("scrollWheel", &Input::scrollWheel)
        .function("isHeld", &Input::isHeld)
        .function("wasPressed", &Input::wasPressed)
        .function("wasReleased", &Input::wasReleased);
}

}  // namespace

void bindRender(ScriptModule& module) {
    bindMaterial(module);
    bindRenderers(module);
    bindCameraAndLight(module);
    bindInput(module);

    // Lambdas read the values on access, so a script sees the new size and orientation after the
    // screen turns.
    module.statics("Screen")
        .staticProperty("width", [] { return Screen::width; })
        .staticProperty("height", [] { return Screen::height; })
        .staticProperty("orientation", [] { return Screen::orientation; });

    // The font size is 14 when a script gives only the text.
    module.statics("Gui").function(
        "label", [](std::string_view text, float fontSize) { Gui::label(text, fontSize); }, defaults(14));

    // The frame rate is the one setting here bound to its variable; drawCalls has only a getter.
    module.statics("Engine")
        .staticField("targetFrameRate", &Engine::targetFrameRate)
        .staticProperty("drawCalls", &Engine::drawCalls)
        .function("quit", &Engine::quit);
}

}  // namespace cb
