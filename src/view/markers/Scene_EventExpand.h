/*
 * Holds the data of one event point as plain public fields, next to a few grid values that are
 * static and so shared by all points.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace cb {

/// Marks an event point of a scene.
class Scene_EventExpand : public Component {
public:
    // Counts on from 1, so `move_8` is 4; the name list in `describe` depends on this order.
    enum MyEnum : int { move_2 = 1, move_4, move_6, move_8 };

    void describe(Fields& fields) override;

    // Sets only the text `selfName`; the handle `selfGame` is separate and does not follow it.
    void setSelfGameName(std::string _name) { selfName = std::move(_name); }
    const std::string& getSelfGameName() const { return selfName; }

    static inline float gridWidth = 10000;
    static inline float gridHeight = 10000;
    static inline int gridAlignType = 2;
    static inline MyEnum myEnum = move_2;

    std::string eventId;
    std::string eventKind = "0";
    MyEnum ani = move_2;
    std::string groupId = "-1";
    std::string unLockKind = "0";
    std::vector<int> unLockEventsId;
    int area = 0;
    Vec3 startingPoint;
    int patrol = 0;
    int patroArea = 0;
    std::vector<Vec3> patroAreaPoint;
    Handle<SceneObject> showView;
    bool alignGrid = false;
    Handle<SceneObject> lastView;  ///< not stored with the scene
    std::string npcId;
    Handle<SceneObject> heroObj;
    float distanceHero = 0;
    Handle<SceneObject> selfGame;

private:
    std::string selfName;
};

}  // namespace cb
