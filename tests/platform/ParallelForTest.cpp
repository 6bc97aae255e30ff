#include "platform/ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

using toytrain::platform::ParallelFor;

TEST(ParallelFor, VisitsEveryIndexExactlyOnceForAnyBatchSize)
{
    for (int batch : {1, 3, 7, 100, 1000}) {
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
    EXPECT_GE(done.load(), 56);
}
