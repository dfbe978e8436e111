/*
 * Draws a frame onto the window or into a picture: the cameras that are stacked on no other, in
 * order, then the overlay and the debug labels. A pass has two halves that share one painter:
 * paintPass sorts the drawables and fills the draw list, then submit uploads that list and draws
 * it batch by batch, so the two must alternate. A camera with effects or passes draws into a spare
 * target first, which CameraFrame copies to the surface at the end. Clip, stencil and depth writes
 * are left open between passes, because clearing depends on them.
 */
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
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"

namespace cb {

namespace {

// The count is raised before it is tested, so textures are collected at the start of frames 120,
// 240 and so on.
constexpr int framesBetweenCollections = 120;
/// Spare pictures for the effects of cameras, kept for the next frame.
constexpr size_t mostSpareTargets = 4;
/// In pixels before and behind the screen, so that a tilted widget is not cut off.
constexpr float overlayDepth = 10000;

// The factor's number is the index, so this table must keep the order of BlendFactor. Nothing
// checks the range here; Material::look clamps its factors before they arrive.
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

// While a buffer is bound, OpenGL reads its pointer arguments as byte offsets into that buffer.
const void* bufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(*-int-to-ptr)
}

// Replaces the whole storage of whichever buffer is bound to that target, so nothing from the last
// pass survives. An empty list is fine.
template <class T>
void fillBuffer(GLenum buffer, const std::vector<T>& items) {
    glBufferData(buffer, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), GL_STREAM_DRAW);
}

// Each attribute remembers the buffer that is bound to GL_ARRAY_BUFFER now, so the vertex buffer
// must be bound first. The place in the list is the attribute's location in the shaders.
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
    // The edges are rounded, not the width, so that neighbouring clips meet without a gap. With x
    // 10.4 and width 5.2 the edges are 10 and 16, which makes 6 pixels; the width alone would
    // round to 5.
    const int left = roundToInt(clip->x), bottom = roundToInt(clip->y);
    glScissor(left, bottom, roundToInt(clip->max().x) - left, roundToInt(clip->max().y) - bottom);
}

// Draws only where the stored value equals the level, and changes it only where the pixel is
// drawn. With level 1 and GL_INCR, pixels at 1 become 2 and the rest stay, which lets masks nest.
// The colour mask counts even while the test is off.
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

// Both sides have the same size, so pixels are copied one to one. The scissor limits a blit too,
// so no clip may be left on. The destination stays bound for reading and drawing.
void copyPixels(unsigned fromFramebuffer, unsigned toFramebuffer, Vec2 size) {
    const int width = toInt(size.x), height = toInt(size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fromFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, toFramebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, toFramebuffer);
}

std::vector<ImageEffect*> enabledEffectsOf(const Camera& camera) {
    std::vector<ImageEffect*> effects;
    camera.object().forEachComponent<ImageEffect>([&](ImageEffect& effect) {
        if (effect.isLive()) effects.push_back(&effect);
    });
    return effects;
}

// False sorts before true, so cameras that draw into a texture come first and the screen's cameras
// can show the result in the same frame. A texture camera of depth 5 goes before a screen camera
// of depth -1.
bool drawsBefore(const Camera* a, const Camera* b) {
    return std::pair(!a->targetTexture, a->depth) < std::pair(!b->targetTexture, b->depth);
}

}  // namespace

/// A camera's pictures while its effects and passes run. Its own picture starts as a copy of what the camera draws
/// over, so that what it shows in the end can replace the surface.
class Graphics::CameraFrame final : public CameraImages {
public:
    CameraFrame(Graphics& graphics, const Camera& camera, const Surface& surface)
        : _graphics(graphics), _camera(camera), _surface(surface) {
        _images.push_back({std::string(cameraTarget), graphics.takeSpareTarget(surface.size)});
        copyPixels(surface.framebuffer, target().framebuffer(), surface.size);
    }

    CameraFrame(const CameraFrame&) = delete;
    CameraFrame& operator=(const CameraFrame&) = delete;

    ~CameraFrame() override {
        for (Image& image : _images) _graphics.giveBackTarget(std::move(image.target));
    }

    const RenderTarget& target() const { return *_images.front().target; }
    // Keeps isTexture of the real surface, so that a background is weighted here just as it would
    // be there.
    Surface targetSurface() const { return {target().framebuffer(), _surface.size, _surface.isTexture}; }
    void show() const { copyPixels(target().framebuffer(), _surface.framebuffer, _surface.size); }

    const Camera& camera() const override { return _camera; }
    Vec2 size() const override { return _surface.size; }

