/*
 * Loads a sprite by its url, shows it on the object's image and, if asked, sizes the view to it.
 */
#include "view/wrappers/ImageExpand.h"

#include "engine/assets/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/resources/ResourceManager.h"
#include "framework/services/LogsManager.h"

namespace cb {

void ImageExpand::setSkin(const OptionalText& url, const std::string& boundlename, bool adjustSize) {
    if (!__cobject) return;
    if (!__imageComp) {
        __imageComp = __cobject->addComponent<Image>();
        // A new image stays transparent until a load succeeds, so a missing sprite shows no blank
        // box.
        setColor(0, 0, 0, 0);
    }
    if (!url) {
        __imageComp->sprite = nullptr;
        return;
    }

    const std::shared_ptr<Sprite> loaded = ResourceManager::Instance().luaLoadSpriteAsset(*url, *url, boundlename);
    if (!loaded) {
        // Set before the error is logged, with the url in it, so the tag differs for each sprite.
        LogsManager::tempCullTag = "spriteError" + *url;
        LogsManager::errorTag("spriteError", *url + "加载失败");
        return;
    }
    // The view gets its own copy, so changes to its sprite leave the loaded one alone.
    __imageComp->sprite = std::make_shared<Sprite>(*loaded);
    setColor(255, 255, 255, 255);  // drawn as 1; scripts read these back
    const Vec2 pixels = loaded->localRect().size() * pixelsPerUnit;
    if (adjustSize) setSize(pixels.x, pixels.y);
}

}  // namespace cb
