#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "battle/core/BattleFwd.h"
#include "view/wrappers/Base3DViewExpand.h"

namespace cb {

class Material;

/// Shows a unit's attack area on the ground: a fill, and a second mesh that grows as the attack comes closer.
class BattleFollowRenderView : public Base3DViewExpand {
public:
    // Follow types
    static constexpr int AttackRange = 1;
    static constexpr int Shadow = 2;

    void SetData(std::string_view _assetName, float _scale, std::string_view _assetModel, int _followType, bool isShow);
    /// `extra` lengthens the reach, in battle units.
    void RefreshAttackRange(const std::shared_ptr<BtChooseTartgetCfg>& cfg, bool isEnemy, float extra);
    /// How far the growing meshes have grown, up to 1.
    void SetRangeScale(float value);
    /// Shows or hides the copies to the left and right.
    void SetExtraRangeActive(bool isActive);

    std::shared_ptr<Base3DViewExpand> viewRoot;
    int followType = 0;
    float viewScale = 1;
    std::string assetName;
    std::string assetModel;
    bool isAlawayShow = false;
    std::shared_ptr<BtChooseTartgetCfg> attackCfg;
    std::shared_ptr<Material> mate;  ///< of `source`
    /// The fills and the growing meshes; null where the model lacks one.
    Handle<SceneObject> source, range, leftSource, leftRange, rightSource, rightRange;

private:
    void CreateView();
    void initViewNodeData();
};

}  // namespace cb
