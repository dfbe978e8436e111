/*
 * Ties a list entry to its role through the object's name: `Init` writes the name to the object
 * and its label, and a click reads it back for `GameManager::CreateRole`. Renaming the object
 * later would change which role it asks for.
 */
#include "tools/viewer/ButtonRole.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tools/viewer/GameManager.h"

namespace cb {

void ButtonRole::Init(const std::string& name) {
    object().setName(name);
    button = object().getComponent<Button>();
    if (button) button->onClick.add({this, &ButtonRole::OnClick});
    if (Text* label = object().getComponentInChildren<Text>()) label->text = name;
}

void ButtonRole::OnClick() {
    if (GameManager::Instance) GameManager::Instance->CreateRole(object().name());
}

}  // namespace cb
