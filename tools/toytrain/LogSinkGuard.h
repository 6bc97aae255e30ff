#pragma once

#include "common/Log.h"

namespace toytrain::tool {

/// Sends every log line to `sink` while it lives, then restores the sink before it.
class LogSinkGuard {
public:
    explicit LogSinkGuard(common::LogSink sink) : _previous(common::Log::SetSink(std::move(sink))) {}
    ~LogSinkGuard() { common::Log::SetSink(std::move(_previous)); }
    LogSinkGuard(const LogSinkGuard&) = delete;
    LogSinkGuard& operator=(const LogSinkGuard&) = delete;

private:
    common::LogSink _previous;
};

}  // namespace toytrain::tool