    void getTemporary(std::string_view name, TextureFilter filter) override {
        // A picture that exists keeps its contents and its filter; the filter of a second request
        // is ignored.
        if (find(name)) return;
        std::unique_ptr<RenderTarget> image = _graphics.takeSpareTarget(_surface.size);
        glBindFramebuffer(GL_FRAMEBUFFER, image->framebuffer());
        // A spare target still holds the colours of its last use.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        const GLint glFilter = filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
        glBindTexture(GL_TEXTURE_2D, image->texture());
        // The filter is part of the texture and outlives its return to the spares, so it is set
        // each time.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter);
        _images.push_back({std::string(name), std::move(image)});
    }

    void releaseTemporary(std::string_view name) override {
        // The camera's own picture must stay first in the list, since target() and show() read the
        // front.
        if (name == cameraTarget) return;
        const auto found = std::ranges::find(_images, name, &Image::name);
        if (found == _images.end()) return;
        _graphics.giveBackTarget(std::move(found->target));
        _images.erase(found);
    }

    void blit(std::string_view source, std::string_view destination, const Material* material, int) override {
        const RenderTarget* from = find(source);
        const RenderTarget* to = find(destination);
        if (!from || !to) return;
        if (!material) return copyPixels(from->framebuffer(), to->framebuffer(), _surface.size);
        // A shader must not read the texture it is drawing into, so the source is copied aside
        // first. Adding the scratch picture may move the list's entries, but the targets are held
        // by pointer, so `to` stays valid.
        if (from == to) {
            getTemporary(blitScratch, TextureFilter::Linear);
            from = find(blitScratch);
            copyPixels(to->framebuffer(), from->framebuffer(), _surface.size);
        }
        // The depth is that of the camera's own picture, whichever picture is the source, because
        // the layers were drawn there.
        _graphics.blit(*from, target(), {to->framebuffer(), _surface.size, true}, material, _camera);
    }

private:
    static constexpr std::string_view blitScratch = "blitScratch";

    struct Image {
        std::string name;
        std::unique_ptr<RenderTarget> target;
    };

    const RenderTarget* find(std::string_view name) const {
        const auto found = std::ranges::find(_images, name, &Image::name);
        return found == _images.end() ? nullptr : found->target.get();
    }

    Graphics& _graphics;
    const Camera& _camera;
    Surface _surface;
    // The first is the camera's own picture, the others are temporaries. Names are unique, as
    // getTemporary adds only missing ones.
    std::vector<Image> _images;
};

Graphics::Graphics() {
    glGenVertexArrays(1, &_vertexArray);
    // This vertex array and both buffers stay bound for good: fillBuffer and the draw calls rely
    // on it and never bind them again.
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    describeVertex();

    // Blending is on by default; only blit turns it off, and back on afterwards.
    glEnable(GL_BLEND);
    glDisable(GL_DITHER);
    // At equal depth the later drawable wins, so the sorted order still decides between things in
    // one plane.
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
    // Framebuffer 0 is the window's own.
    drawFrame({0, Screen::size()});
}

Bitmap Graphics::drawToBitmap() {
    // A window without area still gives a picture of one pixel, and a huge one is cut to the
    // largest side.
    const RenderTarget target(std::clamp(Screen::width, 1, Bitmap::maxSide),
                              std::clamp(Screen::height, 1, Bitmap::maxSide));
    // isTexture stays false, so backgrounds are cleared as on the window, with unweighted colours.
    drawFrame({target.framebuffer(), target.size()});
    Bitmap picture = target.readPixels();
    // A camera's background may leave an alpha below one, which the window would not show: a
    // background of alpha 0.5 is stored with that alpha but with its full colour.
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
        // Inserting at the upper bound keeps the list sorted, and leaves cameras that compare
        // equal in the order they were met. Stacked ones are left to drawLayers of the camera
        // below them.
        if (!camera.isStacked()) cameras.insert(std::ranges::upper_bound(cameras, &camera, drawsBefore), &camera);
    });
    for (const Camera* camera : cameras) drawCamera(*camera, screen);

    paintPass(nullptr, screen);
    // The labels join the overlay's draw list after its sorted drawables, so they lie on top and
    // go out in the same submit.
    Gui::draw(_painter);
    submit(screen, std::nullopt);
}

