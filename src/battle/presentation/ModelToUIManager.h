#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Texture.h"
#include "engine/core/OrderedMap.h"
#include "engine/render/Camera.h"

namespace cb {

class BattleRoleView;

/// Battle unit models shown in UI panels: each is drawn by a camera of its own into a texture, far from the battle,
/// and shared by a tag that counts its users. Models outlive battles and restarts.
class ModelToUIManager {
public:
    class ModelUI {
    public:
        /// Every model gets a stage of its own, this far along x from the last one.
        static constexpr float stageSpacing = 50;
        static constexpr float firstStageX = 1000;
        /// Models made so far in the run; it only grows.
        static inline int index = 0;

        ModelUI(std::shared_ptr<BattleRoleView> obj, Vec3 pos, Vec3 rotate, int wid, int hei,
                std::optional<std::string> animation);

        std::shared_ptr<RenderTexture> renderTexture;
        std::shared_ptr<BattleRoleView> obj;
        Handle<Camera> camera;
        int usingCount = 0;

        void AddOneUsing() { ++usingCount; }
        /// True when nobody uses it any more.
        bool RemoveOneUsing() { return --usingCount <= 0; }
        void Destroy();
    };

    /// `data` is a model description (docs/content.md); a known tag gets its model's texture, whatever `data` says.
    static std::shared_ptr<RenderTexture> ShowModel(std::string_view data, std::string_view tag);
    static void RemoveModel(std::string_view tag);

    static inline OrderedMap<std::string, std::unique_ptr<ModelUI>> dic_model;
};

}  // namespace cb
