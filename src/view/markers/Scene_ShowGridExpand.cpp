/*
 * Describes a grid area's fields and gives access to its obstacle object, which may be unset:
 * `isHaveChild` then answers false quietly, while `getObstacleObj` logs an error and still
 * returns, so callers must check for null.
 */
#include "view/markers/Scene_ShowGridExpand.h"

#include "engine/core/Console.h"
#include "engine/scene/Fields.h"

namespace cb {

void Scene_ShowGridExpand::describe(Fields& fields) {
    fields("obstacleObj", obstacleObj);
    fields("endx", endx);
    fields("endy", endy);
    fields("_type", _type);
    fields("area", area);
    fields("blockId", blockId);
    fields("gameObjects", gameObjects);
}

bool Scene_ShowGridExpand::isHaveChild() const {
    return obstacleObj && obstacleObj->childCount() > 0;
}

SceneObject* Scene_ShowGridExpand::getObstacleObj() const {
    if (!obstacleObj) Console::error("obstructCtn物体组件上的物体未赋值");
    return obstacleObj.get();
}

}  // namespace cb
