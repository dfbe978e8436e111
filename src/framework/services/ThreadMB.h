#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/scene/Component.h"

namespace cb {

/// Hands work from any thread to the main one, and from there to workers. Its first use is on the main thread.
/// A worker must not touch an `Object`, the log or the scripts.
class ThreadMB : public Component {
public:
    using Action = std::function<void()>;

    static constexpr int maxThreads = 8;

    /// Null without a scene, and once the component has been disabled.
    static ThreadMB* Current();
    static void Initialize();

    /// Runs the action in the next update pass, or in the first that is `time` seconds of game time later.
    static void QueueOnMainThread(Action action, float time = 0);
    /// Blocks while `maxThreads` actions are running.
    static void QueueOnWorkThread(Action action);

    void onCreate() override;
    void onUpdate() override;
    void onDisable() override;
    /// Waits for the workers, until their threads have ended.
    void onDestroy() override;

private:
    struct DelayedQueueItem {
        double time;
        Action action;
    };

    /// A thread outlives its slot: it still ends, and runs the destructors of its thread-local objects, after giving
    /// the slot back. It is joined, so that none is left running once the component is gone or the process ends.
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> hasEnded;
    };

    static void RunAction(Action action);
    static bool takeWorkerSlot();
    /// Those that have ended, or all of them.
    static void joinWorkers(bool all);
    void publishTime();

    /// Whoever needs both takes `actionLock` first. Neither is held while an action runs.
    static inline std::mutex actionLock;
    static inline std::mutex delayedLock;
    static inline std::atomic<int> numThreads = 0;
    static inline std::atomic<bool> initialized = false;
    static inline std::atomic<ThreadMB*> current = nullptr;
    static inline std::mutex workersLock;
    static inline std::vector<Worker> workers;

    /// The engine's time, in a form that other threads may read.
    std::atomic<double> _gameTime = 0;
    std::vector<Action> actions;
    std::vector<Action> currentActions;
    std::vector<DelayedQueueItem> delayed;
    std::vector<DelayedQueueItem> currentDelayed;
};

}  // namespace cb
