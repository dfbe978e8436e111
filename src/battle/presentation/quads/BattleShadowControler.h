/*
 * Declares a thin layer over the base quad renderer that fixes the sprite, root and container
 * names for shadows and passes adding, moving and removing on to the base class.
 */
#pragma once

#include "battle/presentation/quads/BattleRenderBaseControler.h"

namespace cb {

/// The ground shadows of the units. Each unit keeps and moves its own quad.
class BattleShadowControler : public BattleRenderBaseControler {
public:
    static constexpr std::string_view shadowPrefabName = "shadowContainer";
    static constexpr std::string_view shadowRootName = "shadowRoot";
    static constexpr std::string_view shadowPath = "Assets/Images/shadowicon/shadowicon.spriteatlas";
    static constexpr std::string_view defaultShadowName = "shadow_tuoyuan";

    using BattleRenderBaseControler::BattleRenderBaseControler;

    void SetData() override;
    Container CreateContainer() override;
    void OnDisable() override;

    QuadPtr AddShadowData(float x, float y, float scale);
    // No field here links a unit to its shadow, so the caller must hand back the quad it got from
    // AddShadowData.
    void UpdateShadowPos(const QuadPtr& shadowData, float x, float y) { UpdateOneMeshPos(shadowData, x, y); }
    void RemoveShadow(const QuadPtr& shadowData) { RemoveMeshData(shadowData); }
};

}  // namespace cb
