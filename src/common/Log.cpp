/*
 * Filters log lines by level and passes them to the installed sink, or to standard error when
 * there is none. The sink and the minimum level sit in one shared state behind a mutex. A capture
 * installs itself as the sink for its lifetime, then puts the previous sink and level back.
 */
#include "common/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace toytrain::common {

namespace {
struct LogState {
    std::mutex mutex;
    LogSink sink;
    LogLevel minimum = LogLevel::Info;
};

// The state is built on first use, so logging also works while other static objects are still
// being initialised.
LogState& State()
{
    static LogState state;
    return state;
}
}  // namespace

std::span<const common::EnumName<LogLevel>> NameTable(LogLevel)
{
    using E = LogLevel;
    static constexpr common::EnumName<E> entries[] = {
        TOYTRAIN_NAMED(Info),
        TOYTRAIN_NAMED(Warning),
        TOYTRAIN_NAMED(Error),
        TOYTRAIN_NAMED(Exception),
    };
    return entries;
}

void Log::Exception(const std::exception& error) { Line(LogLevel::Exception, error.what()); }

void Log::Exception(std::exception_ptr error)
{
    // Rethrowing gives access to the exception behind the pointer. `error` must not be null,
    // because `std::rethrow_exception` requires an exception.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Exception(e);
    } catch (...) {
        Line(LogLevel::Exception, "unknown exception");
    }
}

void Log::Line(LogLevel level, const std::string& text)
{
    auto& state = State();
    // The sink is copied under the lock but called after its release, so a sink may log or replace
    // the sink without deadlocking. A sink that is replaced meanwhile can still receive this line.
    LogSink sink;
    {
        std::lock_guard lock(state.mutex);
        if (level < state.minimum) return;
        sink = state.sink;
    }
    if (sink) {
        sink(level, text);
    } else {
        WriteToStandardError(level, text);
    }
}

void Log::SetMinimumLevel(LogLevel level)
{
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

LogLevel Log::MinimumLevel()
{
    std::lock_guard lock(State().mutex);
    return State().minimum;
}

LogSink Log::SetSink(LogSink sink)
{
    std::lock_guard lock(State().mutex);
    std::swap(State().sink, sink);
    return sink;
}

void Log::WriteToStandardError(LogLevel level, const std::string& text)
{
    std::fprintf(stderr, "[%s] %s\n", ToString(level).c_str(), text.c_str());
}

LogCapture::LogCapture() : _previousLevel(Log::MinimumLevel())
{
    // The sink holds `this`, so the capture must stay at its address while installed. The minimum
    // level stays as it was, and lines below it are not collected.
    _previous = Log::SetSink([this](LogLevel level, const std::string& text) {
        _entries.push_back({level, text});
    });
}

LogCapture::~LogCapture()
{
    // Puts back whatever was installed at construction, so nested captures must end in reverse
    // order.
    Log::SetSink(std::move(_previous));
    Log::SetMinimumLevel(_previousLevel);
}

std::vector<std::string> LogCapture::Lines() const
{
    std::vector<std::string> lines;
    for (const auto& e : _entries) lines.push_back(e.text);
    return lines;
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const
{
    std::vector<std::string> lines;
    for (const auto& e : _entries) {
        if (e.level == level) lines.push_back(e.text);
    }
    return lines;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return e.level == level && e.text.find(text) != std::string::npos;
    });
}

// Counts matching entries, not occurrences: one line "a a" counts once for "a".
std::size_t LogCapture::Count(std::string_view text) const
{
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return e.text.find(text) != std::string::npos;
    }));
}

}  // namespace toytrain::common
