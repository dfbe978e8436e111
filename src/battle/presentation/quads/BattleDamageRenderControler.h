#pragma once

#include <array>

#include "battle/presentation/LableDataDefine.h"
#include "battle/presentation/quads/BattleRenderBaseControler.h"
#include "engine/core/Delegate.h"
#include "engine/core/OrderedMap.h"

namespace cb {

/// One floating number. The lists run side by side, a piece each: head, sign, digits, unit.
struct DamageRenderParams : Object {
    static constexpr int stateZoomIn = 0;
    static constexpr int stateZoomOut = 1;
    static constexpr int stateFinished = 2;
    static constexpr int zoomInFrame = 24;
    static constexpr int zoomOutFrame = 12;
    /// The most pieces a number is laid out in: a head, a sign, four digits and a unit.
    static constexpr size_t mostPieces = 7;

    // Room for the longest number, so that a record from the pool never grows for the next number it shows.
    DamageRenderParams() {
        damageLabelLists.reserve(mostPieces);
        damageWidthLists.reserve(mostPieces);
        currentPosLists.reserve(mostPieces);
        endPosLists.reserve(mostPieces);
    }

    std::vector<QuadPtr> damageLabelLists;
    std::vector<float> damageWidthLists;  ///< in world units
    std::vector<Vec3> currentPosLists;
    std::vector<Vec3> endPosLists;
    Delegate<void()> endCallBack;
    float oriScale = 1;
    int currentFrame = 0;  ///< logic frames in the present state
    int state = stateZoomIn;
};

/// The numbers of hits and heals, which swell for a moment and then shrink and fade.
class BattleDamageRenderControler : public BattleRenderBaseControler {
public:
    static constexpr std::string_view damagePrefabName = "damageContainer";
    static constexpr std::string_view damageRootName = "damageRoot";
    static constexpr std::string_view damagePath = "Assets/Images/txticon/txticon.spriteatlas";
    static constexpr std::string_view defaultLableHead = "battle_txt_";

    static constexpr Color32 yellowColor{255, 227, 10, 255};
    static constexpr Color32 violetColor{255, 10, 245, 255};
    static constexpr Color32 orangeColor{245, 143, 0, 255};
    static constexpr Color32 whiteColor{255, 255, 255, 255};
    static constexpr Color32 blueColor{0, 93, 255, 255};

    explicit BattleDamageRenderControler(BattleLogicalControler* logicalControler);

    void SetData() override;
    Container CreateContainer() override;
    void UpdateTween() override;
    void OnDisable() override;

    /// `type` is one of the label kinds of `BattleConst`. Draws once from the view stream, whatever it shows.
    void CreateDamageNumEffect(std::string_view type, float dmg, Vec3 worldPos, Delegate<void()> endCallBack = {});
    std::shared_ptr<DamageRenderParams> CreateOneDamageTweenParam();

    /// The name of the glyph `num` of the style `type`; "-1" stands for the style's own sprite.
    static std::string JointName(std::string_view type, std::string_view num);
    const std::string& GetCacheDamageSpriteName(std::string_view type, std::string_view num);

    OrderedMap<std::string, LableDataDefine> damageLabelCfg;
    std::vector<std::shared_ptr<DamageRenderParams>> damageTweenInfoLists;  ///< oldest first

private:
    const QuadSprite& findGlyph(std::string_view type, std::string_view num);
    void layOutAmount(DamageRenderParams& number, const LableDataDefine& style, int amount, Vec2 position);
    void CreateOneDamageMeshData(DamageRenderParams& tweenParam, const LableDataDefine& style, std::string_view num,
                                 Vec2 position, int width);
    void animate(DamageRenderParams& number, int frames);
    void recycle(const std::shared_ptr<DamageRenderParams>& number);

    OrderedMap<std::string, OrderedMap<std::string, const QuadSprite*>> spriteNameCacheDics;
};

}  // namespace cb
