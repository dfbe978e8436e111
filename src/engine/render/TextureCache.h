#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/ShelfPacker.h"
#include "engine/assets/Texture.h"
#include "engine/render/RenderTarget.h"

namespace cb {

/// The graphics card's copies of textures, made when they are first drawn. All but the largest textures share a few
/// pages, which is what lets sprites, skeletons and letters of any origin go into one draw call.
class TextureCache {
public:
    struct Placement {
        unsigned texture = 0;
        Rect uv{0, 0, 1, 1};  ///< the part of it that is meant
    };

    TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    /// Geometry that may read outside the texture must not share a page. A damaged picture is transparent.
    Placement place(const Texture& texture, bool maySharePage);
    const RenderTarget& targetOf(const RenderTexture& texture);

    /// Frees the copies of textures that are gone. Not to be called during a frame.
    void collectGarbage();

private:
    struct Page {
        unsigned texture;
        ShelfPacker room;
    };

    struct Target {
        std::unique_ptr<RenderTarget> buffers;
        int releaseCount = 0;
    };

    bool suitsPage(const Texture& texture) const;
    Placement addToPage(const Texture& texture);
    void dropPages();

    int _pageSide = 0;
    std::vector<Page> _pages;
    float _abandonedPages = 0;  ///< the room that textures which are gone still take up
    std::unordered_map<ObjectId, Placement> _onPages;
    std::unordered_map<ObjectId, unsigned> _standalone;
    std::unordered_map<ObjectId, Target> _targets;
};

}  // namespace cb
