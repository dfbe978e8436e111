/*
 * Builds the tree of containers under a battle's root and takes it down again; parents are created
 * before their children, since each child is attached as it is made.
 */
#include "battle/world/map/BattleLayerControler.h"

#include "framework/services/LogsManager.h"
#include "view/wrappers/Base3DViewExpand.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

BattleLayerControler::BattleLayerControler(BattleLogicalControler* controler, Container rootCtn)
    : controler(controler), rootCtn(std::move(rootCtn)) {
    const auto createIn = [](const Container& parent, std::string_view name) {
        Container container = ViewTools::create3DContainer(name);
        if (parent) parent->addChild(container);
        return container;
    };
    // The parameter has been moved from by now, so the root is read from the member.
    a = createIn(this->rootCtn, "a");
    a1 = createIn(a, "a1");
    a2 = createIn(a, "a2");
    a3 = createIn(a, "a3");
    a2Offset = createIn(a2, "a2offset");
    a21 = createIn(a2Offset, "a21");
    a22 = createIn(a2Offset, "a22");
    a23 = createIn(a2Offset, "a23");
    LogsManager::echo("rootCtn__", this->rootCtn ? this->rootCtn->name() : "");
}

void BattleLayerControler::dispose() {
    // Detaching a takes the whole tree with it, while rootCtn itself stays in place.
    if (a) a->removeSelf();
    a = a1 = a2 = a3 = a21 = a22 = a23 = nullptr;
    controler = nullptr;
}

}  // namespace cb
