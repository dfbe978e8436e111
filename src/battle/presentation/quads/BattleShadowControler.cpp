/*
 * Draws ground shadows as quads of one shared sprite: SetData hands the root, atlas and draw order
 * to the base class, which makes, moves and removes the quads.
 */
#include "battle/presentation/quads/BattleShadowControler.h"

#include "battle/core/BattleLogicalControler.h"
#include "battle/core/PoolCode.h"
#include "battle/world/map/BattleLayerControler.h"

namespace cb {

void BattleShadowControler::SetData() {
    startDrawing(logicalControler->layerControler->a21, shadowRootName,
                 {shadowPath, "img_shadowicon", defaultShadowName}, BattleConst::zorder_shadow_final);
}

BattleShadowControler::Container BattleShadowControler::CreateContainer() {
    return takeContainer(PoolCode::POOL_SHADE, shadowPrefabName);
}

void BattleShadowControler::OnDisable() {
    // Must name the pool that CreateContainer takes from, or the containers would not come round
    // again.
    poolContainers(PoolCode::POOL_SHADE);
    BattleRenderBaseControler::OnDisable();
}

QuadPtr BattleShadowControler::AddShadowData(float x, float y, float scale) {
    return AddOneSprite(defaultShadowName, x, y, 255, 255, 255, 255, scale);
}

}  // namespace cb
