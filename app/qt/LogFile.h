#pragma once

#include <memory>
#include <mutex>
#include <string>

#include <QFile>
#include <QString>
#include <QtGlobal>

#include "common/Log.h"

namespace toytrain::app {

/// The app's log lines kept in a file, each with its time and level. When the file would pass
/// its limit it becomes `<path>.1` (replacing the older one) and a new file begins, so both
/// together stay within twice the limit. A line longer than `LongestLineBytes` is cut there.
class LogFile {
public:
    static constexpr qint64 DefaultLimitBytes = 512 * 1024;
    static constexpr int LongestLineBytes = 1024;

    /// The user's state folder's log: `$XDG_STATE_HOME/toytrain/toytrain.log`, where
    /// `XDG_STATE_HOME` is `~/.local/state` when unset or not an absolute path.
    static QString DefaultPath();

    /// Appends to the file at `path`, making its folder; when it cannot be written, says so on
    /// standard error once and keeps nothing.
    explicit LogFile(const QString& path, qint64 limitBytes = DefaultLimitBytes);

    void Write(common::LogLevel level, const std::string& text);
    bool IsOpen() const;

    /// A log sink that writes every line to standard error, as before, and to `file`.
    static common::LogSink SinkTo(std::shared_ptr<LogFile> file);

private:
    void Open(QIODevice::OpenMode mode);
    void Rotate();

    mutable std::mutex _mutex;
    QFile _file;
    const qint64 _limitBytes;
};

/// While it lives, Qt's own messages (the Bluetooth stack's, QML's) go into `file` as well, and
/// on to the handler that was there before.
class QtMessagesToLogFile {
public:
    explicit QtMessagesToLogFile(std::shared_ptr<LogFile> file);
    ~QtMessagesToLogFile();
    QtMessagesToLogFile(const QtMessagesToLogFile&) = delete;
    QtMessagesToLogFile& operator=(const QtMessagesToLogFile&) = delete;

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    std::shared_ptr<LogFile> _file;
    QtMessageHandler _previous = nullptr;
};

}  // namespace toytrain::app
