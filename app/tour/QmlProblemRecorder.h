#pragma once

#include <QStringList>
#include <QtGlobal>

namespace toytrain::app {

/// Records every warning or error the QML engine prints (through Qt's message handler, still
/// printing them as before) while it lives. One at a time.
class QmlProblemRecorder {
public:
    QmlProblemRecorder();
    ~QmlProblemRecorder();
    QmlProblemRecorder(const QmlProblemRecorder&) = delete;
    QmlProblemRecorder& operator=(const QmlProblemRecorder&) = delete;

    const QStringList& Problems() const { return _problems; }

    /// A QML engine's or QML code's warning, error or fatal message.
    static bool IsQmlProblem(QtMsgType type, const QMessageLogContext& context, const QString& message);

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    static inline QmlProblemRecorder* _current = nullptr;
    QtMessageHandler _previous;
    QStringList _problems;
};

}  // namespace toytrain::app
