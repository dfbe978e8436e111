/*
 * Registers the UI component classes with ComponentTypes, each under a string equal to its class
 * name. The table is filled only when registerUiTypes is called, so that call has to precede any
 * lookup of these names.
 */
#include "engine/ui/UiTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace cb {

void registerUiTypes() {
    // The template argument needs the complete class, so a new component takes both an include
    // above and a line here. UiRaycaster has no include of its own name; its declaration arrives
    // through another header.
    ComponentTypes::add<Button>("Button");
    ComponentTypes::add<Canvas>("Canvas");
    ComponentTypes::add<EventTrigger>("EventTrigger");
    ComponentTypes::add<Graphic>("Graphic");
    ComponentTypes::add<GroupAlpha>("GroupAlpha");
    ComponentTypes::add<Image>("Image");
    ComponentTypes::add<Mask>("Mask");
    ComponentTypes::add<Outline>("Outline");
    ComponentTypes::add<RawImage>("RawImage");
    ComponentTypes::add<RectTransform>("RectTransform");
    ComponentTypes::add<ScrollView>("ScrollView");
    ComponentTypes::add<Selectable>("Selectable");
    ComponentTypes::add<SkeletonGraphic>("SkeletonGraphic");
    ComponentTypes::add<Text>("Text");
    ComponentTypes::add<TextField>("TextField");
    ComponentTypes::add<UiRaycaster>("UiRaycaster");
}

}  // namespace cb
