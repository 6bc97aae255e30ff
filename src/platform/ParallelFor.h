#pragma once

#include <functional>

namespace toytrain::platform {

/// Runs body(i) for every i in [0, count) in batches of `batchSize` consecutive indices, and
/// returns once every batch has finished. The calling thread takes batches itself while the
/// threads of one process-wide pool, started on first use and joined at exit, take the others;
/// no thread is started per call. Calls may come from several threads at once and may nest.
/// An exception thrown by the body is rethrown to the caller after all batches ended.
void ParallelFor(int count, int batchSize, const std::function<void(int)>& body);

}  // namespace toytrain::platform
