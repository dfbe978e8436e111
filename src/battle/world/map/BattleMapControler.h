#pragma once

#include <memory>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"

namespace cb {

class Base3DViewExpand;
class BaseViewExpand;
class BattleLogicalControler;

/// The ground of a battle: the background, the walls of the field and the boss arena. Sizes are in battle units, and
/// those that a level's map type does not name keep their values from the battle before.
class BattleMapControler : public Object {
public:
    using Block = std::shared_ptr<Base3DViewExpand>;

    /// Element 0 of a wave's "bossObstacle".
    enum ArenaType { NoArena = -1, RectArena = 1, CircleArena = 2 };

    /// Background and walls follow the camera in steps of this many world units, so that a tiled background looks
    /// endless.
    static constexpr float mapGridSize = 10.24f;

    explicit BattleMapControler(BattleLogicalControler* controler) : controler(controler) {}

    void setData(const Json& jsonData = {});
    void UpdateFrame();
    void OnDispose();
    void OnViewMove(float, float) {}
    bool checkIsFullMapBlock() const;

    /// Raises the wave's arena, if it has one: around the car, or else ahead of it.
    void enterOneWave(const Json& waveCfg, bool isCenter);
    /// Removes the arena and its fences.
    void finishOneWave();
    void removeFences();
    /// A rectangle takes width, height and fence style; a circle its radius.
    void createBossBlock(int type, float param1, float param2, int param3, bool isCenter);
    /// `args` is a JSON array of the arguments of `createObstracle`.
    void delayCreateObstacle(const Value& args);
    /// Fences the rectangular arena whose centre is the view position (`posx`, `posy`).
    void createObstracle(int type, float posx, float posy, float posz, float param1, float param2, int param3);

    BattleLogicalControler* controler;
    Block mapBlock;  ///< the walls; null on a full map
    std::shared_ptr<BaseViewExpand> up, down, left, right;
    float mapBlockHeight = 1100000;
    float mapBlockWidth = 50000;
    float halfMapBlockWidth = 0;
    float halfMapBlockHeight = 0;
    float limitCameraMoveWidth = 10000;
    float limitCameraMoveHeight = 10000;

    Block bossMapBlock;  ///< the arena, while one stands
    float bossBlockHeight = 100000;
    float bossBlockWidth = 70000;
    float bossBlockR = 30000;

    /// Where timed drops may fall in a level without a range; world units. Built once, for the first battle's map.
    std::vector<Vec2> adjustPosArr;

private:
    void InitView();
    void initMapBlock();
    void initRandomAreaPos();
    Json mapTypeCfg(bool ignoreError) const;
    float backgroundDepth() const;

    void raiseArena(Block block, bool isRound, Vec3 center);
    void raiseCircleArena(float radius, Vec3 car, bool isCenter);
    void raiseRectArena(Vec2 size, int style, Vec3 car, bool isCenter);
    void createFence(Vec2 position, bool isSide, int style);

    Block createRectBlock();
    Block createCircleBlock();
    void cacheMapBlock();
    void cacheBossMapBlock();

    std::shared_ptr<BaseViewExpand> _bg;
    bool _isArenaRound = false;
};

}  // namespace cb
