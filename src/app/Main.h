#pragma once

#include "engine/scene/Component.h"
#include "framework/MainInterface.h"

namespace cb {

/// The entry component. Its creation starts the game, and its hooks drive the scripts and the timers every frame.
/// It comes last in the start scene, so that the other components there are ready for the first module.
class Main : public Component, public MainInterface {
public:
    static constexpr const char* startScene = "StartScene";

    static inline Handle<Main> instance;

    /// Once the first scene has loaded: goes to the start scene, unless that was it.
    static void Initialize();

    void doBeforeInit();
    void onGameDestory();

    int startRoutine(Routine routine) override { return Component::startRoutine(std::move(routine)); }
    void LowQuality() override;
    void initSpriteFrames() override;
    void doAfterInit() override;
    void startOrientationWatch() override;
    void destroyViews() override;
    void resetCameraTools() override;
    void clearSpriteFrames() override;

    void onCreate() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onGui() override;
    void onDestroy() override;
};

}  // namespace cb
