/*
 * Adds a model's baked lightmaps to the scene's list and points the model's renderers at them.
 * `onCreate` extends a copy of the list, has the renderers matched against it, and then puts it in
 * place. Matching goes by name, because a lightmap's position in the combined list can differ from
 * its index in `m_Lightmaps`.
 */
#include "view/environment/Model_LoadBaked.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/resources/ResourceManager.h"
#include "framework/services/LogsManager.h"

namespace cb {

void RendererInfo::describe(Fields& fields) {
    fields("renderer", renderer);
    fields("lightmapIndex", lightmapIndex);
    fields("lightmapOffsetScale", lightmapOffsetScale);
}

void Model_LoadBaked::onCreate() {
    if (m_RendererInfo.empty()) return;
    std::vector<std::shared_ptr<Texture>> combined = RenderSettings::lightmaps;
    for (const std::string& name : m_Lightmaps) {
        std::string key = m_sceneName + "_" + name;
        // The list is shared by all models, so a second copy of one loads nothing and relies on
        // the lightmaps already in the copied list. The scene name in the key keeps equal lightmap
        // names of two scenes apart.
        if (std::ranges::find(hasAddList, key) != hasAddList.end()) continue;
        const std::string path = "Assets/Scenes/" + m_sceneName + "/" + name + ".exr";
        std::shared_ptr<Texture> lightmap = ResourceManager::Instance().LoadAsset<Texture>(path, path, m_sceneName);
        // A lightmap that cannot be had is still one that was tried.
        hasAddList.push_back(std::move(key));
        Console::log("_添加lightmap:" + path);
        if (!lightmap) {
            LogsManager::errorTag("assetError", "no lightmap:", path);
            continue;
        }
        combined.push_back(std::move(lightmap));
    }
    // Has to come before the move below, which takes the contents of `combined`.
    ApplyRendererInfo(m_RendererInfo, combined);
    RenderSettings::lightmaps = std::move(combined);
}

void Model_LoadBaked::ApplyRendererInfo(const std::vector<RendererInfo>& infos,
                                        const std::vector<std::shared_ptr<Texture>>& combinedLightmaps) const {
    for (const RendererInfo& info : infos) {
        // An entry with an index outside `m_Lightmaps` is skipped, and its renderer keeps what it
        // had.
        if (info.lightmapIndex < 0 || static_cast<size_t>(info.lightmapIndex) >= m_Lightmaps.size()) continue;
        const std::string& name = m_Lightmaps[info.lightmapIndex];
        // A texture may carry the bare name or a path: "map1" matches both "map1" and
        // "Assets/Scenes/Town/map1.exr". The slash keeps it from matching "bigmap1.exr".
        const auto found = std::ranges::find_if(combinedLightmaps, [&](const auto& map) {
            return map && (map->name == name || map->name.ends_with("/" + name + ".exr"));
        });
        if (found == combinedLightmaps.end()) continue;
        if (!info.renderer) {
            Console::log("render失效了,需要重新烘焙" + object().name());
            continue;
        }
        // The position in the combined list replaces the model's own index: with three lightmaps
        // there before, the model's first new one gets 3.
        info.renderer->lightmapIndex = static_cast<int>(found - combinedLightmaps.begin());
        info.renderer->object().isStatic = true;
        info.renderer->lightmapScaleOffset = info.lightmapOffsetScale;
        // `SceneTools` takes lights off the layer in its own `bakedLayerMaskIndex`, so the two
        // numbers must stay equal.
        info.renderer->object().setLayer(bakedLayerMaskIndex);
    }
}

void Model_LoadBaked::describe(Fields& fields) {
    fields("m_RendererInfo", m_RendererInfo);
    fields("m_Lightmaps", m_Lightmaps);
    fields("m_sceneName", m_sceneName);
}

}  // namespace cb
