#pragma once

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace cb {

class BattleLogicalControler;
class InstanceBasic;
class InstanceHero;
class InstanceLogical;
struct PointExpand;

/// Keeps positions in step with the physics, makes the enemies chase the car, and knows the borders of the field.
class PositionControler : public Object {
public:
    /// Edges in battle units; y runs along the battle's z.
    struct Border {
        float x = 0, y = 0, xMax = 0, yMax = 0;
    };

    explicit PositionControler(BattleLogicalControler* controler);

    void setData();
    void updateFrame();
    void onExitBattle() { updateCount = 0; }

    void updateBorder();
    void setBossCenter(float x, float y, float wid, float hei);
    /// Sets `outp.x` and `outp.z` to the sign of the velocity where it carries the point further out of the border
    /// that is in force, else to 0. The half sizes and `t` play no part.
    PointExpand& checkBorder(float x, float z, float halfWid, float halfHei, float vx, float vz, int t,
                             PointExpand& outp) const;

    void onCollision(InstanceBasic* instance1, InstanceBasic* instance2);
    void onExitCollision(InstanceBasic* instance1, InstanceBasic* instance2);
    void onCarLeaveHit(InstanceHero* car, InstanceLogical* mons);

    /// Moves the role's rigid body to a place in world units. False for a role without one.
    static bool placeBody(InstanceLogical& role, Vec3 position);
    static bool placeBodyAtView(InstanceLogical& role);

    /// One of eight ways, from 1: by the wave's "wayWeight" rows [way, weight] when it has them.
    int getOneMonsterWay(const Json& waveCfg) const;
    /// The role's facing when that is within a quarter turn of `targetAng`, else a quarter turn off it; radians.
    float countAdjustAngle(InstanceLogical* targerRole, float targetAng) const;

    BattleLogicalControler* controler;
    int updateCount = 0;
    Border screenBorder;
    Border bossBorder;
    Vec2 bossCenter;     ///< (x, z) of the last rectangular arena, of whichever battle
    float zorderOffset;  ///< added to every view's depth, which keeps depths small around the car

private:
    void updateScreenBorder(Vec2 car);
    void chase(InstanceHero& car);
};

}  // namespace cb
