#pragma once

#include "battle/presentation/quads/BattleRenderBaseControler.h"
#include "engine/core/OrderedMap.h"

namespace cb {

/// A monster drawn as one quad, which is replaced for each frame of its animation.
struct QuadRoleParams : Object {
    int rootId = -1;  ///< the quad's batch and slot; -1 without one
    int id = -1;
    Vec3 pos;
    std::string roleName;
    std::string animationName;
    int currentFrame = 0;
    int interval = 1;
    int finalFrame = 0;
    float scale = 1;
    bool isLoop = false;
    bool isPause = false;
};

/// Draws whole monsters as sprite frames without scene objects. It steps once for each update, not each logic frame.
class BattleRoleRenderControler : public BattleRenderBaseControler {
public:
    struct SpineFrameData {
        int totalFrame = 0;  ///< the last frame's number
        int interval = 1;
    };

    static constexpr std::string_view rolePrefabName = "roleContainer";
    static constexpr std::string_view roleRootName = "roleRoot";
    static constexpr std::string_view rolePath = "Assets/Images/sequenceframes/role/mergeRole.spriteatlas";
    static constexpr std::string_view roleBundle = "img_sequenceframes";

    explicit BattleRoleRenderControler(BattleLogicalControler* logicalControler);

    void SetData() override;
    Container CreateContainer() override;
    void UpdateTween() override;
    void OnDisable() override;

    /// A role is invisible on the frames whose sprite is missing.
    std::shared_ptr<QuadRoleParams> CreateOneRole(std::string_view roleName, std::string_view animationName,
                                                  bool isLoop, float x, float y, float scale);
    /// An animation that the table lacks is logged, and stays on its first frame.
    void PlayAnimation(QuadRoleParams& roleParam, std::string_view animationName, bool isLoop);
    void PauseAnimation(QuadRoleParams& roleParam, bool isPause) { roleParam.isPause = isPause; }
    void UpdateRolePos(QuadRoleParams& roleParam, float x, float y);
    void RemoveRoleData(std::shared_ptr<QuadRoleParams> roleParam);
    const std::string& GetCacheRoleSpriteName(std::string_view roleName, std::string_view animationName, int frame);
    std::shared_ptr<QuadRoleParams> CreateOneQuadRoleParam();

    OrderedMap<std::string, OrderedMap<std::string, SpineFrameData>> RoleAnimationCfg;
    std::vector<std::shared_ptr<QuadRoleParams>> roleInfoLists;

private:
    const QuadSprite& findFrame(std::string_view roleName, std::string_view animationName, int frame);
    void showCurrentFrame(QuadRoleParams& role);
    void removeQuad(QuadRoleParams& role);

    OrderedMap<std::string, OrderedMap<std::string, OrderedMap<int, const QuadSprite*>>> cacheSpriteNameDics;
};

}  // namespace cb
