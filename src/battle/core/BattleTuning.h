#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/AttrId.h"
#include "battle/core/BattleConst.h"
#include "engine/core/Math.h"

namespace cb {

/// One of the eight facing directions.
struct RotationDataDefine {
    RotationDataDefine(float rr, float vr, int wa, float rx, float ry, float rz);

    float r;  ///< degrees
    float viewr;
    int way;
    float rad;
    float cos;
    float sin;
    float x, y, z;  ///< the Euler angles of a view that faces this way
};

/// The battle's constants, and the values it takes from "GlobalParams". Read them through `BattleFunc`.
/// Those from tables have no defaults: a missing row leaves 0 or an empty list.
struct BattleTuning {
    // Time
    static constexpr int battleLogicalFrame = 60;  ///< logic frames a second
    static constexpr int battleFrameRatio = GameConsts::gameFrameRate / battleLogicalFrame;
    static constexpr float miniSecondToFrame = battleLogicalFrame / 1000.0f;
    static constexpr float simulateStep = 1.0f / battleLogicalFrame;  ///< seconds of physics in a logic frame
    static constexpr int spineAniFrame = 30;
    static constexpr int reliveFrame = 60;
    static constexpr int bulletBounceAtkCd = 10;

    // Angles
    static constexpr float angletoRad = 0.017453292f;
    static constexpr float radtoAngle = 57.295776f;
    static constexpr float pi = cb::pi;
    static constexpr float halfpi = pi / 2;
    static constexpr float twopi = pi * 2;
    static constexpr float threeHalfpi = pi / 3;  ///< despite its name; tells a hit on the car's head from others
    static constexpr int wayNums = 8;
    static constexpr float perWayRad = twopi / wayNums;
    static const std::array<RotationDataDefine, wayNums> rotationIndexMap;

    // Space, in battle units unless noted
    static constexpr int gridWidth = 10000;
    static constexpr int gridHeight = 10000;
    static constexpr int cutSideLen = 12000;
    static constexpr int halfCutSideLen = 6000;
    static constexpr int formationGridRadio = 3000;
    static constexpr float moveSpeed = 100;
    static constexpr float boxCheckSizeX = 0.5f;
    static constexpr float boxCheckSizeZ = 0.5f;
    static constexpr float boxCheckSizeR = 0.4f;
    static constexpr float landOffsetY = 0.1f;
    static constexpr float defaultRoleYpos = 0.1f;
    static constexpr float battleRoleDefaultYpos = 0;
    static constexpr float adjustMinWid = 3.2f;  ///< the band for random drop places, in world units
    static constexpr float adjustMaxWid = 4.8f;
    static constexpr float adjustMinhei = 5.68f;
    static constexpr float adjustMaxhei = 8.52f;
    /// Steps to a cell's neighbours: dx, dz and cost. One diagonal costs no more than a straight step.
    static constexpr std::array<std::array<int, 3>, 8> roundPosArr = {{{-1, -1, 15000},
                                                                       {0, -1, 10000},
                                                                       {1, -1, 10000},
                                                                       {1, 0, 10000},
                                                                       {1, 1, 15000},
                                                                       {0, 1, 10000},
                                                                       {-1, 1, 15000},
                                                                       {-1, 0, 10000}}};
    /// Offsets for scattering drops.
    static constexpr std::array propRandomPosArr = {-20000, -18000, -15000, -12000, -10000, -8000, -5000, -2000, 0,
                                                    2000,   5000,   8000,   10000,  12500,  15000, 17500, 20000};

    // Views
    static inline const Vec3 RoleDefaultRotate{-45, 0, 0};
    static constexpr float defaultShadeWidth = 120;  ///< the unit width whose shadow has scale 1
    static constexpr float defaultScale = 1;
    static inline const Vec3 battleQuadStartPos{126700, 2000, 200000};
    static constexpr float battleQuadHeight = 540000;
    static constexpr int blackRenderQueue = 3100;
    /// The suffixes of shortened numbers, each a thousand times the one before.
    static constexpr std::array<std::string_view, 40> reducedUnitArr = {
        "K",  "M",  "B",  "T",  "aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj",
        "kk", "ll", "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx",
        "yy", "zz", "Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg", "Hh", "Ii", "Jj"};

