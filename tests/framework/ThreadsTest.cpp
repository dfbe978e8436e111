/*
 * Checks how work is handed between threads: actions queued for the main thread run when frames
 * run, and actions queued for workers run on threads of their own, up to a fixed number at once.
 * Tests that depend on a real thread use joins, atomics or the wall clock, since running frames
 * says nothing about how far a thread has got.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include <gmock/gmock.h>

#include "framework/services/ThreadMB.h"
#include "support/AppFixture.h"

namespace cb {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using namespace std::chrono_literals;

class Threads : public AppFixture {};

TEST_F(Threads, WorkFromAnyThreadRunsInTheNextFrameAndDelayedWorkInItsOrder) {
    std::vector<std::string> ran;
    // The join guarantees that the action is queued before the first frame runs. The vector needs
    // no lock, because the action itself runs on the main thread.
    std::thread([&] { ThreadMB::QueueOnMainThread([&] { ran.push_back("from a thread"); }); }).join();
    ThreadMB::QueueOnMainThread([&] { ran.push_back("later 1"); }, 0.1f);
    ThreadMB::QueueOnMainThread([&] { ran.push_back("later 2"); }, 0.1f);
    // An empty action is accepted and adds nothing to the run.
    ThreadMB::QueueOnMainThread(nullptr);
    EXPECT_TRUE(ran.empty());
    frames(1);
    EXPECT_THAT(ran, ElementsAre("from a thread"));
    // At sixty frames a second, 0.1 s is about six frames. Equal delays keep the order in which
    // they were queued.
    frames(6);
    EXPECT_THAT(ran, ElementsAre("from a thread", "later 1", "later 2"));
}

TEST_F(Threads, AnActionThatRaisesLosesNothingElseOfItsBatch) {
    std::vector<int> ran;
    ThreadMB::QueueOnMainThread([&] { ran.push_back(1); });
    // Placed between two good actions, so that 3 shows the batch going on after the exception. The
    // delayed batch below repeats this with 4 and 6.
    ThreadMB::QueueOnMainThread([] { throw std::runtime_error("main-thread action broke"); });
    ThreadMB::QueueOnMainThread([&] { ran.push_back(3); });
    ThreadMB::QueueOnMainThread([&] { ran.push_back(4); }, 0.01f);
    ThreadMB::QueueOnMainThread([] { throw std::runtime_error("delayed action broke"); }, 0.01f);
    ThreadMB::QueueOnMainThread([&] { ran.push_back(6); }, 0.01f);
    frames(2);
    EXPECT_THAT(ran, ElementsAre(1, 3, 4, 6));
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("main-thread action broke"), HasSubstr("delayed action broke")));
}

TEST_F(Threads, AWorkersErrorIsLoggedOnTheMainThread) {
    ThreadMB::QueueOnWorkThread([] { throw std::runtime_error("worker broke"); });
    // Frames are faster than a thread may take to start on a busy machine, so this waits on the wall clock.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (countLogged("RunAction error: worker broke") == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
        // The worker's error reaches the log through the main thread, so frames have to run while
        // waiting.
        frames(1);
    }
    EXPECT_EQ(countLogged("RunAction error: worker broke"), 1);
}

TEST_F(Threads, ANinthWorkerWaitsForAFreeSlot) {
    std::atomic<bool> release = false;
    std::atomic<int> running = 0;
    for (int worker = 0; worker < ThreadMB::maxThreads; ++worker) {
        // Holds its slot until release is set, so that after this loop every slot is taken.
        ThreadMB::QueueOnWorkThread([&] {
            ++running;
            while (!release) std::this_thread::sleep_for(1ms);
            --running;
        });
    }
    std::atomic<bool> ninthQueued = false;
    // Queueing blocks the caller while no slot is free, so it needs a thread of its own; on the
    // main thread the test would never reach the release.
    std::thread ninth([&] {
        ThreadMB::QueueOnWorkThread([] {});
        ninthQueued = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(ninthQueued);
    release = true;
    ninth.join();
    EXPECT_TRUE(ninthQueued);
    while (running > 0) std::this_thread::sleep_for(1ms);
}

TEST_F(Threads, NoWorkerIsLeftRunningOnceTheQueueIsGone) {
    // Thread-local objects end with their thread, after the action has given its slot back.
    struct EndsSlowly {
        std::atomic<bool>* ended = nullptr;
        ~EndsSlowly() {
            std::this_thread::sleep_for(100ms);
            if (ended) *ended = true;
        }
    };
    std::atomic<bool> ended = false;
    ThreadMB::QueueOnWorkThread([&] {
        // Built when the action first runs here and destroyed as the thread exits, 100 ms late. If
        // the queue's end waited just for the slot and not for the thread, ended would still be
        // false below.
        thread_local EndsSlowly slow;
        slow.ended = &ended;
    });
    start();  // the queue goes with the old application
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace cb
