/*
 * Keeps the list of active render features, gathers their passes for a camera, and records image
 * commands to be run later. `CommandBuffer` only stores what it is told until `execute` replays it
 * in order on a camera's images. Buffers go round through a list of spares: `getCommandBuffer`
 * takes one or makes one, and `releaseCommandBuffer` hands it back.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>

namespace cb {

namespace {

std::vector<std::shared_ptr<RenderFeature>> featureList;
std::vector<std::unique_ptr<CommandBuffer>> spareBuffers;

}  // namespace

void CommandBuffer::getTemporary(std::string_view image, TextureFilter filter) {
    _commands.push_back({.kind = Kind::GetTemporary, .image = std::string(image), .filter = filter});
}

void CommandBuffer::releaseTemporary(std::string_view image) {
    _commands.push_back({.kind = Kind::ReleaseTemporary, .image = std::string(image)});
}

void CommandBuffer::blit(std::string_view source, std::string_view destination, const Material* material, int pass) {
    // The names are copied, but the material is only pointed to, so it must outlive the last
    // `execute` of this command.
    _commands.push_back({.kind = Kind::Blit,
                         .image = std::string(source),
                         .destination = std::string(destination),
                         .material = material,
                         .pass = pass});
}

void CommandBuffer::execute(CameraImages& images) const {
    for (const Command& command : _commands) {
        switch (command.kind) {
            case Kind::GetTemporary: images.getTemporary(command.image, command.filter); break;
            case Kind::ReleaseTemporary: images.releaseTemporary(command.image); break;
            case Kind::Blit: images.blit(command.image, command.destination, command.material, command.pass); break;
        }
    }
}

void RenderPipeline::use(const std::shared_ptr<RenderPipelineAsset>& pipeline) {
    // Also drops features added singly through `addFeature`; a null pipeline leaves none.
    featureList.clear();
    if (!pipeline) return;
    for (const std::shared_ptr<RenderFeature>& feature : pipeline->features) addFeature(feature);
}

void RenderPipeline::addFeature(std::shared_ptr<RenderFeature> feature) {
    if (!feature) return;
    feature->create();
    featureList.push_back(std::move(feature));
}

void RenderPipeline::removeFeature(const RenderFeature* feature) {
    std::erase_if(featureList, [&](const auto& added) { return added.get() == feature; });
}

const std::vector<std::shared_ptr<RenderFeature>>& RenderPipeline::features() {
    return featureList;
}

std::vector<RenderPass*> RenderPipeline::passesFor(const Camera& camera) {
    std::vector<RenderPass*> passes;
    // A feature may remove itself while it adds.
    for (size_t i = 0; i < featureList.size(); ++i) {
        // This copy keeps the feature alive through the call even if it removes itself, and the
        // index stays usable when the list changes.
        const std::shared_ptr<RenderFeature> feature = featureList[i];
        feature->addRenderPasses(camera, passes);
    }
    // Nulls must go first, as the sort reads the event through each pointer. Being stable, it
    // keeps passes of the same event in the order they were added.
    std::erase(passes, nullptr);
    std::ranges::stable_sort(passes, {}, &RenderPass::renderPassEvent);
    return passes;
}

std::unique_ptr<CommandBuffer> RenderPipeline::getCommandBuffer(std::string_view name) {
    std::unique_ptr<CommandBuffer> buffer;
    if (spareBuffers.empty()) {
        buffer = std::make_unique<CommandBuffer>();
    } else {
        buffer = std::move(spareBuffers.back());
        spareBuffers.pop_back();
    }
    buffer->name = name;
    return buffer;
}

void RenderPipeline::releaseCommandBuffer(std::unique_ptr<CommandBuffer> buffer) {
    if (!buffer) return;
    // Cleared before it joins the spares, so the next user does not replay old commands.
    buffer->clear();
    spareBuffers.push_back(std::move(buffer));
}

}  // namespace cb