    // Rules
    static constexpr float critDamgeRatio = 2;
    static constexpr std::string_view defaultHitSkillId = "99000";
    static constexpr int EFFECT_NOALLOW = 1;
    static constexpr int monsterNumsValue1 = 3;
    static constexpr int monsterNumsValue2 = 3;
    /// Logic and views draw from separate streams, so that what is shown never changes what happens.
    static constexpr int battleRandomIndex = 3;
    static constexpr int battleViewRandomIndex = 0;

    // Bodies and the car
    static inline float friction = 0;
    static inline float colliderValue = 0;
    static inline float colliderJumpValue = 0;
    static inline int colliderJumpFrame = 0;
    static inline float carLunziSpeedRatio = 0;  ///< wheel spin
    static inline float carRotateEaseParams = 0;
    static inline float carRotateEaseParams2 = 0;
    static inline float carAddSpeedValue = 0;
    static inline int carAddSpeedFrame = 0;
    static inline int battleFirstHitFrame = 0;
    static inline int carBeHitCd = 0;          ///< frames
    static inline int carHitMonsterCd = 0;     ///< frames
    static inline int monsterBeHitRotate = 0;  ///< degrees
    static inline std::vector<std::string> carInitHideSlot;
    static inline std::vector<std::string> carInitShowSlot;
    static inline std::vector<std::string> car2InitHideSlot;

    // Furvex mode
    static inline std::vector<int> battleFurvexTotalNumArray;  ///< kills that fill each gauge in turn
    static inline int battleFurvexDuration = 0;                ///< seconds
    static inline int battleReviveFurvexDuration = 0;          ///< seconds
    static inline int battleFurvexSkillId = 0;
    static inline int battleReviveFurvexSkillId = 0;

    // Damage; the lists hold skill groups
    static inline float luckCritValue = 0;
    static inline std::vector<int> battleDamageYellowEffectArray;
    static inline std::vector<int> battleBingDongSkillTriggerGroupArray;
    static inline int battleBingDongExtraDamageRatio = 0;  ///< 1/10000
    static inline int battleRainSkillGroupId = 0;
    static inline std::vector<int> battlePowerSeriesGroupArray;
    static inline int battleRainPowerExtDamageRate = 0;  ///< 1/10000

    // Carnival and endless modes
    static inline int carnivalLevelSpeed = 0;
    static inline int carnivalLevelCountDown = 0;
    static inline int carnivalLevelTimeInterval = 0;
    static inline int carnivalLevelRelativeDistance = 0;
    static inline int carnivalLevelPanelSpacing = 0;
    static inline int endLessRatio = 0;
    static inline std::vector<int> endLessWaveGroup;
    static inline std::string endLessValue;  ///< the "BaseAttribute" row of monsters
    static inline std::string endLessValueBoss;

    // Spawning
    static inline std::vector<int> bornExpItemArr;  ///< [item id, count]
    static inline std::vector<int> battleFormationUpDownDis;
    static inline std::vector<int> battleFormationLeftRightDis;
    static inline float outAreaHei = 0;  ///< world units from its target beyond which a monster has strayed
    static inline float outAreaWid = 0;
    static inline int battleCarFrontRefreshRatio = 0;
    static inline int battleCarFrontRefreshArea = 0;  ///< half the configured angle
    static inline int maxDiedNums = 0;                ///< death views at a time
    static inline std::vector<int> battleShowViewRatio;
    static inline std::vector<float> battleMonsterRefreshList;

    // From the screen's size, in battle units
    static inline int halfWidth = 0;
    static inline int halfHeight = 0;
    static inline float refreshMinXPos = 0;
    static inline float refreshXArea = 0;
    static inline float refreshMinZPos = 0;
    static inline float refreshZArea = 0;

    // From "AttributeList", in its order
    static inline OrderedMap<AttrId, int> idToShowMap;
    static inline OrderedMap<AttrId, int> idToPowerMap;

protected:
    static void readTuning();

private:
    static void readScreenSize();
    static void readCar();
    static void readFurvex();
    static void readDamage();
    static void readModes();
    static void readSpawning();
    static void readAttributeList();
};

}  // namespace cb
