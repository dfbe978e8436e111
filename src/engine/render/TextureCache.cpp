/*
 * Finds or makes the graphics card's copy of a texture, with maps keyed by object id. Render
 * textures get buffers of their own, suitable textures are packed into shared pages, and the rest
 * get a texture each. Collecting garbage forgets ids whose objects are gone and may delete all the
 * pages, so a placement must not be kept beyond it. All of this needs the graphics context.
 */
#include "engine/render/TextureCache.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include "engine/core/Console.h"

namespace cb {

namespace {

constexpr int preferredPageSide = 4096;
// Linear filtering at a picture's edge also reads the next pixel, which on a page would belong to
// a neighbour. The extruded margin puts the picture's own there.
constexpr int margin = 1;

// Leaves the new texture bound to the active unit, as `upload` does too. Its contents are
// undefined until something is uploaded.
unsigned createTexture(int width, int height, TextureFilter filter, TextureWrap wrap) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    for (const GLenum scaling : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
        glTexParameteri(GL_TEXTURE_2D, scaling, filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
    }
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(GL_TEXTURE_2D, axis, wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
    return name;
}

void upload(unsigned name, const Bitmap& pixels, int x, int y) {
    glBindTexture(GL_TEXTURE_2D, name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pixels.width(), pixels.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

/// A damaged picture is transparent.
Bitmap drawablePixels(const Texture& texture) {
    try {
        return texture.drawablePixels();
    } catch (const AssetError& error) {
        Console::error(fmt::format("Cannot draw \"{}\": {}", texture.name, error.what()));
        // The blank bitmap has the texture's size, so packing goes on as usual. The caller stores
        // the result, so the error is logged per upload and not per draw.
        return {texture.width(), texture.height()};
    }
}

}  // namespace

TextureCache::TextureCache() {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &_pageSide);
    // The card's own limit wins where it is lower.
    _pageSide = std::min(_pageSide, preferredPageSide);
}

TextureCache::~TextureCache() {
    dropPages();
    for (const auto& [id, name] : _standalone) glDeleteTextures(1, &name);
}

TextureCache::Placement TextureCache::place(const Texture& texture, bool maySharePage) {
    // Asked anew each time, since the buffers may have been replaced after a resize or release.
    if (texture.isRenderTarget()) return {targetOf(static_cast<const RenderTexture&>(texture)).texture()};

    if (maySharePage && suitsPage(texture)) {
        const auto [entry, isNew] = _onPages.try_emplace(texture.objectId());
        if (isNew) entry->second = addToPage(texture);
        return entry->second;
    }

    // A texture that is drawn both with and without permission to share has a copy in each map.
    const auto [entry, isNew] = _standalone.try_emplace(texture.objectId());
    if (isNew) {
        entry->second = createTexture(texture.width(), texture.height(), texture.filter, texture.wrap);
        upload(entry->second, drawablePixels(texture), 0, 0);
    }
    return {entry->second};
}

// A page has one filter and one wrap mode for everything on it, so only textures with exactly
// those fit. The limit of half a side also ensures that a picture with its margin fits an empty
// page, without which the loop in `addToPage` would not end.
bool TextureCache::suitsPage(const Texture& texture) const {
    return texture.filter == TextureFilter::Linear && texture.wrap == TextureWrap::Clamp &&
           std::max(texture.width(), texture.height()) <= _pageSide / 2;
}

TextureCache::Placement TextureCache::addToPage(const Texture& texture) {
    const Bitmap pixels = drawablePixels(texture).extruded(margin);
    // Tries the pages from the oldest, and adds one when none has room.
    for (size_t i = 0;; ++i) {
        if (i == _pages.size()) {
            const unsigned name = createTexture(_pageSide, _pageSide, TextureFilter::Linear, TextureWrap::Clamp);
            _pages.push_back({name, ShelfPacker(_pageSide, _pageSide)});
        }
        if (const auto place = _pages[i].room.add(pixels.width(), pixels.height())) {
            upload(_pages[i].texture, pixels, place->x, place->y);
            // The margin is left out of the uv. On a page of 4096, a texture 512 wide that is
            // packed at x = 0 starts at 1/4096 and is 0.125 wide.
            const Vec4 uv = Vec4(place->x + margin, place->y + margin, texture.size()) / static_cast<float>(_pageSide);
            return {_pages[i].texture, {uv.x, uv.y, uv.z, uv.w}};
        }
    }
}

const RenderTarget& TextureCache::targetOf(const RenderTexture& texture) {
    Target& target = _targets[texture.objectId()];
    // A new entry has no buffers yet. Replacing existing ones loses what was drawn in them.
    if (!target.buffers || target.buffers->size() != texture.size() || target.releaseCount != texture.releaseCount()) {
        target = {std::make_unique<RenderTarget>(texture.width(), texture.height()), texture.releaseCount()};
    }
    return *target.buffers;
}

void TextureCache::collectGarbage() {
    const auto isGone = [](const auto& entry) { return !Object::find(entry.first); };
    // The map holds bare names, so they must be deleted before their entries are erased. Targets
    // free their own buffers.
    for (const auto& entry : _standalone) {
        if (isGone(entry)) glDeleteTextures(1, &entry.second);
    }
    for (const auto& entry : _onPages) {
        // The uv area is the share of a page: 1024 by 1024 on a page of 4096 is 0.0625, so with
        // several pages the fifth such loss passes the limit.
        if (isGone(entry)) _abandonedPages += entry.second.uv.width * entry.second.uv.height;
    }
    std::erase_if(_standalone, isGone);
    std::erase_if(_onPages, isGone);
    std::erase_if(_targets, isGone);

    // Pages cannot take room back. Started afresh, they fill with what is still drawn.
    if (_pages.size() > 1 && _abandonedPages > 0.25f) dropPages();
}

void TextureCache::dropPages() {
    for (const Page& page : _pages) glDeleteTextures(1, &page.texture);
    _pages.clear();
    // These placements name the deleted textures. Without them, `place` uploads each texture again
    // when it is next drawn.
    _onPages.clear();
    _abandonedPages = 0;
}

}  // namespace cb
