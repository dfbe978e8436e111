/*
 * Two queues carry actions to the main thread, one for the next update and one for a given game
 * time, while a counter limits how many worker threads run at once. A worker takes a slot, runs
 * its action, gives the slot back and sets a flag that tells a later call it can be joined. The
 * queues belong to the component, so `current` decides whether there is anything to queue into.
 */
#include "framework/services/ThreadMB.h"

#include <chrono>
#include <thread>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "framework/services/LogsManager.h"

namespace cb {

namespace {

constexpr std::chrono::milliseconds pollInterval(1);

// Catches for each action, so that one that throws a `std::exception` does not keep the rest of
// the batch from running.
void runOnMainThread(const ThreadMB::Action& action) {
    try {
        action();
    } catch (const std::exception& failure) {
        Console::exception(failure.what());
    }
}

}  // namespace

ThreadMB* ThreadMB::Current() {
    Initialize();
    return current;
}

void ThreadMB::Initialize() {
    if (!initialized && !Scene::name().empty()) Scene::create("ThreadMB").addComponent<ThreadMB>();
}

void ThreadMB::onCreate() {
    publishTime();
    Engine::frameBegan.add({this, &ThreadMB::publishTime});
    current = this;
    initialized = true;
}

void ThreadMB::publishTime() {
    _gameTime = Time::time;
}

void ThreadMB::onDisable() {
    // Holding both locks waits for a thread that is just queueing. Whoever takes a lock later
    // finds `current` null and drops its action.
    const std::lock_guard first(actionLock);
    const std::lock_guard second(delayedLock);
    current = nullptr;
}

void ThreadMB::onDestroy() {
    while (numThreads > 0) std::this_thread::sleep_for(pollInterval);
    joinWorkers(true);
    initialized = false;
}

void ThreadMB::QueueOnMainThread(Action action, float time) {
    if (!action) return;
    Initialize();
    const std::lock_guard lock(time == 0 ? actionLock : delayedLock);
    ThreadMB* queue = current;
    if (!queue) return;
    if (time == 0) {
        queue->actions.push_back(std::move(action));
    } else {
        // Counts from the time published when the frame began: at 12.0, a `time` of 0.5 makes the
        // action due at 12.5.
        queue->delayed.push_back({queue->_gameTime + time, std::move(action)});
    }
}

void ThreadMB::QueueOnWorkThread(Action action) {
    Initialize();
    while (!takeWorkerSlot()) std::this_thread::sleep_for(pollInterval);
    joinWorkers(false);
    try {
        // Shared with the thread, because the list entry that also holds it may be moved while the
        // thread runs.
        auto hasEnded = std::make_shared<std::atomic<bool>>(false);
        std::thread thread([action = std::move(action), hasEnded]() mutable {
            RunAction(std::move(action));
            *hasEnded = true;
        });
        const std::lock_guard lock(workersLock);
        workers.push_back({std::move(thread), std::move(hasEnded)});
    } catch (const std::system_error&) {
        // No thread was started, so `RunAction` will not give this slot back.
        --numThreads;
        throw;
    }
}

void ThreadMB::joinWorkers(bool all) {
    std::vector<Worker> ending;
    {
        const std::lock_guard lock(workersLock);
        for (Worker& worker : workers) {
            if (all || *worker.hasEnded) ending.push_back(std::move(worker));
        }
        // Moving a worker out leaves its thread not joinable, which marks the entry to erase.
        std::erase_if(workers, [](const Worker& worker) { return !worker.thread.joinable(); });
    }
    // Outside the lock: a thread that has not ended yet may still be queueing work.
    for (Worker& worker : ending) worker.thread.join();
}

bool ThreadMB::takeWorkerSlot() {
    // A failed exchange reloads `running`, so the limit is tested again. If two callers both see 7
    // of 8, one takes the last slot and the other then reads 8 and gets false.
    for (int running = numThreads; running < maxThreads;) {
        if (numThreads.compare_exchange_weak(running, running + 1)) return true;
    }
    return false;
}

void ThreadMB::RunAction(Action action) {
    try {
        // The action moves into a temporary that dies with this statement, so its captures are
        // released inside the `try` and before the slot is free.
        std::exchange(action, nullptr)();
    } catch (const std::exception& failure) {
        const std::string line = std::string("RunAction error: ") + failure.what();
        if (current) QueueOnMainThread([line] { LogsManager::echo(line); });
    }
    --numThreads;
}

void ThreadMB::onUpdate() {
    {
        const std::lock_guard lock(actionLock);
        // Actions queued by the ones about to run land in the emptied list and wait for the next
        // update.
        currentActions.swap(actions);
    }
    for (const Action& action : currentActions) runOnMainThread(action);
    currentActions.clear();

    {
        const std::lock_guard lock(delayedLock);
        const auto isDue = [](const DelayedQueueItem& item) { return item.time <= Time::time; };
        // Due items run in the order they were queued, not in that of their times.
        std::ranges::copy_if(delayed, std::back_inserter(currentDelayed), isDue);
        std::erase_if(delayed, isDue);
    }
    for (const DelayedQueueItem& item : currentDelayed) runOnMainThread(item.action);
    currentDelayed.clear();
}

}  // namespace cb
