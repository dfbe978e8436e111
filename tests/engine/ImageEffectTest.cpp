/*
 * Draws a red square through two cameras and reads back pixel colours to tell in which order image
 * effects and render passes changed the picture. The upper camera carries the effects, and a
 * feature hands its pass to that camera alone. Swapping red with blue and keeping only red give
 * different colours when their order changes, so a colour shows the order. Counters on the feature
 * and its pass cover what the colours cannot show. Command buffers are tested without drawing,
 * against a recorder that lists the calls it gets.
 */
#include "engine/StageFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"

namespace cb {
namespace {

using testing::ElementsAre;

/// Through a shader of its own.
std::shared_ptr<Material> swapRedAndBlue() {
    // Each property weighs the input channels for one output channel: `_r` of (0, 0, 1, 0) takes
    // red from the input's blue, so #f00 becomes #00f.
    return Material::fromJson(Json::parse(R"({"shader": "Custom/ColorMatrix/Sprites_Default",
        "properties": {"_r": [0, 0, 1, 0], "_b": [1, 0, 0, 0]}})"));
}

// Zero weights for green and blue leave only red: #f00 stays as it is and #00f turns black.
std::shared_ptr<Material> keepRed() {
    return Material::fromJson(Json::parse(R"({"shader": "Custom/ColorMatrix/Sprites_Default",
        "properties": {"_g": [0, 0, 0, 0], "_b": [0, 0, 0, 0]}})"));
}

struct SwapEffect : ImageEffect {
    void onRenderImage(CameraImages& images, std::string_view source, std::string_view destination) override {
        images.blit(source, destination, material.get());
    }

    std::shared_ptr<Material> material = swapRedAndBlue();
};

/// Keeps only the red of the camera's picture, by way of a picture of its own.
struct RedPass : RenderPass {
    void execute(CameraImages& images) override {
        images.getTemporary("red", TextureFilter::Point);
        images.blit(CameraImages::cameraTarget, "red", material.get());
        // Copied back without a material; otherwise the filtered picture would stay in the
        // temporary and the camera's would not change.
        images.blit("red", CameraImages::cameraTarget);
        ++runs;
    }
    void onCameraCleanup(const Camera&) override { ++cleanups; }

    std::shared_ptr<Material> material = keepRed();
    int runs = 0;
    int cleanups = 0;
};

/// Adds its pass for one camera.
struct RedFeature : RenderFeature {
    void create() override { ++creations; }
    void addRenderPasses(const Camera& camera, std::vector<RenderPass*>& passes) override {
        ++camerasSeen;
        // Cameras are told apart by address, so with `only` null no pass is added. The list gets a
        // plain pointer to a member, so the feature must outlive the frame's use of it.
        if (&camera == only) passes.push_back(&pass);
    }

    const Camera* only = nullptr;
    RedPass pass;
    int creations = 0;
    int camerasSeen = 0;
};

/// A red square in the middle, on black, and a camera over the first that draws nothing of its own.
class ImageEffectTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        make(R"({"scale": [5, 5], "components": [{"type": "SpriteRenderer", "sprite": "red"}]})");
        // Depth 1 puts this camera after the first, and clearing only depth keeps the colours
        // already drawn, which its effects then work on.
        over = make(R"({"position": [0, 0, -10], "components": [{"type": "Camera", "orthographic": true,
                        "orthographicSize": 1, "depth": 1, "clearMode": "depthOnly", "onlyLayers": ["UI"]}]})")
                   .getComponent<Camera>();
    }

    // Each call draws one frame, which the counts of runs and cameras below rely on.
    std::vector<std::string> middleAndCorner() { return colorsAt({{100, 100}, {5, 5}}); }

    Camera* over = nullptr;
};

TEST_F(ImageEffectTest, AnEffectChangesWhatTheCamerasBelowDrewAndEffectsTakeTurns) {
    over->object().addComponent<SwapEffect>();
    EXPECT_THAT(middleAndCorner(), ElementsAre("#00f", "#000"));
    over->object().addComponent<SwapEffect>();
    // Two swaps cancel out: red, blue, red.
    EXPECT_THAT(middleAndCorner(), ElementsAre("#f00", "#000"));
    over->object().getComponent<SwapEffect>()->setEnabled(false);
    EXPECT_THAT(middleAndCorner(), ElementsAre("#00f", "#000"));
}

TEST_F(ImageEffectTest, AFeatureIsAskedForEveryCameraAndItsPassesRunAroundTheEffects) {
    auto feature = std::make_shared<RedFeature>();
    feature->only = over;
    over->object().addComponent<SwapEffect>();
    RenderPipeline::addFeature(feature);
    EXPECT_EQ(feature->creations, 1);

    // Red, swapped to blue, of which no red is left.
    EXPECT_THAT(middleAndCorner(), ElementsAre("#000", "#000"));
    EXPECT_EQ(feature->camerasSeen, 2);
    EXPECT_EQ(feature->pass.runs, 1);
    EXPECT_EQ(feature->pass.cleanups, 1);

    // Red, of which only red is kept, swapped to blue.
    feature->pass.renderPassEvent = RenderPassEvent::BeforePostProcessing;
    EXPECT_THAT(middleAndCorner(), ElementsAre("#00f", "#000"));

    // The colour expected next is the same with or without the pass, so only the count staying at
    // 2 shows that it no longer runs.
    RenderPipeline::removeFeature(feature.get());
    EXPECT_THAT(middleAndCorner(), ElementsAre("#00f", "#000"));
    EXPECT_EQ(feature->pass.runs, 2);
}

TEST_F(ImageEffectTest, CommandBuffersRecordUntilTheyRunAndAreLentAgain) {
    struct Recorder : CameraImages {
        const Camera& camera() const override { return *Camera::main(); }
        Vec2 size() const override { return {}; }
        void getTemporary(std::string_view name, TextureFilter) override {
            // Copied into a string, since a view need not outlive the call.
            calls.push_back("get " + std::string(name));
        }
        void releaseTemporary(std::string_view name) override { calls.push_back("release " + std::string(name)); }
        void blit(std::string_view from, std::string_view to, const Material*, int) override {
            calls.push_back(std::string(from) + " > " + std::string(to));
        }
        std::vector<std::string> calls;
    } recorder;

    std::unique_ptr<CommandBuffer> buffer = RenderPipeline::getCommandBuffer("first");
    buffer->getTemporary("scratch", TextureFilter::Linear);
    buffer->blit(CameraImages::cameraTarget, "scratch");
    buffer->releaseTemporary("scratch");
    EXPECT_TRUE(recorder.calls.empty());
    buffer->execute(recorder);
    EXPECT_THAT(recorder.calls, ElementsAre("get scratch", "cameraTarget > scratch", "release scratch"));

    // Kept only to compare addresses, as ownership moves away on the next line.
    const CommandBuffer* lent = buffer.get();
    RenderPipeline::releaseCommandBuffer(std::move(buffer));
    std::unique_ptr<CommandBuffer> again = RenderPipeline::getCommandBuffer("second");
    EXPECT_EQ(again.get(), lent);
    EXPECT_EQ(again->name, "second");
    // Emptied first, so that anything found afterwards could only be a command left in the buffer
    // from its earlier use.
    recorder.calls.clear();
    again->execute(recorder);
    EXPECT_TRUE(recorder.calls.empty());
    RenderPipeline::releaseCommandBuffer(std::move(again));
}

}  // namespace
}  // namespace cb
