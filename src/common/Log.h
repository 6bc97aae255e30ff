#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "common/EnumNames.h"
#include "common/Bytes.h"

namespace toytrain::common {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

TOYTRAIN_ENUM_NAMES(LogLevel, "LogLevel");

using LogSink = std::function<void(LogLevel, const std::string&)>;

/// Plain text log lines with fmt positional placeholders ("{0}", "{1:.2f}").
/// Enumerations with a `ToString` print by name, byte arrays as "AA-02-02".
class Log {
public:
    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Info, format, std::forward<Args>(args)...);
    }

    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Warning, format, std::forward<Args>(args)...);
    }

    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Error, format, std::forward<Args>(args)...);
    }

    /// Logs a caught exception with its text.
    static void Exception(const std::exception& error);
    static void Exception(std::exception_ptr error);

    /// Writes a line that is already formatted.
    static void Line(LogLevel level, const std::string& text);

    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    static bool IsEnabled(LogLevel level) { return level >= MinimumLevel(); }

    /// Replaces the sink; returns the previous one. An empty sink restores standard error.
    static LogSink SetSink(LogSink sink);

    /// Standard error, the default sink.
    static void WriteToStandardError(LogLevel level, const std::string& text);

private:
    template <typename... Args>
    static void Write(LogLevel level, fmt::format_string<Args...> format, Args&&... args)
    {
        if (!IsEnabled(level)) return;
        Line(level, fmt::format(format, std::forward<Args>(args)...));
    }
};

/// Collects the lines written while it lives (for tests); restores the previous sink after.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return _entries; }
    std::vector<std::string> Lines() const;
    std::vector<std::string> Lines(LogLevel level) const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(std::string_view text) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<Entry> _entries;
    LogSink _previous;
    LogLevel _previousLevel;
};

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { ToString(e) } -> std::convertible_to<std::string>;
};

}  // namespace toytrain::common

template <typename E>
struct fmt::formatter<E, char, std::enable_if_t<toytrain::common::NamedEnum<E>>>
    : fmt::formatter<std::string_view> {
    auto format(E value, fmt::format_context& ctx) const
    {
        const std::string text = ToString(value);
        return fmt::formatter<std::string_view>::format(text, ctx);
    }
};

template <>
struct fmt::formatter<std::vector<std::uint8_t>> : fmt::formatter<std::string_view> {
    auto format(const std::vector<std::uint8_t>& bytes, fmt::format_context& ctx) const
    {
        const std::string text = toytrain::common::ToHyphenatedHex(bytes);
        return fmt::formatter<std::string_view>::format(text, ctx);
    }
};
