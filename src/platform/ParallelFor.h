#pragma once

#include <functional>

namespace toytrain::platform {

/// Runs body(i) for every i in [0, count) in batches of `batchSize` consecutive indices on worker
/// threads, and returns once every batch has finished. An exception thrown by the body is
/// rethrown to the caller after all batches ended.
void ParallelFor(int count, int batchSize, const std::function<void(int)>& body);

}  // namespace toytrain::platform