void Graphics::drawCamera(const Camera& camera, const Surface& screen) {
    Surface surface = screen;
    if (camera.targetTexture) {
        const RenderTarget& target = _textures.targetOf(*camera.targetTexture);
        surface = {target.framebuffer(), target.size(), true};
    }

    const std::vector<ImageEffect*> effects = enabledEffectsOf(camera);
    const std::vector<RenderPass*> passes = RenderPipeline::passesFor(camera);
    // With nothing to run afterwards the camera draws straight onto its surface, which saves the
    // target and two copies.
    if (effects.empty() && passes.empty()) return drawLayers(camera, surface);

    for (RenderPass* pass : passes) pass->configure(camera);
    {
        // The frame's targets go back to the spares at the end of this block, also when an effect
        // throws.
        CameraFrame frame(*this, camera, surface);
        drawLayers(camera, frame.targetSurface());
        const auto runPasses = [&](RenderPassEvent event) {
            for (RenderPass* pass : passes) {
                if (pass->renderPassEvent == event) pass->execute(frame);
            }
        };
        runPasses(RenderPassEvent::BeforePostProcessing);
        constexpr std::string_view effectSource = "imageEffectSource";
        for (ImageEffect* effect : effects) {
            // Makes the picture for the first effect only; later ones find it and the copy below
            // overwrites it. Every effect thus reads a copy of what the one before left in the
            // camera's picture, and can write to that picture freely.
            frame.getTemporary(effectSource, TextureFilter::Linear);
            frame.blit(CameraImages::cameraTarget, effectSource, nullptr, 0);
            effect->onRenderImage(frame, effectSource, CameraImages::cameraTarget);
        }
        runPasses(RenderPassEvent::AfterPostProcessing);
        // Must come after the last pass, since until now the surface has none of this camera's
        // drawing.
        frame.show();
        for (RenderPass* pass : passes) pass->onCameraCleanup(camera);
    }
}

void Graphics::drawLayers(const Camera& camera, const Surface& surface) {
    paintPass(&camera, surface);
    submit(surface, camera.clearMode == ClearMode::SolidColor ? std::optional(camera.backgroundColor) : std::nullopt);

    // The stacked cameras have no background, so the colours below them stay. Depth is cleared or
    // ignored in each submit, so nothing in a lower layer can hide them. Their own stacks are not
    // followed.
    for (const Handle<Camera> overlay : camera.stack) {
        // A handle may have lost its camera, and a camera in its own stack would be drawn twice.
        if (!overlay || !overlay->isLive() || overlay.get() == &camera) continue;
        paintPass(overlay.get(), surface);
        submit(surface, std::nullopt);
    }
}

// Without a camera, positions are pixels from the bottom left: on a surface of 800 by 600, the
// point (400, 300) lands in the middle.
void Graphics::paintPass(const Camera* camera, const Surface& surface) {
    const Mat4 worldToView = camera ? camera->worldToView() : Mat4();
    const Mat4 projection =
        camera ? camera->projection()
               : glm::orthoLH_NO(0.0f, surface.size.x, 0.0f, surface.size.y, -overlayDepth, overlayDepth);

    _queue.clear();
    Drawable::allLive().forEach([&](const Drawable& drawable) {
        if (!drawable.isDrawnBy(camera)) return;
        const float distance = transformPoint(worldToView, drawable.object().position()).z;
        // A distance that is not a number compares false with everything and would break the sort,
        // so such a drawable is left out.
        if (!std::isnan(distance)) _queue.push_back({drawable.drawOrder(), distance, _queue.size(), &drawable});
    });
    // Within the same layer, order and queue the farthest comes first: distances 10 and 3 sort as
    // -10 and -3. Arrival settles ties, as this sort does not keep equal items in order.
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
        // A texture holds premultiplied colours: red 1 with alpha 0.5 is cleared to red 0.5. The
        // screen takes the colour as it is.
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
    // If no batch writes depth there is nothing to test against, and the buffer may hold old
    // values.
    setEnabled(GL_DEPTH_TEST, usesDepth);

    fillBuffer(GL_ARRAY_BUFFER, list.vertices);
    fillBuffer(GL_ELEMENT_ARRAY_BUFFER, list.indices);
    for (const DrawList::Batch& batch : list.batches) {
        apply(batch.state);
        // The offset is in bytes: a batch whose first index is 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       bufferOffset(batch.firstIndex * sizeof(uint32_t)));
        ++_drawCalls;
    }
    // The last batch may have left a clip or a mask, which would cut the next clear or copy.
    allowAllWrites();
}

