/*
 * Registers, in one call, the rendering components by name and a loader for each of three file
 * endings, so it has to run before anything looks these names or endings up.
 */
#include "engine/render/RenderTypes.h"

#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentTypes.h"

namespace cb {

void registerRenderTypes() {
    ComponentTypes::add<Camera>("Camera");
    ComponentTypes::add<Light>("Light");
    ComponentTypes::add<Renderer>("Renderer");
    ComponentTypes::add<SpriteRenderer>("SpriteRenderer");
    ComponentTypes::add<MeshFilter>("MeshFilter");
    ComponentTypes::add<MeshRenderer>("MeshRenderer");

    using Loaded = std::shared_ptr<Asset>;
    // The stated return type turns each concrete pointer into one to `Asset`, so the three loaders
    // have the same signature.
    Assets::addKind(".mat", [](AssetSource& source) -> Loaded { return Material::fromJson(source.json()); });
    Assets::addKind(".mesh", [](AssetSource& source) -> Loaded { return Mesh::fromJson(source.json()); });
    Assets::addKind(".shadervariants", [](AssetSource& source) -> Loaded {
        return std::make_shared<ShaderVariantCollection>(source.json());
    });
}

}  // namespace cb
