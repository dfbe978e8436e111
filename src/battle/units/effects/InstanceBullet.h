#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/skills/EventParams.h"
#include "battle/skills/SkillRows.h"
#include "battle/units/layers/InstanceMove.h"
#include "framework/services/PoolKey.h"

namespace cb {

/// A projectile. It flies one of four paths, tests each logic frame what it touches, runs its skill effects on the
/// roles it hits, and then passes through, bounces on, returns or ends. A laser jumps from role to role instead.
///
/// Its sources go by topic: InstanceBullet.cpp (launch, frame and end), -Paths and -Hits (with the laser).
class InstanceBullet final : public InstanceMove {
public:
    // The launch rotations that are no angle.
    static constexpr int aimAtTarget = -1;
    static constexpr int randomDirection = -2;

    /// How a bullet lingers before it is gone, still moving and hitting.
    struct DeathSequence {
        int frames;
        int resizeFrames;  ///< of those, how many a circling bullet spends changing its radius
        int radiusStep;
    };

    /// A sideways shove, stronger the farther off the role stands.
    struct Push {
        int distanceDivisor;
        int strength;
    };

    explicit InstanceBullet(BattleLogicalControler* controler);

    void setData(Json data) override;
    /// Launches the bullet; `rotation` is in degrees.
    void setOwner(InstanceLogical* newOwner, std::shared_ptr<SkillActionData> effect, int rotation,
                  InstanceLogical* targetRole);
    void doAiLogical() override;
    void onSetToCache() override;
    void setRotation(float degrees) override;
    void setRotationRad(float radians) override;
    bool isRunWithSkillPause() const override;
    /// Whether its skill must list it, so that clearing the skill ends it.
    bool checkNeedSetToSkillArr() const { return circles(); }
    static const std::string& GetParamCacheString(std::string_view key, std::string_view dataid);
    void initExpandInfo();

    /// Ends the bullet, through its death sequence when it has one.
    void destoryBullet();
    /// Ends it at once.
    void sureDestoryBullet();
    void checkDoDiedAction();
    void updateLeftTime();
    /// Starts the areas it leaves behind.
    void doDestorySkillAction();

    /// Sets up the path of its kind; `isInit` at the launch.
    void resetMoveAct(InstanceLogical* targetRole, bool isInit);
    void doLineMove(InstanceLogical* targetRole, bool isInit);
    void doCovueMove(InstanceLogical* targetRole, bool isInit);
    void doCircleMove(InstanceLogical* targetRole, bool isInit);
    void doXZCovueMove();
    /// One arc across the screen is over.
    void delayCheckMoveStyle();
    void checkAdjustAngle();
    void checkBorder();
    void checkHitLandAction();
    void checkFollowRole();

    void checkAttack();
    void doAfterHit();
    void checkPushTarget(const RoleList& targets);
    void clearHitArr() { _mingzhongArr.clear(); }

    void doLaserAction();
    /// Takes the number of jumps made so far.
    void delayDoLaserHitAction(const Value& jump);
    void delayCheckLaserHitAction(const Value& role);
    void doOneLaserView(const PointExpand& fromPos, const PointExpand& toPos);
    void updateOneLaserViewPos(const PointExpand& fromPos, const PointExpand& toPos, BattleRoleView& view) const;
    void updateAllLaserView();
    void cacheLaserView();

