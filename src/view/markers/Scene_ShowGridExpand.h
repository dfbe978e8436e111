#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace cb {

/// Describes a grid area of a scene.
class Scene_ShowGridExpand : public Component {
public:
    void describe(Fields& fields) override;

    bool isHaveChild() const;
    /// Null, with an error line, when none is set.
    SceneObject* getObstacleObj() const;
    float getEndX() const { return endx; }
    float getEndY() const { return endy; }

    Handle<SceneObject> obstacleObj;
    float endx = 0;
    float endy = 0;
    int _type = 0;
    int area = 0;
    std::string blockId = "1";
    std::vector<Handle<SceneObject>> gameObjects;
};

}  // namespace cb
