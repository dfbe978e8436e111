/*
 * Shows frame animations by swapping the sprite of a renderer at a steady rhythm. Frame counts
 * come from a configuration read by `init`, and the sprites found for a name are cached and shared
 * by its records. Each listed record holds a slot in one list; every second counted update steps
 * those that are playing and hands the renderer a sprite when one is due. Creating a record runs
 * `init`, so it needs no earlier call.
 */
#include "view/animation/SpriteFrameManager.h"

#include <fmt/format.h>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Lists.h"
#include "engine/core/Numbers.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/resources/ResourceManager.h"
#include "framework/services/LogsManager.h"
#include "framework/services/PoolTools.h"
#include "framework/services/TimerManager.h"

namespace cb {
namespace {

constexpr std::string_view intervalKey = "_interval";
/// For frame counts and intervals alike. It keeps a damaged file from asking for endless sprites.
constexpr int maxCount = 10000;

bool hasInit = false;
// A record's `index` is its position here. A removed record leaves a null behind instead of
// closing the gap, which keeps the other indices valid.
std::vector<std::shared_ptr<SpriteFrameData>> spriteFrameList;
std::vector<int> emptyIndexList;
OrderedMap<std::string, std::shared_ptr<const SpriteFrameData::FrameCounts>> _cacheFrameCountMap;
OrderedMap<std::string, std::shared_ptr<const SpriteFrameData::SpritesByLabel>> _cacheSpriteMap;

SpriteFrameData::FrameCounts readFrameCounts(const Json& entry) {
    SpriteFrameData::FrameCounts counts;
    for (int i = 0; i < entry.size(); ++i) counts[entry.keyAt(i)] = std::clamp(entry[i].asInt(), 0, maxCount);
    return counts;
}

SpriteFrameData::SpritesByLabel findSprites(const SpriteFrameData& sp) {
    SpriteFrameData::SpritesByLabel byLabel;
    if (!sp.labelFrameCountMap) return byLabel;
    for (const auto& [label, count] : *sp.labelFrameCountMap) {
        if (label == intervalKey) continue;
        SpriteFrameData::Sprites& sprites = byLabel[label];
        sprites.resize(count);
        for (int i = 0; sp.atlas && i < count; ++i) {
            // Sprite numbers advance by the interval: name `fox`, label `run`, count 3 and
            // interval 2 give fox_run_0, fox_run_2 and fox_run_4. Without an atlas the entries
            // stay null, but their count still sets the length.
            sprites[i] = sp.atlas->getSprite(fmt::format("{}_{}_{}", sp.name, label, sp.inteval * i));
        }
    }
    return byLabel;
}

bool isListed(const std::shared_ptr<SpriteFrameData>& sp) {
    // Comparing the record itself guards against a stale index: after the list is cleared, that
    // slot may be gone or hold another record.
    return elementOr(spriteFrameList, sp->index) == sp;
}

/// -1 when there is none.
int takeFreeSlot() {
    if (emptyIndexList.empty()) return -1;
    const int slot = emptyIndexList.back();
    emptyIndexList.pop_back();
    if (!spriteFrameList[slot]) return slot;
    LogsManager::warn("当前这个位置已经有对象了,请检查逻辑");
    return -1;
}

int clampToLabel(const SpriteFrameData& sp, int frame) {
    // With 6 frames the range is 0 to 5. An empty label has 0 frames, so the inner bound is -1 and
    // the outer `max` brings the result back to 0; `std::clamp` does not allow such crossed
    // bounds.
    return std::max(0, std::min(frame, sp.totalFrame - 1));
}

}  // namespace

void SpriteFrameManager::init() {
    if (hasInit) return;
    onGameDestory();
    // Set after `onGameDestory`, which clears it.
    hasInit = true;

    const Json config = ResourceManager::Instance().getOtherCfgsDataByPath("spriteframedata");
    // Without the configuration no record gets labels, so there is nothing to step and no callback
    // is registered.
    if (config.isNull()) return;
    for (int i = 0; i < config.size(); ++i) {
        _cacheFrameCountMap[config.keyAt(i)] =
            std::make_shared<SpriteFrameData::FrameCounts>(readFrameCounts(config[i]));
    }
    TimerManager::instance().registObjUpdate(&updateFrame);
}

void SpriteFrameManager::onGameDestory() {
    hasInit = false;
    playNums = updateCount = 0;
    spriteFrameList.clear();
    emptyIndexList.clear();
    _cacheFrameCountMap.clear();
    _cacheSpriteMap.clear();
}

std::shared_ptr<SpriteFrameData> SpriteFrameManager::createOneSpriteFrame(SpriteRenderer* spRender,
                                                                          std::string_view name,
                                                                          std::shared_ptr<SpriteAtlas> atlas) {
    init();
    auto sp = PoolTools::getOrMakeShared<SpriteFrameData>("SpriteFrameData");
    *sp = {};
    sp->name = name;
    sp->atlas = std::move(atlas);
    sp->sprender = spRender;
    sp->labelFrameCountMap = _cacheFrameCountMap.valueOr(name);
    // At least 1, because frames are later divided by it. It is set before `initCacheOneSprite`,
    // which builds sprite names from it.
    if (sp->labelFrameCountMap) sp->inteval = std::max(1, sp->labelFrameCountMap->valueOr(intervalKey));
    initCacheOneSprite(*sp);
    insertSpriteFrame(sp);
    return sp;
}

void SpriteFrameManager::initCacheOneSprite(SpriteFrameData& sp) {
    auto& sprites = _cacheSpriteMap[sp.name];
    // Only the first record of a name searches its atlas. Later ones get the same sprites,
    // whatever atlas they bring.
    if (!sprites) sprites = std::make_shared<SpriteFrameData::SpritesByLabel>(findSprites(sp));
    sp.sprites = sprites;
}

void SpriteFrameManager::insertSpriteFrame(const std::shared_ptr<SpriteFrameData>& spData) {
    if (!spData || isListed(spData)) return;
    spData->index = takeFreeSlot();
    if (spData->index < 0) {
        spData->index = static_cast<int>(spriteFrameList.size());
        spriteFrameList.emplace_back();
    }
    spriteFrameList[spData->index] = spData;
    ++playNums;
}

void SpriteFrameManager::removeOneSpriteFrame(const std::shared_ptr<SpriteFrameData>& spframeData) {
    if (!spframeData || !isListed(spframeData)) return;
    const int slot = std::exchange(spframeData->index, -1);
    emptyIndexList.push_back(slot);
    spriteFrameList[slot] = nullptr;
    --playNums;
}

void SpriteFrameManager::playByLabel(SpriteFrameData& sp, std::string_view label, bool isloop, int startFrame) {
    const SpriteFrameData::Sprites* sprites = sp.sprites->find(label);
    if (!sprites) return;
    sp.label = label;
    sp.labelSprites = sprites;
    // Three sprites at interval 2 make 6 frames; a start frame of 9 is then cut to 5.
    sp.totalFrame = static_cast<int>(sprites->size()) * sp.inteval;
    sp.frame = clampToLabel(sp, startFrame);
    sp.isloop = isloop;
    play(sp);
    applySprite(sp, true);
}

void SpriteFrameManager::playDefaultLabel(SpriteFrameData& sp, bool isloop) {
    if (!sp.sprites->empty()) playByLabel(sp, sp.sprites->entryAt(0).first, isloop);
}

int SpriteFrameManager::getAniFrameLength(const SpriteFrameData& sp, std::string_view label) {
    const SpriteFrameData::Sprites* sprites = sp.sprites->find(label);
    return sprites ? static_cast<int>(sprites->size()) * sp.inteval * frameToSpineRatio : 1;
}

void SpriteFrameManager::updateFrame() {
    if (playNums == 0 || ++updateCount % frameToSpineRatio != 0) return;
    // The records lie scattered in memory: each is asked for a few steps before its own.
    constexpr size_t ahead = 8;
    const size_t count = spriteFrameList.size();
    for (size_t i = 0; i < count; ++i) {
        if (const SpriteFrameData* next = i + ahead < count ? spriteFrameList[i + ahead].get() : nullptr) {
            prefetchLine(&next->labelFrameCountMap);
        }
        const std::shared_ptr<SpriteFrameData>& sp = spriteFrameList[i];
        if (sp && sp->state != 0) updateOneSpriteFrame(*sp);
    }
}

void SpriteFrameManager::updateOneSpriteFrame(SpriteFrameData& spframeData) {
    const int next = floorToInt(static_cast<float>(spframeData.frame) + spframeData.speed);
    // A loop restarts at 0 and drops any overshoot: from frame 5 of 6 at speed 3 the next is 0,
    // not 2. Without a loop the record rests on frame 5, still marked as playing.
    spframeData.frame = spframeData.isloop && next >= spframeData.totalFrame ? 0 : clampToLabel(spframeData, next);
    applySprite(spframeData, false);
}

void SpriteFrameManager::applySprite(SpriteFrameData& sp, bool isinit) {
    // At interval 2 the sprite changes on frames 0, 2 and 4 only. The first show skips this test,
    // since it may start on frame 3, which belongs to sprite 1.
    if (!sp.labelSprites || (!isinit && sp.frame % sp.inteval != 0)) return;
    const std::shared_ptr<Sprite>* sprite = elementAt(*sp.labelSprites, sp.frame / sp.inteval);
    if (sprite && sp.sprender) sp.sprender->sprite = *sprite;
}

}  // namespace cb
