/*
 * Declares the battle's classes by name, so that headers can hold pointers and references to them
 * without including one another, which also lets two classes refer to each other. The types are
 * incomplete here: a source file that calls a member, derives from one or destroys one through a
 * smart pointer has to include its real header. RoleList is a plain vector of pointers, so
 * emptying or copying one neither frees nor duplicates a unit.
 */
#pragma once

#include <vector>

namespace cb {

class Base3DViewExpand;
class BaseViewExpand;
class SceneObject;

// core
class BattleControler;
class BattleDebugHitControler;
class BattleDebugTool;
class BattleHeroDisplayControler;
class BattleLogicalControler;
class BattleObjControler;

// units
class InstanceBasic;
class InstanceBoss;
class InstanceBossObstacle;
class InstanceBox;
class InstanceBullet;
class InstanceCarnival;
class InstanceEffect;
class InstanceEmpty;
class InstanceEquip;
class InstanceFollowRender;
class InstanceHero;
class InstanceHeroExpand;
class InstanceLife;
class InstanceLogical;
class InstanceMap;
class InstanceMonster;
class InstanceMove;
class InstanceObstruction;
class InstancePhysics;

// skills
class AttributeExtendData;
class BattleAoeData;
class BattleBuffData;
class BattleSkillData;
class PassiveSkillData;
class SkillActionData;
// Declared with the keyword of its definition, because some compilers warn about a mismatch or
// name the symbols differently.
struct BtChooseTartgetCfg;
struct GlobalPassiveAttrDefine;

// world
class BattleFunctionControler;
class BattleGridControler;
class BattleGuideControler;
class BattleLayerControler;
class BattleMapControler;
class BattlePropControler;
class BattleResControler;
class BattleRogueData;
class BattleSoundControler;
class BattleStatisticsControler;
class BattleTouchControler;
class FormationControler;
class PositionControler;
class RefreshControler;

// presentation
class BattleDamageRenderControler;
class BattleFollowRenderView;
class BattleItemRenderControler;
class BattleRoleView;
class BattleShadowControler;
class BattleTweenControler;
class CameraControler;
class PerformanceControler;
class RoleBuffBar;
class RoleHealthBar;

using RoleList = std::vector<InstanceLogical*>;

}  // namespace cb
