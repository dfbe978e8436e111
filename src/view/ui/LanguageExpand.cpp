#include "view/ui/LanguageExpand.h"

#include "engine/assets/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "framework/config/ConfigManager.h"
#include "framework/services/LogsManager.h"

namespace cb {

void LanguageExpand::onEnable() {
    if (!sourceImage) sourceImage = object().getComponent<Image>();
    if (!sourceImage) return LogsManager::echo("LanguageExpand: no image to show the language's picture on");
    if (spriteList.empty()) return LogsManager::echo("LanguageExpand: no sprites for the languages");
    // A language without a picture of its own keeps the one that the template shows.
    const int index = ConfigManager::languageIndex;
    if (index < 0 || index >= static_cast<int>(spriteList.size())) return;
    sourceImage->sprite = spriteList[index];
}

void LanguageExpand::describe(Fields& fields) {
    fields("sourceImage", sourceImage);
    fields("spriteList", spriteList);
}

}  // namespace cb
