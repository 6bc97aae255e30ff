/*
 * Tests the queue that carries callbacks from any thread to the main thread. The first test fixes
 * the frame and order of delivery on one thread; the second lets several threads post while frames
 * run and checks that nothing is lost, doubled, reordered within a thread or run elsewhere.
 */
#include "engine/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "testing/Harness.h"

using namespace toytrain::engine;
using toytrain::engine::testing::Harness;

namespace {
/// Posts from its Start, which runs before the frame's callbacks are delivered, and from its
/// first Update, which runs after.
struct Poster : Component {
    std::vector<std::string>* journal = nullptr;
    void Start() override { Post("from Start"); }
    void Update() override
    {
        if (Time::frameCount() == 1) Post("from Update");
    }
    void Post(std::string label)
    {
        // The pointer and the label are captured by value, because the callback runs after this
        // method has returned.
        MainThread::Post([journal = journal, label = std::move(label)] {
            journal->push_back(label + " ran in frame " + std::to_string(Time::frameCount()));
        });
    }
};
}  // namespace

TEST(MainThread, ACallbackNeverRunsInTheFramePostedAndPostsRunInOrderOfDueTimeThenPosting)
{
    Harness harness;
    // Quarter-second frames make the delay of 0.5 s fall due exactly in frame 2.
    harness.SetFrameSeconds(0.25);
    std::vector<std::string> journal;
    SceneManager::RegisterScene("Screen", [&](Scene& s) { s.Add<Poster>()->journal = &journal; });
    SceneManager::LoadScene("Screen");
    MainThread::PostAfter(0.5, [&] { journal.push_back("after 0.5 s ran in frame " + std::to_string(Time::frameCount())); });
    MainThread::Post([&] { journal.push_back("first ran in frame " + std::to_string(Time::frameCount())); });
    MainThread::Post([&] { journal.push_back("second ran in frame " + std::to_string(Time::frameCount())); });

    harness.RunFrames(3);

    // First and second were posted before any frame and run in frame 1. The posts from Start and
    // Update are made during that frame and wait for frame 2. They still precede the delayed
    // callback, although it was posted earlier, because they fell due sooner.
    EXPECT_EQ(journal, (std::vector<std::string>{"first ran in frame 1", "second ran in frame 1",
                                                 "from Start ran in frame 2", "from Update ran in frame 2",
                                                 "after 0.5 s ran in frame 2"}));
    EXPECT_EQ(MainThread::PendingCount(), 0u);
}

TEST(MainThread, CallbacksPostedFromSeveralThreadsWhileFramesRunEachRunOnceOnTheMainThreadInTheirThreadsOrder)
{
    constexpr int Threads = 4;
    constexpr int PostsPerThread = 500;
    Harness harness;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> delivered(Threads);
    std::atomic<int> deliveredCount = 0;
    // A plain bool suffices, as do the plain vectors above, as long as the callbacks all run on
    // the main thread.
    bool allOnMainThread = true;

    std::vector<std::thread> posters;
    for (int t = 0; t < Threads; ++t) {
        // The thread number is captured by value since the loop goes on changing it; the shared
        // results are captured by reference and outlive the threads.
        posters.emplace_back([&, t] {
            for (int i = 0; i < PostsPerThread; ++i) {
                MainThread::Post([&, t, i] {
                    allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
                    delivered[static_cast<std::size_t>(t)].push_back(i);
                    ++deliveredCount;
                });
            }
        });
    }
    // Frames already run while the threads are still posting, which is the overlap being tested.
    // The wait ends when 4 * 500 = 2000 callbacks have arrived.
    const bool done = harness.RunUntil([&] { return deliveredCount == Threads * PostsPerThread; }, 1e5);
    // Joining comes before the ASSERT, because leaving the test early with unjoined threads would
    // terminate the program.
    for (auto& poster : posters) poster.join();

    ASSERT_TRUE(done);
    EXPECT_TRUE(allOnMainThread);
    std::vector<int> inOrder(PostsPerThread);
    for (int i = 0; i < PostsPerThread; ++i) inOrder[static_cast<std::size_t>(i)] = i;
    // Each thread's numbers must run from 0 to 499 without gaps or repeats; the order between
    // threads is left open.
    for (const auto& fromThread : delivered) EXPECT_EQ(fromThread, inOrder);
}
