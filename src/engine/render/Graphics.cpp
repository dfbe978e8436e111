#include "engine/render/Graphics.h"

#include <algorithm>
#include <array>
#include <tuple>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Lists.h"
#include "engine/core/Numbers.h"
#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"

namespace cb {

namespace {

constexpr int framesBetweenCollections = 120;
/// In pixels before and behind the screen, so that a tilted widget is not cut off.
constexpr float overlayDepth = 10000;

GLenum toGl(BlendFactor factor) {
    constexpr std::array<GLenum, 11> factors = {GL_ZERO,
                                                GL_ONE,
                                                GL_DST_COLOR,
                                                GL_SRC_COLOR,
                                                GL_ONE_MINUS_DST_COLOR,
                                                GL_SRC_ALPHA,
                                                GL_ONE_MINUS_SRC_COLOR,
                                                GL_DST_ALPHA,
                                                GL_ONE_MINUS_DST_ALPHA,
                                                GL_SRC_ALPHA_SATURATE,
                                                GL_ONE_MINUS_SRC_ALPHA};
    return factors[static_cast<size_t>(factor)];
}

void setEnabled(GLenum capability, bool isOn) {
    (isOn ? glEnable : glDisable)(capability);
}

const void* bufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(*-int-to-ptr)
}

template <class T>
void fillBuffer(GLenum buffer, const std::vector<T>& items) {
    glBufferData(buffer, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), GL_STREAM_DRAW);
}

void describeVertex() {
    constexpr std::array<std::pair<int, size_t>, 5> attributes = {{{4, offsetof(DrawVertex, position)},
                                                                   {2, offsetof(DrawVertex, uv)},
                                                                   {1, offsetof(DrawVertex, coverage)},
                                                                   {4, offsetof(DrawVertex, multiplier)},
                                                                   {4, offsetof(DrawVertex, offset)}}};
    for (GLuint i = 0; i < attributes.size(); ++i) {
        const auto [floats, offset] = attributes[i];
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, floats, GL_FLOAT, GL_FALSE, sizeof(DrawVertex), bufferOffset(offset));
    }
}

void applyClip(const std::optional<Rect>& clip) {
    setEnabled(GL_SCISSOR_TEST, clip.has_value());
    if (!clip) return;
    const int left = roundToInt(clip->x), bottom = roundToInt(clip->y);
    glScissor(left, bottom, roundToInt(clip->max().x) - left, roundToInt(clip->max().y) - bottom);
}

void applyStencil(const StencilState& stencil) {
    constexpr std::array<GLenum, 3> changes = {GL_KEEP, GL_INCR, GL_DECR};
    setEnabled(GL_STENCIL_TEST, stencil != StencilState());
    glStencilFunc(GL_EQUAL, stencil.level, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, changes[static_cast<size_t>(stencil.change)]);
    glColorMask(stencil.writesColor, stencil.writesColor, stencil.writesColor, stencil.writesColor);
}

/// Clearing obeys these too.
void allowAllWrites() {
    applyClip(std::nullopt);
    applyStencil({});
    glDepthMask(GL_TRUE);
}

bool drawsBefore(const Camera* a, const Camera* b) {
    return std::pair(!a->targetTexture, a->depth) < std::pair(!b->targetTexture, b->depth);
}

}  // namespace

Graphics::Graphics() {
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    describeVertex();

    glEnable(GL_BLEND);
    glDisable(GL_DITHER);
    glDepthFunc(GL_LEQUAL);
    _current = this;
}