    InstanceLogical* owner = nullptr;
    std::shared_ptr<SkillActionData> skillAction;  ///< the effect that fired it
    std::vector<std::shared_ptr<SkillActionData>> skillActionArr;
    int leftCollisionTimes = 1;  ///< a negative count never runs out
    int moveFrame = 0;           ///< frames of life left; 0 or less is no limit
    int collisionType = 0;       ///< a `ChooseTrigger::RANGE_` shape
    std::array<int, 4> rangeParams{};
    std::array<int, 6> pathParams{};       ///< its own copy, which a death sequence changes
    std::span<const int> collisionDamage;  ///< extra final damage for each hit after the first
    int rotateType = 0;                    ///< what turns: 0 nothing, 1 the view, 2 its "rotateCtn"
    Handle<SceneObject> rotateTransform;
    float initOffsetX = 0, initOffsetY = 0, initOffsetZ = 0;  ///< from its anchor at the launch
    int posOffset = 0;
    float circleFollowRotation = 0;  ///< radians
    float circleRotateSpeed = 0;     ///< radians a frame
    int borderType = 0;              ///< not 0: it reflects at the movement borders
    int leftCheckAtkCd = 0;
    float rangeAddValue = 1;
    bool isWorldAlonePos = false;  ///< its launch ignores the owner's facing
    std::vector<std::shared_ptr<BattleRoleView>> laserViews;
    int bounceTime = 0;
    bool isLaser = false;
    TextRowsView expandInfo;
    int hitDefLevel = 0;
    int hitAtkLevel = 0;  ///< it destroys enemy bullets of a lower `hitDefLevel`
    std::optional<DeathSequence> diedInfo;
    int diedFrame = 0;
    std::optional<Push> pushInfo;
    int expandSkillGroupId = 0;  ///< its arc seeks an area of this skill group
    int expandItemId = 0;        ///< its arc seeks a box of this item
    bool isFenlie = false;       ///< split off another bullet
    int bulletIndex = 1;         ///< its place in its volley, from 1

private:
    /// The resolved "collisionAction" column.
    struct CollisionParams {
        int hitKind = BattleConst::bullet_hit_through;
        int jumpDelay = 10;  ///< this and the rest are a laser's; times are frames
        int jumps = 0;
        int beamFrames = 0;
        int keepDistance = 0;
    };

    /// The figures of one arc across the screen, along z.
    struct Lob {
        int frames;
        float apex;
        float drop;  ///< how far below its start it ends
    };

    /// Tells whether this flight has ended since the call, even if the bullet was launched again.
    struct Flight {
        const InstanceBullet& bullet;
        unsigned number = bullet._flightNumber;

        bool ended() const { return bullet._flightNumber != number; }
    };

    void readRow();
    void readDeathSequence(const RowReader<std::string>& row);
    void readCollisionAction();
    void chooseCandidates(InstanceLogical* targetRole);
    void startPath(InstanceLogical* targetRole);
    SceneObject* model() const;

    bool circles() const { return _bulletMoveType == BattleConst::BULLET_MOVE_CIRCLE; }
    bool bounces() const { return _collisionParams.hitKind == BattleConst::bullet_hit_bounce; }
    /// A life that is limited: at least one frame.
    void setLife(int frames) { moveFrame = std::max(frames, 1); }
    /// 1 plus that attribute of the owner.
    float bonusFactor(AttrId attrId) const;

    /// In degrees. With nobody to aim at, `aimAtTarget` goes straight ahead.
    float launchAngle(int rotation, bool turnsWithOwner) const;
    float lineAngle(bool turnsWithOwner) const;
    std::optional<PointExpand> aimedVelocity(const InstanceLogical& target, float perFrame) const;
    bool isNearby(const PointExpand& point) const;
    std::optional<PointExpand> findSpecialPoint() const;
    const InstanceLogical* findBossToLobAt() const;
    float sideSpeed(int frames) const;
    void startLob(Lob lob, const InstanceLogical* boss);

    void findInShape(RoleList& roles, std::vector<InstanceBox*>& boxes) const;
    void openBoxes(const std::vector<InstanceBox*>& boxes);
    void hit(UnitList& roles);
    void runEffects(const RoleList& roles, int extraDamage);
    void bounceOn();

    PointExpand _initAppearPos;  ///< the anchor: the owner, or the area that fired it
    int _hasHitNums = 0;
    int _repeatCheckFrame = 0;  ///< frames until a role it hit can be hit again
    const RoleList* _chooseTargetArr = &_onlyTarget;
    RoleList _onlyTarget;
    RoleList _mingzhongArr;  ///< the roles already hit
    int _rotationStyle = aimAtTarget;
    CollisionParams _collisionParams;
    InstanceLogical* _followRole = nullptr;
    int _bulletMoveType = 0;
    std::vector<const PointExpand*> _laserPosList;  ///< the live position of the role at the end of each beam
    PoolKey _beamPoolKey;
    unsigned _flightNumber = 0;
    bool _isEnding = false;  ///< the areas it leaves behind may hit it again
};

}  // namespace cb
