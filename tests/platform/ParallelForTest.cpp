/*
 * Checks that ParallelFor covers its range exactly, passes failures on, keeps its threads and
 * finishes when calls are nested or overlap. The bodies run on several threads, so they count in
 * atomics, which the tests read after the call returns.
 */
#include "platform/ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using toytrain::platform::ParallelFor;

namespace {

std::atomic<int> threadsThatRanABody{0};

/// Built once in every thread that touches it.
struct ThreadMark {
    // Runs once in each thread that uses the thread-local mark, so the counter gives the number of
    // distinct threads.
    ThreadMark() { ++threadsThatRanABody; }
};
thread_local ThreadMark threadMark;

}  // namespace

TEST(ParallelFor, VisitsEveryIndexExactlyOnceForAnyBatchSize)
{
    for (int batch : {1, 3, 7, 100, 1000}) {
        // 257 is prime, so batches of 3, 7 and 100 leave a short last one, and 1000 exceeds the
        // range.
        std::vector<std::atomic<int>> visits(257);
        ParallelFor(257, batch, [&](int i) { ++visits[static_cast<std::size_t>(i)]; });
        for (auto& v : visits) ASSERT_EQ(v.load(), 1) << "batch " << batch;
    }
    ParallelFor(0, 4, [](int) { FAIL(); });
}

TEST(ParallelFor, RethrowsAFailureAfterEveryBatchEnded)
{
    std::atomic<int> done{0};
    EXPECT_THROW(ParallelFor(64, 8,
                             [&](int i) {
                                 if (i == 9) throw std::runtime_error("bad item");
                                 ++done;
                             }),
                 std::runtime_error);
    // Index 9 fails in the batch 8 to 15. The other seven batches complete 56 items even so.
    EXPECT_GE(done.load(), 56);
    EXPECT_THROW(ParallelFor(4, 4, [](int) { throw std::logic_error("single batch"); }), std::logic_error);
}

TEST(ParallelFor, RepeatedCallsReuseTheSameThreadsInsteadOfStartingNewOnes)
{
    // The extra one is the calling thread. The maximum is needed because hardware_concurrency may
    // return 0.
    const auto threadLimit = static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) + 1;
    for (int call = 0; call < 200; ++call) {
        std::atomic<int> sum{0};
        ParallelFor(64, 1, [&](int i) {
            (void)&threadMark;
            sum += i;
        });
        ASSERT_EQ(sum.load(), 64 * 63 / 2);
    }
    EXPECT_LE(threadsThatRanABody.load(), threadLimit);
}

TEST(ParallelFor, NestedCallsAndCallsFromSeveralThreadsAtOnceAllFinish)
{
    std::atomic<int> visits{0};
    const auto nested = [&] {
        for (int round = 0; round < 20; ++round) {
            ParallelFor(16, 2, [&](int) { ParallelFor(16, 4, [&](int) { ++visits; }); });
        }
    };
    std::vector<std::thread> callers;
    for (int i = 0; i < 3; ++i) callers.emplace_back(nested);
    nested();
    for (auto& caller : callers) caller.join();

    // Three threads and this one, 20 rounds each, 16 by 16 visits: 20480.
    EXPECT_EQ(visits.load(), 4 * 20 * 16 * 16);
}