Graphics::~Graphics() {
    _current = nullptr;
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void Graphics::drawToWindow() {
    drawFrame({0, Screen::size()});
}

Bitmap Graphics::drawToBitmap() {
    const RenderTarget target(std::clamp(Screen::width, 1, Bitmap::maxSide),
                              std::clamp(Screen::height, 1, Bitmap::maxSide));
    drawFrame({target.framebuffer(), target.size()});
    Bitmap picture = target.readPixels();
    for (Color32& pixel : std::span(picture.data(), picture.width() * picture.height())) pixel.a = 255;
    return picture;
}

void Graphics::drawFrame(const Surface& screen) {
    if (++_framesDrawn % framesBetweenCollections == 0) _textures.collectGarbage();
    _drawCalls = 0;

    glBindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    ScratchList<const Camera*> cameras;
    Camera::allLive().forEach([&](const Camera& camera) {
        if (!camera.isStacked()) cameras.insert(std::ranges::upper_bound(cameras, &camera, drawsBefore), &camera);
    });
    for (const Camera* camera : cameras) drawCamera(*camera, screen);

    paintPass(nullptr, screen);
    Gui::draw(_painter);
    submit(screen, std::nullopt);
}

void Graphics::drawCamera(const Camera& camera, const Surface& screen) {
    Surface surface = screen;
    if (camera.targetTexture) {
        const RenderTarget& target = _textures.targetOf(*camera.targetTexture);
        surface = {target.framebuffer(), target.size(), true};
    }

    paintPass(&camera, surface);
    submit(surface, camera.clearMode == ClearMode::SolidColor ? std::optional(camera.backgroundColor) : std::nullopt);

    for (const Handle<Camera> overlay : camera.stack) {
        if (!overlay || !overlay->isLive() || overlay.get() == &camera) continue;
        paintPass(overlay.get(), surface);
        submit(surface, std::nullopt);
    }
}

void Graphics::paintPass(const Camera* camera, const Surface& surface) {
    const Mat4 worldToView = camera ? camera->worldToView() : Mat4();
    const Mat4 projection =
        camera ? camera->projection()
               : glm::orthoLH_NO(0.0f, surface.size.x, 0.0f, surface.size.y, -overlayDepth, overlayDepth);

    _queue.clear();
    Drawable::allLive().forEach([&](const Drawable& drawable) {
        if (!drawable.isDrawnBy(camera)) return;
        const float distance = transformPoint(worldToView, drawable.object().position()).z;
        if (!std::isnan(distance)) _queue.push_back({drawable.drawOrder(), distance, _queue.size(), &drawable});
    });
    std::ranges::sort(_queue, {}, [](const QueuedDrawable& queued) {
        const DrawOrder& order = queued.order;
        return std::tuple(order.sortingLayerID, order.sortingOrder, order.renderQueue, -queued.distance,
                          queued.arrival);
    });

    _painter.begin(camera, projection * worldToView, surface.size);
    for (const QueuedDrawable& queued : _queue) queued.drawable->draw(_painter);
}

void Graphics::submit(const Surface& surface, std::optional<Color> background) {
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
    glViewport(0, 0, toInt(surface.size.x), toInt(surface.size.y));
    if (background) {
        const auto [red, green, blue, alpha] = *background;
        const float weight = surface.isTexture ? alpha : 1;
        glClearColor(red * weight, green * weight, blue * weight, alpha);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Most passes need neither buffer, and a software renderer pays for every pixel of them.
    const DrawList& list = _painter.drawList();
    const auto anyBatch = [&](auto test) { return std::ranges::any_of(list.batches, test, &DrawList::Batch::state); };
    const bool usesDepth = anyBatch([](const DrawState& state) { return state.writesDepth; });
    const bool usesStencil = anyBatch([](const DrawState& state) { return state.stencil != StencilState(); });
    if (usesDepth || usesStencil) glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    setEnabled(GL_DEPTH_TEST, usesDepth);

    fillBuffer(GL_ARRAY_BUFFER, list.vertices);
    fillBuffer(GL_ELEMENT_ARRAY_BUFFER, list.indices);
    for (const DrawList::Batch& batch : list.batches) {
        apply(batch.state);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       bufferOffset(batch.firstIndex * sizeof(uint32_t)));
        ++_drawCalls;
    }
    allowAllWrites();
}

void Graphics::apply(const DrawState& state) {
    const bool cutsOut = state.writesDepth || state.stencil.change != StencilState::Change::Keep;
    programFor(ShaderProgram::Variant::of(state.customMaterial, cutsOut)).use(state.customMaterial);
    glBindTexture(GL_TEXTURE_2D, state.texture);
    glBlendFuncSeparate(toGl(state.blend.source), toGl(state.blend.destination), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(state.writesDepth);
    applyClip(state.clip);
    applyStencil(state.stencil);
}

void Graphics::compile(const std::shared_ptr<Shader>& shader) {
    programFor({.shader = shader->source.empty() ? nullptr : shader.get(), .cutsOut = shader->writesDepth});
}

const ShaderProgram& Graphics::programFor(const ShaderProgram::Variant& variant) {
    const auto found = std::ranges::find(_programs, variant, &ShaderProgram::variant);
    return found != _programs.end() ? *found : _programs.emplace_back(variant);
}

}  // namespace cb