void Graphics::blit(const RenderTarget& source, const RenderTarget& depth, const Surface& destination,
                    const Material* material, const Camera& camera) {
    constexpr std::array<int, 6> indices = {0, 1, 2, 0, 2, 3};
    constexpr std::array<Vec2, 4> corners = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    std::vector<DrawVertex> vertices;
    vertices.reserve(corners.size());
    // The corners serve as texture coordinates and, doubled and shifted, as positions: (1, 0)
    // becomes (1, -1), so the two triangles cover the whole destination.
    for (const Vec2& corner : corners) vertices.push_back({Vec4(corner * 2.0f - 1.0f, 0, 1), corner, 1, Vec4(1), {}});

    glBindFramebuffer(GL_FRAMEBUFFER, destination.framebuffer);
    glViewport(0, 0, toInt(destination.size.x), toInt(destination.size.y));
    allowAllWrites();
    glDisable(GL_DEPTH_TEST);
    // The result must replace the old pixels, also where it is transparent.
    glDisable(GL_BLEND);

    const ShaderProgram& program = programFor(ShaderProgram::Variant::of(material, false));
    program.use(material);
    program.setClipPlanes(camera.nearClipPlane, camera.farClipPlane, camera.orthographic);
    bindTexturesOf(program, material);
    glActiveTexture(GL_TEXTURE0 + ShaderProgram::depthUnit);
    glBindTexture(GL_TEXTURE_2D, camera.depthTexture ? depth.depthTexture() : 0);
    // Unit 0 comes last and stays active, as the code that binds the main texture expects.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source.texture());

    fillBuffer(GL_ARRAY_BUFFER, vertices);
    // This overwrites the indices of the last pass, which is harmless because submit fills both
    // buffers anew.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, indices.size(), GL_UNSIGNED_INT, nullptr);
    ++_drawCalls;
    // The depth test needs no such restoring, since every submit sets it.
    glEnable(GL_BLEND);
}

void Graphics::bindTexturesOf(const ShaderProgram& program, const Material* material) {
    if (!material) return;
    for (const ShaderProgram::Sampler& sampler : program.samplers()) {
        const std::shared_ptr<Texture> texture = material->getTexture(sampler.property);
        glActiveTexture(GL_TEXTURE0 + sampler.unit);
        // An unset texture counts as white; otherwise the unit would keep whatever an earlier draw
        // had bound.
        glBindTexture(GL_TEXTURE_2D, _textures.place(texture ? *texture : *Texture::white(), false).texture);
    }
    glActiveTexture(GL_TEXTURE0);
}

std::unique_ptr<RenderTarget> Graphics::takeSpareTarget(Vec2 size) {
    const auto found = std::ranges::find(_spareTargets, size, [](const auto& target) { return target->size(); });
    if (found == _spareTargets.end()) return std::make_unique<RenderTarget>(toInt(size.x), toInt(size.y));
    std::unique_ptr<RenderTarget> target = std::move(*found);
    _spareTargets.erase(found);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer());
    // A clear skips what the clip and the masks close off, so they are opened first.
    allowAllWrites();
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return target;
}

void Graphics::giveBackTarget(std::unique_ptr<RenderTarget> target) {
    if (!target) return;
    _spareTargets.insert(_spareTargets.begin(), std::move(target));
    // The newest are in front, so a fifth spare pushes out the one returned longest ago.
    if (_spareTargets.size() > mostSpareTargets) _spareTargets.pop_back();
}

void Graphics::apply(const DrawState& state) {
    // Blending does not stop a transparent pixel from marking the depth or stencil buffer, so such
    // draws take the cutsOut variant.
    const bool cutsOut = state.writesDepth || state.stencil.change != StencilState::Change::Keep;
    const ShaderProgram& program = programFor(ShaderProgram::Variant::of(state.customMaterial, cutsOut));
    program.use(state.customMaterial);
    bindTexturesOf(program, state.customMaterial);
    // Relies on bindTexturesOf leaving unit 0 active.
    glBindTexture(GL_TEXTURE_2D, state.texture);
    // Alpha has its own factors, so a target's coverage adds up whatever the colours do: 0.5 over
    // 0.5 gives 0.75.
    glBlendFuncSeparate(toGl(state.blend.source), toGl(state.blend.destination), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(state.writesDepth);
    applyClip(state.clip);
    applyStencil(state.stencil);
}

// Builds the program before its first draw. The shader must not be null; one without source shares
// the variant that has no shader. If a draw needs the other cutsOut value, programFor builds that
// later.
void Graphics::compile(const std::shared_ptr<Shader>& shader) {
    programFor({.shader = shader->source.empty() ? nullptr : shader.get(), .cutsOut = shader->writesDepth});
}

// Callers keep the reference while others may be added, which is sound because a list never moves
// its items.
const ShaderProgram& Graphics::programFor(const ShaderProgram::Variant& variant) {
    const auto found = std::ranges::find(_programs, variant, &ShaderProgram::variant);
    return found != _programs.end() ? *found : _programs.emplace_back(variant);
}

}  // namespace cb
