/*
 * Registers component classes with `ComponentTypes`, each under a string equal to its class name:
 * first the viewer's, then the test scenes'. `ButtonRole` and `RoleController` are not registered
 * here; `RoleListController` and `EditorResourceManager` attach them from code with
 * `addComponent`.
 */
#include "tools/ToolComponents.h"

#include "engine/scene/ComponentTypes.h"
#include "tools/test/CameraController.h"
#include "tools/test/EventReceiver.h"
#include "tools/test/TestDrawSprite.h"
#include "tools/test/TestFunc.h"
#include "tools/viewer/GameManager.h"
#include "tools/viewer/InspectorController.h"
#include "tools/viewer/RawController.h"
#include "tools/viewer/RoleListController.h"

namespace cb {

void registerToolComponents() {
    ComponentTypes::add<GameManager>("GameManager");
    ComponentTypes::add<InspectorController>("InspectorController");
    ComponentTypes::add<RawController>("RawController");
    ComponentTypes::add<RoleListController>("RoleListController");

    ComponentTypes::add<CameraController>("CameraController");
    ComponentTypes::add<EventReceiver>("EventReceiver");
    ComponentTypes::add<TestDrawSprite>("TestDrawSprite");
    ComponentTypes::add<TestFunc>("TestFunc");
}

}  // namespace cb
