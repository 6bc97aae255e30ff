#include "platform/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace toytrain::platform {

void ParallelFor(int count, int batchSize, const std::function<void(int)>& body)
{
    if (count <= 0) return;
    batchSize = std::max(batchSize, 1);
    std::exception_ptr failure;
    std::mutex failureLock;
    auto runBatch = [&](int begin) {
        try {
            const int end = std::min(count, begin + batchSize);
            for (int i = begin; i < end; ++i) body(i);
        } catch (...) {
            std::lock_guard lock(failureLock);
            if (!failure) failure = std::current_exception();
        }
    };
    const int batches = (count + batchSize - 1) / batchSize;
    std::atomic<int> nextBatch{0};
    auto work = [&] {
        for (int batch = nextBatch++; batch < batches; batch = nextBatch++) runBatch(batch * batchSize);
    };
    const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    {
        std::vector<std::jthread> workers;
        for (int i = 1; i < std::min(batches, hardware); ++i) workers.emplace_back(work);
        work();
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace toytrain::platform
