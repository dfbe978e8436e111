#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Prefetch.h"

namespace cb {

class Sprite;
class SpriteAtlas;
class SpriteRenderer;

/// One animation playing on one sprite renderer.
struct SpriteFrameData : Object {
    using FrameCounts = OrderedMap<std::string, int>;
    using Sprites = std::vector<std::shared_ptr<Sprite>>;
    using SpritesByLabel = OrderedMap<std::string, Sprites>;

    std::string name;
    // What a step reads lies on one cache line, from here to `labelSprites`.
    /// Null for a name that the configuration lacks.
    alignas(cacheLine) std::shared_ptr<const FrameCounts> labelFrameCountMap;
    int inteval = 1;  ///< steps that each sprite stays
    float speed = 1;  ///< frames per step; only its whole part counts
    Handle<SpriteRenderer> sprender;
    int index = -1;  ///< the slot in the manager's list; -1 when not listed
    int frame = 0;
    int totalFrame = 0;
    int state = 0;  ///< 1 playing, 0 paused
    bool isloop = false;
    const Sprites* labelSprites = nullptr;  ///< those of `label`, so that a step looks nothing up
    std::string label;
    std::shared_ptr<SpriteAtlas> atlas;
    std::shared_ptr<const SpritesByLabel> sprites;  ///< shared by all records of the name; never null
};

/// Steps every sprite-frame animation from one per-frame callback.
class SpriteFrameManager {
public:
    /// Render frames to a step.
    static constexpr int frameToSpineRatio = 2;

    static void init();
    static void onGameDestory();

    /// The new record is listed and paused.
    static std::shared_ptr<SpriteFrameData> createOneSpriteFrame(SpriteRenderer* spRender, std::string_view name,
                                                                 std::shared_ptr<SpriteAtlas> atlas);
    /// Only listed records are stepped. Neither call minds null, or a record that is already where it should be.
    static void insertSpriteFrame(const std::shared_ptr<SpriteFrameData>& spData);
    static void removeOneSpriteFrame(const std::shared_ptr<SpriteFrameData>& spframeData);

    /// Shows the start frame at once. A label that the animation lacks changes nothing.
    static void playByLabel(SpriteFrameData& sp, std::string_view label, bool isloop, int startFrame = 0);
    static void playDefaultLabel(SpriteFrameData& sp, bool isloop);
    static void play(SpriteFrameData& sp) { sp.state = 1; }
    static void stop(SpriteFrameData& sp) { sp.state = 0; }
    /// Render frames of one pass at speed 1; 1 for a label that the animation lacks.
    static int getAniFrameLength(const SpriteFrameData& sp, std::string_view label);

    static void updateFrame();

    static inline int playNums = 0;     ///< listed records
    static inline int updateCount = 0;  ///< updates that had records

private:
    static void updateOneSpriteFrame(SpriteFrameData& spframeData);
    static void applySprite(SpriteFrameData& sp, bool isinit);
    static void initCacheOneSprite(SpriteFrameData& sp);
};

}  // namespace cb
