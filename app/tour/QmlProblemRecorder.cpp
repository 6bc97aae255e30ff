#include "app/tour/QmlProblemRecorder.h"

#include <cstdio>

namespace toytrain::app {

QmlProblemRecorder::QmlProblemRecorder()
{
    _current = this;
    _previous = qInstallMessageHandler(&QmlProblemRecorder::Handle);
}

QmlProblemRecorder::~QmlProblemRecorder()
{
    qInstallMessageHandler(_previous);
    _current = nullptr;
}

// The engine reports binding, type and load errors with the QML file's address in the text or
// the context; console.warn and console.error come in the "qml" and "js" categories.
bool QmlProblemRecorder::IsQmlProblem(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg) return false;
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    const QString file = QString::fromLatin1(context.file ? context.file : "");
    return category == "qml" || category == "js" || category.startsWith("qt.qml") || file.endsWith(".qml") ||
           message.contains(".qml");
}

void QmlProblemRecorder::Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (_current && IsQmlProblem(type, context, message)) _current->_problems.append(message);
    const QtMessageHandler previous = _current ? _current->_previous : nullptr;
    if (previous) {
        previous(type, context, message);
    } else {
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

}  // namespace toytrain::app
