#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/BattleFwd.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/Plane.h"
#include "framework/maths/PointExpand.h"

namespace cb {

/// A card that the player drags onto the field to place soldiers or a hero, or to aim a skill. No table fills it and
/// it makes no units of its own: whoever deals it sets its fields. Screen points are in pixels.
class BattleCardData : public Object {
public:
    enum State { Idle = 0, Dragged = 1, Deploying = 3 };
    /// The values of `useState`.
    enum Feedback { InsideQuad = 1, OutsideQuad = 2 };

    /// Level planes on which dragged units and skills lie.
    static inline const Plane _defaultRolePlane = Plane::through({0, 1, 0}, {0, 1, 0});
    static inline const Plane _defaultSkillPlane = Plane::through({0, 0, 0}, {0, 1, 0});

    explicit BattleCardData(BattleLogicalControler* controler) : controler(controler) {}

    void setData(std::string_view /*id*/) {}
    bool checkCardResult() const { return false; }
    void changeRoleColor(InstanceLogical*, int /*state*/) {}
    /// Ends a drag and takes back the units being placed.
    void onSetToCache();
    void dispose() {}

    void onCardTouchDown(float xpos, float ypos);
    /// Follows the mouse, in every frame of a drag.
    void onCardUpdate();
    void onCardTouchMove(float xpos, float ypos);
    void onCardTouchEnd(float xpos, float ypos);
    void doInitCardMove(float xpos, float ypos);
    void useCardSucess() { leftCd = initCd; }
    /// Brings the placed units into play.
    void onAnimTweenComplete();

    /// A skill that needs no aiming is played by a tap.
    bool checkIsClickToGiveSkill() const;
    bool checkIsInBattleQuad(float screenx, float screeny) const;
    void showOrHideRole(bool value, float screenx, float screeny);
    void doPerformance(int feedback);
    /// Both return the descriptions of the units to make.
    Json createSoldierList(float screenx, float screeny);
    Json createHero(float screenx, float screeny) const;
    static PointExpand& turnScreenposToGamePos(float screenx, float screeny, const Plane& plane, PointExpand& outPos);

    BattleLogicalControler* controler;
    std::string cardId;
    int cardType = 0;  ///< a `BattleConst::card_type_`
    int cardIndex = 0;
    Json cfgData;
    int leftCd = 0, initCd = 0;
    int costEnergy = 0;
    int soldierNums = 0;
    std::string modelId;
    std::string linkId;  ///< the unit's id, or the hero's key in the battle's description
    int level = 0;

    InstanceLogical* targetRole = nullptr;  ///< the hero being placed
    std::shared_ptr<BattleSkillData> targetSkill;
    std::optional<RoleList> _roleList;        ///< the soldiers being placed
    std::vector<PointExpand> _posOffsetList;  ///< of each, from the drag point

    int state = Idle;
    int useState = 0;
    float xradio = 0, zradio = 0;  ///< margins inside the battle quad
    Vec3 cardDownPos;

private:
    bool isSkillCard() const;
    bool hasMovedFarther(float pixels, float xpos, float ypos) const;
    RoleList placedUnits() const;
    void stopFollowingMouse();
    void scaleSkillMarker() const;
    void deploy();

    bool _hasTouchMove = false;
    int _updateId = 0;
};

}  // namespace cb
