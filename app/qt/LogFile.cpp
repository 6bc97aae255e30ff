/*
 * Keeps log lines in a size-limited file and feeds it from the app's log sink and from Qt's
 * message handler, which share it by shared pointer. Write formats its line first, then checks the
 * size, rotates and writes under the mutex. Open and Rotate do not lock, so after construction
 * they may run only while the mutex is held.
 */
#include "app/qt/LogFile.h"

#include <cstdio>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace toytrain::app {

namespace {
// Qt's handler is a plain function without a context argument, so it finds its instance here; only
// one instance can be served at a time.
QtMessagesToLogFile* current = nullptr;

QString StateHome()
{
    const QString fromEnvironment = qEnvironmentVariable("XDG_STATE_HOME");
    if (!fromEnvironment.isEmpty() && QDir::isAbsolutePath(fromEnvironment)) return fromEnvironment;
    return QDir::homePath() + "/.local/state";
}
}  // namespace

QString LogFile::DefaultPath() { return StateHome() + "/toytrain/toytrain.log"; }

LogFile::LogFile(const QString& path, qint64 limitBytes) : _file(path), _limitBytes(limitBytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        std::fprintf(stderr, "The log's folder '%s' cannot be made; the log is not kept.\n",
                     qPrintable(QFileInfo(path).absolutePath()));
        return;
    }
    Open(QIODevice::Append);
    if (!_file.isOpen()) {
        std::fprintf(stderr, "The log file '%s' cannot be written (%s); the log is not kept.\n", qPrintable(path),
                     qPrintable(_file.errorString()));
    }
}

void LogFile::Open(QIODevice::OpenMode mode) { _file.open(mode | QIODevice::WriteOnly | QIODevice::Text); }

bool LogFile::IsOpen() const
{
    std::lock_guard lock(_mutex);
    return _file.isOpen();
}

void LogFile::Rotate()
{
    _file.close();
    const QString older = _file.fileName() + ".1";
    // QFile::rename does not overwrite an existing file, so the older log has to go first.
    QFile::remove(older);
    QFile::rename(_file.fileName(), older);
    // Truncating keeps the size limit even if the rename failed, at the cost of the old lines.
    Open(QIODevice::Truncate);
}

void LogFile::Write(common::LogLevel level, const std::string& text)
{
    QByteArray line = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8() + ' ' +
                      QByteArray::fromStdString(common::ToString(level)) + ": " + QByteArray::fromStdString(text);
    // A longer line keeps 1021 bytes plus three dots, 1024 in all; the line break comes on top.
    if (line.size() > LongestLineBytes) line = line.left(LongestLineBytes - 3) + "...";
    line.replace('\n', ' ');
    line += '\n';
    std::lock_guard lock(_mutex);
    if (!_file.isOpen()) return;
    // An empty file takes a line of any length, since rotating would gain nothing. At the default
    // limit of 524288 bytes, a 524200-byte file rotates before a 100-byte line.
    if (_file.size() > 0 && _file.size() + line.size() > _limitBytes) {
        Rotate();
        if (!_file.isOpen()) return;
    }
    _file.write(line);
    _file.flush();
}

common::LogSink LogFile::SinkTo(std::shared_ptr<LogFile> file)
{
    return [file = std::move(file)](common::LogLevel level, const std::string& text) {
        common::Log::WriteToStandardError(level, text);
        file->Write(level, text);
    };
}

QtMessagesToLogFile::QtMessagesToLogFile(std::shared_ptr<LogFile> file) : _file(std::move(file))
{
    // Set before the handler is installed, so the first message already finds it; the destructor
    // undoes both in reverse order.
    current = this;
    _previous = qInstallMessageHandler(&QtMessagesToLogFile::Handle);
}

QtMessagesToLogFile::~QtMessagesToLogFile()
{
    qInstallMessageHandler(_previous);
    current = nullptr;
}

void QtMessagesToLogFile::Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!current) return;
    // Critical and fatal messages both end up as Error.
    const auto level = type == QtDebugMsg || type == QtInfoMsg ? common::LogLevel::Info
                       : type == QtWarningMsg                  ? common::LogLevel::Warning
                                                               : common::LogLevel::Error;
    current->_file->Write(level, "Qt: " + message.toStdString());
    if (current->_previous) current->_previous(type, context, message);
}

}  // namespace toytrain::app
