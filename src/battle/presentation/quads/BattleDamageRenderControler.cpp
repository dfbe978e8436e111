/*
 * Shows amounts as floating numbers put together from sprite quads. `CreateDamageNumEffect` picks
 * a style by label kind, lays out the pieces from left to right and appends a record to
 * `damageTweenInfoLists`. `UpdateTween` then takes each record through swelling, fading and
 * finished. A record's quads stay in the mesh until `recycle` removes them, so both the end of the
 * animation and `OnDisable` go through it before the record returns to the pool.
 */
#include "battle/presentation/quads/BattleDamageRenderControler.h"

#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleTuning.h"
#include "battle/core/PoolCode.h"
#include "battle/world/map/BattleLayerControler.h"
#include "framework/maths/RandomUtis.h"
#include "framework/services/PoolTools.h"

namespace cb {
namespace {

const PoolKey numberPool = PoolCode::POOL_QUADDAMAGETWEENPARAMS;

constexpr std::string_view noSuffix = "-1";
constexpr float scatter = 1500;  ///< battle units to either side
constexpr float headRaise = 0.045f;
constexpr float endDis = 1;
constexpr float swell = 0.5f;  ///< the share of its size that a number gains

struct WrittenAmount {
    std::string digits;
    std::string_view unit;  ///< empty unless shortened
};

/// A unit lasts a little past its thousand: "1000K" comes before "1M".
WrittenAmount writeAmount(int amount) {
    // 9999 is still written in full, while 10000 becomes "10" with the first unit. No result has
    // more than four digits, which `mostPieces` relies on.
    constexpr int shortenFrom = 10000;
    constexpr int nextUnitFrom = 1001000;
    if (amount < shortenFrom) return {std::to_string(amount), {}};

    size_t unit = 0;
    float divisor = 1000;
    // Each pass moves one unit up. 12345 makes no pass and gives 12 with unit 0; 3200000 makes
    // one, leaving a rest of 3200 and a divisor of 1000000, and gives 3 with unit 1. The largest
    // int makes two passes, so the unit array needs at least three entries.
    for (int rest = amount; rest >= nextUnitFrom; rest /= 1000) {
        ++unit;
        divisor *= 1000;
    }
    return {std::to_string(roundToInt(static_cast<float>(amount) / divisor)), BattleTuning::reducedUnitArr[unit]};
}

float toWorldUnits(int pixels) {
    return static_cast<float>(pixels) / pixelsPerUnit;
}

}  // namespace

BattleDamageRenderControler::BattleDamageRenderControler(BattleLogicalControler* logicalControler)
    : BattleRenderBaseControler(logicalControler) {
    // The key is the label kind, but glyphs are looked up by the style's name, so kinds that share
    // "common" use the same digit sprites and differ in colour or head. An empty sign string
    // leaves out the sign, and a head of 0 leaves out the head.
    auto& styles = damageLabelCfg;
    styles[BattleConst::effect_label_dmg2] = {26, 32, 38, "jian", "putong2", 1, 0, orangeColor};
    styles[BattleConst::effect_label_crit2] = {30, 32, 42, "jian", "baoji2", 1, 30, orangeColor};
    styles[BattleConst::effect_label_trit] = {13, 30, 20, "jia", "zhiliao", 1, 0, orangeColor};
    styles[BattleConst::effect_label_tritCrit] = {13, 30, 20, "jia", "zhiliao", 1, 0, orangeColor};
    styles[BattleConst::effect_label_hudun] = {13, 30, 20, "jian", "putong", 1, 0, orangeColor};
    styles[BattleConst::effect_label_miss] = {0, 0, 0, "", "miss", 1, 0, orangeColor};
    styles[BattleConst::effect_label_dmg_enemy] = {13, 30, 20, "jian", "baoji", 1, 0, orangeColor};
    styles[BattleConst::effect_label_dmg] = {10, 15, 20, "", "common", 1, 0, orangeColor};
    styles[BattleConst::effect_label_crit] = {12, 12, 18, "", "baoji", 1, 23, orangeColor};
    styles[BattleConst::effect_label_luckyCrit] = {10, 10, 20, "", "common", 1, 23, violetColor};
    styles[BattleConst::effect_label_dmgYellow] = {10, 10, 20, "", "common", 1, 0, yellowColor};
    styles[BattleConst::effect_label_dmg_bingdong] = {10, 15, 20, "", "common", 1, 0, whiteColor};
    styles[BattleConst::effect_label_dmg_dianji] = {10, 15, 20, "", "common", 1, 0, blueColor};
}

void BattleDamageRenderControler::SetData() {
    startDrawing(logicalControler->layerControler->a3, damageRootName,
                 {damagePath, "img_txticon", "battle_txt_baoji_0"}, BattleConst::zorder_damageeffect_final);
}

BattleDamageRenderControler::Container BattleDamageRenderControler::CreateContainer() {
    return takeContainer(PoolCode::POOL_DAMAGE, damagePrefabName);
}

void BattleDamageRenderControler::OnDisable() {
    // Quads are removed while their containers are still in use. The end callbacks of numbers
    // still playing are dropped, not called.
    for (const auto& number : damageTweenInfoLists) recycle(number);
    damageTweenInfoLists.clear();
    poolContainers(PoolCode::POOL_DAMAGE);
    BattleRenderBaseControler::OnDisable();
}

// "baoji" with "0" gives "battle_txt_baoji_0", and "miss" with "-1" gives "battle_txt_miss".
std::string BattleDamageRenderControler::JointName(std::string_view type, std::string_view num) {
    std::string name = std::string(defaultLableHead).append(type);
    if (num != noSuffix) name.append("_").append(num);
    return name;
}

const QuadSprite& BattleDamageRenderControler::findGlyph(std::string_view type, std::string_view num) {
    // A reference to the map's slot, so the assignment below fills the cache. The slot holds only
    // a pointer, so the sprite it refers to must outlive this map's use.
    const QuadSprite*& glyph = spriteNameCacheDics[type][num];
    if (!glyph) glyph = &findQuadSprite(JointName(type, num));
    return *glyph;
}

const std::string& BattleDamageRenderControler::GetCacheDamageSpriteName(std::string_view type, std::string_view num) {
    return findGlyph(type, num).name;
}

std::shared_ptr<DamageRenderParams> BattleDamageRenderControler::CreateOneDamageTweenParam() {
    return PoolTools::getOrMakeShared<DamageRenderParams>(numberPool);
}

void BattleDamageRenderControler::CreateDamageNumEffect(std::string_view type, float dmg, Vec3 worldPos,
                                                        Delegate<void()> endCallBack) {
    // Drawn before the early return, so an unknown style or a NaN amount still advances the random
    // stream by one and later draws do not shift.
    const float dx = RandomUtis::getOneRandomFromArea(-scatter, scatter, BattleTuning::battleViewRandomIndex, 0);
    const Vec2 position(worldPos.x + dx / BattleConst::unitsPerWorldUnit, worldPos.y);
    const LableDataDefine* style = damageLabelCfg.find(type);
    if (!style || std::isnan(dmg) || meshComponentCount == 0) return;

    std::shared_ptr<DamageRenderParams> number = CreateOneDamageTweenParam();
    number->endCallBack = std::move(endCallBack);
    number->currentFrame = 0;
    number->oriScale = style->scale;
    number->state = DamageRenderParams::stateZoomIn;
    if (type == BattleConst::effect_label_miss) {
        CreateOneDamageMeshData(*number, *style, noSuffix, position, 0);
    } else {
        // The amount is rounded down but never shown below 1: 0.4, 0 and negative amounts all
        // appear as 1.
        layOutAmount(*number, *style, std::max(floorToInt(dmg), 1), position);
    }
    // Added even if no glyph had a sprite, so the end callback still comes after the usual time.
    damageTweenInfoLists.push_back(std::move(number));
}

void BattleDamageRenderControler::layOutAmount(DamageRenderParams& number, const LableDataDefine& style, int amount,
                                               Vec2 position) {
    const WrittenAmount written = writeAmount(amount);
    const int signWidth = style.fuhao.empty() ? 0 : style.w;
    const int unitWidth = written.unit.empty() ? 0 : style.sw;
    // The sign counts twice and the digits count unshortened, so such numbers sit left of centre.
    const int digitsWidth = style.w * static_cast<int>(std::to_string(amount).size());
    const float half = toWorldUnits(signWidth) + toWorldUnits(style.head + signWidth + digitsWidth + unitWidth) * 0.5f;

    // Distance from the left end to the next piece. It advances even when a glyph has no sprite,
    // which leaves a gap instead of closing up the number.
    float cursor = 0;
    const auto addPiece = [&](std::string_view glyph, int width, float raise = 0) {
        CreateOneDamageMeshData(number, style, glyph, {position.x + cursor - half, position.y + raise}, width);
        cursor += toWorldUnits(width);
    };
    // Pieces must be added from left to right, because `animate` spreads them by their index.
    if (style.head != 0) addPiece(noSuffix, style.head, headRaise);
    if (signWidth != 0) addPiece(style.fuhao, style.w);
    // Taken by reference, since the one-character view points into `written.digits`.
    for (const char& digit : written.digits) addPiece({&digit, 1}, style.w);
    if (!written.unit.empty()) addPiece(written.unit, style.sw);
}

void BattleDamageRenderControler::CreateOneDamageMeshData(DamageRenderParams& tweenParam, const LableDataDefine& style,
                                                          std::string_view num, Vec2 position, int width) {
    const QuadSprite& glyph = findGlyph(style.name, num);
    // Leaves before any list grows, so the four lists keep equal lengths and one index fits them
    // all.
    if (!glyph.sprite) return;
    tweenParam.damageLabelLists.push_back(addQuad(glyph, position, style.color, style.scale));
    tweenParam.damageWidthLists.push_back(toWorldUnits(width));
    tweenParam.currentPosLists.emplace_back(position, 0);
    tweenParam.endPosLists.emplace_back(position.x, position.y + endDis, 0);
}

void BattleDamageRenderControler::UpdateTween() {
    walkBackward(damageTweenInfoLists, [this](const std::shared_ptr<DamageRenderParams>& number) {
        if (number->state != DamageRenderParams::stateFinished) return animate(*number, logicalControler->frameDtCount);
        number->endCallBack();
        // The callback may already have emptied the list; recycling only what is still found there
        // keeps a record from being pooled twice.
        if (eraseFirst(damageTweenInfoLists, number)) recycle(number);
    });
}

// Swells from 1 to 1.5 times the style's scale over 24 frames, then shrinks back to 1 over 12
// while fading out. Halfway through the swelling the scale is 1.25 and `spread` is 0.25, so the
// third piece moves right by half its width and the first stays put. Positions are worked out from
// the stored home each time, so no error builds up.
void BattleDamageRenderControler::animate(DamageRenderParams& number, int frames) {
    number.currentFrame += frames;
    const bool isFading = number.state == DamageRenderParams::stateZoomOut;
    const int stateLength = isFading ? DamageRenderParams::zoomOutFrame : DamageRenderParams::zoomInFrame;
    const auto length = static_cast<float>(stateLength);
    const auto elapsed = static_cast<float>(number.currentFrame);

    const float change = number.oriScale / length * swell * elapsed;
    const float scale = isFading ? (1 + swell) * number.oriScale - change : number.oriScale + change;
    const float spread = (scale - number.oriScale) / number.oriScale;
    const auto alpha = toInt<uint8_t>(255 * (1 - elapsed / length));
    for (size_t i = 0; i < number.damageLabelLists.size(); ++i) {
        const QuadPtr& piece = number.damageLabelLists[i];
        const Vec3 home = number.currentPosLists[i];
        UpdateOneMeshScale(piece, scale, home.x + spread * number.damageWidthLists[i] * static_cast<float>(i), home.y);
        if (isFading) UpdateMeshAlpha(piece, alpha);
    }

    if (number.currentFrame < stateLength) return;
    number.state = isFading ? DamageRenderParams::stateFinished : DamageRenderParams::stateZoomOut;
    // Each state counts from 0; frames beyond the end of a state are not carried into the next.
    number.currentFrame = 0;
}

void BattleDamageRenderControler::recycle(const std::shared_ptr<DamageRenderParams>& number) {
    walkBackward(number->damageLabelLists, [this](const QuadPtr& piece) { RemoveMeshData(piece); });
    // Clearing keeps the capacity reserved by the constructor, so reuse does not allocate for
    // these lists.
    number->damageLabelLists.clear();
    number->damageWidthLists.clear();
    number->currentPosLists.clear();
    number->endPosLists.clear();
    // Otherwise the pooled record would hold on to whatever the callback captured.
    number->endCallBack = nullptr;
    PoolTools::cacheItem(numberPool, number);
}

}  // namespace cb
