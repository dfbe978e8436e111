#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/ImageEffect.h"

namespace cb {

/// When a pass runs in a camera's rendering. The image effects on the camera are its post-processing.
enum class RenderPassEvent { BeforePostProcessing, AfterPostProcessing };

/// Picture operations, recorded to be run at once for a camera.
class CommandBuffer {
public:
    std::string name;

    void getTemporary(std::string_view image, TextureFilter filter);
    void releaseTemporary(std::string_view image);
    void blit(std::string_view source, std::string_view destination, const Material* material = nullptr, int pass = 0);
    void clear() { _commands.clear(); }
    void execute(CameraImages& images) const;

private:
    enum class Kind { GetTemporary, ReleaseTemporary, Blit };

    struct Command {
        Kind kind;
        std::string image;
        std::string destination;
        TextureFilter filter = TextureFilter::Linear;
        const Material* material = nullptr;
        int pass = 0;
    };

    std::vector<Command> _commands;
};

/// A step of a camera's rendering, which a `RenderFeature` adds.
class RenderPass {
public:
    virtual ~RenderPass() = default;

    RenderPassEvent renderPassEvent = RenderPassEvent::AfterPostProcessing;

    /// Before the camera draws anything.
    virtual void configure(const Camera& /*camera*/) {}
    virtual void execute(CameraImages& images) = 0;
    /// When the camera is done, while its pictures are still there, whether or not the pass ran.
    virtual void onCameraCleanup(const Camera& /*camera*/) {}
};

/// Adds passes to every camera that draws.
class RenderFeature {
public:
    virtual ~RenderFeature() = default;

    virtual void create() = 0;
    /// Passes that are to run for this camera; they must live until the camera is done.
    virtual void addRenderPasses(const Camera& camera, std::vector<RenderPass*>& passes) = 0;
};

/// A set of features for every camera, which a scene puts in place. Its file (".pipeline") is
/// {"features": [{"type": NAME, ...}]}; the layer that defines a kind of feature adds its loader.
class RenderPipelineAsset : public Asset {
public:
    std::vector<std::shared_ptr<RenderFeature>> features;
};

/// How every camera draws: the features that add to it, and borrowed command buffers.
class RenderPipeline {
public:
    /// Takes the place of every feature that was added; null leaves none.
    static void use(const std::shared_ptr<RenderPipelineAsset>& pipeline);
    /// Calls `create`.
    static void addFeature(std::shared_ptr<RenderFeature> feature);
    static void removeFeature(const RenderFeature* feature);
    static const std::vector<std::shared_ptr<RenderFeature>>& features();

    /// The passes that every feature adds for the camera, in the order of their events.
    static std::vector<RenderPass*> passesFor(const Camera& camera);

    static std::unique_ptr<CommandBuffer> getCommandBuffer(std::string_view name);
    static void releaseCommandBuffer(std::unique_ptr<CommandBuffer> buffer);
};

}  // namespace cb
