#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"

namespace cb {

class BattleControler;

/// Finds the configuration row of a role, and can gather every model that a role may show.
class BattleResControler : public Object {
public:
    struct Model {
        std::string name;
        std::string folder;

        bool operator==(const Model&) const = default;
    };

    explicit BattleResControler(BattleControler* controler) : controler(controler) {}

    /// The "Hero" row of a car, the "Monster" row of anything else.
    Json getRoleCfgs(std::string_view dataId, const Json& data, int lifeType) const;
    void onExitBattle() {}

    /// Adds the models of the role and of all that its skills lead to, and returns the models gathered so far.
    /// Each row is walked once in a run of the application.
    const std::vector<Model>& getRolePreloadArr(std::string_view dataId, const Json& data, int lifeType);
    /// Starts a new list of models and requests the bundles of those on it.
    void preloadBattleAssets(const Json& battleData);

    BattleControler* controler;

private:
    static constexpr std::array<std::string_view, 2> _fixPreloadEffArr = {"effect_battlepos", "effect_shouji_1"};

    /// Records the id; true when it was known already.
    static bool checkHasPreload(std::string_view kind, const std::string& id);
    void insterOneModel(const std::string& modelName, std::string_view folder);
    void gatherSkill(const std::string& id);
    void gatherPassive(const std::string& id);
    void gatherAction(const std::string& id);
    void gatherBuff(const std::string& id);
    void gatherArea(const std::string& id);
    void gatherBullet(const std::string& id);
    void gatherEffects(const Json& rows);

    static OrderedMap<std::string, std::set<std::string>> _hasCacheMapArr;
    std::vector<Model> _preloadArr;
};

}  // namespace cb
