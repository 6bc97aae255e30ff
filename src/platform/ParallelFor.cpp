#include "platform/ParallelFor.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace toytrain::platform {

namespace {

/// One ParallelFor call: its batches, handed out one at a time under the pool's lock.
struct Job {
    Job(const std::function<void(int)>& jobBody, int indices, int indicesPerBatch)
        : body(jobBody),
          count(indices),
          batchSize(indicesPerBatch),
          batches((indices + indicesPerBatch - 1) / indicesPerBatch)
    {
    }

    const std::function<void(int)>& body;
    int count;
    int batchSize;
    int batches;
    int nextBatch = 0;
    int finishedBatches = 0;
    /// The first failure of any batch.
    std::exception_ptr failure;
    std::condition_variable finished;

    /// Runs one batch; a failure skips the rest of that batch and is returned.
    std::exception_ptr Run(int batch) const noexcept
    {
        try {
            const int begin = batch * batchSize;
            const int end = std::min(count, begin + batchSize);
            for (int i = begin; i < end; ++i) body(i);
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }
};

/// Worker threads waiting for jobs. A job stays listed only while it has batches nobody has
/// taken; its caller takes batches too, so a job always ends even when every worker is busy,
/// for instance with the outer job of a nested call.
class WorkerPool {
public:
    /// One worker per hardware thread besides the caller's. When the system refuses a thread
    /// the pool makes do with those it has: callers run whatever no worker takes.
    WorkerPool()
    {
        const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
        try {
            for (unsigned i = 1; i < hardware; ++i) _workers.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
        }
    }

    ~WorkerPool()
    {
        {
            std::lock_guard lock(_lock);
            _stopping = true;
        }
        _jobAvailable.notify_all();
        for (auto& worker : _workers) worker.join();
    }

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Run(Job& job)
    {
        std::unique_lock lock(_lock);
        _jobs.push_back(&job);
        const int helpers = std::min(job.batches - 1, static_cast<int>(_workers.size()));
        for (int i = 0; i < helpers; ++i) _jobAvailable.notify_one();
        for (int batch = Take(job); batch >= 0; batch = Take(job)) RunOutsideLock(lock, job, batch);
        job.finished.wait(lock, [&job] { return job.finishedBatches == job.batches; });
    }

private:
    /// Takes the next batch of `job` and unlists the job once none is left; -1 when none was.
    int Take(Job& job)
    {
        if (job.nextBatch == job.batches) return -1;
        const int batch = job.nextBatch++;
        if (job.nextBatch == job.batches) _jobs.remove(&job);
        return batch;
    }

    void RunOutsideLock(std::unique_lock<std::mutex>& lock, Job& job, int batch)
    {
        lock.unlock();
        auto failure = job.Run(batch);
        lock.lock();
        if (failure && !job.failure) job.failure = std::move(failure);
        if (++job.finishedBatches == job.batches) job.finished.notify_all();
    }

    void Work()
    {
        std::unique_lock lock(_lock);
        for (;;) {
            _jobAvailable.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_stopping) return;
            Job& job = *_jobs.front();
            RunOutsideLock(lock, job, Take(job));
        }
    }

    std::mutex _lock;
    std::condition_variable _jobAvailable;
    std::list<Job*> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

WorkerPool& Pool()
{
    static WorkerPool pool;
    return pool;
}

}  // namespace

void ParallelFor(int count, int batchSize, const std::function<void(int)>& body)
{
    if (count <= 0) return;
    batchSize = std::max(batchSize, 1);
    Job job(body, count, batchSize);
    if (job.batches == 1) {
        job.failure = job.Run(0);
    } else {
        Pool().Run(job);
    }
    if (job.failure) std::rethrow_exception(job.failure);
}

}  // namespace toytrain::platform
